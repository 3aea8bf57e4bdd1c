// The lines of `dump` and the text a script reads from a control.
#include "display/script/script_dump.h"

#include <gtest/gtest.h>

namespace {

using zk::device::ControlKind;
using zk::device::ControlState;

// Only id, kind and text are set; the other states keep their defaults. DumpLine shows those
// defaults by writing no state words, as the first expectation checks.
ControlState Edit(int id, std::u16string text) {
    ControlState control;
    control.id = id;
    control.kind = ControlKind::Edit;
    control.text = std::move(text);
    return control;
}

// The text is set unlike any entry so that the tests show a list's dump and ShownText take the
// selected entry, never the window text.
ControlState List(int id, ControlKind kind, int selection, std::vector<std::u16string> entries) {
    ControlState control;
    control.id = id;
    control.kind = kind;
    control.text = u"List1"; // a list view's window text, which a script never reads
    control.selection = selection;
    control.entries = std::move(entries);
    return control;
}

TEST(DumpLine, ShowsIdentifierKindTextAndStates) {
    EXPECT_EQ(zk::script::DumpLine(Edit(1144, u"12")), R"(1144 edit "12")");

    // The text holds quotes and a newline to show they are escaped inside the quotes. The state
    // words follow in the order disabled, focus, readonly.
    ControlState edit = Edit(1145, u"a \"b\"\n");
    edit.enabled = false;
    edit.focused = true;
    edit.readOnly = true;
    EXPECT_EQ(zk::script::DumpLine(edit), R"(1145 edit "a \"b\"\n" disabled focus readonly)");

    ControlState button;
    button.id = 1148;
    button.kind = ControlKind::Button;
    button.text = u"Push";
    EXPECT_EQ(zk::script::DumpLine(button), R"(1148 button "Push")");
}

// After sel= come the entries, each quoted. With no selection the shown text is empty, and with no
// entries the line ends at sel=.
TEST(DumpLine, ShowsListsWithSelectionAndEntries) {
    EXPECT_EQ(zk::script::DumpLine(List(1146, ControlKind::List, 1, {u"Ohm", u"KOhm"})),
              R"(1146 list "KOhm" sel=1 "Ohm" "KOhm")");
    EXPECT_EQ(zk::script::DumpLine(List(1001, ControlKind::ListView, -1, {u"Alpha"})),
              R"(1001 listview "" sel=-1 "Alpha")");
    EXPECT_EQ(zk::script::DumpLine(List(1146, ControlKind::List, -1, {})),
              R"(1146 list "" sel=-1)");
}

TEST(ShownText, ReadsAListsSelectedEntry) {
    EXPECT_EQ(zk::script::ShownText(List(1, ControlKind::ListView, 2, {u"a", u"b", u"c"})), u"c");
    EXPECT_EQ(zk::script::ShownText(List(1, ControlKind::List, -1, {u"a"})), u"");
    // A selection past the last entry reads as empty text rather than indexing out of range.
    EXPECT_EQ(zk::script::ShownText(List(1, ControlKind::List, 5, {u"a"})), u"");
    EXPECT_EQ(zk::script::ShownText(Edit(1, u"7")), u"7");
}

// Ids 0, -1 and 0xFFFF all count as having no identifier, while 1 counts as one.
TEST(HasIdentifier, LeavesOutLabelsWithoutOne) {
    for (int id : {0, -1, 0xFFFF})
        EXPECT_FALSE(zk::script::HasIdentifier(Edit(id, u""))) << id;
    EXPECT_TRUE(zk::script::HasIdentifier(Edit(1, u"")));
}

TEST(CaptionLine, QuotesTheCaption) {
    EXPECT_EQ(zk::script::CaptionLine(u"Ohm's Law"), R"(caption "Ohm's Law")");
}

} // namespace
