#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Bmp565.h"
#include "platform/Picture.h"
#include "resources/Embedded.h"

namespace velquara {
namespace {

// Whole screens written by the replay runner, compared with the pictures they must show.
class FrameShots : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder a test: CTest runs them side by side.
    dir = ::testing::TempDir() + "velquara-shots-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  int Replay(const std::string& script) {
    const std::string path = dir + "/script.txt";
    std::ofstream(path) << script;
    const std::string command =
        std::string(VELQUARA_REPLAY_EXE) + " --png " + dir + " " + path + " > /dev/null";
    return WEXITSTATUS(std::system(command.c_str()));
  }
  // The frame as RGB565 again, so that it compares exactly with the picture.
  std::vector<std::uint16_t> Frame(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06d.png", number);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_file(&image, (dir + name).c_str())) << name;
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr);
    EXPECT_EQ(image.width, 800u);
    EXPECT_EQ(image.height, 600u);
    std::vector<std::uint16_t> px(rgb.size() / 3);
    for (std::size_t i = 0; i < px.size(); ++i)
      px[i] = PackRgb565(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return px;
  }
  std::vector<std::uint16_t> Picture(const char* name) {
    return LoadPicture(EmbeddedResources{}, name, 800, 600).pixels;
  }
  std::string dir;
};

TEST_F(FrameShots, StartUpPictureThenPayTable) {
  ASSERT_EQ(
      Replay("frames 1\ndump\nframes 300\nclick cmdMenu\nclick cmdPayTable\nframes 1\ndump\n"), 0);
  EXPECT_EQ(Frame(1), Picture("SSCREEN"));
  EXPECT_EQ(Frame(302), Picture("PAYTABLE"));
}

TEST_F(FrameShots, TheReelScreenIsTheBackdropAroundTheReels) {
  ASSERT_EQ(Replay("frames 302\ndump\n"), 0);
  const auto frame = Frame(302);
  const auto backdrop = Picture("BACKDROP");
  int differ = 0, differOutside = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * 800 + x;
      if (frame[i] == backdrop[i]) continue;
      ++differ;
      const bool reels = x >= 71 && x < 727 && y >= 113 && y < 473;
      const bool lamps = (x >= 10 && x < 48) || (x >= 752 && x < 790);
      const bool meters = y >= 35 && y < 90;
      differOutside += !(reels || lamps || meters);
    }
  }
  EXPECT_GT(differ, 100000);  // the reels are drawn
  EXPECT_EQ(differOutside, 0);
}

}  // namespace
}  // namespace velquara
