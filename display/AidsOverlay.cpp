#include <algorithm>
#include <string>

#include "display/View.h"
#include "rules/KeyMap.h"
#include "rules/Keys.h"

// The aids over the picture: the focus ring, the keys, the volume and autoplay's count, in the
// game's gold on the lapis of its panels.
namespace velquara {

namespace {

constexpr Rgb kGold{255, 204, 51};
constexpr Rgb kGoldDark{138, 94, 24};
constexpr Rgb kPanel{12, 28, 80};
constexpr TextStyle kHelpTitle{22, {242, 207, 110}};
constexpr TextStyle kHelpHeading{15, {242, 207, 110}};
constexpr TextStyle kHelpText{12, {255, 248, 230}};
constexpr TextStyle kBadgeText{16, {255, 248, 230}};

void Ring(IDrawing& d, const Rect& r, int width, Rgb colour) {
  d.FillRect({r.left, r.top, r.right, r.top + width}, colour);
  d.FillRect({r.left, r.bottom - width, r.right, r.bottom}, colour);
  d.FillRect({r.left, r.top, r.left + width, r.bottom}, colour);
  d.FillRect({r.right - width, r.top, r.right, r.bottom}, colour);
}

void Panel(IDrawing& d, const Rect& r) {
  d.FillRect(r, kPanel);
  Ring(d, r, 3, kGoldDark);
  Ring(d, {r.left + 3, r.top + 3, r.right - 3, r.bottom - 3}, 1, kGold);
}

std::string_view KeyName(Key k) {
  static constexpr std::string_view kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                  "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                  "S", "T", "U", "V", "W", "X", "Y", "Z"};
  static constexpr std::string_view kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  const int i = static_cast<int>(k);
  if (i <= static_cast<int>(Key::Z)) return kLetters[i];
  if (i <= static_cast<int>(Key::Digit9)) return kDigits[i - static_cast<int>(Key::Digit0)];
  switch (k) {
    case Key::Space: return "SPACE";
    case Key::Enter: return "ENTER";
    case Key::Escape: return "ESC";
    case Key::Tab: return "TAB";
    case Key::Up: return "UP";
    case Key::Down: return "DOWN";
    case Key::Left: return "LEFT";
    case Key::Right: return "RIGHT";
    case Key::PageUp: return "PG UP";
    case Key::PageDown: return "PG DN";
    case Key::F1: return "F1";
    case Key::F10: return "F10";
    case Key::F11: return "F11";
    case Key::Plus: return "+";
    case Key::Minus: return "-";
    case Key::LeftBracket: return "[";
    case Key::RightBracket: return "]";
    default: return "";
  }
}

}  // namespace

void View::DrawAids(const Scene& scene, IDrawing& d) const {
  const GameState& s = scene.state;
  const Aids& aids = scene.aids;
  if (aids.autoplayPanel && s.ReelsShown && !s.MenuShown && !s.GambleShown) {
    d.BltFast(kAutoplayPanelAt.x, kAutoplayPanelAt.y, surfaces_[Pic("AUTOPLAY")], {0, 0, 0, 0});
    // The choices in force are lit: the same gold as the focus, thicker and outside it.
    const auto light = [&](const auto& keys, std::int64_t chosen) {
      for (const AutoplayChoice& c : keys) {
        if (c.value != chosen) continue;
        const ButtonLayout& b = velquara::Layout(c.key);
        Ring(d, {b.x - 7, b.y - 7, b.x + b.w + 7, b.y + b.h + 7}, 3, kGold);
      }
    };
    light(kAutoplayGameKeys, aids.autoplayGames);
    light(kAutoplayLimitKeys, aids.autoplayLimit);
  }
  if (aids.held) {
    // Sunk: darker, with the shadow of the panel's edge along its top and left.
    const ButtonLayout& b = velquara::Layout(*aids.held);
    d.ShadeRect({b.x, b.y, b.x + b.w, b.y + b.h});
    d.FillRect({b.x, b.y, b.x + b.w, b.y + 2}, {20, 14, 4});
    d.FillRect({b.x, b.y, b.x + 2, b.y + b.h}, {20, 14, 4});
  }
  if (aids.focus) {
    const ButtonLayout& b = velquara::Layout(*aids.focus);
    Ring(d, {b.x - 4, b.y - 4, b.x + b.w + 4, b.y + b.h + 4}, 2, kGoldDark);
    Ring(d, {b.x - 2, b.y - 2, b.x + b.w + 2, b.y + b.h + 2}, 2, kGold);
  }
  if (scene.autoplayLeft > 0 && !s.MenuShown && !s.GambleShown) {
    const std::string text = "AUTOPLAY " + std::to_string(scene.autoplayLeft);
    const int w = d.TextWidth(text, kBadgeText);
    Panel(d, {400 - w / 2 - 14, 96, 400 + w / 2 + 14, 124});
    d.DrawText(400 - w / 2, 100, text, kBadgeText);
  }
  if (aids.volumeShownAt >= 0 && scene.tick - aids.volumeShownAt < kVolumeShownMs) {
    const Rect r{300, 250, 500, 330};
    Panel(d, r);
    const std::string text =
        aids.muted ? std::string("SOUND OFF") : "VOLUME " + std::to_string(aids.volume) + "%";
    d.DrawText(400 - d.TextWidth(text, kHelpHeading) / 2, 262, text, kHelpHeading);
    for (int i = 0; i < 10; ++i) {
      const bool lit = !aids.muted && i < aids.volume / 10;
      d.FillRect({318 + i * 17, 292, 330 + i * 17, 316}, lit ? kGold : Rgb{40, 52, 96});
    }
  }
  if (aids.askExit) {
    constexpr std::string_view kAsk = "EXIT? ENTER YES - ESCAPE NO";
    const int w = d.TextWidth(kAsk, kHelpTitle);
    Panel(d, {400 - w / 2 - 24, 262, 400 + w / 2 + 24, 338});
    d.DrawText(400 - w / 2, 286, kAsk, kHelpTitle);
  }
  if (aids.help) DrawHelp(d);
}

void View::DrawHelp(IDrawing& d) const {
  const Rect r{30, 24, 770, 576};
  Panel(d, r);
  const std::string_view title = "KEYS";
  d.DrawText(400 - d.TextWidth(title, kHelpTitle) / 2, 34, title, kHelpTitle);
  // Three columns, each heading with its keys under it, in the table's order. A heading
  // whose keys run on into the next column heads them there again, so no key stands under
  // another place's heading.
  constexpr int kTop = 72, kBottom = 530, kColumn = 256, kRow = 16, kGap = 10;
  const auto label = [](const KeyBinding& b) { return b.label.empty() ? KeyName(b.key) : b.label; };
  // What a key does stands clear of the widest key's name, so a long one ("A, SPACE") does
  // not run into its words.
  int keysWide = 0;
  for (const KeyBinding& b : kKeyBindings) {
    if (!b.what.empty()) keysWide = std::max(keysWide, d.TextWidth(label(b), kHelpText));
  }
  const int whatAt = 6 + keysWide + kGap;
  int x = 48, y = kTop;
  std::string_view heading;
  for (const KeyBinding& b : kKeyBindings) {
    if (b.what.empty()) continue;
    bool newHeading = b.where != heading;
    if (y + (newHeading ? 24 : 0) + kRow > kBottom) {
      x += kColumn;
      y = kTop;
      newHeading = true;
    }
    if (newHeading) {
      heading = b.where;
      if (y > kTop) y += 6;
      d.DrawText(x, y, heading, kHelpHeading);
      y += 19;
    }
    d.DrawText(x + 6, y, label(b), kHelpText);
    d.DrawText(x + whatAt, y, b.what, kHelpText);
    y += kRow;
  }
  const std::string_view foot = "F1 OR ESC CLOSES THIS LIST";
  d.DrawText(400 - d.TextWidth(foot, kHelpHeading) / 2, 548, foot, kHelpHeading);
}

}  // namespace velquara
