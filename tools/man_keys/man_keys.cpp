// Writes the manual page's KEYS section from the program's key table (device/keys.h), so that
// the page says what --help and the README say: zk_man_keys OUTPUT. The build fills it into
// man/zelkor.1.in (packaging/Package.cmake).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "device/keys.h"
#include "unicode/unicode.h"

namespace {

using zk::device::KeyDisplay;

// Text as troff prints it: a backslash escaped, a character past ASCII by its code point, and
// `code` in bold.
std::string Troff(std::string_view text) {
    std::string out;
    bool code = false;
    const std::u16string units = zk::unicode::Utf8ToUtf16(text).value_or(u"?");
    for (std::size_t i = 0; i < units.size();) {
        const zk::unicode::CodePoint point = zk::unicode::CodePointAt(units, i);
        i += point.units;
        if (point.value == U'`') {
            out += (code = !code) ? "\\fB" : "\\fR";
        } else if (point.value == U'\\') {
            out += "\\e";
        } else if (point.value < 0x80) {
            out += static_cast<char>(point.value);
        } else {
            char name[16];
            std::snprintf(name, sizeof name, "\\[u%04X]", static_cast<unsigned>(point.value));
            out += name;
        }
    }
    return out;
}

// A row's description as a sentence: a capital first letter and a full stop. A line that would
// start with a troff control character is guarded.
std::string Sentence(std::string_view does) {
    std::string text(does);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    text += '.';
    text = Troff(text);
    return text[0] == '.' || text[0] == '\'' ? "\\&" + text : text;
}

// The keys of a row in bold, without their code marks.
std::string Keys(std::string_view keys) {
    std::string plain;
    for (char c : keys)
        if (c != '`') plain += c;
    return ".B \"" + Troff(plain) + "\"";
}

void WriteKeys(std::ostream& out, std::string_view title, KeyDisplay display) {
    out << ".SS " << title << '\n';
    for (const zk::device::KeyHelp& row : zk::device::KeyHelpOf(display))
        out << ".TP\n" << Keys(row.keys) << '\n' << Sentence(row.does) << '\n';
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: zk_man_keys OUTPUT\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << ".SH KEYS\n";
    WriteKeys(out, "In the desktop window and the browser page", KeyDisplay::Window);
    WriteKeys(out, "In the terminal", KeyDisplay::Terminal);
    out.close();
    if (!out) {
        std::cerr << "zk_man_keys: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
