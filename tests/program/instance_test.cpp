// The single-instance rule across real processes, and the registry's defences against what it
// may find in its directory or receive on its socket.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "instance/instance.h"
#include "instance/registry_directory.h"
#include "program_fixture.h"
#include "resources/app_ids.h"

namespace zk::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Only a guard against a test hanging; no test depends on how fast anything is.
constexpr auto kHangGuard = 10s;

constexpr char16_t kClass[] = u"ZkInstanceTestClass";
constexpr char16_t kTitle[] = u"ZkInstanceTestTitle";

// ---- Processes and pipes ------------------------------------------------------------------------

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) == 0) {
            read = fds[0];
            write = fds[1];
        }
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    void CloseRead() {
        if (read >= 0) close(read);
        read = -1;
    }
    void CloseWrite() {
        if (write >= 0) close(write);
        write = -1;
    }
    void Send(char c) const { (void)!::write(write, &c, 1); }
    // The next character, or nothing when the writers have gone or the guard ran out.
    std::optional<char> Receive() const {
        pollfd ready{read, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(std::chrono::milliseconds(kHangGuard).count())) != 1)
            return std::nullopt;
        char c = 0;
        return ::read(read, &c, 1) == 1 ? std::optional(c) : std::nullopt;
    }
};

// Runs `body` in a child process, which ends with the body's result as its exit code.
pid_t Spawn(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    return pid;
}

// The child's exit code; -1 when it did not end normally (it is killed after the hang guard).
int ExitCodeOf(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(5ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int requestsHandled = 0;
void CountRequest() {
    ++requestsHandled;
}

// Waits until something arrives on the registry's socket (or the hang guard runs out).
bool WaitForArrival() {
    pollfd ready{instance::RequestDescriptor(), POLLIN, 0};
    return poll(&ready, 1, static_cast<int>(std::chrono::milliseconds(kHangGuard).count())) == 1;
}

// Handles what arrives until a request to come forward has been handled, as a display's wait
// would. (A start that looks for the running instance connects once before it asks.)
bool AwaitRequest() {
    const int before = requestsHandled;
    while (requestsHandled == before) {
        if (!WaitForArrival()) return false;
        instance::HandleRequests(CountRequest);
    }
    return true;
}

HWND CreateTopLevelWindow(const char16_t* className, const char16_t* title) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass); // a class registered before stays as it is
    return CreateWindowExW(0, className, title, 0, 0, 0, 100, 100, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

HWND WithLowBit(HWND hwnd) {
    return reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(hwnd) | 1);
}

// A forked process starts afresh: it drops what it inherited of this process's registry (without
// withdrawing it) and takes part on its own.
void TakePartAfresh() {
    instance::SetEnabled(false);
    instance::SetEnabled(true);
}

// ---- Fixture: a private registry location per test ----------------------------------------------

class InstanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zk-instance-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        runtime_ = root_ / "runtime";
        temporary_ = root_ / "tmp";
        fs::create_directory(runtime_);
        fs::create_directory(temporary_);
        chmod(runtime_.c_str(), 0700);
        chmod(temporary_.c_str(), 0700);
        SaveAndSet("XDG_RUNTIME_DIR", runtime_.c_str());
        SaveAndSet("TMPDIR", temporary_.c_str());
        requestsHandled = 0;
        instance::SetEnabled(true);
    }
    void TearDown() override {
        instance::SetEnabled(false);
        instance::SetPlace({});
        if (window_ != nullptr) DestroyWindow(window_);
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        fs::remove_all(root_);
    }

    void SaveAndSet(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value, 1);
    }

    std::string SocketFile() const {
        return instance::SocketPath(runtime_ / "zelkor", kClass, kTitle).value();
    }

    void Publish() {
        window_ = CreateTopLevelWindow(kClass, kTitle);
        ASSERT_NE(window_, nullptr);
    }

    // A process of its own that publishes the window and keeps it until `release` closes.
    pid_t SpawnPublisher(Pipe& ready, Pipe& release) {
        return Spawn([&] {
            TakePartAfresh();
            CreateTopLevelWindow(kClass, kTitle);
            ready.Send(instance::RequestDescriptor() >= 0 ? 'P' : 'N');
            release.CloseWrite();
            char c;
            while (::read(release.read, &c, 1) > 0) {
            }
            return 0;
        });
    }

    fs::path root_, runtime_, temporary_;
    HWND window_ = nullptr;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A raw client of the published socket.
