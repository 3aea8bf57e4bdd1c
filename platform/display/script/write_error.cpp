/*
 * Writes output with write(2) and turns bytes into text fit for a terminal. WriteAll repeats
 * writes until all bytes are out. WriteOrReport adds a message on a second descriptor when that
 * fails. VisibleText walks a text one UTF-8 character at a time and escapes each control character
 * and each stray byte as \xHH.
 */
#include "display/script/write_error.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "unicode/unicode.h"

namespace zk::script {

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        // A write that returns 0 counts as a failure so the loop cannot spin. It leaves errno as
        // it was, which is why WriteOrReport clears errno first and gives no reason when it is
        // still 0.
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool WriteOrReport(int out, std::string_view text, int err) {
    errno = 0; // so that the reason read below is this write's own
    if (WriteAll(out, text)) return true;
    const int error = errno;
    std::string message = "zelkor: write error";
    if (error != 0) message += std::string(": ") + std::strerror(error);
    message += '\n';
    // The result of this report is not checked; the caller learns of the failure from the false
    // return.
    WriteAll(err, message);
    return false;
}

namespace {

void AppendEscaped(std::string& out, std::string_view bytes) {
    constexpr char kHex[] = "0123456789ABCDEF";
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += "\\x";
        // Each byte becomes four characters: the escape byte 0x1B is shown as \x1B.
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
}

// How many bytes the UTF-8 character starting with `lead` takes; 0 when no character starts so.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool IsControl(std::string_view character) {
    const auto first = static_cast<unsigned char>(character[0]);
    // A one-byte character is a control in the C0 range or DEL.
    if (character.size() == 1) return first < 0x20 || first == 0x7F;
    // U+0080 to U+009F, the C1 controls: C2 80 to C2 9F.
    return first == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

} // namespace

std::string VisibleText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = Utf8Length(static_cast<unsigned char>(text[i]));
        std::string_view character = text.substr(i, length == 0 ? 1 : length);
        // A sequence cut short or badly formed escapes only its lead byte and resumes at the next
        // byte. For example, the bytes E2 82 at the end give length 3 but a size of 2, so E2 is
        // escaped; then 82, which no character starts with, is escaped on its own.
        if (length == 0 || character.size() < length || !unicode::IsValidUtf8(character)) {
            character = character.substr(0, 1); // not UTF-8: this byte alone
            AppendEscaped(shown, character);
        } else if (IsControl(character)) {
            AppendEscaped(shown, character);
        } else {
            shown += character;
        }
        i += character.size();
    }
    return shown;
}

} // namespace zk::script
