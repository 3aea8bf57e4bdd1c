// The edit control's painting and measuring: which changes have the field painted again, and
// that the caret follows the text and the font the field is drawn in.
#include "test_support.h"

#include <cstdlib>

#include "core/core.h"
#include "core/paint.h"
#include "gdi/gdi.h"
#include "gdi/text.h"

namespace zk::test {
namespace {

constexpr int kForm = 100;

class EditPaintTest : public PlatformTest {
  protected:
    void RunForm(std::vector<std::function<void()>> steps) {
        for (auto& step : steps)
            display.Then(std::move(step));
        RunDialog(kForm);
    }
    // Paints what waits to be painted, so that the next change shows in the window's state.
    void Settle(HWND edit) {
        UpdateWindow(edit);
        ASSERT_FALSE(core::Live(edit)->invalid);
    }
    static bool NeedsPainting(HWND edit) { return core::Live(edit)->invalid; }
};

// Which changes have the field painted again: only those that change what it shows.
struct PaintCase {
    const char* change;
    std::function<void(HWND)> act;
    bool repainted;
};

void PrintTo(const PaintCase& c, std::ostream* out) {
    *out << c.change;
}

class RepaintTest : public EditPaintTest, public testing::WithParamInterface<PaintCase> {};

TEST_P(RepaintTest, AFieldIsPaintedAgainOnlyWhenWhatItShowsChanges) {
    const PaintCase& c = GetParam();
    bool repainted = false;
    RunForm({[&] {
        HWND edit = Item(kPlainField);
        SetFocus(edit);
        SetWindowTextW(edit, u"12.5");
        Settle(edit);
        c.act(edit);
        repainted = NeedsPainting(edit);
    }});
    EXPECT_EQ(repainted, c.repainted);
}

INSTANTIATE_TEST_SUITE_P(
    EditPaintTest, RepaintTest,
    testing::ValuesIn(std::vector<PaintCase>{
        {"the same text", [](HWND edit) { SetWindowTextW(edit, u"12.5"); }, false},
        {"another text", [](HWND edit) { SetWindowTextW(edit, u"12.6"); }, true},
        {"the same text, caret elsewhere",
         [](HWND edit) {
             SendMessageW(edit, EM_SETSEL, 2, 2);
             UpdateWindow(edit);
             SetWindowTextW(edit, u"12.5"); // puts the caret back at the start
         },
         true},
        {"the same text, part selected",
         [](HWND edit) {
             SendMessageW(edit, EM_SETSEL, 0, 2);
             UpdateWindow(edit);
             SetWindowTextW(edit, u"12.5");
         },
         true},
        {"read-only", [](HWND edit) { SendMessageW(edit, EM_SETREADONLY, TRUE, 0); }, true},
    }));

TEST_F(EditPaintTest, EveryWriteStillNotifiesWhenTheFieldIsNotPaintedAgain) {
    int notifications = 0;
    recorder.SetHandler([&](HWND, UINT msg, WPARAM wParam, LPARAM) -> INT_PTR {
        if (msg == WM_COMMAND && wParam == MAKEWPARAM(kPlainField, EN_CHANGE)) ++notifications;
        return FALSE;
    });
    RunForm({[&] {
        HWND edit = Item(kPlainField);
        SetWindowTextW(edit, u"7");
        Settle(edit);
        notifications = 0;
        SetWindowTextW(edit, u"7");
        SetWindowTextW(edit, u"7");
    }});
    EXPECT_EQ(notifications, 2);
}

// A field's pixels on the screen, its frame included.
std::vector<gdi::Pixel> FieldPixels(HWND edit) {
    const gdi::Framebuffer& screen = gdi::ScreenFramebuffer();
    const RECT r = core::ClientRectOnScreen(edit);
    std::vector<gdi::Pixel> pixels;
    for (int y = r.top * screen.scale; y < r.bottom * screen.scale; ++y)
        for (int x = r.left * screen.scale; x < r.right * screen.scale; ++x)
            pixels.push_back(screen.At(x, y));
    return pixels;
}

// Paints the field whole, as after any change that is not its own.
std::vector<gdi::Pixel> PaintedWhole(HWND edit) {
    InvalidateRect(edit, nullptr, TRUE);
    UpdateWindow(edit);
    return FieldPixels(edit);
}

// A field whose text the program writes paints again only where the text was or is; it must
// show exactly what painting it whole shows.
struct RewriteCase {
    const char* change;
    int field;
    std::u16string_view before;
    std::u16string_view after;
    int scale = 1; // glyphs land on a scale's pixels, which the field clears in whole logical ones
};

void PrintTo(const RewriteCase& c, std::ostream* out) {
    *out << c.change;
}

class RewriteTest : public EditPaintTest, public testing::WithParamInterface<RewriteCase> {};

TEST_P(RewriteTest, ARewrittenFieldShowsWhatAWholePaintShows) {
    const RewriteCase& c = GetParam();
    gdi::SetScale(c.scale);
    RunForm({[&] {
        HWND edit = Item(c.field);
        SetWindowTextW(edit, std::u16string(c.before).c_str());
        Settle(edit);
        SetWindowTextW(edit, std::u16string(c.after).c_str());
        EXPECT_FALSE(core::MustPaintWhole(edit)) << "only the field's text changed";
        Settle(edit);
        const auto rewritten = FieldPixels(edit);
        EXPECT_EQ(rewritten, PaintedWhole(edit));
    }});
    gdi::SetScale(1);
}

INSTANTIATE_TEST_SUITE_P(
    EditPaintTest, RewriteTest,
    testing::ValuesIn(std::vector<RewriteCase>{
        {"a longer text", kPlainField, u"12.5", u"1,234.75"},
        {"a shorter text", kPlainField, u"1,234.75", u"3"},
        {"no text left", kPlainField, u"88", u""},
        {"a text wider than the field", kPlainField, u"1", u"123456789012345678901234567890"},
        {"back from wider than the field", kPlainField, u"123456789012345678901234567890", u"4"},
        {"a read-only field, grey", kOutputField, u"1.5", u"22.25"},
        {"a disabled field, grey text", kDisabledField, u"0.75", u"W"},
        {"a shorter text at scale 2", kPlainField, u"1,234.75", u"3", 2},
        {"a shorter text at scale 3", kPlainField, u"1,234.75", u"3", 3},
        {"a longer text at scale 3", kOutputField, u"7", u"(9.5) Wj", 3},
    }));

// Once anything else has marked the field, or its form has painted over it, the next paint after
// a write is whole again: what lay on the field does not stay.
TEST_F(EditPaintTest, AFieldDrawnOverPaintsWholeAfterAWrite) {
    // The form paints itself red, over its fields.
    recorder.SetHandler([](HWND hwnd, UINT msg, WPARAM, LPARAM) -> INT_PTR {
        if (msg != WM_PAINT) return FALSE;
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(hwnd, &ps);
        gdi::FillSolid(dc, ps.rcPaint, RGB(255, 0, 0));
        EndPaint(hwnd, &ps);
        return TRUE;
    });
    RunForm({[&] {
        HWND edit = Item(kPlainField);
        SetWindowTextW(edit, u"12.5");
        Settle(edit);
        const std::vector<gdi::Pixel> clean = FieldPixels(edit);
        const auto scribble = [&] {
            HDC dc = GetDC(edit);
            RECT client{};
            GetClientRect(edit, &client);
            gdi::FillSolid(dc, client, RGB(255, 0, 0));
            ReleaseDC(edit, dc);
        };
        scribble();
        InvalidateRect(edit, nullptr, TRUE);
        SetWindowTextW(edit, u"12.5"); // the same text: the pending whole paint stays
        SetWindowTextW(edit, u"12.6");
        SetWindowTextW(edit, u"12.5");
        EXPECT_TRUE(core::MustPaintWhole(edit));
        Settle(edit);
        EXPECT_EQ(FieldPixels(edit), clean);

        SendMessageW(Dialog(), WM_PAINT, 0, 0);
        SetWindowTextW(edit, u"7");
        Settle(edit);
        const auto rewritten = FieldPixels(edit);
        EXPECT_EQ(rewritten, PaintedWhole(edit));
    }});
    gdi::SetScale(1);
}

// The field works out which character it shows first only when it paints or a tap needs it, from
// the moves of the caret noted since; what it shows must be what following each move at once
// shows, for texts wider than the field.
struct CaretWalk {
    const char* name;
    std::vector<std::function<void(HWND)>> moves;
};

void PrintTo(const CaretWalk& c, std::ostream* out) {
    *out << c.name;
}

void TypeInto(std::u16string_view text) {
    for (char16_t ch : text)
        device::InputChar(ch);
}

std::function<void(HWND)> Typed(std::u16string_view text) {
    return [text](HWND) { TypeInto(text); };
}

std::function<void(HWND)> Pressed(device::Key key, int times = 1) {
    return [key, times](HWND) {
        for (int i = 0; i < times; ++i) {
            device::PressKey(key);
            device::ReleaseKey(key);
        }
    };
}

std::function<void(HWND)> Selected(int start, int end) {
    return [start, end](HWND edit) { SendMessageW(edit, EM_SETSEL, start, end); };
}

constexpr std::u16string_view kForty = u"1234567890123456789012345678901234567890";

// A walk of one key a move over characters of unlike widths: narrow, wide, narrow typed; back into
// the wide ones; wide ones deleted and narrow ones typed in their place, which leaves the text as
// long as it was. Painted at each move, the field follows one note at a time; painted only at the
// end, it follows notes of texts that each differ from the one it holds by then, and each note
// must be measured in its own text.
std::vector<std::function<void(HWND)>> KeyByKeyBackDeletingAndTyping() {
    std::vector<std::function<void(HWND)>> moves;
    const auto type = [&moves](std::u16string_view text) {
        for (char16_t ch : text)
            moves.push_back([ch](HWND) { device::InputChar(ch); });
    };
    type(u"iiiiiiiiiiMMMMMMMMMMMMMMMMMMMMiiiiiiiiii");
    moves.insert(moves.end(), 12, Pressed(device::Key::Left));
    moves.insert(moves.end(), 10, Pressed(device::Key::Backspace));
    type(u"iiiiiiiiii");
    return moves;
}

class CaretWalkTest : public EditPaintTest, public testing::WithParamInterface<CaretWalk> {
  protected:
    struct Shown {
        std::vector<gdi::Pixel> pixels;
        std::pair<int, int> selection;
    };
    // The steps that walk the emptied field through the moves in `font`, one move a step. The
    // program paints at every wait when the display shows painted screens, and otherwise only when
    // the field is painted at the end.
    std::vector<std::function<void()>> Walk(const gdi::Font& font, bool paintedScreen,
                                            Shown& shown) {
        std::vector<std::function<void()>> steps;
        steps.push_back([this, &font, paintedScreen] {
            display.ShowPaintedScreen(paintedScreen);
            core::SetDialogFont(Dialog(), font.face, font.pointSize);
            SetWindowTextW(Item(kPlainField), u"");
            device::TapWindow(Item(kPlainField));
        });
        for (const auto& move : GetParam().moves)
            steps.push_back([this, move] { move(Item(kPlainField)); });
        steps.push_back([this, &shown] {
            core::PaintNow(Item(kPlainField)); // also while painting waits for a frame
            shown = {FieldPixels(Item(kPlainField)), Selection(Item(kPlainField))};
        });
        return steps;
    }
};

TEST_P(CaretWalkTest, ShowsTheSameWhetherPaintedAtEachMoveOrOnlyAtTheEnd) {
    Shown eager, late;
    gdi::Font font;
    std::vector<std::function<void()>> steps{
        [&] { font = *gdi::FontOf(core::WindowFont(Item(kPlainField))); }};
    for (auto& step : Walk(font, true, eager))
        steps.push_back(std::move(step));
    for (auto& step : Walk(font, false, late))
        steps.push_back(std::move(step));
    RunForm(std::move(steps));
    ASSERT_FALSE(eager.pixels.empty());
    EXPECT_EQ(late.selection, eager.selection);
    EXPECT_TRUE(late.pixels == eager.pixels) << "the field shows another part of its text";
}

INSTANTIATE_TEST_SUITE_P(
    EditPaintTest, CaretWalkTest,
    testing::ValuesIn(std::vector<CaretWalk>{
        {"typing past the field's width", {Typed(kForty)}},
        {"back into the middle and on",
         {Typed(kForty), Pressed(device::Key::Left, 25), Pressed(device::Key::Right, 2)}},
        {"home and end",
         {Typed(kForty), Pressed(device::Key::Home), Pressed(device::Key::End),
          Pressed(device::Key::Home), Pressed(device::Key::Right, 3)}},
        {"selections set by the program", {Typed(kForty), Selected(30, 35), Selected(5, 5)}},
        {"deleting in the middle",
         {Typed(kForty), Pressed(device::Key::Left, 20), Pressed(device::Key::Backspace, 5),
          Pressed(device::Key::Delete, 3)}},
        {"a tap on the scrolled text",
         {Typed(kForty), Pressed(device::Key::Left, 10),
          [](HWND edit) {
              device::TapWindow(edit, POINT{30, 5});
          },
          Typed(u"77")}},
        {"one key a move: back, deleting and typing", KeyByKeyBackDeletingAndTyping()},
        {"more moves than the field notes",
         {Typed(kForty), Typed(kForty), Pressed(device::Key::Left, 40)}},
        {"the font changed between moves",
         {Typed(kForty),
          [](HWND edit) { core::SetDialogFont(GetParent(edit), u"Comic Sans MS", 12); },
          Pressed(device::Key::Left, 5)}},
    }));

// The nearest of `edges` to x.
int Nearest(const std::vector<int>& edges, int x) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(edges.size()); ++i)
        if (std::abs(edges[static_cast<std::size_t>(i)] - x) <
            std::abs(edges[static_cast<std::size_t>(best)] - x))
            best = i;
    return best;
}

