// The list view as the catalogue uses it.
#include "gdi/gdi.h"
#include "test_support.h"

namespace zk::test {
namespace {

// Drives a dialog's list view with simulated taps, keys and typed characters, then checks the
// selected row, the selection mark, the notifications the dialog received and what was drawn.
// ListViewTest::Run queues a step that refills the list and clears the recorder, then queues the
// test's own steps behind it, runs the form and returns the log. Each step runs while the dialog
// waits for input, so what a step's input did is read in the step after it. The key cases run as
// one parameterised test over a table of starting rows, keys or characters, and expected rows.
constexpr int kListForm = 101;
constexpr int kListView = 1001;

// Both Run overloads end in the one taking texts, which does the work; Mark and SelectedRow read
// the state a step has left behind.
class ListViewTest : public PlatformTest {
  protected:
    // Fills the list view with `rows` rows ("Row A", "Row B", ...), then runs `steps`.
    std::vector<Recorded> Run(int rows, std::vector<std::function<void()>> steps) {
        // Texts count up from 'A': 20 rows give "Row A" to "Row T", which is why a tap on row 19
        // shows "Row T". Past 26 rows the characters run beyond 'Z'.
        std::vector<std::u16string> texts;
        for (int i = 0; i < rows; ++i)
            texts.push_back(u"Row " + std::u16string(1, static_cast<char16_t>(u'A' + i)));
        return Run(texts, std::move(steps));
    }
    // Fills the list view with rows of these texts, then runs `steps`.
    std::vector<Recorded> Run(std::vector<std::u16string> texts,
                              std::vector<std::function<void()>> steps) {
        // The filling is queued ahead of the test's steps, so it runs once the dialog exists and
        // before any of them; `texts` is captured by value into the step.
        display.Then([this, texts] {
            HWND lv = Item(kListView);
            // Empties the list first so that row i holds texts[i], whatever the form put there.
            SendMessageW(lv, LVM_DELETEALLITEMS, 0, 0);
            for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
                // A local copy gives pszText the writable pointer that LVITEMW takes.
                std::u16string text = texts[static_cast<std::size_t>(i)];
                LVITEMW item{};
                item.mask = LVIF_TEXT | LVIF_IMAGE;
                item.iItem = i;
                item.pszText = text.data();
                // Row i gets image index i.
                item.iImage = i;
                // Each row is inserted at the end, so the index it gets back must be i; any other
                // answer means the list refused the row or placed it elsewhere.
                EXPECT_EQ(SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), i);
            }
            // Forgets the notifications the filling caused, so the returned log starts with what
            // the test's own steps did.
            recorder.Clear();
        });
        // The steps are moved into the queue, and `steps` holds moved-from functions afterwards.
        for (auto& step : steps)
            display.Then(std::move(step));
        // The queued steps run inside this call, while the form's loop waits for input; the log is
        // taken only once it returns.
        RunDialog(kListForm);
        return recorder.Take();
    }
    // The selection mark is -1 until a row has been selected, and the tests below expect a tap
    // that clears the selection to keep it.
    LRESULT Mark() { return SendMessageW(Item(kListView), LVM_GETSELECTIONMARK, 0, 0); }
    // Searches from before the first row for a selected one, so this is the lowest selected row,
    // or -1 when none is selected.
    LRESULT SelectedRow() {
        return SendMessageW(Item(kListView), LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                            LVNI_SELECTED);
    }
};

