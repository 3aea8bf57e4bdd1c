#include "display/desktop/answer_deadline.h"

#include <unistd.h>

namespace zk::desktop {

AnswerDeadline::AnswerDeadline(std::chrono::milliseconds limit, std::string message, int exitCode)
    : watcher_([this, limit, message = std::move(message), exitCode] {
          std::unique_lock lock(mutex_);
          if (answered_.wait_for(lock, limit, [this] { return done_; })) return;
          // The main thread is stuck inside the window system's library: no unwinding is possible.
          [[maybe_unused]] const ssize_t written =
              write(STDERR_FILENO, message.data(), message.size());
          _exit(exitCode);
      }) {}

AnswerDeadline::~AnswerDeadline() {
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    answered_.notify_one();
    watcher_.join();
}

} // namespace zk::desktop
