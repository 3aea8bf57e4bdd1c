// The composed screen of the whole program, run in-process: what the catalogue and every
// calculator form show, checked by what must be seen rather than by exact pixels; the input
// panel's keys and button; the pop-up over the panel; the caret and selection; drawing at a scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/application.h"
#include "core/core.h"
#include "core/paint.h"
#include "gdi/gdi.h"
#include "gdi/look.h"
#include "gdi/text.h"
#include "program_fixture.h"
#include "resources/app_ids.h"
#include "resources/network_ids.h"
#include "resources/power_ids.h"
#include "screen/input_panel.h"
#include "screen/screen.h"
#include "shell/shell.h"

namespace zk::test {
namespace {

using gdi::Pixel;

// --- Reading the frame -----------------------------------------------------------------------

const gdi::Framebuffer& Frame() {
    return screen::Compose().frame;
}

// How many logical pixels of `area` satisfy `test` (each read at its top-left frame pixel).
int Count(const gdi::Framebuffer& frame, RECT area, const std::function<bool(Pixel)>& test) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (test(frame.AtLogical(x, y))) ++count;
    return count;
}

std::function<bool(Pixel)> Is(COLORREF colour) {
    return [p = gdi::ToPixel(colour)](Pixel q) { return q == p; };
}

bool Light(Pixel p) {
    return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200;
}

bool NotWhite(Pixel p) {
    return p != 0xFFFFFF;
}

RECT Inset(RECT r, int by) {
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

RECT ScreenRectOf(int id) {
    const auto control = device::Control(Active(), id);
    return control ? control->screenRect : RECT{};
}

// The title's text, white on the navigation bar's blue, right of the start flag.
void ExpectTitleDrawn(const gdi::Framebuffer& frame) {
    const RECT titleArea{26, 0, device::kScreenWidth, device::kNavigationBarHeight};
    EXPECT_GT(Count(frame, titleArea, Light), 15) << "no title in the navigation bar";
    EXPECT_GT(Count(frame, titleArea, [](Pixel p) { return (p & 0xFF) > 100 && !Light(p); }), 500)
        << "no blue band";
}

POINT CentreOf(RECT r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The centre of the input-panel key that types `character`, on the screen.
POINT KeyPoint(char16_t character) {
    const RECT panel = screen::InputPanelRect();
    for (const screen::PanelKey& key : screen::PanelKeys())
        if (key.kind == screen::PanelKey::Kind::Character && key.character == character) {
            const POINT c = CentreOf(key.rect);
            return {panel.left + c.x, panel.top + c.y};
        }
    ADD_FAILURE() << "no key " << static_cast<int>(character);
    return {};
}

POINT BackspacePoint() {
    const RECT panel = screen::InputPanelRect();
    for (const screen::PanelKey& key : screen::PanelKeys())
        if (key.kind == screen::PanelKey::Kind::Backspace) {
            const POINT c = CentreOf(key.rect);
            return {panel.left + c.x, panel.top + c.y};
        }
    ADD_FAILURE() << "no backspace key";
    return {};
}

void TapShiftKey() {
    const RECT panel = screen::InputPanelRect();
    for (const screen::PanelKey& key : screen::PanelKeys())
        if (key.kind == screen::PanelKey::Kind::Shift) {
            const POINT c = CentreOf(key.rect);
            device::TapScreen({panel.left + c.x, panel.top + c.y});
        }
}

// Runs the program, opens the calculator of catalogue row `row`, runs `steps` in it, and closes
// it and the program.
void InCalculator(int row, std::vector<Step> steps) {
    std::vector<Step> all = {[=] { device::TapListRow(Item(IDC_CATALOGUE_LIST), row); },
                             [] { device::TapSoftKey(1); }};
    all.insert(all.end(), steps.begin(), steps.end());
    all.push_back([] { device::TapSoftKey(0); }); // Close the calculator
    all.push_back([] { device::TapSoftKey(0); }); // Close the catalogue
    EXPECT_EQ(RunProgramSteps(std::move(all)), 0);
}

constexpr int kHorsePowerRow = 3;
constexpr int kVoltage = IDC_POWER_FIELD1, kCurrent = IDC_POWER_FIELD2;

class ScreenTest : public ::testing::Test {
  protected:
    void TearDown() override { device::Reset(); }
};

// --- The catalogue ---------------------------------------------------------------------------

TEST_F(ScreenTest, TheCatalogueShowsItsTitleRowImagesAndTheSelectedRowHighlighted) {
    constexpr int kSelected = 3;
    constexpr int kRowHeight = 18, kImageColumn = 18;
    RunProgramSteps({
        [] { device::TapListRow(Item(IDC_CATALOGUE_LIST), kSelected); },
        [] {
            const gdi::Framebuffer& frame = Frame();
            ExpectTitleDrawn(frame);
            const RECT list = ScreenRectOf(IDC_CATALOGUE_LIST);
            const int rows = (list.bottom - list.top - 2) / kRowHeight;
            ASSERT_GE(rows, 5);
            for (int row = 0; row < rows; ++row) {
                SCOPED_TRACE(row);
                // Rows lie inside the list's one-pixel border.
                const int top = list.top + 1 + row * kRowHeight;
                const RECT image{list.left + 1, top, list.left + 1 + kImageColumn,
                                 top + kRowHeight};
                const RECT text{list.left + 1 + kImageColumn, top, list.right - 1,
                                top + kRowHeight};
                EXPECT_GT(Count(frame, image, NotWhite), 10) << "no image";
                const int highlighted = Count(frame, text, Is(look::kHighlight));
                if (row == kSelected)
                    EXPECT_GT(highlighted, (text.right - text.left) * 10);
                else
                    EXPECT_EQ(highlighted, 0);
            }
            // "Close" and "Select" on the menu bar, and no input panel.
            const RECT bar = screen::MenuBarRect();
            EXPECT_GT(Count(frame, {0, bar.top, 100, bar.bottom}, Light), 15);
            EXPECT_GT(Count(frame, {140, bar.top, 240, bar.bottom}, Light), 15);
            EXPECT_FALSE(device::InputPanelRaised());
            EXPECT_EQ(Count(frame, screen::InputPanelRect(), Is(look::kPanel)), 0);
        },
        [] { device::TapSoftKey(0); },
    });
}

// --- The main window --------------------------------------------------------------------------

// Once the catalogue is closed the main window shows: green, its name in the middle, and a menu
// bar with nothing on it (the main window has none).
TEST_F(ScreenTest, TheMainWindowIsGreenWithItsNameInTheMiddle) {
    EXPECT_EQ(RunProgramSteps({[] { device::TapSoftKey(0); }}), 0);
    const gdi::Framebuffer& frame = Frame();
    ExpectTitleDrawn(frame);
    const RECT form{0, device::kNavigationBarHeight, device::kScreenWidth,
                    device::kScreenHeight - device::kMenuBarHeight};
    const auto green = Is(RGB(0, 255, 0));
    const int area = (form.right - form.left) * (form.bottom - form.top);
    EXPECT_GT(Count(frame, form, green), area * 9 / 10);
    const int middle = (form.top + form.bottom) / 2;
    const RECT name{80, middle - 8, 160, middle + 8};
    EXPECT_GT(Count(frame, name, [&](Pixel p) { return !green(p); }), 30);
    EXPECT_EQ(Count(frame, {0, form.top, 240, middle - 10}, [&](Pixel p) { return !green(p); }), 0);
    EXPECT_EQ(Count(frame, screen::MenuBarRect(), Light), 0) << "soft keys of a closed form";
}

// --- Every calculator form -------------------------------------------------------------------

class EveryForm : public ScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryForm, ShowsItsTitleBorderedFieldsAllAboveThePanelAndThePanel) {
    InCalculator(
        GetParam(), {[] {
            const gdi::Framebuffer& frame = Frame();
            ExpectTitleDrawn(frame);
            const RECT panel = screen::InputPanelRect();
            for (const device::ControlState& control : device::Controls(Active())) {
                SCOPED_TRACE(control.id);
                const RECT r = control.screenRect;
                EXPECT_GE(r.left, 0);
                EXPECT_LE(r.right, device::kScreenWidth);
                EXPECT_GE(r.top, device::kNavigationBarHeight);
                EXPECT_LE(r.bottom, panel.top) << "under the input panel";
                if (control.kind != device::ControlKind::Edit ||
                    !(GetWindowLongW(control.hwnd, GWL_STYLE) & WS_BORDER))
                    continue;
                // A dark one-pixel line along each edge, the field inside it.
                const int width = r.right - r.left, height = r.bottom - r.top;
                const auto border = Is(look::kBorder);
                EXPECT_EQ(Count(frame, {r.left, r.top, r.right, r.top + 1}, border), width);
                EXPECT_EQ(Count(frame, {r.left, r.bottom - 1, r.right, r.bottom}, border), width);
                EXPECT_EQ(Count(frame, {r.left, r.top, r.left + 1, r.bottom}, border), height);
                EXPECT_EQ(Count(frame, {r.right - 1, r.top, r.right, r.bottom}, border), height);
                EXPECT_EQ(Count(frame, Inset(r, 1), border), 0);
            }
            EXPECT_TRUE(device::InputPanelRaised());
            EXPECT_GT(Count(frame, panel, Is(look::kPanel)), 500);
            EXPECT_GT(Count(frame, panel, Is(look::kKey)), 2000);
        }});
}

// The words of a text, as the label breaks it between them.
std::vector<std::u16string> WordsOf(std::u16string_view text) {
    std::vector<std::u16string> words(1);
    for (char16_t c : text) {
        if (c == u' ' || c == u'\n') {
            words.emplace_back();
        } else {
            words.back() += c;
        }
    }
    return words;
}

// Every static label of the form on show holds its whole text: each word fits its width, and the
// lines it breaks into fit its height. Checked at every scale, since the labels are painted anew
// at each.
void ExpectLabelsShowTheirWholeText() {
    for (int scale = gdi::kMinScale; scale <= gdi::kMaxScale; ++scale) {
        gdi::SetScale(scale);
        for (const device::ControlState& control : device::Controls(Active())) {
            if (control.kind != device::ControlKind::Static || control.text.empty()) continue;
            SCOPED_TRACE(Narrow(control.text));
            SCOPED_TRACE(scale);
            const gdi::Font& font = *gdi::FontOf(core::WindowFont(control.hwnd));
            const int width = control.screenRect.right - control.screenRect.left;
            const int height = control.screenRect.bottom - control.screenRect.top;
            for (const std::u16string& word : WordsOf(control.text))
                EXPECT_LE(gdi::TextWidth(font, word), width) << Narrow(word) << " is cut";
            gdi::Framebuffer scratch(device::kScreenWidth, device::kScreenHeight, 0, scale);
            HDC dc = gdi::CreateFramebufferDC(scratch, {0, 0, width, device::kScreenHeight});
            SelectObject(dc, core::WindowFont(control.hwnd));
            RECT r{0, 0, width, device::kScreenHeight};
            const int textHeight =
                DrawTextW(dc, control.text.c_str(), static_cast<int>(control.text.size()), &r,
                          DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
            gdi::ReleaseWindowDC(dc);
            EXPECT_LE(textHeight, height) << "lines below the label's edge";
        }
    }
    gdi::SetScale(1);
}

TEST_P(EveryForm, ShowsTheWholeTextOfEveryLabel) {
    InCalculator(GetParam(), {ExpectLabelsShowTheirWholeText});
}

// The quick reading of the active form's controls (the page's mirror) gives what the whole one
// does of what they show in words, a list's selected entry included.
void ExpectShownReadingAgrees() {
    const auto whole = device::Controls(Active());
    const auto shown = device::Controls(Active(), device::Reading::Shown);
    ASSERT_EQ(shown.size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        SCOPED_TRACE(whole[i].id);
        EXPECT_EQ(shown[i].hwnd, whole[i].hwnd);
        EXPECT_EQ(shown[i].id, whole[i].id);
        EXPECT_EQ(shown[i].kind, whole[i].kind);
        EXPECT_EQ(shown[i].visible, whole[i].visible);
        EXPECT_EQ(shown[i].focused, whole[i].focused);
        EXPECT_EQ(shown[i].readOnly, whole[i].readOnly);
        EXPECT_EQ(shown[i].text, whole[i].text);
        EXPECT_EQ(shown[i].selection, whole[i].selection);
        EXPECT_TRUE(shown[i].entries.empty());
    }
}

TEST_P(EveryForm, ReadsTheSameInWordsQuickly) {
    InCalculator(GetParam(), {ExpectShownReadingAgrees});
}

TEST_F(ScreenTest, TheCatalogueReadsTheSameInWordsQuickly) {
    RunProgramSteps({[] { device::TapListRow(Item(IDC_CATALOGUE_LIST), kHorsePowerRow); },
                     ExpectShownReadingAgrees, [] { device::TapSoftKey(0); }});
}

INSTANTIATE_TEST_SUITE_P(Calculators, EveryForm, ::testing::Range(0, kCatalogueSize));

// --- The focus ------------------------------------------------------------------------------

// A push button and a spin selector show the focus mark, a dotted line along the inside of the
// face or of the highlighted entry, while they have the focus and only then.
TEST_F(ScreenTest, ButtonsAndSpinSelectorsShowTheFocus) {
    constexpr int kNetworkRow = 17, kPageButton = IDC_NETWORK_PAGE2, kModeList = IDC_NETWORK_MODE;
    // The top edge of the mark: 2 logical pixels in from the button's edge (border, light edge),
    // 2 in from the list's (its border, a pixel of white; the highlight starts there).
    const auto topEdge = [](int id, int inset) {
        const RECT r = ScreenRectOf(id);
        return RECT{r.left + inset, r.top + inset, r.right - inset, r.top + inset + 1};
    };
    std::vector<int> buttonDots, listHighlight;
    int listWidth = 0;
    const auto look = [&] {
        buttonDots.push_back(Count(Frame(), topEdge(kPageButton, 2), Is(look::kText)));
        const RECT edge = topEdge(kModeList, 2);
        listWidth = edge.right - edge.left;
        listHighlight.push_back(Count(Frame(), edge, Is(look::kHighlight)));
    };
    // The form opens with the focus on the mode list; then a page button takes it, then the list.
    InCalculator(kNetworkRow, {look, [] { SetFocus(Item(kPageButton)); }, look,
                               [] { SetFocus(Item(kModeList)); }, look});
    ASSERT_EQ(buttonDots.size(), 3u);
    EXPECT_EQ(buttonDots, (std::vector<int>{0, buttonDots[1], 0}));
    EXPECT_GE(buttonDots[1], 5) << "no mark on the focused button";
    EXPECT_EQ(listHighlight[1], 0);
    // Focused: highlighted, every other pixel of the edge taken by the mark.
    for (int focused : {0, 2}) {
        EXPECT_GT(listHighlight[focused], listWidth / 4);
        EXPECT_LT(listHighlight[focused], listWidth * 3 / 4) << "no mark on the spin selector";
    }
}

// --- The input panel -------------------------------------------------------------------------

TEST_F(ScreenTest, InputPanelKeysTypeIntoTheFocusedField) {
    std::vector<std::u16string> texts;
    std::vector<int> refused;
    const auto look = [&] { texts.push_back(TextOf(kVoltage)); };
    const auto tapKey = [](char16_t character) {
        return [=] { device::TapScreen(KeyPoint(character)); };
    };
    InCalculator(kHorsePowerRow, {
                                     [] { TapItem(kVoltage); },
                                     tapKey(u'7'),
                                     tapKey(u'2'),
                                     look,
                                     [] { device::TapScreen(BackspacePoint()); },
                                     look,
                                     // A digits-only field drops a letter, and says so.
                                     tapKey(u'q'),
                                     look,
                                     // The point is the menu's "Decimal Point": one point at
                                     // the end, never dropped.
                                     tapKey(u'.'),
                                     look,
                                     tapKey(u'4'),
                                     tapKey(u'.'),
                                     look,
                                     // Between two keys of the bottom row's indent: nothing.
                                     [] {
                                         const RECT panel = screen::InputPanelRect();
                                         device::TapScreen({panel.left + 5, panel.top + 30});
                                     },
                                     look,
                                     [&] { refused = RefusedControls(); },
                                 });
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"72", u"7", u"7", u"7.", u"7.4", u"7.4"}));
    EXPECT_EQ(refused, (std::vector<int>{kVoltage})) << "the letter alone is refused";
}

