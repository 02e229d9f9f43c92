/*
 * Checks that the page's key events reach the game as the desktop's keys do, that pointer and key
 * events arrive in order, and that controller buttons press once each. KeyFromDom maps a physical
 * code, the typed text and the AltGr flag to a game key, or to none. WebControls queues whatever
 * the page feeds it, and DoEvents hands that queue to an IEventSink. Here Sink records each
 * delivery as text, so a whole sequence can be compared at once. Page ties a PassClock, the
 * controls and the sink together, and each Run drains what has queued since the last one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/web/PassClock.h"
#include "platform/web/WebControls.h"
#include "platform/web/WebKeys.h"
#include "rules/ControlTable.h"

// The page's keys and game controllers reach the game as the desktop's do: the same keys
// from whatever layout, each press once, in turn with the pointer's presses and releases.
namespace velquara {
namespace {

// The code wins over the typed text where it names a key, so AZERTY's "a" on KeyQ is still Q.
// Where the code is empty or "Unidentified", the typed text decides. With AltGr held, the typed
// "]" wins over Digit9.
TEST(WebKeys, EachLayoutsKeysAreTheGames) {
  struct Case {
    const char* what;
    const char* code;
    const char* key;
    bool altGraph;
    // std::nullopt means the event is not passed to the game at all.
    std::optional<Key> want;
  };
  const Case cases[] = {
      {"a letter", "KeyC", "c", false, Key::C},
      {"a letter with Shift", "KeyC", "C", false, Key::C},
      {"a letter where AZERTY has A", "KeyQ", "a", false, Key::Q},
      {"a letter on a Cyrillic layout", "KeyR", "\xD0\xBA", false, Key::R},
      {"a digit", "Digit4", "4", false, Key::Digit4},
      {"a digit that AZERTY types as &", "Digit1", "&", false, Key::Digit1},
      {"a digit that AZERTY types as -", "Digit6", "-", false, Key::Digit6},
      {"the keypad's digit", "Numpad5", "5", false, Key::Digit5},
      {"Space", "Space", " ", false, Key::Space},
      {"Enter", "Enter", "Enter", false, Key::Enter},
      {"the keypad's Enter", "NumpadEnter", "Enter", false, Key::Enter},
      {"Escape", "Escape", "Escape", false, Key::Escape},
      {"Tab", "Tab", "Tab", false, Key::Tab},
      {"an arrow", "ArrowLeft", "ArrowLeft", false, Key::Left},
      {"Page Down", "PageDown", "PageDown", false, Key::PageDown},
      {"F1", "F1", "F1", false, Key::F1},
      {"F10", "F10", "F10", false, Key::F10},
      {"= is + without Shift", "Equal", "=", false, Key::Plus},
      {"+ with Shift", "Equal", "+", false, Key::Plus},
      {"+ where a German keyboard has it", "BracketRight", "+", false, Key::Plus},
      {"the keypad's +", "NumpadAdd", "+", false, Key::Plus},
      {"- where a German keyboard has it", "Slash", "-", false, Key::Minus},
      {"[", "BracketLeft", "[", false, Key::LeftBracket},
      {"] with AltGr on a German keyboard", "Digit9", "]", true, Key::RightBracket},
      {"a letter from an on-screen keyboard", "", "t", false, Key::T},
      {"a digit from an on-screen keyboard", "Unidentified", "3", false, Key::Digit3},
      {"F11, the page's own", "F11", "F11", false, std::nullopt},
      {"Shift alone", "ShiftLeft", "Shift", false, std::nullopt},
      {"a key the game has no use for", "Backquote", "`", false, std::nullopt},
      {"a word typed at once", "", "ab", false, std::nullopt},
      {"nothing", "", "", false, std::nullopt},
  };
  for (const Case& c : cases) {
    // The case's description is streamed so that a failure names the row that broke.
    EXPECT_EQ(KeyFromDom(c.code, c.key, c.altGraph), c.want) << c.what;
  }
}

// Each key of the table is found by its own name.
TEST(WebKeys, EveryNamedKeyIsFound) {
  // An empty code forces the lookup by name. A name listed twice with different keys would fail
  // here.
  for (const DomKey& k : kDomKeys) EXPECT_EQ(KeyFromDom("", k.name), k.key) << k.name;
}

// What reached the game, as text, in order.
class Sink final : public IEventSink {
 public:
  void OnClick(ControlId id) override { seen.push_back(std::string("click ") + Layout(id).name); }
  // Timers are left out, so they never appear in the recorded sequence.
  void OnTimer(TimerId) override {}
  void OnQuit() override { seen.push_back("quit"); }
  void OnKey(const KeyPress& k) override {
    // The key is written as its enum number. KeyText builds the same text, so the expectations can
    // be compared string for string.
    std::string text = "key " + std::to_string(static_cast<int>(k.key));
    if (k.shift) text += " shift";
    if (k.repeat) text += " repeat";
    seen.push_back(text);
  }
  void OnMissedPress() override { seen.push_back("missed"); }
  void OnHeld(std::optional<ControlId> id) override {
    // "held none" is what is recorded when the pointer no longer holds any control.
    seen.push_back(std::string("held ") + (id ? Layout(*id).name : "none"));
  }

  std::vector<std::string> seen;
};

// Gives a plain press with no shift or repeat flag, as OnKey would record it.
std::string KeyText(Key k) {
  return "key " + std::to_string(static_cast<int>(k));
}

Point Centre(ControlId id) {
  const ButtonLayout& b = Layout(id);
  // Integer halving keeps the point inside the button for any width or height of at least 1.
  return {b.x + b.w / 2, b.y + b.h / 2};
}

struct Page {
  // The clock is declared before the controls because the controls are built from it, and members
  // are initialised in the order they are declared.
  PassClock clock;
  WebControls controls{clock, kControls, kTimers};
  Sink sink;

  std::vector<std::string> Run() {
    // Clearing first means each Run returns only what this one DoEvents delivered.
    sink.seen.clear();
    controls.DoEvents(sink);
    return sink.seen;
  }
};

TEST(WebControls, KeysAndPointerArriveInTheOrderTheyCame) {
  Page page;
  page.controls.Pointer(true, Centre(ControlId::Command1));
  // The fields go key, shift, repeat: {Tab, true, false} records "shift", and {Plus, false, true}
  // records "repeat".
  page.controls.KeyDown({Key::Tab, true, false});
  page.controls.KeyDown({Key::Plus, false, true});
  page.controls.Pointer(false, Centre(ControlId::Command1));
  page.controls.KeyDown({Key::C});
  // The click comes at the release, between Plus and C. No "held" entry is expected, because both
  // the press and the release queue before a single Run.
  const std::vector<std::string> want{KeyText(Key::Tab) + " shift", KeyText(Key::Plus) + " repeat",
                                      "click Command1", KeyText(Key::C)};
  EXPECT_EQ(page.Run(), want);
  EXPECT_TRUE(page.Run().empty()) << "each event is delivered once";
}

// A key held down is told once as it goes down and once as it is let go, so that it can be
// drawn pressed between the two.
TEST(WebControls, AKeyHeldIsToldAsItGoesDownAndUp) {
  Page page;
  page.controls.Pointer(true, Centre(ControlId::Command1));
  // A press still down when Run is called is reported as held.
  EXPECT_EQ(page.Run(), (std::vector<std::string>{"held Command1"}));
  EXPECT_TRUE(page.Run().empty()) << "told once";
  page.controls.Pointer(false, Centre(ControlId::Command1));
  EXPECT_EQ(page.Run(), (std::vector<std::string>{"click Command1", "held none"}));
}

// As on the desktop, a press that clicks nothing still tells the game the player touched it
// (autoplay stops at any touch).
TEST(WebControls, AReleaseThatClicksNothingIsAMissedPress) {
  Page page;
  page.controls.Pointer(true, {400, 250});  // the reels: no button
  page.controls.Pointer(false, {400, 250});
  page.controls.Pointer(true, Centre(ControlId::Command1));
  // A release off the picture, at {-1, -1}, clicks nothing, so pressing Command1 still counts as a
  // missed press.
  page.controls.Pointer(false, {-1, -1});
  EXPECT_EQ(page.Run(), (std::vector<std::string>{"missed", "missed"}));
}

constexpr std::uint32_t Bit(int n) {
  // Bit n of the held mask given to Gamepad.
  return std::uint32_t{1} << n;
}

// One display frame after another, each with what one controller holds.
TEST(WebControls, AControllerButtonPressesOnceHoweverLongItIsHeld) {
  struct Frame {
    const char* what;
    int pad;
    std::uint32_t held;
    std::vector<Key> want;
  };
  // The frames run in order against one Page. A key is expected only for a bit newly set since the
  // same pad's previous frame. A zero mask, as when a controller is unplugged, clears that pad's
  // state.
  const Frame frames[] = {
      {"A goes down", 0, Bit(0), {Key::PadA}},
      {"A held", 0, Bit(0), {}},
      {"let go", 0, 0, {}},
      {"A down again", 0, Bit(0), {Key::PadA}},
      {"A still held, Y new", 0, Bit(0) | Bit(3), {Key::PadY}},
      {"let go", 0, 0, {}},
      {"two at once, in the table's order", 0, Bit(15) | Bit(12), {Key::PadUp, Key::PadRight}},
      {"let go", 0, 0, {}},
      {"a second controller, on its own", 1, Bit(0), {Key::PadA}},
      {"the first one's A", 0, Bit(0), {Key::PadA}},
      {"the second one's A held", 1, Bit(0), {}},
      {"the first unplugged holding A", 0, 0, {}},
      {"and back: a new press", 0, Bit(0), {Key::PadA}},
      {"triggers and the home button are not the game's",
       0,
       Bit(6) | Bit(7) | Bit(16) | Bit(31),
       {}},
      {"the rest of the game's",
       0,
       Bit(4) | Bit(5) | Bit(8) | Bit(9) | Bit(1) | Bit(2) | Bit(13) | Bit(14),
       {Key::PadB, Key::PadX, Key::PadLeftShoulder, Key::PadRightShoulder, Key::PadBack,
        Key::PadStart, Key::PadDown, Key::PadLeft}},
      {"no such controller", -1, Bit(0), {}},
      {"one past the last", WebControls::kMaxGamepads, Bit(0), {}},
  };
  Page page;
  for (const Frame& f : frames) {
    // Each call gives the controller's full held mask for one frame, not only its changes.
    page.controls.Gamepad(f.pad, f.held);
    std::vector<std::string> want;
    for (Key k : f.want) want.push_back(KeyText(k));
    EXPECT_EQ(page.Run(), want) << f.what;
  }
}

}  // namespace
}  // namespace velquara
