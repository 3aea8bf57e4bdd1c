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
