/*
 * Checks the embedded pictures and the artwork behind them. Each listed picture must load at its
 * table size with more than eight colours, and a few must be stored at a larger size than shown.
 * Resource names must be unique and must cover the picture table. Damaged bytes must raise a
 * PlatformError that names the resource. Key faces marked in the SVG artwork must match the
 * control layout, and the BMP writer and decoder must round-trip and resample.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "display/PictureTable.h"
#include "platform/Error.h"
#include "platform/support/Bmp565.h"
#include "platform/support/Picture.h"
#include "resources/Embedded.h"
#include "rules/ControlTable.h"

namespace velquara {
namespace {

// One resource set, shared by every test here.
const EmbeddedResources kResources;

TEST(Pictures, EveryPictureLoadsAtItsSize) {
  for (const PictureSize& entry : kPictures) {
    const Picture p = LoadPicture(kResources, entry.name, entry.width, entry.height);
    EXPECT_EQ(p.width, entry.width) << entry.name;
    EXPECT_EQ(p.height, entry.height) << entry.name;
    // One 16-bit pixel for each of width × height.
    EXPECT_EQ(p.pixels.size(), static_cast<std::size_t>(entry.width * entry.height));
    // Art that came out as one flat colour did not render.
    EXPECT_GT(std::set<std::uint16_t>(p.pixels.begin(), p.pixels.end()).size(), 8u) << entry.name;
  }
  // The icon is loaded apart from the table, and its width is held at 48.
  const Picture icon = LoadPicture(kResources, kIcon.name, kIcon.width, kIcon.height);
  EXPECT_EQ(icon.width, 48);
}

TEST(Pictures, StoredSizesAreTheArtistsOwn) {
  // Drawn larger than shown, and fitted at load.
  struct Case {
    std::string_view name;
    int storedWidth, storedHeight;
  };
  // Sizes are read from the raw BMP header, so they are the sizes before any fitting.
  for (const auto& [name, w, h] : {Case{"PREHEARTS", 50, 50}, Case{"PRESPADES", 50, 50},
                                   Case{"MAINMENU", 169, 498}, Case{"BACKDROP", 800, 600}}) {
    Bmp565Header header;
    ASSERT_TRUE(ReadBmp565Header(kResources.Find(name)->bytes, header)) << name;
    EXPECT_EQ(header.width, w) << name;
    EXPECT_EQ(header.height, h) << name;
  }
}

TEST(Pictures, EveryResourceIsNamedOnce) {
  std::set<std::string_view> names;
  // insert reports false for a name it already holds, which flags the duplicate.
  for (const auto& r : kResources.All()) EXPECT_TRUE(names.insert(r.name).second) << r.name;
  // Every picture in the table must have a resource under its name.
  for (const PictureSize& entry : kPictures) EXPECT_TRUE(names.contains(entry.name)) << entry.name;
}

TEST(Pictures, FailuresNameTheResource) {
  struct Case {
    std::string name;
    std::vector<std::uint8_t> bytes;
    const char* why;
  };
  // Variants of one good bitmap: cut to 2000 bytes, first byte changed, and bits-per-pixel (header
  // offset 28) set to 8. Each one, and an empty buffer, must be reported as damaged.
  const auto& good = kResources.Find("ACE")->bytes;
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 2000);
  std::vector<std::uint8_t> wrongMagic(good.begin(), good.end());
  wrongMagic[0] = 'X';
  std::vector<std::uint8_t> eightBit(good.begin(), good.end());
  eightBit[28] = 8;
  for (const auto& c :
       {Case{"TRUNCATED", truncated, "damaged"}, Case{"MAGIC", wrongMagic, "damaged"},
        Case{"DEPTH", eightBit, "damaged"}, Case{"EMPTY", {}, "damaged"}}) {
    // A decode that returns instead of throwing fails the case; the message must quote the name
    // and give the reason.
    try {
      DecodePicture(c.name, c.bytes, 120, 120);
      ADD_FAILURE() << c.name;
    } catch (const PlatformError& e) {
      EXPECT_NE(std::string(e.what()).find("\"" + c.name + "\""), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
    }
  }
  // A missing resource also throws, and the message names what was asked for.
  try {
    LoadPicture(kResources, "NOSUCHPICTURE", 10, 10);
    ADD_FAILURE();
  } catch (const PlatformError& e) {
    EXPECT_NE(std::string(e.what()).find("NOSUCHPICTURE"), std::string::npos);
  }
}

// The artwork marks each key face it draws with the rectangle it drew it to; every key
// must be drawn, and exactly where the window puts its button.
TEST(Pictures, KeyFacesLieUnderTheirButtons) {
  std::map<std::string, int> drawn;
  // Captures the key's name and its x, y, width and height; only x and y may be negative.
  const std::regex mark(R"re(id="key-([A-Za-z0-9]+)" data-rect="(-?\d+) (-?\d+) (\d+) (\d+)")re");
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(VELQUARA_SOURCE_DIR) + "/assets/pictures")) {
    // Only SVG files are scanned; anything else in the folder is skipped.
    if (entry.path().extension() != ".svg") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), mark); it != std::sregex_iterator();
         ++it) {
      const std::string name = (*it)[1];
      const auto id = ControlByName(name);
      // A mark that names no control ends the whole test, because Layout needs a valid id.
      ASSERT_TRUE(id.has_value()) << name << " in " << entry.path().filename();
      const ButtonLayout& b = Layout(*id);
      EXPECT_EQ(std::stoi((*it)[2]), b.x) << name;
      EXPECT_EQ(std::stoi((*it)[3]), b.y) << name;
      EXPECT_EQ(std::stoi((*it)[4]), b.w) << name;
      EXPECT_EQ(std::stoi((*it)[5]), b.h) << name;
      ++drawn[name];
    }
  }
  // Each control must be marked exactly once. drawn[] starts at 0 for a control that was never
  // seen, so a missing key or a key drawn twice both fail.
  for (const ButtonLayout& b : kControls) EXPECT_EQ(drawn[b.name], 1) << b.name;
}

TEST(Pictures, RoundTripAndResample) {
  // A 4 x 2 picture: left half red, right half blue.
  const std::uint16_t red = PackRgb565(255, 0, 0), blue = PackRgb565(0, 0, 255);
  const std::vector<std::uint16_t> px{red, red, blue, blue, red, red, blue, blue};
  const auto file = WriteBmp565(4, 2, px);
  const Picture same = DecodePicture("T", file, 4, 2);
  EXPECT_EQ(same.pixels, px);
  // Halving 4×2 to 2×1 gives each output pixel a 2×2 block of one colour, so the result is red
  // then blue.
  const Picture half = DecodePicture("T", file, 2, 1);
  EXPECT_EQ(half.pixels, (std::vector<std::uint16_t>{red, blue}));
  // Odd sizes keep a flat colour flat.
  const std::vector<std::uint16_t> flat(50 * 50, PackRgb565(200, 100, 40));
  // 50 to 30 is not a whole ratio, so output pixels straddle source pixels; a flat source must
  // still give exactly its colour, with no rounding drift.
  const Picture thirty = DecodePicture("F", WriteBmp565(50, 50, flat), 30, 30);
  EXPECT_TRUE(std::all_of(thirty.pixels.begin(), thirty.pixels.end(),
                          [&](std::uint16_t p) { return p == flat[0]; }));
}

}  // namespace
}  // namespace velquara