int ConnectRaw(const std::string& path, int flags = 0) {
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | flags, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// Leaves a socket file that nobody listens on, as a crashed instance would.
void LeaveStaleSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(fd, 1), 0);
    close(fd);
    ASSERT_TRUE(fs::exists(path));
}

// ---- Two instances of the program ---------------------------------------------------------------

// Each instance is this test program started afresh in a process of its own (a forked copy would
// carry this process's windows along), running one of the roles below and reporting on a pipe.
constexpr int kReportDescriptor = 100;
constexpr char kRoleFilter[] = "--gtest_filter=InstanceProcess.DISABLED_";

pid_t StartInstanceProcess(const char* role, const Pipe& report) {
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(report.write, kReportDescriptor); // the copy stays open across exec
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        const std::string filter = kRoleFilter + std::string(role);
        execl("/proc/self/exe", "program_tests", filter.c_str(), "--gtest_also_run_disabled_tests",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void Report(char c) {
    (void)!write(kReportDescriptor, &c, 1);
}

// The first instance: opens the power calculator, then waits for a request to come forward and
// reports which window is at the front after it.
TEST(InstanceProcess, DISABLED_FirstInstance) {
    instance::SetEnabled(true);
    const int code = RunProgramSteps({
        [] { device::TapListRow(Item(IDC_CATALOGUE_LIST), 1); },
        [] { device::TapSoftKey(1); }, // Select
        [] { Report('R'); },
        [] {
            if (!AwaitRequest()) return device::RequestStop(3);
            WCHAR caption[64]{};
            GetWindowTextW(GetForegroundWindow(), caption, 64);
            Report(std::u16string(caption) == u"Power Calculator" ? 'F' : 'x');
            device::TapSoftKey(0); // Close the calculator
        },
        [] { device::TapSoftKey(0); }, // Close the catalogue: the program ends
    });
    _exit(code);
}

// The second start, which must end at once with exit code 0, showing nothing.
TEST(InstanceProcess, DISABLED_SecondStart) {
    instance::SetEnabled(true);
    // No steps: a second start that waits for input at all (shows anything) has failed.
    StepDisplay display({}, 5);
    device::SetDisplay(&display);
    const int code = WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW);
    _exit(display.waits() == 0 ? code : 20);
}

TEST_F(InstanceTest, SecondStartBringsTheFirstInstancesOpenFormForwardAndEnds) {
    Pipe report;
    const pid_t first = StartInstanceProcess("FirstInstance", report);
    report.CloseWrite();
    ASSERT_EQ(report.Receive(), 'R') << "the first instance did not come up";

    Pipe unused;
    const pid_t second = StartInstanceProcess("SecondStart", unused);
    EXPECT_EQ(ExitCodeOf(second), 0) << "the second start must end at once, showing nothing";
    EXPECT_EQ(report.Receive(), 'F') << "the first instance did not bring its calculator forward";
    EXPECT_EQ(ExitCodeOf(first), 0);
}

// ---- The registry ------------------------------------------------------------------------------

TEST_F(InstanceTest, AnotherProcessFindsThePublishedWindowAndItsRequestArrives) {
    Publish();
    ASSERT_GE(instance::RequestDescriptor(), 0);
    EXPECT_EQ(FindWindowW(kClass, kTitle), window_) << "this process's own window is itself";
    EXPECT_FALSE(instance::IsRemote(window_));
    EXPECT_EQ(instance::FindRunning(kClass, kTitle), nullptr) << "nor is it another instance's";

    const pid_t other = Spawn([] {
        TakePartAfresh();
        HWND running = instance::FindRunning(kClass, kTitle);
        if (running == nullptr) return 1;
        if (!instance::IsRemote(running) || !instance::IsRemote(WithLowBit(running))) return 2;
        return SetForegroundWindow(WithLowBit(running)) ? 0 : 3;
    });
    EXPECT_EQ(ExitCodeOf(other), 0);
    EXPECT_TRUE(AwaitRequest());
    EXPECT_EQ(requestsHandled, 1);
}

// A window shown on one display is not found by a start on another (which could not see it), and
// a start that hands over knows which process it handed to, and where that shows.
TEST_F(InstanceTest, OnlyAStartOnTheSamePlaceFindsTheWindowAndKnowsWhomItHandedTo) {
    instance::SetPlace("DISPLAY=:7");
    Publish();
    ASSERT_GE(instance::RequestDescriptor(), 0);
    const pid_t publisher = getpid();
    const pid_t other = Spawn([publisher] {
        TakePartAfresh();
        instance::SetPlace("DISPLAY=:8");
        if (instance::FindRunning(kClass, kTitle) != nullptr) return 1;
        instance::SetPlace("DISPLAY=:7");
        HWND running = instance::FindRunning(kClass, kTitle);
        if (running == nullptr) return 2;
        if (instance::HandedOver()) return 3; // not before it has asked
        if (!instance::BringRemoteToFront(running)) return 4;
        const std::optional<instance::Handover> handover = instance::HandedOver();
        if (!handover || handover->process != publisher) return 5;
        return handover->place == "DISPLAY=:7" ? 0 : 6;
    });
    EXPECT_EQ(ExitCodeOf(other), 0);
    EXPECT_TRUE(AwaitRequest());
}

TEST_F(InstanceTest, SocketLeftByACrashedInstanceIsNotFoundAndIsReplaced) {
    fs::create_directory(runtime_ / "zelkor");
    chmod((runtime_ / "zelkor").c_str(), 0700);
    LeaveStaleSocket(SocketFile());
    EXPECT_EQ(FindWindowW(kClass, kTitle), nullptr) << "nobody listens on a leftover socket";

    Publish();
    ASSERT_GE(instance::RequestDescriptor(), 0) << "the leftover socket was not replaced";
    const pid_t other = Spawn([] {
        TakePartAfresh();
        HWND running = instance::FindRunning(kClass, kTitle);
        return running != nullptr && instance::BringRemoteToFront(running) ? 0 : 1;
    });
    EXPECT_EQ(ExitCodeOf(other), 0);
    EXPECT_TRUE(AwaitRequest());
    EXPECT_EQ(requestsHandled, 1);
}

TEST_F(InstanceTest, LiveInstancesSocketIsNeverTakenOver) {
    Pipe ready, release;
    const pid_t publisher = SpawnPublisher(ready, release);
    release.CloseRead();
    ready.CloseWrite();
    ASSERT_EQ(ready.Receive(), 'P');

    Publish();
    EXPECT_EQ(instance::RequestDescriptor(), -1);
    HWND running = instance::FindRunning(kClass, kTitle);
    ASSERT_NE(running, nullptr) << "the first instance must stay reachable";
    EXPECT_TRUE(instance::BringRemoteToFront(running));

    // Nor when it is too busy to take another connection now.
    DestroyWindow(window_);
    std::vector<int> queued;
    for (int fd = ConnectRaw(SocketFile(), SOCK_NONBLOCK); fd >= 0;
         fd = ConnectRaw(SocketFile(), SOCK_NONBLOCK))
        queued.push_back(fd);
    ASSERT_EQ(errno, EAGAIN);
    Publish();
    EXPECT_EQ(instance::RequestDescriptor(), -1);
    EXPECT_NE(instance::FindRunning(kClass, kTitle), nullptr);
    for (int fd : queued)
        close(fd);

    release.CloseWrite();
    EXPECT_EQ(ExitCodeOf(publisher), 0);
}

TEST_F(InstanceTest, DestroyedWindowIsWithdrawn) {
    Publish();
    ASSERT_TRUE(fs::exists(SocketFile()));
    DestroyWindow(window_);
    window_ = nullptr;
    EXPECT_FALSE(fs::exists(SocketFile()));
    EXPECT_EQ(instance::RequestDescriptor(), -1);
}

// A lock held on the registry directory by some other process of this user (not a start, which
// holds it only for a moment) delays a start briefly; then it runs without publishing.
TEST_F(InstanceTest, ALockHeldOnTheRegistryDirectoryDelaysAStartOnlyBriefly) {
    const fs::path directory = runtime_ / "zelkor";
    ASSERT_EQ(mkdir(directory.c_str(), 0700), 0);
    const int lock = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);

    Pipe ready;
    const pid_t start = Spawn([&] {
        TakePartAfresh();
        CreateTopLevelWindow(kClass, kTitle);
        ready.Send(instance::RequestDescriptor() >= 0 ? 'P' : 'N');
        return 0;
    });
    ready.CloseWrite();
    EXPECT_EQ(ready.Receive(), 'N');
    EXPECT_EQ(ExitCodeOf(start), 0);
    EXPECT_FALSE(fs::exists(SocketFile()));
    close(lock);
}

