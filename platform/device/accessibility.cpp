// The names of a form's controls, read from where the form places its texts.
#include "device/accessibility.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace zk::device {

namespace {

// Templates place a label a pixel or two into the next control's box: that still counts as beside.
constexpr int kSlack = 3;

// A read-only edit with no frame reads as a label, not a field.
bool IsLabelEdit(const ControlState& c) {
    return c.kind == ControlKind::Edit && c.readOnly && !c.framed;
}
bool IsField(const ControlState& c) {
    return c.kind == ControlKind::Edit && !IsLabelEdit(c);
}
bool IsStaticText(const ControlState& c) {
    return c.kind == ControlKind::Static && !c.text.empty();
}
// What a person reads beside a field: a static text, a borderless label, a spin selector's entry.
bool IsWording(const ControlState& c) {
    // A list counts as wording, so its text can join a field's label.
    return IsStaticText(c) || IsLabelEdit(c) || c.kind == ControlKind::List;
}
// What can stand for a field's unit: a static text or a unit selector.
bool IsUnitWording(const ControlState& c) {
    return IsStaticText(c) || c.kind == ControlKind::List;
}

int MiddleY(const RECT& r) {
    return (r.top + r.bottom) / 2;
}
// Two boxes share a row if either's vertical middle lies within the other's span. A label from 10
// to 20 (middle 15) and an edit from 8 to 30 share a row.
bool SameRow(const RECT& a, const RECT& b) {
    return (MiddleY(a) >= b.top && MiddleY(a) < b.bottom) ||
           (MiddleY(b) >= a.top && MiddleY(b) < a.bottom);
}
// With the slack, a right edge at 103 is still left of a box starting at 100.
bool LeftOf(const RECT& a, const RECT& b) {
    return a.right <= b.left + kSlack;
}
// The label's bottom may reach at most kSlack into the control. The gap may be no taller than the
// control, and the two must overlap horizontally.
bool DirectlyAbove(const RECT& label, const RECT& c) {
    return label.bottom <= c.top + kSlack && c.top - label.bottom <= c.bottom - c.top &&
           label.left < c.right && c.left < label.right;
}

// Holds the controls by reference, so they must outlive it. used_ marks texts taken as names or
// units, so Describe does not list them again as plain text.
class Namer {
  public:
    explicit Namer(const std::vector<ControlState>& controls) : controls_(controls) {
        used_.assign(controls.size(), false);
    }

    // The texts to the left of control i on its row, back to the previous field, in reading order.
    std::u16string TextsLeftOf(std::size_t i) {
        // With no field to the left, the boundary stays at the minimum and every wording on the
        // row counts. Otherwise only wording starting at or after that field's right edge, less
        // the slack, counts.
        LONG boundary = std::numeric_limits<LONG>::min();
        for (std::size_t j = 0; j < controls_.size(); ++j)
            if (OnRowLeftOf(j, i) && IsField(controls_[j]))
                boundary = std::max(boundary, controls_[j].screenRect.right);
        std::vector<std::size_t> words;
        for (std::size_t j = 0; j < controls_.size(); ++j)
            if (OnRowLeftOf(j, i) && IsWording(controls_[j]) &&
                controls_[j].screenRect.left + kSlack >= boundary)
                words.push_back(j);
        std::sort(words.begin(), words.end(), [this](std::size_t a, std::size_t b) {
            return controls_[a].screenRect.left < controls_[b].screenRect.left;
        });
        std::u16string text;
        for (std::size_t j : words) {
            // Wording with empty text adds nothing and is not marked used.
            if (controls_[j].text.empty()) continue;
            if (!text.empty()) text += u' ';
            text += controls_[j].text;
            used_[j] = true;
        }
        return text;
    }

    // The label rule: the texts to the left on the row, else the static text directly above.
    std::u16string Label(std::size_t i) {
        std::u16string text = TextsLeftOf(i);
        if (!text.empty()) return text;
        // Of the static texts above, the one with the lowest bottom, the nearest, wins.
        std::optional<std::size_t> above;
        for (std::size_t j = 0; j < controls_.size(); ++j)
            if (Shown(j) && IsStaticText(controls_[j]) &&
                DirectlyAbove(controls_[j].screenRect, controls_[i].screenRect) &&
                (!above || controls_[j].screenRect.bottom > controls_[*above].screenRect.bottom))
                above = j;
        if (!above) return {};
        used_[*above] = true;
        return controls_[*above].text;
    }

