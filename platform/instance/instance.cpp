// The per-user instance registry. A taking-part process publishes its main window as a listening
// Unix-domain socket in the user's private registry directory; another start of the program finds
// it there and connects to ask it to come to the front.
//
// What arrives on the socket comes from outside the process, so it is handled defensively: only
// peers of this same user are heard (SO_PEERCRED), a request is one fixed small message, reads are
// bounded and never block, and anything else is dropped without effect. A socket left behind by a
// crashed instance (nobody listens on it) is detected and replaced.
#include "instance/instance.h"

#include <sys/epoll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "instance/registry_directory.h"

namespace zk::instance {

namespace {

// The one request there is: "come to the front".
constexpr std::array<char, 8> kFrontRequest{'Z', 'K', '-', 'F', 'R', 'O', 'N', 'T'};
// Connections accepted but whose request has not arrived yet; beyond this the oldest is dropped.
constexpr std::size_t kMaxPendingConnections = 4;
constexpr int kListenBacklog = 8;
// How long a start waits for the registry directory's lock, and how often it tries.
constexpr auto kLockPatience = std::chrono::seconds(1);
constexpr auto kLockRetry = std::chrono::milliseconds(10);

// A file descriptor closed when its owner goes.
class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.fd_, -1));
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Reset(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void Reset(int fd = -1) {
        if (fd_ >= 0) close(fd_);
        fd_ = fd;
    }

  private:
    int fd_ = -1;
};