// Script runs are private: they neither publish nor find.
TEST_F(InstanceTest, ProcessThatDoesNotTakePartNeitherPublishesNorFinds) {
    Pipe ready, release;
    const pid_t publisher = SpawnPublisher(ready, release);
    release.CloseRead();
    ready.CloseWrite();
    ASSERT_EQ(ready.Receive(), 'P');

    instance::SetEnabled(false);
    EXPECT_EQ(FindWindowW(kClass, kTitle), nullptr);
    window_ = CreateTopLevelWindow(u"ZkOtherClass", kTitle);
    EXPECT_EQ(instance::RequestDescriptor(), -1);
    EXPECT_FALSE(
        fs::exists(instance::SocketPath(runtime_ / "zelkor", u"ZkOtherClass", kTitle).value()));
    instance::SetEnabled(true);
    EXPECT_NE(FindWindowW(kClass, kTitle), nullptr);

    release.CloseWrite();
    EXPECT_EQ(ExitCodeOf(publisher), 0);
}

TEST_F(InstanceTest, MalformedOrIncompleteMessagesAreIgnored) {
    Publish();
    ASSERT_GE(instance::RequestDescriptor(), 0);
    const std::string path = SocketFile();

    const std::string garbage(4096, '\x7f');
    const std::string messages[] = {
        "ZK-FRON", "ZK-FRONTX", "zk-front", std::string(8, '\0'), garbage, "ZK-FRONT\n",
    };
    for (const std::string& message : messages) {
        const int fd = ConnectRaw(path);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(send(fd, message.data(), message.size(), 0),
                  static_cast<ssize_t>(message.size()));
        close(fd);
    }
    close(ConnectRaw(path)); // a connection that ends without a word
    instance::HandleRequests(CountRequest);
    EXPECT_EQ(requestsHandled, 0);

    // Connections that stay open without a word, more of them than are kept waiting.
    std::vector<int> silent;
    for (int i = 0; i < 6; ++i)
        silent.push_back(ConnectRaw(path));
    instance::HandleRequests(CountRequest);
    EXPECT_EQ(requestsHandled, 0);

    // A proper request is still heard, once.
    const int fd = ConnectRaw(path);
    ASSERT_EQ(send(fd, "ZK-FRONT", 8, 0), 8);
    EXPECT_TRUE(AwaitRequest());
    EXPECT_EQ(requestsHandled, 1);
    instance::HandleRequests(CountRequest);
    EXPECT_EQ(requestsHandled, 1);
    close(fd);
    for (int s : silent)
        close(s);
}