    // The nearest unit text or selector to the right of control i on its row, unless a field
    // comes first.
    std::optional<std::size_t> UnitBeside(std::size_t i) const {
        std::optional<std::size_t> nearest;
        for (std::size_t j = 0; j < controls_.size(); ++j)
            if (OnRowLeftOf(i, j) && (IsField(controls_[j]) || IsUnitWording(controls_[j])) &&
                (!nearest || controls_[j].screenRect.left < controls_[*nearest].screenRect.left))
                nearest = j;
        if (!nearest || IsField(controls_[*nearest])) return std::nullopt;
        return nearest;
    }

    std::u16string Unit(std::size_t i) {
        const auto unit = UnitBeside(i);
        if (!unit) return {};
        // A static unit is consumed. A list is not, since it is also described as its own spin
        // button.
        if (controls_[*unit].kind == ControlKind::Static) used_[*unit] = true;
        return controls_[*unit].text;
    }

    // Fallbacks: texts to the left; then the label of a shown field whose unit this list is, plus
    // " unit"; then "Quantity" if a field follows on the row; else "Mode".
    std::u16string SpinName(std::size_t i) {
        std::u16string text = TextsLeftOf(i);
        if (!text.empty()) return text;
        for (std::size_t f = 0; f < controls_.size(); ++f)
            if (Shown(f) && IsField(controls_[f]) && UnitBeside(f) == i) return Label(f) + u" unit";
        for (std::size_t f = 0; f < controls_.size(); ++f)
            if (IsField(controls_[f]) && OnRowLeftOf(i, f)) return u"Quantity";
        return u"Mode";
    }

    bool Used(std::size_t i) const { return used_[i]; }
    bool Shown(std::size_t i) const { return controls_[i].visible; }

  private:
    bool OnRowLeftOf(std::size_t a, std::size_t b) const {
        return a != b && Shown(a) && SameRow(controls_[a].screenRect, controls_[b].screenRect) &&
               LeftOf(controls_[a].screenRect, controls_[b].screenRect);
    }

    const std::vector<ControlState>& controls_;
    std::vector<bool> used_;
};

// The role follows the kind; a read-only framed edit is output. Controls of other kinds, static
// texts among them, give nullopt.
std::optional<Accessible> Operable(Namer& namer, const ControlState& c, std::size_t i) {
    Accessible a{c, Role::Text, {}, {}};
    if (IsField(c)) {
        a.role = c.readOnly ? Role::Output : Role::TextBox;
        a.name = namer.Label(i);
        a.unit = namer.Unit(i);
    } else if (c.kind == ControlKind::List) {
        a.role = Role::SpinButton;
        a.name = namer.SpinName(i);
    } else if (c.kind == ControlKind::ListView) {
        a.role = Role::ListBox;
        a.name = namer.Label(i);
    } else if (c.kind == ControlKind::Button) {
        a.role = Role::Button;
        a.name = c.text;
    } else {
        return std::nullopt;
    }
    return a;
}

} // namespace

// All controls are named in a first pass, so used_ is complete before leftover static texts are
// added. The output keeps the controls' order, and hidden controls are never described.
std::vector<Accessible> Describe(const std::vector<ControlState>& controls) {
    Namer namer(controls);
    std::vector<std::optional<Accessible>> operable(controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (namer.Shown(i)) operable[i] = Operable(namer, controls[i], i);
    std::vector<Accessible> described;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (operable[i])
            described.push_back(std::move(*operable[i]));
        else if (namer.Shown(i) && IsStaticText(controls[i]) && !namer.Used(i))
            described.push_back({controls[i], Role::Text, controls[i].text, {}});
    }
    return described;
}

std::vector<Accessible> DescribeWindow(HWND window) {
    return Describe(Controls(window, Reading::Whole));
}

const char* RoleName(Role role) {
    switch (role) {
    case Role::TextBox: return "textbox";
    case Role::Output: return "output";
    case Role::SpinButton: return "spinbutton";
    case Role::ListBox: return "listbox";
    case Role::Button: return "button";
    case Role::Text: return "text";
    }
    // Reached only for a value outside the enumeration.
    return "text";
}

} // namespace zk::device
