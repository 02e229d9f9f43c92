#include "game/Form1.h"

namespace velquara {

void Form1::BetButton(std::int16_t value) {
  PlaySoundButton();
  TotalBet = value;
  BetPerLine = value;
}

void Form1::cmdBet1_Click() {
  BetButton(1);
}
void Form1::cmdBet2_Click() {
  BetButton(2);
}
void Form1::cmdBet3_Click() {
  BetButton(3);
}
void Form1::cmdBet5_Click() {
  BetButton(5);
}
void Form1::cmdBet10_Click() {
  BetButton(10);
}
void Form1::cmdBet20_Click() {
  BetButton(20);
}

void Form1::PlayButton(std::uint8_t lines, std::uint8_t leftLamp, std::uint8_t rightLamp) {
  PlaySoundButton();
  TotalBet = static_cast<std::int16_t>(BetPerLine * lines);
  LeftLampIndex = leftLamp;
  RightLampIndex = rightLamp;
  StopSoundFeature();

  // Collect the uncollected win. The credit meter holds at most kMeterMax: whatever would
  // not fit stays in Win, shown in full, and is collected by a later game.
  const std::int32_t room = kMeterMax - Credits;
  const std::int32_t moved = Win <= room ? Win : room;
  Credits += moved;
  Win -= moved;
  WinShown = Win;
  LinesPlayed = lines;

  if (Credits < TotalBet) {
    DoubleLoseSound();
    return;
  }
  ReelPos.Fill(kSpinStartPos);
  ReelSpin();
}

void Form1::cmd1Line_Click() {
  PlayButton(1, 1, 0);
}
void Form1::cmd3Lines_Click() {
  PlayButton(3, 2, 0);
}
void Form1::cmd5Lines_Click() {
  PlayButton(5, 3, 1);
}
void Form1::cmd10Lines_Click() {
  PlayButton(10, 4, 2);
}
void Form1::cmd15Lines_Click() {
  PlayButton(15, 5, 3);
}
void Form1::cmdSpin_Click() {
  PlayButton(20, 6, 4);
}

}  // namespace velquara