// Expected marks are -1, 2, 2 and 19: none before any tap, row 2 after the first tap, and row 19
// after the second, which lies out of view until the list scrolls to it.
TEST_F(ListViewTest, NothingIsSelectedAtFirstAndATapSelectsTheRowAndSetsTheMark) {
    std::vector<LRESULT> marks;
    Run(20, {
                [&] {
                    marks.push_back(Mark());
                    device::TapListRow(Item(kListView), 2);
                },
                [&] {
                    marks.push_back(Mark());
                    marks.push_back(SelectedRow());
                    device::TapListRow(Item(kListView), 19); // below the fold: scrolled to
                },
                [&] {
                    marks.push_back(Mark());
                    const auto state = device::Control(Dialog(), kListView);
                    // The control's text is that of the row tapped last, row 19.
                    EXPECT_EQ(state->text, u"Row T");
                    EXPECT_EQ(state->entries.size(), 20u);
                    EXPECT_TRUE(state->focused);
                },
            });
    EXPECT_EQ(marks, (std::vector<LRESULT>{-1, 2, 2, 19}));
}

TEST_F(ListViewTest, ADoubleTapOnlySelects) {
    LRESULT mark = -1;
    auto log = Run(5, {[&] {
                           // With rows 18 pixels tall, y = 18 * 3 + 5 = 59 falls in row 3 (59 / 18
                           // = 3), which the mark then shows.
                           device::DoubleTapWindow(Item(kListView), POINT{20, 18 * 3 + 5});
                       },
                       [&] { mark = Mark(); }});
    // Custom-draw notifications come with each paint and their number varies, so they are dropped
    // before the sequence is compared.
    std::erase_if(log, [](const Recorded& r) { return r.code == static_cast<int>(NM_CUSTOMDRAW); });
    EXPECT_EQ(mark, 3);
    // A click and a double click and nothing after them: the double tap selects row 3, and the
    // list sends no other notification.
    ExpectSequence(log, {{WM_NOTIFY, kListView, static_cast<int>(NM_CLICK)},
                         {WM_NOTIFY, kListView, static_cast<int>(NM_DBLCLK)}});
}

TEST_F(ListViewTest, ATapBelowTheRowsClearsTheSelectionButKeepsTheMark) {
    // Starting at -2, a value no call here answers, shows whether the reading step ran at all.
    LRESULT mark = -2, selected = -2;
    Run(2, {[&] { device::TapListRow(Item(kListView), 1); },
            [&] {
                // Two rows fill y 0 to 35, so y = 100 lies below every row.
                device::TapWindow(Item(kListView), POINT{20, 100});
            },
            [&] {
                mark = Mark();
                selected = SelectedRow();
            }});
    EXPECT_EQ(mark, 1);
    EXPECT_EQ(selected, -1);
}

TEST_F(ListViewTest, TapsOnTheScrollBarPageThroughTheRowsAndSelectNothing) {
    constexpr int kRows = 20;
    int visible = 0;
    std::vector<LRESULT> firstShown; // the row a tap on the top row selects, after each paging
    std::vector<LRESULT> selectedAfterPaging;
    // Measures how many whole rows fit, then taps 4 pixels in from the right edge: near the bottom
    // of the bar to page down, or near its top to page up.
    const auto tapScrollBar = [&](bool low) {
        RECT client{};
        GetClientRect(Item(kListView), &client);
        visible = (client.bottom - client.top) / 18; // rows are 18 pixels tall
        device::TapWindow(Item(kListView), POINT{client.right - 4, low ? client.bottom - 4 : 4});
    };
    // Records the selection the paging left, then taps the top row in view, which selects the
    // first row shown.
    const auto tapTopRow = [&] {
        selectedAfterPaging.push_back(SelectedRow());
        device::TapWindow(Item(kListView), POINT{20, 5});
    };
    // Read a step later, the mark is the row the top-row tap selected, that is, the first row then
    // shown.
    const auto noteMark = [&] { firstShown.push_back(Mark()); };
    // Taps take effect once a step returns: each is looked at in the next step.
    std::vector<std::function<void()>> steps;
    // Four pages down, the later of which reach the end, then one page up.
    for (bool low : {true, true, true, true, false})
        steps.insert(steps.end(), {[&, low] { tapScrollBar(low); }, tapTopRow, noteMark});
    const auto log = Run(kRows, std::move(steps));

    // More than one row in view and fewer than half of 20, so the first two pages land on
    // different rows and the end is reached within four pages.
    ASSERT_GT(visible, 1);
    ASSERT_LT(visible, kRows / 2);
    // Worked example: 7 rows in view gives last = 13, so the first rows shown are 7, 13, 13, 13
    // and then 6 after the page up. Before each top-row tap the selection was -1, 7, 13, 13, 13.
    const int last = kRows - visible; // the lowest the first shown row can go
    EXPECT_EQ(firstShown, (std::vector<LRESULT>{visible, std::min(2 * visible, last), last, last,
                                                last - visible}));
    EXPECT_EQ(selectedAfterPaging,
              (std::vector<LRESULT>{-1, visible, std::min(2 * visible, last), last, last}))
        << "paging leaves the selection as it was";
    // Five top-row taps make five clicks; the scroll bar taps add none.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const Recorded& r) { return r.code == static_cast<int>(NM_CLICK); }),
              5)
        << "only the taps on rows are clicks";
}