// ---- Where the registry lives -------------------------------------------------------------------

struct DirectoryCase {
    const char* name;
    // Prepares the runtime and temporary directories; gives the registry directory expected.
    std::function<std::optional<fs::path>(const fs::path& runtime, const fs::path& temporary)>
        prepare;
};

void PrintTo(const DirectoryCase& c, std::ostream* out) {
    *out << c.name;
}

class RegistryDirectoryTest : public InstanceTest,
                              public ::testing::WithParamInterface<DirectoryCase> {};

TEST_P(RegistryDirectoryTest, OnlyAPrivateDirectoryOfThisUserIsUsed) {
    const std::optional<fs::path> expected = GetParam().prepare(runtime_, temporary_);
    const std::optional<std::string> directory = instance::RegistryDirectory();
    ASSERT_EQ(directory.has_value(), expected.has_value())
        << (directory ? *directory : std::string("none"));
    if (!expected) {
        Publish();
        EXPECT_EQ(instance::RequestDescriptor(), -1);
        EXPECT_EQ(instance::FindRunning(kClass, kTitle), nullptr);
        return;
    }
    EXPECT_EQ(fs::path(*directory), *expected);
    struct stat info {};
    ASSERT_EQ(lstat(directory->c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

std::optional<fs::path> Refused() {
    return std::nullopt;
}

fs::path InTemporary(const fs::path& temporary) {
    return temporary / ("zelkor-" + std::to_string(geteuid()));
}

INSTANTIATE_TEST_SUITE_P(
    Instance, RegistryDirectoryTest,
    ::testing::Values(DirectoryCase{"CreatedPrivateInRuntimeDirectory",
                                    [](const fs::path& runtime, const fs::path&) {
                                        return std::optional(runtime / "zelkor");
                                    }},
                      DirectoryCase{"ExistingPrivateDirectoryIsUsed",
                                    [](const fs::path& runtime, const fs::path&) {
                                        mkdir((runtime / "zelkor").c_str(), 0700);
                                        return std::optional(runtime / "zelkor");
                                    }},
                      DirectoryCase{"WiderPermissionsRefused",
                                    [](const fs::path& runtime, const fs::path&) {
                                        mkdir((runtime / "zelkor").c_str(), 0700);
                                        chmod((runtime / "zelkor").c_str(), 0755);
                                        return Refused();
                                    }},
                      DirectoryCase{"LinkRefused",
                                    [](const fs::path& runtime, const fs::path& temporary) {
                                        mkdir((temporary / "elsewhere").c_str(), 0700);
                                        fs::create_directory_symlink(temporary / "elsewhere",
                                                                     runtime / "zelkor");
                                        return Refused();
                                    }},
                      DirectoryCase{"FileRefused",
                                    [](const fs::path& runtime, const fs::path&) {
                                        close(open((runtime / "zelkor").c_str(), O_CREAT | O_WRONLY,
                                                   0600));
                                        return Refused();
                                    }},
                      DirectoryCase{"SharedRuntimeDirectoryFallsBackToTemporary",
                                    [](const fs::path& runtime, const fs::path& temporary) {
                                        chmod(runtime.c_str(), 0777);
                                        return std::optional(InTemporary(temporary));
                                    }},
                      DirectoryCase{"RelativeRuntimeDirectoryFallsBackToTemporary",
                                    [](const fs::path&, const fs::path& temporary) {
                                        setenv("XDG_RUNTIME_DIR", "relative/run", 1);
                                        return std::optional(InTemporary(temporary));
                                    }},
                      DirectoryCase{"WiderTemporaryDirectoryRefused",
                                    [](const fs::path&, const fs::path& temporary) {
                                        unsetenv("XDG_RUNTIME_DIR");
                                        mkdir(InTemporary(temporary).c_str(), 0700);
                                        chmod(InTemporary(temporary).c_str(), 0777);
                                        return Refused();
                                    }}),
    [](const ::testing::TestParamInfo<DirectoryCase>& info) { return info.param.name; });

} // namespace
} // namespace zk::test
