#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/FramePacer.h"
#include "platform/headless/FakeClock.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/sdl/WindowPlace.h"
#include "platform/support/ButtonPress.h"
#include "rules/ControlTable.h"

namespace velquara {
namespace {

TEST(Letterbox, FitsThePictureWithItsShape) {
  struct Case {
    int windowW, windowH;
    Letterbox box;
  };
  for (const auto& [w, h, box] :
       {Case{800, 600, {0, 0, 800, 600}}, Case{1920, 1080, {240, 0, 1440, 1080}},
        Case{1024, 1024, {0, 128, 1024, 768}}, Case{400, 300, {0, 0, 400, 300}},
        Case{1, 1, {0, 0, 1, 1}}}) {
    const Letterbox got = Letterbox::Fit(w, h);
    EXPECT_EQ(got.x, box.x) << w << "x" << h;
    EXPECT_EQ(got.y, box.y) << w << "x" << h;
    EXPECT_EQ(got.w, box.w) << w << "x" << h;
    EXPECT_EQ(got.h, box.h) << w << "x" << h;
  }
}

TEST(Letterbox, MapsWindowPixelsBackToThePicture) {
  const Letterbox wide = Letterbox::Fit(1920, 1080);  // 1.8 x, bars 240 wide
  struct Case {
    int x, y;
    bool inside;
    int px, py;
  };
  for (const auto& [x, y, inside, px, py] :
       {Case{240, 0, true, 0, 0}, Case{1679, 1079, true, 799, 599}, Case{239, 500, false, 0, 0},
        Case{1680, 500, false, 0, 0}, Case{240 + 1062, 1000, true, 590, 555}}) {
    const auto p = wide.ToPicture(x, y);
    ASSERT_EQ(p.has_value(), inside) << x << "," << y;
    if (inside) {
      EXPECT_EQ(p->x, px);
      EXPECT_EQ(p->y, py);
    }
  }
}

// A window is the picture's own size where the desktop has room for it and its frame, else
// scaled down with its shape kept; frame and all always lie inside the usable desktop.
TEST(WindowedPlace, FitsFrameAndAllOnTheDesktop) {
  const Borders none{}, titled{20, 1, 5, 1};  // openbox: a title bar, thin sides
  struct Case {
    const char* what;
    ScreenArea usable;
    Borders frame;
    ScreenArea place;
  };
  for (const auto& [what, usable, frame, place] : {
           Case{"exactly the picture's size", {0, 0, 800, 600}, none, {0, 0, 800, 600}},
           Case{"a title bar on a desktop the picture's size",
                {0, 0, 800, 600},
                titled,
                {17, 20, 766, 575}},
           Case{"room to spare", {0, 0, 1920, 1080}, titled, {560, 247, 800, 600}},
           Case{"a panel along the top", {0, 30, 1024, 738}, titled, {112, 106, 800, 600}},
           Case{"a second screen to the right", {1920, 0, 1280, 1024}, none, {2160, 212, 800, 600}},
           Case{"smaller than the picture", {0, 0, 640, 480}, none, {0, 0, 640, 480}},
           Case{"tall and narrow", {0, 0, 600, 1024}, titled, {1, 295, 598, 448}},
       }) {
    const ScreenArea got = WindowedPlace(usable, frame);
    EXPECT_EQ(got.x, place.x) << what;
    EXPECT_EQ(got.y, place.y) << what;
    EXPECT_EQ(got.w, place.w) << what;
    EXPECT_EQ(got.h, place.h) << what;
    EXPECT_GE(got.x - frame.left, usable.x) << what;
    EXPECT_GE(got.y - frame.top, usable.y) << what;
    EXPECT_LE(got.x + got.w + frame.right, usable.x + usable.w) << what;
    EXPECT_LE(got.y + got.h + frame.bottom, usable.y + usable.h) << what;
    EXPECT_LE(std::abs(got.w * 600 - got.h * 800), 800) << what << ": the shape is kept";
  }
}

// A click is a press and a release inside the same visible, enabled button.
class Buttons : public ::testing::Test {
 protected:
  Point Centre(ControlId id) const {
    const ButtonLayout& b = Layout(id);
    return {b.x + b.w / 2, b.y + b.h / 2};
  }
  std::optional<ControlId> Click(Point down, Point up) {
    press.Press(down, window);
    return press.Release(up, window);
  }
  FakeClock clock;
  HeadlessWindow window{clock, kControls, kTimers};
  ButtonPress press{kControls};
};

TEST_F(Buttons, PressAndReleaseInsideOneButton) {
  EXPECT_EQ(Click(Centre(ControlId::cmdSpin), Centre(ControlId::cmdSpin)), ControlId::cmdSpin);
  const ButtonLayout& b = Layout(ControlId::cmdBet1);
  EXPECT_EQ(Click({b.x, b.y}, {b.x + b.w - 1, b.y + b.h - 1}), ControlId::cmdBet1);  // corners
  EXPECT_EQ(Click({b.x + b.w, b.y}, {b.x + b.w, b.y}), std::nullopt);                // just outside
  // Sliding off before the release cancels; so does releasing on another button.
  EXPECT_EQ(Click(Centre(ControlId::cmdSpin), {400, 300}), std::nullopt);
  EXPECT_EQ(Click(Centre(ControlId::cmdSpin), Centre(ControlId::Command1)), std::nullopt);
  EXPECT_EQ(Click({-1, -1}, Centre(ControlId::cmdSpin)), std::nullopt);  // pressed on the bars
}

// A finger's touch on no key lands on the nearest lit key within its reach; on a key it is
// that key's, and a mouse (no reach) hits only what it is over.
TEST_F(Buttons, AFingerLandsOnTheNearestLitKeyWithinItsReach) {
  struct Case {
    const char* what;
    Point at;
    int reach;
    bool exitLit;
    std::optional<ControlId> want;
  };
  const Case cases[] = {
      {"9 px under EXIT", {20, 25}, 12, true, ControlId::cmdExit},
      {"9 px under EXIT, a mouse", {20, 25}, 0, true, std::nullopt},
      {"24 px under EXIT: out of reach", {20, 40}, 12, true, std::nullopt},
      {"under EXIT while it is not lit", {20, 25}, 12, false, std::nullopt},
      {"nearer 1 LINE than 3 LINES", {158, 569}, 12, true, ControlId::cmd1Line},
      {"nearer 3 LINES than 1 LINE", {163, 569}, 12, true, ControlId::cmd3Lines},
      {"on BET 1, near BET 2", {153, 520}, 12, true, ControlId::cmdBet1},
  };
  for (const Case& c : cases) {
    window.SetEnabled(ControlId::cmdExit, c.exitLit);
    press.Press(c.at, window, c.reach);
    EXPECT_EQ(press.Release(c.at, window), c.want) << c.what;
  }
}

TEST_F(Buttons, HiddenIsNotThereAndDisabledIsTheGamesToTurnDown) {
  // The window's copy of a button's enablement is for drawing it: the click reaches the game,
  // which turns it down on the state's word.
  window.SetEnabled(ControlId::cmdSpin, false);
  EXPECT_EQ(Click(Centre(ControlId::cmdSpin), Centre(ControlId::cmdSpin)), ControlId::cmdSpin);
  // Over a hidden button the one beneath gets the click: the about screen's close key sits
  // over the ten-lines key.
  EXPECT_EQ(Click(Centre(ControlId::cmdAboutClose), Centre(ControlId::cmdAboutClose)),
            ControlId::cmd10Lines);
  window.SetVisible(ControlId::cmd10Lines, false);
  window.SetVisible(ControlId::cmdAboutClose, true);
  EXPECT_EQ(Click(Centre(ControlId::cmdAboutClose), Centre(ControlId::cmdAboutClose)),
            ControlId::cmdAboutClose);
  // A button hidden between press and release takes no click.
  press.Press(Centre(ControlId::cmdAboutClose), window);
  window.SetVisible(ControlId::cmdAboutClose, false);
  EXPECT_EQ(press.Release(Centre(ControlId::cmdAboutClose), window), std::nullopt);
}

TEST(FramePacer, HoldsSixtyFramesASecondWithoutRushing) {
  FramePacer pacer(16667);
  std::int64_t now = 1000;
  EXPECT_EQ(pacer.WaitAfterFrame(now), 0);  // the first frame starts the schedule
  now += 5000;                              // the next frame took 5 ms to compose
  EXPECT_EQ(pacer.WaitAfterFrame(now), 16667 - 5000);
  now = 1000 + 16667 + 3000;  // composed in 3 ms after the last frame was shown
  EXPECT_EQ(pacer.WaitAfterFrame(now), 16667 - 3000);
  // Far behind: the schedule restarts from now instead of racing to catch up.
  now += 200000;
  EXPECT_EQ(pacer.WaitAfterFrame(now), 0);
  EXPECT_EQ(pacer.WaitAfterFrame(now + 1000), 16667 - 1000);
}

}  // namespace
}  // namespace velquara