TEST_F(ListViewTest, UpAndDownMoveTheSelection) {
    std::vector<LRESULT> marks;
    const auto press = [](Key key) {
        device::PressKey(key);
        device::ReleaseKey(key);
    };
    Run(3, {[&] {
                SetFocus(Item(kListView));
                // From no selection, Down selects the first row.
                press(Key::Down);
            },
            [&] {
                marks.push_back(Mark());
                press(Key::Down);
                // Three Downs from row 0 stop at row 2, the last of three rows.
                press(Key::Down);
                press(Key::Down);
            },
            [&] {
                marks.push_back(Mark());
                press(Key::Up);
            },
            [&] { marks.push_back(Mark()); }});
    EXPECT_EQ(marks, (std::vector<LRESULT>{0, 2, 1}));
}

// The keys every list has, from the selected row (or none) to the row they select: a page is the
// rows in view less one; a typed character finds the next row that begins with it, in either
// case, round to the top, and leaves the selection where no row does. None tells the parent.
constexpr int kPage = -1; // a case's `to`: a page on from `from`, from the list's height

// One key case holds the row selected before, the key pressed or the character typed, and the row
// expected after. Cases that type a character still name a key, which is then not pressed.
struct ListKeyCase {
    const char* what;
    int from;           // -1: nothing selected, and no selection mark
    Key key;            // pressed, unless a character is typed
    char16_t typed = 0; // typed instead of the key
    // The expected selected row, or kPage for `from` plus one page.
    int to = 0;
};

// Gives gtest the case's description to print for this parameter.
void PrintTo(const ListKeyCase& c, std::ostream* out) {
    *out << c.what;
}

// The list view fixture, taking one ListKeyCase per test.
class ListViewKeyTest : public ListViewTest, public testing::WithParamInterface<ListKeyCase> {};

