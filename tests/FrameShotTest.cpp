#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Harness.h"
#include "WorkedPays.h"
#include "display/LineColours.h"
#include "platform/support/Bmp565.h"
#include "platform/support/Picture.h"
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
    ReplayOptions options;
    options.pngDir = dir;
    return test::Replay(script, options).status;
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
  std::vector<std::uint16_t> Picture(const char* name, int w = 800, int h = 600) {
    return LoadPicture(EmbeddedResources{}, name, w, h).pixels;
  }
  static std::uint16_t At(const std::vector<std::uint16_t>& frame, int x, int y) {
    return frame[static_cast<std::size_t>(y) * 800 + static_cast<std::size_t>(x)];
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

// The message strip across the foot of the reel window, under the bottom row, has a gold rule
// along its top.
constexpr std::uint16_t kStripRule = PackRgb565(200, 150, 46);
constexpr int kStripTop = 474;

TEST_F(FrameShots, APayingLineIsDrawnInItsColourWithWhatItPays) {
  // KING, KING, KING along line 1 (the middle row) at ten lines.
  ASSERT_EQ(Replay("click Command1\nframes 330\n" + test::StopsLine(test::kThreeKingsOnTenLines) +
                   "click cmd10Lines\nsettle\nframes 25\ndump\n"),
            0);
  const auto frame = Frame(503);
  const std::uint16_t line1 = PackRgb565(kLineColours[0].r, kLineColours[0].g, kLineColours[0].b);
  for (int x : {131, 250, 390}) EXPECT_EQ(At(frame, x, 293), line1) << "x " << x;
  EXPECT_NE(At(frame, 460, 293), line1);  // the run ends on reel 3
  // It comes from lamp 1, beside the middle row on the left, not from the row's height.
  EXPECT_EQ(At(frame, 60, 251 + (293 - 251) * (60 - 29) / (131 - 29)), line1);
  EXPECT_NE(At(frame, 60, 293), line1);
  EXPECT_EQ(At(frame, 300, kStripTop), kStripRule);
}

TEST_F(FrameShots, TheFreeGamesTotalShowsWhenTheyEndAndGoesAtTheNextPress) {
  std::string script = "click Command1\nframes 330\n" + test::StopsLine(test::kAllAtStopTwenty) +
                       "click cmd5Lines\n";
  for (int i = 0; i < 15; ++i) script += "stops 2 2 2 2 2\n";
  script += "settle 2000000\nframes 1\ndump\nclick cmdBet1\nframes 1\ndump\n";
  ASSERT_EQ(Replay(script), 0);
  std::vector<int> frames;
  for (const auto& f : std::filesystem::directory_iterator(dir)) {
    const std::string name = f.path().filename().string();
    if (name.rfind("frame-", 0) == 0) frames.push_back(std::stoi(name.substr(6, 6)));
  }
  std::sort(frames.begin(), frames.end());
  ASSERT_EQ(frames.size(), 2u);
  const auto banner = Picture("FEATURETOTAL", 792, 98);
  for (std::size_t n = 0; n < 2; ++n) {
    const auto frame = Frame(frames[n]);
    int same = 0;
    for (int y = 0; y < 98; ++y) {
      for (int x = 0; x < 460; ++x)
        same += At(frame, 4 + x, 244 + y) == banner[static_cast<std::size_t>(y) * 792 + x];
    }
    if (n == 0) {
      EXPECT_EQ(same, 460 * 98) << "the banner stands over the reels when the feature ends";
    } else {
      EXPECT_LT(same, 460 * 98 / 2) << "the next press took it away";
    }
  }
}

TEST_F(FrameShots, ARefusedPlaySaysWhyForAWhile) {
  ASSERT_EQ(Replay("frames 330\nclick cmdSpin\nframes 1\ndump\nframes 160\ndump\n"), 0);
  EXPECT_EQ(At(Frame(331), 300, kStripTop), kStripRule);
  EXPECT_NE(At(Frame(491), 300, kStripTop), kStripRule);
}

}  // namespace
}  // namespace velquara

namespace velquara {
namespace {

// The recall screen: the game's reels at their own size, the run's cells framed in its line's
// colour, and the menu's recall key on its piece of panel.
TEST_F(FrameShots, TheRecallScreenShowsTheGameWithItsPayingCellsFramed) {
  ASSERT_EQ(Replay("click Command1\nframes 330\n" + test::StopsLine(test::kThreeKingsOnTenLines) +
                   "click cmd10Lines\nsettle\nclick cmdMenu\nframes 1\ndump\n"
                   "click cmdRecall\nframes 1\ndump\n"),
            0);
  // The menu with the recall key beside it.
  const auto menu = Frame(479);
  const auto tab = Picture("MENURECALL", 164, 78);
  for (int y : {5, 40, 70}) {
    for (int x : {10, 80, 150}) {
      EXPECT_EQ(At(menu, 166 + x, y), tab[static_cast<std::size_t>(y) * 164 + x]) << x << "," << y;
    }
  }
  const auto recall = Frame(480);
  const std::uint16_t line1 = PackRgb565(kLineColours[0].r, kLineColours[0].g, kLineColours[0].b);
  // Line 1 is the middle row: KING on reels 1 to 3, framed; reel 4's cell is not.
  for (int reel = 0; reel < 3; ++reel) {
    EXPECT_EQ(At(recall, 327 + 90 * reel + 45, 194 + 1), line1) << "reel " << reel + 1;
  }
  EXPECT_NE(At(recall, 327 + 90 * 3 + 45, 194 + 1), line1);
  // The symbol itself, at the recall screen's size.
  const auto king = Picture("KING", 90, 90);
  EXPECT_EQ(At(recall, 327 + 45, 194 + 45), king[45 * 90 + 45]);
  // Around the words the screen is its picture.
  const auto screen = Picture("RECALL");
  EXPECT_EQ(At(recall, 400, 5), screen[5 * 800 + 400]);
  EXPECT_EQ(At(recall, 720, 565), screen[565 * 800 + 720]);  // the CLOSE key
}

}  // namespace
}  // namespace velquara