// Shift latches, shows on its key, and gives the capital of the next letter only. The letters go
// to a plain field added to the form, since the calculators' fields take digits only.
TEST_F(ScreenTest, ShiftGivesTheCapitalOfTheNextLetterOnly) {
    constexpr int kPlainField = 4242;
    const auto latched = [] {
        return Count(Frame(), screen::InputPanelRect(), Is(look::kKeyLatched));
    };
    std::vector<int> latchedPixels;
    std::u16string typed;
    InCalculator(kHorsePowerRow,
                 {
                     [&] {
                         HWND field = CreateWindowExW(
                             0, u"EDIT", u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 150, 100, 20,
                             Active(), reinterpret_cast<HMENU>(kPlainField), nullptr, nullptr);
                         SetFocus(field);
                         latchedPixels.push_back(latched());
                         TapShiftKey();
                     },
                     [&] {
                         latchedPixels.push_back(latched());
                         device::TapScreen(KeyPoint(u'e'));
                         device::TapScreen(KeyPoint(u'e'));
                     },
                     [&] {
                         latchedPixels.push_back(latched());
                         typed = TextOf(kPlainField);
                     },
                 });
    EXPECT_EQ(typed, u"Ee");
    ASSERT_EQ(latchedPixels.size(), 3u);
    EXPECT_EQ(latchedPixels[0], 0);
    EXPECT_GT(latchedPixels[1], 100);
    EXPECT_EQ(latchedPixels[2], 0);
}

