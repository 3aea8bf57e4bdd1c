// Screenshots: the file holds exactly the composed frame, and a write that cannot be done fails
// with a message and leaves nothing behind.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "gdi/gdi.h"
#include "device/device.h"
#include "screen/screen.h"

namespace zk::test {
namespace {

namespace fs = std::filesystem;

class Screenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        directory_ = fs::temp_directory_path() /
                     ("zelkor-screenshot-" +
                      std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory_);
        fs::create_directories(directory_);
        // Something on the screen besides white: a window painted blue.
        static const ATOM blueClass = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = DefWindowProcW;
            wc.hbrBackground = CreateSolidBrush(RGB(0, 0, 255));
            wc.lpszClassName = u"zk_blue_window";
            return RegisterClassW(&wc);
        }();
        ASSERT_NE(blueClass, 0);
        ASSERT_NE(CreateWindowExW(0, u"zk_blue_window", u"Blue", WS_VISIBLE, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                  nullptr, nullptr),
                  nullptr);
    }
    void TearDown() override {
        fs::remove_all(directory_);
        device::Reset();
    }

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
    ASSERT_EQ(screen::SaveScreenshot(file.string()), std::nullopt);
    const gdi::Framebuffer& frame = screen::Compose();
    const auto image = ReadPng(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 240);
    EXPECT_EQ(image->height, 320);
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
    EXPECT_EQ(Files(), std::vector<fs::path>{"taken.png"}) << "a temporary file was left";
}

} // namespace
} // namespace zk::test
