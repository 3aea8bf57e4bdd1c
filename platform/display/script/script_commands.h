// The commands of a script: their names, the words each takes, and the reading of a line's
// words into a command. Pure functions over text; carrying a command out is the driver's.
#pragma once

#include <span>
#include <string>
#include <variant>
#include <vector>

#include "device/device.h"
#include "display/script/script_text.h"

namespace zk::script {

enum class Verb {
    // Input, as a person would give it
    Select,
    SoftKey,
    Menu,
    Tap,
    Type,
    Paste,
    Key,
    Caret,
    Selection,
    Spin,
    // Program-side writes
    SetText,
    // Reading and checking
    Print,
    Dump,
    Expect,
    ExpectEntries,
    ExpectEnabled,
    ExpectFocus,
    ExpectCaret,
    ExpectSelection,
    ExpectCaption,
    ExpectClipboard,
    ExpectEnded,
    Screenshot,
};

// One line's command. Each verb fills only the fields its words name (see Usage).
struct Command {
    Verb verb = Verb::Dump;
    int id = 0;         // ID: a control identifier of the active window's template
    int row = 0;        // ROW
    int position = 0;   // POS
    int start = 0;      // START
    int end = 0;        // END (-1: to the end of the text)
    int count = 1;      // COUNT (spin)
    int code = 0;       // CODE (expect-ended)
    bool right = false; // softkey right (else left)
    bool next = false;  // spin next (else prev)
    bool yes = false;   // expect-enabled yes (else no)
    zk::device::Key key = zk::device::Key::Back;
    std::u16string text;               // TEXT
    std::vector<std::u16string> texts; // TEXT... (expect-entries)
    std::string file;                  // FILE, as written in the script (UTF-8)
};

// Reads a command from the words of a non-empty line.
std::variant<Command, LineError> ParseCommand(std::span<const std::u16string> words);

// The usage line of a verb, for example "spin ID next|prev [COUNT]".
std::string Usage(Verb verb);

// Whether a verb needs a running program: every one does but expect-ended, which checks how the
// program ended.
bool NeedsRunningProgram(Verb verb);

} // namespace zk::script
