#include <gtest/gtest.h>

#include <vector>

#include "platform/ButtonPress.h"
#include "platform/FramePacer.h"
#include "platform/headless/FakeClock.h"
#include "platform/headless/HeadlessWindow.h"
#include "ui/ControlTable.h"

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

TEST_F(Buttons, DisabledIgnoresHiddenIsNotThere) {
  window.SetEnabled(ControlId::cmdSpin, false);
  EXPECT_EQ(Click(Centre(ControlId::cmdSpin), Centre(ControlId::cmdSpin)), std::nullopt);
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
