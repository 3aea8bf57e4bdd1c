// The Pocket PC shell subset: menu bars from resources, soft keys and their pop-up, the Back key
// override, full-screen forms and the input panel.
#include "screen/screen.h"
#include "test_support.h"

namespace zk::test {
namespace {

// The dialog template ids that RunDialog and RunNested run, and the menu bar resource ids passed
// to SHCreateMenuBar as nToolBarId.
constexpr int kForm = 100;
constexpr int kInner = 102;
constexpr UINT kCalculatorBar = 137;
constexpr UINT kCatalogueBar = 138;

class ShellTest : public PlatformTest {
  protected:
    // Makes a menu bar for the dialog; gives its window, nullptr when it fails cleanly (with
    // hwndMB cleared, or untouched when the structure's size is wrong), 0x2 when it fails and
    // leaves hwndMB wrong.
    static HWND MakeMenuBar(HWND dialog, UINT id, DWORD cbSize = sizeof(SHMENUBARINFO)) {
        // Value-initialised, so every field not set below stays zero.
        SHMENUBARINFO info{};
        info.cbSize = cbSize;
        info.hwndParent = dialog;
        info.nToolBarId = id;
        info.hInstRes = GetModuleHandleW(nullptr);
        // The sentinel shows whether SHCreateMenuBar wrote hwndMB at all. After a success it has
        // been replaced by the bar's window, which is returned as it is.
        info.hwndMB = reinterpret_cast<HWND>(0x1); // must be cleared on failure
        if (SHCreateMenuBar(&info)) return info.hwndMB;
        // A failure with the right cbSize must clear hwndMB, while a failure with a wrong cbSize
        // must leave the structure untouched. For example, with cbSize 36 a failure that leaves
        // 0x1 gives nullptr, but one that clears hwndMB gives 0x2.
        const HWND clean = cbSize == sizeof(SHMENUBARINFO) ? nullptr : reinterpret_cast<HWND>(0x1);
        // 0x2 is non-null, so a failure that left hwndMB wrong still fails the callers' EXPECT_EQ
        // against nullptr.
        return info.hwndMB == clean ? nullptr : reinterpret_cast<HWND>(0x2);
    }
    // Runs the form with the calculators' menu bar and the Back key overridden as they do it.
    std::vector<Recorded> RunCalculatorForm(std::vector<std::function<void()>> steps,
                                            bool overrideBack = true) {
        // The handler is installed before the dialog runs, so the bar exists by the time the first
        // display step taps anything. Only WM_INITDIALOG is answered with TRUE.
        recorder.SetHandler([overrideBack](HWND dialog, UINT msg, WPARAM, LPARAM) -> INT_PTR {
            if (msg != WM_INITDIALOG) return FALSE;
            HWND bar = MakeMenuBar(dialog, kCalculatorBar);
            EXPECT_NE(bar, nullptr);
            // The same flags go in both halves of the lParam. The low word names the flags to
            // change and the high word gives their new state, so both flags are switched on.
            const WORD both = SHMBOF_NODEFAULT | SHMBOF_NOTIFY;
            if (overrideBack) {
                EXPECT_TRUE(
                    SendMessageW(bar, SHCMBM_OVERRIDEKEY, VK_TBACK, MAKELPARAM(both, both)));
            }
            return TRUE;
        });
        // Each step is queued on the display and runs in turn while the dialog is up. They are
        // moved out because the vector was taken by value.
        for (auto& step : steps)
            display.Then(std::move(step));
        RunDialog(kForm);
        auto log = recorder.Take();
        // Drops the entry for WM_INITDIALOG, but only when it comes first, so that callers see
        // just what their steps caused.
        if (!log.empty() && log.front().message == WM_INITDIALOG) log.erase(log.begin());
        return log;
    }
};

TEST_F(ShellTest, AMenuBarThatCannotBeMadeFailsCleanly) {
    display.Then([&] {
        // The control count is taken first, so the test can check that no failed attempt leaves a
        // child window behind.
        const auto before = device::Controls(Dialog()).size();
        EXPECT_EQ(MakeMenuBar(Dialog(), 555), nullptr) << "no such menu bar";
        EXPECT_EQ(MakeMenuBar(Dialog(), 139), nullptr) << "its menu is missing";
        EXPECT_EQ(MakeMenuBar(Dialog(), 140), nullptr) << "a text is missing";
        // 36 is not sizeof(SHMENUBARINFO), so this call must fail and leave hwndMB at its
        // sentinel.
        EXPECT_EQ(MakeMenuBar(Dialog(), kCatalogueBar, 36), nullptr) << "a wrong structure size";
        // 0x10 is passed as a parent that is not a window made by this test.
        EXPECT_EQ(MakeMenuBar(reinterpret_cast<HWND>(0x10), kCatalogueBar), nullptr);
        EXPECT_FALSE(SHCreateMenuBar(nullptr));
        // No failed attempt may have put up soft keys.
        EXPECT_TRUE(device::SoftKeys().empty());
        EXPECT_EQ(device::Controls(Dialog()).size(), before);
    });
    RunDialog(kForm);
    EXPECT_FALSE(HasFailure());
}

TEST_F(ShellTest, SoftKeysSendTheirCommandsAndThePopupItemsTheirs) {
    std::vector<device::SoftKeyInfo> keys;
    std::vector<std::u16string> items, itemsAfter;
    // Key 0 sends command 8. Key 1 opens the pop-up, and tapping "Decimal Point" sends 40016 and
    // closes it. After reopening it, "BackSpace" sends 40015.
    const auto log = RunCalculatorForm({
        [&] {
            keys = device::SoftKeys();
            device::TapSoftKey(0);
        },
        [&] { device::TapSoftKey(1); },
        [&] {
            items = device::PopupItems();
            EXPECT_TRUE(device::TapPopupItem(u"Decimal Point"));
        },
        [&] {
            itemsAfter = device::PopupItems();
            // This tap comes after the pop-up has closed, so it must send nothing. The expected
            // log, with just three commands, confirms that.
            EXPECT_FALSE(device::TapPopupItem(u"BackSpace")) << "the pop-up has closed";
            device::TapSoftKey(1);
        },
        [&] { EXPECT_TRUE(device::TapPopupItem(u"BackSpace")); },
    });
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].text, u"Close");
    EXPECT_FALSE(keys[0].opensPopup);
    EXPECT_EQ(keys[1].text, u"Menu");
    EXPECT_TRUE(keys[1].opensPopup);
    EXPECT_TRUE(keys[1].enabled);
    // The items are listed in menu order, and that order places "Decimal Point" on the lowest row
    // in the hit-test below.
    EXPECT_EQ(items, (std::vector<std::u16string>{u"BackSpace", u"Decimal Point"}));
    EXPECT_TRUE(itemsAfter.empty());
    ExpectSequence(log, {Command(8), Command(40016), Command(40015)});
}