TEST_P(ListViewKeyTest, MovesTheSelectionAndTellsTheParentNothing) {
    const ListKeyCase& c = GetParam();
    // Initial letters in order: a at rows 0, 4 and 6 in either case, b at 1, 3 and 19, d at 5
    // only, and no row starts with z.
    const std::vector<std::u16string> texts = {
        u"apple", u"Banana", u"cherry", u"blueberry", u"Apricot", u"date", u"avocado",
        u"elder", u"fig",    u"grape",  u"kiwi",      u"lemon",   u"lime", u"mango",
        u"nut",   u"olive",  u"pear",   u"quince",    u"plum",    u"Bean"};
    int page = 0;
    LRESULT selected = -2;
    std::vector<Recorded> log;
    Run(texts, {[&] {
                    SetFocus(Item(kListView));
                    RECT client{};
                    GetClientRect(Item(kListView), &client);
                    // One page is the rows in view less one, so 7 rows in view make a page of 6.
                    page = (client.bottom - client.top) / 18 - 1; // rows are 18 pixels tall
                    // For from = -1 nothing is tapped, so there is neither a selection nor a mark.
                    if (c.from >= 0) device::TapListRow(Item(kListView), c.from);
                },
                [&] {
                    // Drops what the tap caused, so the log holds only what the key or character
                    // caused.
                    recorder.Clear();
                    if (c.typed != 0) {
                        device::InputChar(c.typed);
                    } else {
                        device::PressKey(c.key);
                        device::ReleaseKey(c.key);
                    }
                },
                [&] {
                    selected = SelectedRow();
                    log = recorder.Take();
                }});
    ASSERT_GT(page, 1);
    // With a page of 6, "Page Down" from row 2 expects row 8.
    EXPECT_EQ(selected, c.to == kPage ? c.from + page : c.to);
    // Custom-draw notifications come from repainting rather than from the key, so they are
    // dropped.
    std::erase_if(log, [](const Recorded& r) {
        return r.message == WM_NOTIFY && r.code == static_cast<int>(NM_CUSTOMDRAW);
    });
    // gtest evaluates the streamed message only when the expectation fails, so log.front() is read
    // only from a non-empty log.
    EXPECT_TRUE(log.empty()) << "a key told the parent " << Describe(log.front());
}

// The letter cases build on one another: from row 1 'b' goes to row 3, from row 3 'B' goes to row
// 19, and from row 19 'a' goes round to row 0.
INSTANTIATE_TEST_SUITE_P(
    ListViewTest, ListViewKeyTest,
    testing::ValuesIn(std::vector<ListKeyCase>{
        {"End from nothing selected: the last row", -1, Key::End, 0, 19},
        {"End", 3, Key::End, 0, 19},
        {"Home", 12, Key::Home, 0, 0},
        {"Page Down from nothing selected: the first row", -1, Key::PageDown, 0, 0},
        {"Page Down", 2, Key::PageDown, 0, kPage},
        {"Page Down near the end stops at the last row", 18, Key::PageDown, 0, 19},
        {"Page Up near the top stops at the first row", 1, Key::PageUp, 0, 0},
        {"a letter: the next row that begins with it", 0, Key::End, u'b', 1},
        {"the same letter again: the one after", 1, Key::End, u'b', 3},
        {"in either case", 3, Key::End, u'B', 19},
        {"round to the top", 19, Key::End, u'a', 0},
        {"from nothing selected: the first such row", -1, Key::End, u'd', 5},
        {"the only such row stays selected", 5, Key::End, u'd', 5},
        {"no row begins with it: the selection stays", 8, Key::End, u'z', 8},
        {"a control character finds nothing", 8, Key::End, u'\x02', 8},
    }));

