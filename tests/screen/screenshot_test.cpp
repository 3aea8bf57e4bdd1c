// Screenshots: the file holds exactly the composed frame, and a write that cannot be done fails
// with a message and leaves nothing behind.
#include <gtest/gtest.h>
#include <png.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "device/device.h"
#include "gdi/gdi.h"
#include "screen/screen.h"

namespace zk::test {
namespace {

namespace fs = std::filesystem;

// Each test gets its own fresh temporary directory and a blue top-level window, so the composed
// frame is not all white; TearDown deletes the directory and resets the device, so nothing carries
// into the next test.
class Screenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        // The directory name joins the run's random seed and the test's name, so different tests
        // in one run never share a directory; remove_all clears anything left by an earlier run
        // with the same seed and name.
        directory_ = fs::temp_directory_path() /
                     ("zelkor-screenshot-" +
                      std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory_);
        fs::create_directories(directory_);
        // Something on the screen besides white: a window painted blue.
        static const ATOM blueClass = [] {
            // The lambda runs only once, through the function-local static, so every later test
            // reuses the atom from the first registration instead of registering the class again.
            WNDCLASSW wc{};
            wc.lpfnWndProc = DefWindowProcW;
            wc.hbrBackground = CreateSolidBrush(RGB(0, 0, 255));
            wc.lpszClassName = u"zk_blue_window";
            return RegisterClassW(&wc);
        }();
        ASSERT_NE(blueClass, 0);
        // The position and size are CW_USEDEFAULT; the first test's check that logical pixel (50,
        // 50) is pure blue relies on this window covering that point.
        ASSERT_NE(CreateWindowExW(0, u"zk_blue_window", u"Blue", WS_VISIBLE, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                  nullptr, nullptr),
                  nullptr);
    }
    void TearDown() override {
        fs::remove_all(directory_);
        device::Reset();
    }

    // Returns bare file names, not full paths, so they compare directly with names such as
    // "screen.png"; the order is whatever directory_iterator yields.
    std::vector<fs::path> Files() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(directory_))
            files.push_back(entry.path().filename());
        return files;
    }

    fs::path directory_;
};

// The image as RGB pixels, or nothing when it cannot be read.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<gdi::Pixel> pixels;
};
// Uses libpng's simplified API: begin_read parses the header, the format is set to 8-bit RGB, and
// finish_read fills a buffer of PNG_IMAGE_SIZE bytes; a row stride of 0 means tightly packed rows.
// Each byte triple becomes one 0xRRGGBB pixel, so bytes 00 00 FF give 0x0000FF, the blue window,
// in the layout of frame.pixels.
std::optional<Image> ReadPng(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return std::nullopt;
    Image read{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        read.pixels.push_back((gdi::Pixel{rgb[i]} << 16) | (gdi::Pixel{rgb[i + 1]} << 8) |
                              rgb[i + 2]);
    return read;
}

TEST_F(Screenshot, TheFileHoldsTheComposedFrame) {
    const fs::path file = directory_ / "screen.png";
    // SaveScreenshot returns nullopt on success and an error message otherwise.
    ASSERT_EQ(screen::SaveScreenshot(file.string()), std::nullopt);
    const gdi::Framebuffer& frame = screen::Compose().frame;
    const auto image = ReadPng(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 240);
    EXPECT_EQ(image->height, 320);
    // Comparing the whole vectors checks every pixel and its row-by-row order against the frame at
    // scale 1.
    EXPECT_EQ(image->pixels, frame.pixels);
    EXPECT_EQ(frame.AtLogical(50, 50), gdi::Pixel{0x0000FF});
    EXPECT_EQ(Files(), std::vector<fs::path>{"screen.png"}) << "a temporary file was left";
}

TEST_F(Screenshot, AnExistingFileIsReplacedWhole) {
    const fs::path file = directory_ / "screen.png";
    { std::ofstream(file) << std::string(1 << 20, 'x'); } // larger than any screenshot
    ASSERT_EQ(screen::SaveScreenshot(file.string()), std::nullopt);
    const auto image = ReadPng(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 240);
    EXPECT_LT(fs::file_size(file), 1u << 20);
}

TEST_F(Screenshot, AWriteThatCannotBeDoneSaysWhyAndLeavesNothingBehind) {
    // Three failures: a parent directory that does not exist, a name already taken by a directory,
    // and an empty path. Each message must hold the system's reason and, when there is one, the
    // path itself.
    fs::create_directories(directory_ / "taken.png"); // a directory where the file should go
    struct Case {
        fs::path path;
        std::string message;
    };
    const Case cases[] = {
        {directory_ / "missing" / "screen.png", "No such file or directory"},
        {directory_ / "taken.png", "Is a directory"},
        {"", "no file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        const auto error = screen::SaveScreenshot(c.path.string());
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(c.message), std::string::npos) << *error;
        if (!c.path.empty()) {
            EXPECT_NE(error->find(c.path.string()), std::string::npos) << *error;
        }
    }
    // Only the directory made above may remain; any other entry is a leftover from a failed write.
    EXPECT_EQ(Files(), std::vector<fs::path>{"taken.png"}) << "a temporary file was left";
}

// Only a new name or a regular file the user may write is replaced: whatever else stands at the
// name is refused and left exactly as it was (a device node is made only where this user may).
TEST_F(Screenshot, OnlyANewNameOrAWritableRegularFileIsReplaced) {
    // This file is the symbolic link's target; reading it back at the end shows the save did not
    // write through the link.
    const fs::path target = directory_ / "target.txt";
    { std::ofstream(target) << "kept"; }
    struct Case {
        const char* name;
        std::function<bool(const fs::path&)> make; // false: cannot be made here
        const char* message;
    };
    const Case cases[] = {
        {"device.png",
         [](const fs::path& p) { return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0; },
         "a character device, not a regular file"},
        {"fifo.png", [](const fs::path& p) { return mkfifo(p.c_str(), 0666) == 0; },
         "a FIFO, not a regular file"},
        {"link.png", [&](const fs::path& p) { return symlink(target.c_str(), p.c_str()) == 0; },
         "a symbolic link, not a regular file"},
        {"read-only.png",
         [](const fs::path& p) {
             std::ofstream(p) << "kept";
             return chmod(p.c_str(), 0444) == 0;
         },
         "the file is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = directory_ / c.name;
        if (!c.make(path)) continue;
        // lstat, not stat, examines the entry itself rather than what a link points to; an
        // unchanged inode, mode and size show the entry was neither replaced nor rewritten.
        struct stat before {};
        ASSERT_EQ(lstat(path.c_str(), &before), 0);
        const auto error = screen::SaveScreenshot(path.string());
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, "cannot write " + path.string() + ": " + c.message);
        struct stat after {};
        ASSERT_EQ(lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "replaced";
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
    }
    std::ifstream kept(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    const auto files = Files();
    // Any name containing ".png." counts as a leftover temporary file, and there must be none.
    EXPECT_EQ(std::count_if(
                  files.begin(), files.end(),
                  [](const fs::path& f) { return f.string().find(".png.") != std::string::npos; }),
              0)
        << "a temporary file was left";
}

} // namespace
} // namespace zk::test