// A reset puts the input panel back as at start: a Shift latched in one run does not capitalise
// the first letter typed in the next.
TEST_F(ScreenTest, AResetReleasesALatchedShift) {
    constexpr int kPlainField = 4242;
    const auto addPlainField = [] {
        HWND field =
            CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 150, 100, 20,
                            Active(), reinterpret_cast<HMENU>(kPlainField), nullptr, nullptr);
        SetFocus(field);
    };
    InCalculator(kHorsePowerRow, {addPlainField, TapShiftKey});
    ASSERT_TRUE(screen::InputPanelShifted()) << "the run ends with Shift latched";
    device::Reset();

    std::u16string typed;
    InCalculator(kHorsePowerRow, {addPlainField, [] { device::TapScreen(KeyPoint(u'e')); },
                                  [&] { typed = TextOf(kPlainField); }});
    EXPECT_EQ(typed, u"e");
}

TEST_F(ScreenTest, ThePanelButtonLowersAndRaisesThePanel) {
    std::vector<bool> raised;
    std::vector<int> panelPixels;
    const auto look = [&] {
        raised.push_back(device::InputPanelRaised());
        panelPixels.push_back(Count(Frame(), screen::InputPanelRect(), Is(look::kPanel)));
    };
    const auto tapButton = [] { device::TapScreen(CentreOf(screen::InputPanelButtonRect())); };
    InCalculator(kHorsePowerRow, {look, tapButton, look, tapButton, look});
    EXPECT_EQ(raised, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(panelPixels.size(), 3u);
    EXPECT_GT(panelPixels[0], 500);
    EXPECT_EQ(panelPixels[1], 0) << "the form shows where the panel was";
    EXPECT_EQ(panelPixels[2], panelPixels[0]);
}

// The menu's pop-up opens over the input panel: it shows there, and a tap on its item there is
// the item's, not a key's.
TEST_F(ScreenTest, ThePopUpLiesOverThePanelAndTakesTapsThere) {
    std::u16string after;
    InCalculator(kHorsePowerRow,
                 {
                     [] { TapItem(kVoltage); },
                     [] { Type(u"72"); },
                     [] { device::TapSoftKey(1); }, // opens "Menu"
                     [] {
                         const RECT popup = core::ScreenRect(shell::OpenPopup());
                         const RECT panel = screen::InputPanelRect();
                         ASSERT_LT(popup.top, panel.bottom);
                         ASSERT_GT(popup.bottom, panel.top);
                         const gdi::Framebuffer& frame = Frame();
                         EXPECT_EQ(Count(frame, popup, Is(look::kPanel)), 0);
                         EXPECT_EQ(Count(frame, popup, Is(look::kKey)), 0);
                         EXPECT_EQ(Count(frame, {popup.left, popup.top, popup.right, popup.top + 1},
                                         Is(look::kBorder)),
                                   popup.right - popup.left);
                         // "BackSpace", the first item, over a row of keys.
                         device::TapScreen({popup.left + 40, popup.top + 10});
                     },
                     [&] {
                         after = TextOf(kVoltage);
                         EXPECT_EQ(shell::OpenPopup(), nullptr);
                     },
                 });
    EXPECT_EQ(after, u"7");
}

// A focused field shows a one-pixel caret after its last character and highlights a selection;
// without the focus it shows neither.
TEST_F(ScreenTest, TheFocusedFieldShowsItsCaretAndItsSelection) {
    std::vector<Pixel> focused, unfocused;
    RECT field{};
    int highlighted = -1, highlightedUnfocused = -1;
    const auto snapshot = [&](std::vector<Pixel>& into) {
        field = ScreenRectOf(kVoltage);
        const gdi::Framebuffer& frame = Frame();
        into.clear();
        for (int y = field.top; y < field.bottom; ++y)
            for (int x = field.left; x < field.right; ++x)
                into.push_back(frame.AtLogical(x, y));
    };
    InCalculator(kHorsePowerRow,
                 {
                     [] { TapItem(kVoltage); },
                     [] { Type(u"230"); },
                     [&] { snapshot(focused); },
                     [] { TapItem(kCurrent); },
                     [&] { snapshot(unfocused); },
                     [] { TapItem(kVoltage); },
                     [] { SetSelection(0, 2); },
                     [&] { highlighted = Count(Frame(), field, Is(look::kHighlight)); },
                     [] { TapItem(kCurrent); },
                     [&] { highlightedUnfocused = Count(Frame(), field, Is(look::kHighlight)); },
                 });
    ASSERT_EQ(focused.size(), unfocused.size());
    ASSERT_FALSE(focused.empty());
    // Every difference lies in one column, dark, several pixels tall: the caret.
    const int width = field.right - field.left;
    std::vector<int> columns;
    int rows = 0;
    for (std::size_t i = 0; i < focused.size(); ++i) {
        if (focused[i] == unfocused[i]) continue;
        EXPECT_EQ(focused[i], gdi::ToPixel(look::kText));
        const int column = static_cast<int>(i) % width;
        if (columns.empty() || columns.back() != column) columns.push_back(column);
        ++rows;
    }
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_GT(columns.front(), 10) << "the caret stands after the text";
    EXPECT_GE(rows, 8);
    EXPECT_GT(highlighted, 50);
    EXPECT_EQ(highlightedUnfocused, 0);
}

// --- Drawing at a scale ---------------------------------------------------------------------

// At scale 2 the frame is twice as wide and high, shapes are scaled, and text is rasterised at
// the size: not the scale-1 picture blown up, whose 2 x 2 blocks would all be of one colour.
TEST_F(ScreenTest, AtAScaleShapesGrowAndTextIsRasterisedAtTheSize) {
    struct Seen {
        int width = 0, height = 0;
        RECT field{};
        int borderPixels = 0;
        int mixedBlocks = 0;
    } seen;
    RunProgramSteps({
        [] { device::TapListRow(Item(IDC_CATALOGUE_LIST), kHorsePowerRow); },
        [] { device::TapSoftKey(1); },
        [&] {
            screen::SetScale(2);
            const gdi::Framebuffer& frame = Frame();
            seen.width = frame.width;
            seen.height = frame.height;
            seen.field = ScreenRectOf(kVoltage);
            for (int x = seen.field.left * 2; x < seen.field.right * 2; ++x)
                for (int y = seen.field.top * 2; y < seen.field.top * 2 + 2; ++y)
                    if (frame.At(x, y) == gdi::ToPixel(look::kBorder)) ++seen.borderPixels;
            for (int y = 0; y < device::kNavigationBarHeight * 2; y += 2)
                for (int x = 26 * 2; x < frame.width; x += 2) {
                    const Pixel p = frame.At(x, y);
                    if (frame.At(x + 1, y) != p || frame.At(x, y + 1) != p ||
                        frame.At(x + 1, y + 1) != p)
                        ++seen.mixedBlocks;
                }
            screen::SetScale(1);
        },
        [] { device::TapSoftKey(0); },
        [] { device::TapSoftKey(0); },
    });
    EXPECT_EQ(seen.width, 480);
    EXPECT_EQ(seen.height, 640);
    EXPECT_EQ(seen.borderPixels, (seen.field.right - seen.field.left) * 2 * 2);
    EXPECT_GT(seen.mixedBlocks, 20) << "the title looks enlarged, not drawn at the size";
    EXPECT_EQ(gdi::ScreenFramebuffer().width, 240);
}

} // namespace
} // namespace zk::test
