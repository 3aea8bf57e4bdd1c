// A bound on a call that may wait for ever on the window system: the X library's first exchange
// with a server that accepts the connection and never answers blocks in a read that nothing can
// interrupt. When the time runs out, the process says why and ends; there is nothing to save yet.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace zk::desktop {

class AnswerDeadline {
  public:
    // Unless destroyed within `limit`, writes `message` to standard error and ends the process
    // with `exitCode`.
    AnswerDeadline(std::chrono::milliseconds limit, std::string message, int exitCode);
    ~AnswerDeadline();
    AnswerDeadline(const AnswerDeadline&) = delete;
    AnswerDeadline& operator=(const AnswerDeadline&) = delete;

  private:
    std::mutex mutex_;
    std::condition_variable answered_;
    bool done_ = false;
    std::thread watcher_;
};

} // namespace zk::desktop
