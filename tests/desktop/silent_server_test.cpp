// A window system that takes the connection and then never answers: the X library waits for the
// server's greeting in a read that nothing interrupts. A start must give up after a while, say so
// and end, rather than hang with no word.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "x_session.h"

namespace zk::test {
namespace {

// A listening socket where the X library looks first for display :N (the abstract name
// "/tmp/.X11-unix/XN"), which is never accepted from or written to: the connection completes,
// and the library's greeting goes unanswered.
class SilentServer {
  public:
    SilentServer() {
        fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        for (int display = 40000 + getpid() % 20000; display < 65000 && fd_ >= 0; ++display) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const std::string name = "/tmp/.X11-unix/X" + std::to_string(display);
            name.copy(address.sun_path + 1, sizeof address.sun_path - 2);
            const auto size =
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
            if (bind(fd_, reinterpret_cast<const sockaddr*>(&address), size) == 0 &&
                listen(fd_, 8) == 0) {
                display_ = ":" + std::to_string(display);
                return;
            }
        }
    }
    ~SilentServer() {
        if (fd_ >= 0) close(fd_);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    // The DISPLAY that names it; empty when no name was free.
    const std::string& Display() const { return display_; }

  private:
    int fd_ = -1;
    std::string display_;
};

std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(SilentWindowSystem, AStartGivesUpSaysWhyAndEnds) {
    SilentServer server;
    ASSERT_FALSE(server.Display().empty());
    const std::vector<std::string> environment{"DISPLAY=" + server.Display(),
                                               "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="};
    for (const std::vector<std::string>& argv :
         {std::vector<std::string>{ZK_ZELKOR, "--gui"}, std::vector<std::string>{ZK_ZELKOR}}) {
        SCOPED_TRACE(argv.size() == 2 ? "--gui" : "no option");
        // Named for this process too: test runs from other build folders may run at once.
        const std::string log = testing::TempDir() + "zelkor-silent-server-" +
                                std::to_string(getpid()) + "-" + std::to_string(argv.size()) +
                                ".log";
        std::remove(log.c_str());
        Process zelkor(argv, environment, log);
        ASSERT_TRUE(zelkor.Started());
        EXPECT_EQ(zelkor.Wait(), 2);
        EXPECT_EQ(ReadFile(log), "zelkor: cannot open a window: the window system (DISPLAY=" +
                                     server.Display() + ") did not answer within 5 seconds\n");
        std::remove(log.c_str());
    }
}

} // namespace
} // namespace zk::test