TEST_F(ShellTest, OtherInputWhileThePopupIsOpenOnlyClosesIt) {
    // Seeded non-empty, so an empty result proves that the step ran and read the pop-up.
    std::vector<std::u16string> itemsAfter{u"x"};
    const auto log = RunCalculatorForm({
        [&] { device::TapSoftKey(1); },
        [&] { device::TapWindow(Item(kButton1)); },
        [&] {
            itemsAfter = device::PopupItems();
            device::TapSoftKey(1);
        },
        [&] { device::TapSoftKey(1); }, // the same key closes it again
        [&] { EXPECT_TRUE(device::PopupItems().empty()); },
    });
    EXPECT_TRUE(itemsAfter.empty());
    EXPECT_TRUE(log.empty()) << "the tap that closed the pop-up reached no button";
}

// Every kind of input, given while the menu's pop-up is open (and not aimed at it), closes the
// pop-up and is used up by that: the form behind it gets nothing. For the Back key, both the
// press and the release are used up.
struct PopupCase {
    // name labels the test instance and its printout. give delivers one input to the open form.
    const char* name;
    void (*give)(HWND dialog);
};

// Lets googletest print a case by its name rather than as raw bytes.
void PrintTo(const PopupCase& input, std::ostream* out) {
    *out << input.name;
}

