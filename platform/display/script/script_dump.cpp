/*
 * Turns a control's state into the text the driver prints and compares. ShownText gives what a
 * control shows, and DumpLine builds one dump line from the id, the kind name, the shown text and
 * state words, followed by a list's selection and entries. IsList counts both plain lists and list
 * views as lists, and HasIdentifier decides which controls a dump includes.
 */
#include "display/script/script_dump.h"

#include "display/script/script_text.h"

namespace zk::script {

using zk::device::ControlKind;
using zk::device::ControlState;

bool IsList(const ControlState& control) {
    return control.kind == ControlKind::List || control.kind == ControlKind::ListView;
}

std::u16string ShownText(const ControlState& control) {
    if (!IsList(control)) return control.text;
    // A selection of -1, or one past the last entry, shows as empty text.
    bool selected = control.selection >= 0 &&
                    static_cast<std::size_t>(control.selection) < control.entries.size();
    return selected ? control.entries[control.selection] : std::u16string();
}

bool HasIdentifier(const ControlState& control) {
    return control.id != 0 && control.id != -1 && control.id != 0xFFFF;
}

std::string CaptionLine(std::u16string_view caption) {
    return "caption " + QuoteWord(caption);
}

std::string DumpLine(const ControlState& control) {
    std::string line = Decimal(control.id) + ' ' + zk::device::ControlKindName(control.kind) + ' ' +
                       QuoteWord(ShownText(control));
    if (!control.enabled) line += " disabled";
    if (control.focused) line += " focus";
    if (control.readOnly) line += " readonly";
    if (IsList(control)) {
        line += " sel=" + Decimal(control.selection);
        for (const std::u16string& entry : control.entries)
            (line += ' ') += QuoteWord(entry);
    }
    return line;
}

} // namespace zk::script
