// The per-user instance registry: how a second start of the program finds the running one and
// asks it to come to the front. Script runs never take part.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/api.h"

namespace zk::instance {

// Whether this process takes part in the registry (interactive runs do; script runs do not).
// A process does not take part until it is enabled; disabling withdraws what it published.
void SetEnabled(bool enabled);
// Where this process's windows show, for example "DISPLAY=:0": a start finds only an instance that
// shows on the same place, so that it never hands over to a window the user cannot see (another
// display, over ssh). Set before the first window; empty (the default) is a place of its own.
void SetPlace(std::string_view place);

// The core calls these when a top-level window (no parent) is created or destroyed; a taking-part
// process publishes its first such window under its class name and title.
void OnTopLevelWindowCreated(HWND hwnd, std::u16string_view className, std::u16string_view title);
void OnTopLevelWindowDestroyed(HWND hwnd);

// FindWindowW's answer for another running instance: a handle that stands for that instance's
// window (never a window of this process), or nullptr.
HWND FindRunning(std::u16string_view className, std::u16string_view title);
bool IsRemote(HWND hwnd);
// Asks the instance behind a remote handle to bring its most recently active window forward.
bool BringRemoteToFront(HWND remote);

// The running instance this process asked to come to the front, once it has: the process it runs
// in and the place it shows on, for the start to say what it handed over to.
struct Handover {
    long process = 0;
    std::string place;
};
std::optional<Handover> HandedOver();

// For displays: a descriptor to wait on for requests from other instances (-1 when none), and the
// handling of what has arrived, without waiting. A request to come forward makes the published
// window's most recently active owned window the active one (SetForegroundWindow with the lowest
// bit set), then calls the given function (for the display to raise itself), once however many
// requests arrived together. Anything else that arrives is dropped.
int RequestDescriptor();
// How the registry makes a window of this process the active one (the core's
// SetForegroundWindow), handed over at start by the layer above; until then requests to come
// forward only call HandleRequests' function.
void SetActivate(void (*activate)(HWND hwnd));
void HandleRequests(void (*bringToFront)());

} // namespace zk::instance