std::optional<sockaddr_un> SocketAddress(const std::string& path) {
    sockaddr_un address{};
    if (path.size() >= sizeof(address.sun_path)) return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

Descriptor NewSocket() {
    return Descriptor(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
}

// The process at the other end of a connected socket, when it runs as this user.
std::optional<pid_t> PeerOfThisUser(int fd) {
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
        size != sizeof(credentials) || credentials.uid != geteuid())
        return std::nullopt;
    return credentials.pid;
}

bool PeerIsThisUser(int fd) {
    return PeerOfThisUser(fd).has_value();
}

// A connection to the instance listening at `path`, when one listens there as this user. A socket
// file nobody listens on (its instance has crashed) refuses the connection.
Descriptor ConnectToListener(const std::string& path) {
    const std::optional<sockaddr_un> address = SocketAddress(path);
    if (!address) return {};
    Descriptor fd = NewSocket();
    if (!fd.valid()) return {};
    if (connect(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0)
        return {};
    if (!PeerIsThisUser(fd.get())) return {};
    return fd;
}

// Whether an instance listens at `path`. One too busy to take the connection now (its queue of
// waiting connections is full) still listens, and its socket must not be taken for a leftover.
bool IsListenedOn(const std::string& path) {
    const std::optional<sockaddr_un> address = SocketAddress(path);
    if (!address) return false;
    const Descriptor fd = NewSocket();
    if (!fd.valid()) return false;
    if (connect(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0)
        return errno == EAGAIN;
    return PeerIsThisUser(fd.get());
}

// Identity of a file, to tell our own socket from one that replaced it.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

// This process's published window and what listens for it.
struct Publication {
    HWND window = nullptr;
    std::string path;
    FileIdentity identity;
    pid_t owner = 0; // a forked child inherits the record but must not withdraw it
    Descriptor listener;
    Descriptor events; // epoll over the listener and the pending connections
    std::vector<Descriptor> pending;
};

struct Registry {
    bool enabled = false;
    std::string place;
    std::optional<Handover> handedOver;
    std::optional<Publication> publication;
    // Handles given out for other instances' windows; a deque keeps their addresses stable.
    std::deque<std::string> remoteWindows;

    void (*activate)(HWND hwnd) = nullptr;

    ~Registry();
} registry;

// Takes the directory's lock, waiting at most kLockPatience: another start holds it only for the
// moment it takes to publish, so a lock held longer is held by something else (a stuck or hostile
// process of this user), and the start goes on without the registry rather than wait on it.
Descriptor LockDirectory(const std::string& directory) {
    Descriptor lock(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!lock.valid()) return {};
    const auto deadline = std::chrono::steady_clock::now() + kLockPatience;
    while (flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() > deadline)
            return {};
        std::this_thread::sleep_for(kLockRetry);
    }
    return lock;
}

// Binds and listens at `path` under the directory's lock, replacing a socket nobody listens on.
// Gives nothing when another live instance already holds the path, or the lock cannot be had.
Descriptor ListenAt(const std::string& directory, const std::string& path) {
    const std::optional<sockaddr_un> address = SocketAddress(path);
    if (!address) return {};
    // The lock keeps two starts from both judging one leftover socket dead and replacing it.
    const Descriptor lock = LockDirectory(directory);
    if (!lock.valid()) return {};

    Descriptor fd = NewSocket();
    if (!fd.valid()) return {};
    const auto* socketAddress = reinterpret_cast<const sockaddr*>(&*address);
    if (bind(fd.get(), socketAddress, sizeof(*address)) != 0) {
        if (errno != EADDRINUSE || IsListenedOn(path)) return {};
        unlink(path.c_str());
        if (bind(fd.get(), socketAddress, sizeof(*address)) != 0) return {};
    }
    if (listen(fd.get(), kListenBacklog) != 0) {
        unlink(path.c_str());
        return {};
    }
    return fd;
}

bool Watch(int events, int fd) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    return epoll_ctl(events, EPOLL_CTL_ADD, fd, &event) == 0;
}

void Withdraw() {
    if (!registry.publication) return;
    Publication& publication = *registry.publication;
    if (publication.owner == getpid() && IdentityOf(publication.path) == publication.identity)
        unlink(publication.path.c_str());
    registry.publication.reset();
}

Registry::~Registry() {
    Withdraw();
}

std::optional<std::string> PathFor(std::u16string_view className, std::u16string_view title) {
    const std::optional<std::string> directory = RegistryDirectory();
    if (!directory) return std::nullopt;
    return SocketPath(*directory, className, title, registry.place);
}

void Publish(HWND hwnd, std::u16string_view className, std::u16string_view title) {
    const std::optional<std::string> directory = RegistryDirectory();
    if (!directory) return;
    const std::optional<std::string> path =
        SocketPath(*directory, className, title, registry.place);
    if (!path) return;
    Publication publication;
    publication.listener = ListenAt(*directory, *path);
    if (!publication.listener.valid()) return;
    publication.events = Descriptor(epoll_create1(EPOLL_CLOEXEC));
    const std::optional<FileIdentity> identity = IdentityOf(*path);
    if (!publication.events.valid() || !identity ||
        !Watch(publication.events.get(), publication.listener.get())) {
        unlink(path->c_str());
        return;
    }
    publication.window = hwnd;
    publication.path = *path;
    publication.identity = *identity;
    publication.owner = getpid();
    registry.publication = std::move(publication);
}

// Accepts every waiting connection of this user and watches it for its request.
void AcceptConnections(Publication& publication) {
    for (;;) {
        Descriptor connection(
            accept4(publication.listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!connection.valid()) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;
        }
        if (!PeerIsThisUser(connection.get())) continue;
        if (publication.pending.size() >= kMaxPendingConnections)
            publication.pending.erase(publication.pending.begin()); // closing unwatches it
        if (Watch(publication.events.get(), connection.get()))
            publication.pending.push_back(std::move(connection));
    }
}

enum class Arrival { NotYet, Request, Nothing };

// Reads what a pending connection has sent, without waiting. One more byte than a request is
// read, so that a longer message is seen as such and dropped.
Arrival ReadArrival(int fd) {
    std::array<char, kFrontRequest.size() + 1> buffer{};
    const ssize_t size = recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (size < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return Arrival::NotYet;
    const bool isRequest = size == static_cast<ssize_t>(kFrontRequest.size()) &&
                           std::equal(kFrontRequest.begin(), kFrontRequest.end(), buffer.begin());
    return isRequest ? Arrival::Request : Arrival::Nothing;
}

// Reads every pending connection that is ready; each is closed once something (or its end)
// arrives. True when at least one asked for the front.
bool ReadPendingRequests(Publication& publication) {
    bool asked = false;
    std::erase_if(publication.pending, [&asked](const Descriptor& connection) {
        const Arrival arrival = ReadArrival(connection.get());
        asked = asked || arrival == Arrival::Request;
        return arrival != Arrival::NotYet;
    });
    return asked;
}

const std::string* RemotePath(HWND hwnd) {
    // The lowest bit asks for the window's most recently active owned window; the handle is the
    // same instance either way.
    const auto address = reinterpret_cast<std::uintptr_t>(hwnd) & ~std::uintptr_t{1};
    for (const std::string& path : registry.remoteWindows)
        if (reinterpret_cast<std::uintptr_t>(&path) == address) return &path;
    return nullptr;
}

HWND RemoteHandle(const std::string& path) {
    auto found = std::find(registry.remoteWindows.begin(), registry.remoteWindows.end(), path);
    if (found == registry.remoteWindows.end())
        found = registry.remoteWindows.insert(registry.remoteWindows.end(), path);
    return reinterpret_cast<HWND>(&*found);
}

} // namespace

void SetEnabled(bool enabled) {
    registry.enabled = enabled;
    if (!enabled) Withdraw();
}

void SetPlace(std::string_view place) {
    registry.place = place;
}

void OnTopLevelWindowCreated(HWND hwnd, std::u16string_view className, std::u16string_view title) {
    if (registry.enabled && !registry.publication) Publish(hwnd, className, title);
}

void OnTopLevelWindowDestroyed(HWND hwnd) {
    if (registry.publication && registry.publication->window == hwnd) Withdraw();
}

HWND FindRunning(std::u16string_view className, std::u16string_view title) {
    if (!registry.enabled) return nullptr;
    const std::optional<std::string> path = PathFor(className, title);
    if (!path) return nullptr;
    if (registry.publication && registry.publication->path == *path) return nullptr;
    if (!IsListenedOn(*path)) return nullptr;
    return RemoteHandle(*path);
}

bool IsRemote(HWND hwnd) {
    return RemotePath(hwnd) != nullptr;
}

bool BringRemoteToFront(HWND remote) {
    const std::string* path = RemotePath(remote);
    if (path == nullptr) return false;
    const Descriptor connection = ConnectToListener(*path);
    if (!connection.valid()) return false;
    const std::optional<pid_t> peer = PeerOfThisUser(connection.get());
    const ssize_t sent = send(connection.get(), kFrontRequest.data(), kFrontRequest.size(),
                              MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent != static_cast<ssize_t>(kFrontRequest.size()) || !peer) return false;
    registry.handedOver = Handover{*peer, registry.place};
    return true;
}

std::optional<Handover> HandedOver() {
    return registry.handedOver;
}

void SetActivate(void (*activate)(HWND hwnd)) {
    registry.activate = activate;
}

int RequestDescriptor() {
    return registry.publication ? registry.publication->events.get() : -1;
}

void HandleRequests(void (*bringToFront)()) {
    if (!registry.publication) return;
    Publication& publication = *registry.publication;
    // Level-triggered readiness clears itself once everything waiting has been taken.
    AcceptConnections(publication);
    if (!ReadPendingRequests(publication)) return;
    // The main window's most recently active owned window (the open catalogue or calculator).
    if (registry.activate != nullptr)
        registry.activate(
            reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(publication.window) | 1));
    if (bringToFront != nullptr) bringToFront();
}

} // namespace zk::instance