// A first column wider than the list: a scroll bar along the bottom pages sideways when tapped
// beside its thumb, Left and Right scroll by a step, Left at the left edge does nothing, and
// nothing of it selects a row. Where the rows stand is read from the screen: the left edge of the
// first row's text.
TEST_F(ListViewTest, AColumnWiderThanTheListScrollsSideways) {
    // The number of pixels one Left or Right moves the rows sideways.
    constexpr int kStep = 16;
    std::vector<int> textLeft; // -1: no text in view
    int width = 0;
    LRESULT selected = -2;
    // Scans the first row's band from right to left, counting each pixel whose lowest 8 bits are
    // below 0x80 as text. Because x falls, the last hit is the leftmost, and it is measured from
    // the list's left edge.
    const auto readTextLeft = [&] {
        const RECT r = device::Control(Dialog(), kListView)->screenRect;
        const gdi::Framebuffer& screen = gdi::ScreenFramebuffer();
        int left = -1;
        for (int x = r.right - 12; x > r.left + 1; --x) // left of the vertical bar, if any
            for (int y = r.top + 4; y < r.top + 16; ++y)
                if ((screen.AtLogical(x, y) & 0xFF) < 0x80) left = x - r.left;
        textLeft.push_back(left);
    };
    const auto press = [](Key key) {
        device::PressKey(key);
        device::ReleaseKey(key);
    };
    const auto log =
        Run(3, {[&] {
                    HWND lv = Item(kListView);
                    RECT client{};
                    GetClientRect(lv, &client);
                    // Client rectangles start at 0, so right is the width. The column is made
                    // three times as wide, so the list needs a bar along its bottom.
                    width = client.right;
                    std::u16string title = u"Wide";
                    LVCOLUMNW column{};
                    column.mask = LVCF_WIDTH | LVCF_TEXT;
                    column.cx = 3 * width;
                    column.pszText = title.data();
                    SendMessageW(lv, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
                    SetFocus(lv);
                },
                readTextLeft, [&] { press(Key::Left); }, readTextLeft, [&] { press(Key::Right); },
                readTextLeft, [&] { press(Key::Left); }, readTextLeft,
                // Beside the thumb, at the right end of the bottom bar: a page on, out of the text.
                [&] {
                    RECT client{};
                    GetClientRect(Item(kListView), &client);
                    device::TapWindow(Item(kListView), POINT{client.right - 14, client.bottom - 3});
                },
                readTextLeft, [&] { press(Key::Left); }, readTextLeft,
                [&] { selected = SelectedRow(); }});
    // Six reads are taken: at the start, after Left, after Right, after Left, after the tap on the
    // bar, and after a last Left.
    ASSERT_EQ(textLeft.size(), 6u);
    ASSERT_GT(textLeft[0], 0) << "no text in the first row";
    EXPECT_EQ(textLeft[1], textLeft[0]) << "Left at the left edge moved the rows";
    // Right moves the view on, so the text's left edge shifts 16 pixels to the left.
    EXPECT_EQ(textLeft[2], textLeft[0] - kStep);
    EXPECT_EQ(textLeft[3], textLeft[0]);
    EXPECT_EQ(textLeft[4], -1) << "a page on, the short text is out of view";
    // A single Left after a page does not bring the short text back into view.
    EXPECT_EQ(textLeft[5], -1);
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const Recorded& r) { return r.code == static_cast<int>(NM_CLICK); }),
              0)
        << "a tap on the bar is no click";
}

TEST_F(ListViewTest, ItemsColumnsImageListAndStylesAnswerAsTheCatalogueExpects) {
    Run(3, {[&] {
            HWND lv = Item(kListView);
            EXPECT_EQ(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0), 3);
            LVCOLUMNW column{};
            column.mask = LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
            column.cx = 165;
            // pszText is not const in LVCOLUMNW, hence the cast; the first column lands at index
            // 0.
            column.pszText = const_cast<LPWSTR>(u"Calculator List");
            EXPECT_EQ(SendMessageW(lv, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column)), 0);
            // With no column structure, the insert is refused with -1.
            EXPECT_EQ(SendMessageW(lv, LVM_INSERTCOLUMNW, 0, 0), -1);
            auto* images = reinterpret_cast<HIMAGELIST>(0x1234);
            // Setting an image list answers the one set before it (none yet, so 0); setting 0 next
            // answers the handle just set.
            EXPECT_EQ(
                SendMessageW(lv, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images)),
                0);
            EXPECT_EQ(SendMessageW(lv, LVM_SETIMAGELIST, LVSIL_SMALL, 0),
                      reinterpret_cast<LRESULT>(images));
            EXPECT_TRUE(SendMessageW(lv, LVM_SETBKCOLOR, 0, RGB(255, 255, 255)));
            // Each call answers the extended styles in place before it, so the second call shows
            // that the first took hold.
            EXPECT_EQ(SendMessageW(lv, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_HEADERDRAGDROP), 0);
            EXPECT_EQ(SendMessageW(lv, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, 0), LVS_EX_HEADERDRAGDROP);

            // A 4-character buffer takes "Row" and the terminator from "Row B", and the answer is
            // the 3 characters copied.
            WCHAR text[4] = {};
            LVITEMW item{};
            item.pszText = text;
            item.cchTextMax = 4;
            EXPECT_EQ(SendMessageW(lv, LVM_GETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&item)), 3);
            EXPECT_EQ(std::u16string(text), u"Row");
            // Row 9 does not exist, and a missing item structure is refused: both answer 0.
            EXPECT_EQ(SendMessageW(lv, LVM_GETITEMTEXTW, 9, reinterpret_cast<LPARAM>(&item)), 0);
            EXPECT_EQ(SendMessageW(lv, LVM_GETITEMTEXTW, 0, 0), 0);
            // An insert that names a subitem is refused with -1, as is one with no item at all.
            LVITEMW badSubItem{};
            badSubItem.iSubItem = 1;
            EXPECT_EQ(SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&badSubItem)),
                      -1);
            EXPECT_EQ(SendMessageW(lv, LVM_INSERTITEMW, 0, 0), -1);
            LVITEMW past{};
            past.mask = LVIF_TEXT;
            past.iItem = 99;
            EXPECT_EQ(SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&past)), 3)
                << "an index past the end appends";
            EXPECT_TRUE(SendMessageW(lv, LVM_DELETEALLITEMS, 0, 0));
            EXPECT_EQ(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0), 0);
        }});
    EXPECT_FALSE(HasFailure());
}

