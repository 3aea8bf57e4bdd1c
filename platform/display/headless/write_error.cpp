#include "display/headless/write_error.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace zk::script {

bool WriteOrReport(std::ostream& out, std::string_view text, std::ostream& err) {
    errno = 0; // so that the reason read below is this write's own
    if (out.write(text.data(), static_cast<std::streamsize>(text.size())).flush()) return true;
    const int error = errno;
    err << "zelkor: write error";
    if (error != 0) err << ": " << std::strerror(error);
    err << '\n' << std::flush;
    return false;
}

} // namespace zk::script