// Integer halving, so {0, 0, 10, 5} gives {5, 2}.
POINT Middle(const RECT& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A tap on the raised input panel's key that types `character` (or backspace, for u'\b').
void TapPanelKey(char16_t character) {
    // The key rectangles are relative to the panel, so the tap point is offset by the panel's
    // top-left corner.
    const RECT panel = screen::InputPanelRect();
    for (const screen::PanelKey& key : screen::PanelKeys()) {
        const bool backspace = key.kind == screen::PanelKey::Kind::Backspace;
        // The backspace key matches only u'\b', and every other key matches by its character, so a
        // character never lands on backspace.
        if (backspace ? character != u'\b' : key.character != character) continue;
        const POINT p = Middle(key.rect);
        // Returning the void call ends the search at the first matching key.
        return device::TapScreen({panel.left + p.x, panel.top + p.y});
    }
    // Reached only when no key matched.
    ADD_FAILURE() << "the panel has no such key";
}

const PopupCase kPopupCases[] = {
    {"TapOnAControl", [](HWND dialog) { device::TapWindow(GetDlgItem(dialog, kButton1)); }},
    {"TapOnNothing",
     [](HWND) {
         device::TapScreen({1, 1});
     }}, // the navigation bar
    {"Character", [](HWND) { device::InputChar(u'7'); }},
    {"Key",
     [](HWND) {
         device::PressKey(device::Key::Backspace);
         device::ReleaseKey(device::Key::Backspace);
     }},
    {"BackKey",
     [](HWND) {
         device::PressKey(device::Key::Back);
         device::ReleaseKey(device::Key::Back);
     }},
    {"EditSelection", [](HWND) { device::SelectInFocusedEdit(0, -1); }},
    {"PanelCharacter", [](HWND) { TapPanelKey(u'7'); }},
    {"PanelBackspace", [](HWND) { TapPanelKey(u'\b'); }},
    {"PanelDecimalPoint", [](HWND) { TapPanelKey(u'.'); }}, // the form's "Decimal Point"
    {"InputPanelButton", [](HWND) { device::TapScreen(Middle(screen::InputPanelButtonRect())); }},
};

class PopupInputTest : public ShellTest, public testing::WithParamInterface<PopupCase> {};

TEST_P(PopupInputTest, OnlyClosesThePopup) {
    std::vector<std::u16string> itemsAfter{u"x"};
    std::pair<int, int> selectionBefore, selectionAfter;
    std::u16string text;
    bool panelRaised = false;
    const auto log = RunCalculatorForm({
        [&] {
            // Setup in one step: the form is made full screen, the panel is raised and the field
            // holds "12" with the caret at 1. Then the pop-up is opened.
            SHINITDLGINFO info{SHIDIM_FLAGS, Dialog(), SHIDIF_SIZEDLGFULLSCREEN};
            EXPECT_TRUE(SHInitDialog(&info));
            SHSipPreference(Dialog(), SIP_UP);
            SetFocus(Item(kPlainField));
            SetWindowTextW(Item(kPlainField), u"12");
            SendMessageW(Item(kPlainField), EM_SETSEL, 1, 1);
            device::TapSoftKey(1);
        },
        [&] {
            // An ASSERT here only leaves this lambda, and the later checks still run.
            ASSERT_FALSE(device::PopupItems().empty());
            // Clears what the setup recorded, for example the field's change notification, so the
            // log holds only what the given input caused.
            recorder.Clear();
            selectionBefore = Selection(Item(kPlainField));
            GetParam().give(Dialog());
        },
        [&] {
            itemsAfter = device::PopupItems();
            text = ItemText(kPlainField);
            selectionAfter = Selection(Item(kPlainField));
            panelRaised = device::InputPanelRaised();
        },
    });
    EXPECT_TRUE(itemsAfter.empty()) << "the pop-up has closed";
    EXPECT_TRUE(log.empty()) << "the input that closed the pop-up reached the form";
    // The text, the selection and the raised panel all stay as set up. A panel tap that typed or a
    // tap on the panel button would change one of them.
    EXPECT_EQ(text, u"12");
    EXPECT_EQ(selectionAfter, selectionBefore);
    EXPECT_TRUE(panelRaised);
}

// Each instance is named after its case, for example EveryKindOfInput/PopupInputTest.BackKey/….
INSTANTIATE_TEST_SUITE_P(EveryKindOfInput, PopupInputTest, testing::ValuesIn(kPopupCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, TheScreenIsHitTestedForSoftKeysThePopupAndControls) {
    const auto middle = [](const RECT& r) {
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    const auto log = RunCalculatorForm({
        [&] {
            // Five pixels from the bottom, the tap lands in the menu bar. At x = 20 it hits the
            // left soft key (Close, command 8), and at x = 200 it hits the right one, which opens
            // the pop-up.
            device::TapScreen({20, device::kScreenHeight - 5});
        },
        [&] {
            device::TapScreen({200, device::kScreenHeight - 5});
        },
        [&] {
            // Ten pixels above the bar is the middle of the lowest 20-pixel row. That row holds
            // the last item, "Decimal Point", hence command 40016.
            EXPECT_EQ(device::PopupItems().size(), 2u);
            // The pop-up stands above the menu bar at the right edge, one 20-pixel row an item.
            device::TapScreen({200, device::kScreenHeight - device::kMenuBarHeight - 10});
        },
        [&] { device::TapScreen(middle(device::Control(Dialog(), kButton5)->screenRect)); },
        [&] { device::TapScreen(middle(device::Control(Dialog(), kPlainField)->screenRect)); },
        [&] { EXPECT_EQ(GetFocus(), Item(kPlainField)); },
    });
    // The tap on the field only moves the focus and records nothing, so the log ends with
    // Button5's click.
    ExpectSequence(log, {Command(8), Command(40016), Notification(kButton5, BN_CLICKED)});
}

TEST_F(ShellTest, TheOverriddenBackKeyReachesTheDialogOnPressAndOnRelease) {
    const auto log = RunCalculatorForm({[&] {
        device::PressKey(Key::Back);
        device::ReleaseKey(Key::Back);
    }});
    // The press and the release each come as WM_HOTKEY with VK_TBACK, and the release is marked
    // with MOD_KEYUP.
    ExpectSequence(log, {{WM_HOTKEY, 0, VK_TBACK}, {WM_HOTKEY, MOD_KEYUP, VK_TBACK}});
}

TEST_F(ShellTest, WithoutTheOverrideTheBackKeyDoesNothing) {
    std::u16string text;
    const auto log = RunCalculatorForm({[&] {
                                            // The field is given focus and text, and the log is
                                            // then cleared. The unchanged "12" then shows that
                                            // Back did not act as a backspace in the focused edit.
                                            SetFocus(Item(kPlainField));
                                            SetWindowTextW(Item(kPlainField), u"12");
                                            recorder.Clear();
                                            device::PressKey(Key::Back);
                                            device::ReleaseKey(Key::Back);
                                        },
                                        [&] { text = ItemText(kPlainField); }},
                                       false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(text, u"12");
}

TEST_F(ShellTest, CtrlQAndCtrlADoNothingInsideAModalLoop) {
    // Inside the modal dialog's loop, these key presses lead to no recorded message.
    const auto log = RunCalculatorForm({[&] {
        for (Key key : {Key::CtrlQ, Key::CtrlA}) {
            device::PressKey(key);
            device::ReleaseKey(key);
        }
    }});
    EXPECT_TRUE(log.empty());
}

TEST_F(ShellTest, TheMenuBarBelongsToItsDialogAndGoesWithIt) {
    std::vector<std::u16string> outerKeys, innerKeys, outerKeysAfter;
    const auto keyTexts = [] {
        std::vector<std::u16string> texts;
        for (const auto& key : device::SoftKeys())
            texts.push_back(key.text);
        return texts;
    };
    display.Then([&] { outerKeys = keyTexts(); });
    RunNested(kForm, kInner,
              {[&] {
                   innerKeys = keyTexts();
                   device::TapSoftKey(0); // "Close": the inner form gets command 8 and ends
               },
               [&] { outerKeysAfter = keyTexts(); }},
              [&](HWND dialog, UINT msg, WPARAM wParam, LPARAM) -> INT_PTR {
                  if (msg == WM_INITDIALOG)
                      MakeMenuBar(dialog, outerDialog ? kCalculatorBar : kCatalogueBar);
                  // Only the inner dialog ends on command 8, and the outer one stays until
                  // RunNested ends it.
                  if (msg == WM_COMMAND && wParam == 8 && dialog != outerDialog)
                      EndDialog(dialog, 0);
                  return FALSE;
              });
    // The inner bar replaces the outer one while the inner dialog is up, and the outer bar comes
    // back when the inner dialog ends. Once both have ended, no soft keys are left.
    EXPECT_EQ(outerKeys, (std::vector<std::u16string>{u"Close", u"Select"}));
    EXPECT_EQ(innerKeys, (std::vector<std::u16string>{u"Close", u"Menu"}));
    EXPECT_EQ(outerKeysAfter, outerKeys);
    EXPECT_TRUE(device::SoftKeys().empty());
}

TEST_F(ShellTest, AFullScreenFormFillsTheScreenBetweenTheBars) {
    RECT r{};
    bool fullScreen = false;
    display.Then([&] {
        // The dialog is made full screen with the input panel down.
        SHINITDLGINFO info{SHIDIM_FLAGS, Dialog(), SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
        EXPECT_TRUE(SHInitDialog(&info));
        GetWindowRect(Dialog(), &r);
        fullScreen = device::FullScreen(Dialog());
        EXPECT_FALSE(SHInitDialog(nullptr));
    });
    RunDialog(kForm);
    EXPECT_TRUE(fullScreen);
    EXPECT_EQ(r.left, 0);
    // The form sits between the navigation bar at the top and the menu bar at the bottom, across
    // the whole width.
    EXPECT_EQ(r.top, device::kNavigationBarHeight);
    EXPECT_EQ(r.right, device::kScreenWidth);
    EXPECT_EQ(r.bottom, device::kScreenHeight - device::kMenuBarHeight);
}

TEST_F(ShellTest, TheInputPanelShowsTheStateTheActiveWindowAskedFor) {
    std::vector<bool> raised;
    display.Then([&] { raised.push_back(device::InputPanelRaised()); });
    RunNested(kForm, kInner,
              {[&] {
                   raised.push_back(device::InputPanelRaised());
                   EXPECT_TRUE(SHSipPreference(Dialog(), SIP_DOWN));
                   raised.push_back(device::InputPanelRaised());
                   SHSipPreference(Dialog(), SIP_UP);
                   EndDialog(Dialog(), 0);
               },
               [&] { raised.push_back(device::InputPanelRaised()); }},
              [&](HWND dialog, UINT msg, WPARAM, LPARAM) -> INT_PTR {
                  // outerDialog is set only once the outer dialog exists, so only the inner one
                  // asks for the panel up.
                  if (msg == WM_INITDIALOG && outerDialog) SHSipPreference(dialog, SIP_UP);
                  return FALSE;
              });
    // The values are read in the outer dialog, then in the inner one, then after the inner's
    // SIP_DOWN, and then back in the outer. The last value is down although the inner dialog asked
    // for up just before ending, because the outer dialog asked for nothing.
    EXPECT_EQ(raised, (std::vector<bool>{false, true, false, false}));
    EXPECT_FALSE(SHSipPreference(nullptr, SIP_UP));
    EXPECT_TRUE(SHHandleWMSettingChange(nullptr, 0, 0, nullptr));
}

} // namespace
} // namespace zk::test
