// Wakes the desktop window's event wait when another instance of the program sends a request.
//
// The window waits in SDL_WaitEvent, which knows nothing of the instance registry's descriptor.
// A small thread of its own waits on (a duplicate of) that descriptor with poll() and, when it
// becomes readable, pushes one SDL event; the window then handles the requests on its own thread
// and re-arms the waker. The thread touches nothing else: the program stays single-threaded.
#pragma once

#include <SDL.h>

#include <thread>

namespace zk::desktop {

class RequestWaker {
  public:
    // Watches `descriptor` (the registry's; it is duplicated, so that the registry may close its
    // own at any time) and pushes an event of `eventType` when it is readable.
    RequestWaker(int descriptor, Uint32 eventType);
    ~RequestWaker(); // stops and joins the thread
    RequestWaker(const RequestWaker&) = delete;
    RequestWaker& operator=(const RequestWaker&) = delete;

    // The event has been taken and the requests handled: watch again.
    void Rearm();
    // Whether this waker watches the registry's descriptor `descriptor`.
    bool Watches(int descriptor) const { return original_ == descriptor; }

  private:
    void Run();
    void Send(char command);

    int original_ = -1;
    int watched_ = -1;          // our duplicate
    int control_[2] = {-1, -1}; // commands to the thread: 'a' re-arm, 'q' quit
    Uint32 eventType_ = 0;
    std::thread thread_;
};

} // namespace zk::desktop