// The field keeps its text's measurements between changes; a tap must still find the character
// in the font the field is drawn in now, and in the text it holds now.
TEST_F(EditPaintTest, ATapFindsTheCharacterInTheCurrentFontAndText) {
    const auto edges = [&] {
        const gdi::Font* font = gdi::FontOf(core::WindowFont(Item(kPlainField)));
        return gdi::CharacterEdges(*font, ItemText(kPlainField));
    };
    const auto tapAt = [&](int x) { device::TapWindow(Item(kPlainField), POINT{2 + x, 5}); };
    std::vector<int> carets;
    std::vector<int> before;
    RunForm({
        [&] {
            SetWindowTextW(Item(kPlainField), u"12345");
            tapAt(edges()[3] + 1);
        },
        [&] {
            carets.push_back(Selection(Item(kPlainField)).second);
            before = edges();
            core::SetDialogFont(Dialog(), u"Comic Sans MS", 12);
            InvalidateRect(Dialog(), nullptr, TRUE);
        },
        [&] {
            const int x = edges()[2] + 1;
            ASSERT_NE(Nearest(before, x), 2) << "the fonts should place boundary 2 apart";
            tapAt(x);
        },
        [&] {
            carets.push_back(Selection(Item(kPlainField)).second);
            before = edges();
            SetWindowTextW(Item(kPlainField), u"1234567");
        },
        [&] {
            const int x = edges()[6] + 1;
            ASSERT_NE(Nearest(before, x), 6) << "boundary 6 should lie beyond the old text";
            tapAt(x);
        },
        [&] { carets.push_back(Selection(Item(kPlainField)).second); },
    });
    EXPECT_EQ(carets, (std::vector<int>{3, 2, 6}));
}

} // namespace
} // namespace zk::test
