#include "display/desktop/request_waker.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "display/desktop/sdl_library.h"

namespace zk::desktop {

RequestWaker::RequestWaker(int descriptor, Uint32 eventType)
    : original_(descriptor), eventType_(eventType) {
    watched_ = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (watched_ < 0 || pipe2(control_, O_CLOEXEC) != 0) return;
    thread_ = std::thread([this] { Run(); });
}

RequestWaker::~RequestWaker() {
    if (thread_.joinable()) {
        Send('q');
        thread_.join();
    }
    for (int fd : {watched_, control_[0], control_[1]})
        if (fd >= 0) close(fd);
}

void RequestWaker::Rearm() {
    Send('a');
}

void RequestWaker::Send(char command) {
    if (control_[1] < 0) return;
    while (write(control_[1], &command, 1) < 0 && errno == EINTR) {
    }
}

// Once it has pushed its event the thread stops watching until it is re-armed: the descriptor
// stays readable until the requests are handled, and watching it meanwhile would spin.
void RequestWaker::Run() {
    bool armed = true;
    for (;;) {
        pollfd waits[2] = {{control_[0], POLLIN, 0}, {armed ? watched_ : -1, POLLIN, 0}};
        if (poll(waits, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (waits[0].revents != 0) {
            char command = 'q';
            if (read(control_[0], &command, 1) != 1 || command == 'q') return;
            armed = true;
            continue;
        }
        if (waits[1].revents != 0) {
            armed = false;
            SDL_Event event{};
            event.type = eventType_;
            Sdl().PushEvent(&event);
        }
    }
}

} // namespace zk::desktop