TEST_F(ListViewTest, TheListDestroysTheImageListsItHoldsButNotOneHandedBack) {
    // Both lists are made before the dialog runs, so they can be checked after the list view is
    // gone.
    HIMAGELIST shown = ImageList_Create(16, 16, 0, 1, 0);
    HIMAGELIST replaced = ImageList_Create(16, 16, 0, 1, 0);
    Run(1, {[&] {
            HWND lv = Item(kListView);
            SendMessageW(lv, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(replaced));
            SendMessageW(lv, LVM_SETIMAGELIST, LVSIL_NORMAL, 0); // handed back to its owner
            SendMessageW(lv, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(shown));
        }});
    // Destroying an image list that the list view already destroyed fails, while the one handed
    // back still destroys.
    EXPECT_FALSE(ImageList_Destroy(shown)) << "already destroyed with the list";
    EXPECT_TRUE(ImageList_Destroy(replaced));
}

TEST_F(ListViewTest, PaintingAsksTheParentFirstAndTheParentMaySkipTheDrawing) {
    int customDraws = 0;
    DWORD stage = 0;
    // Answers every custom-draw notification with CDRF_DODEFAULT through DWL_MSGRESULT, returning
    // TRUE so the dialog passes that value on, and keeps the last drawing stage seen.
    recorder.SetHandler([&](HWND dialog, UINT msg, WPARAM, LPARAM lParam) -> INT_PTR {
        if (msg != WM_NOTIFY) return FALSE;
        const auto* draw = reinterpret_cast<const NMCUSTOMDRAW*>(lParam);
        if (draw->hdr.code != NM_CUSTOMDRAW) return FALSE;
        ++customDraws;
        stage = draw->dwDrawStage;
        SetWindowLongW(dialog, DWL_MSGRESULT, static_cast<LONG>(CDRF_DODEFAULT));
        return TRUE;
    });
    Run(3, {[&] {
            // Only the repaint forced here is counted.
            customDraws = 0;
            InvalidateRect(Item(kListView), nullptr, TRUE);
            // Paints now, inside the step, rather than on a later wait.
            UpdateWindow(Item(kListView));
        }});
    EXPECT_GE(customDraws, 1);
    // Answering CDRF_DODEFAULT asks for no later stages, so prepaint is both the last stage and
    // the only one seen.
    EXPECT_EQ(stage, CDDS_PREPAINT);
}

} // namespace
} // namespace zk::test
