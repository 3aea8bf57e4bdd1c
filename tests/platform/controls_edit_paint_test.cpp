// The edit control's painting and measuring: which changes have the field painted again, and
// that the caret follows the text and the font the field is drawn in.
#include "test_support.h"

#include <cstdlib>

#include "core/core.h"
#include "core/paint.h"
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
