#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "FakeResources.h"
#include "platform/Error.h"
#include "platform/sdl/MixerSound.h"
#include "platform/support/Wav.h"
#include "resources/Embedded.h"

namespace velquara {
namespace {

// --- WAV files made by hand -------------------------------------------------------------

void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutId(std::vector<std::uint8_t>& out, const char* id) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(id[i]));
}

struct TestWav {
  int channels = 1;
  int bits = 8;
  std::uint32_t rate = 22050;
  std::uint32_t frames = 2205;
  std::uint16_t tag = 1;
  bool listChunk = false;  // an extra chunk before the data, as some editors write
};

// A square wave, so that there is always something in the channel to count.
std::vector<std::uint8_t> MakeWav(const TestWav& s) {
  const auto block = static_cast<std::uint32_t>(s.channels * s.bits / 8);
  const std::uint32_t data = s.frames * block;
  std::vector<std::uint8_t> out;
  PutId(out, "RIFF");
  Put(out, 4 + 24 + (s.listChunk ? 14 : 0) + 8 + data + (data & 1), 4);
  PutId(out, "WAVE");
  PutId(out, "fmt ");
  Put(out, 16, 4);
  Put(out, s.tag, 2);
  Put(out, static_cast<std::uint32_t>(s.channels), 2);
  Put(out, s.rate, 4);
  Put(out, s.rate * block, 4);
  Put(out, block, 2);
  Put(out, static_cast<std::uint32_t>(s.bits), 2);
  if (s.listChunk) {
    PutId(out, "LIST");
    Put(out, 5, 4);
    out.insert(out.end(), {'I', 'N', 'F', 'O', 'x', 0});  // odd size, padded
  }
  PutId(out, "data");
  Put(out, data, 4);
  for (std::uint32_t i = 0; i < data; ++i) out.push_back((i / 20) % 2 != 0 ? 160 : 96);
  if ((data & 1) != 0) out.push_back(0);
  return out;
}

using test::FakeResources;

// --- The WAV reader ---------------------------------------------------------------------

TEST(WavHeader, ReadsTheFormatAndFindsTheData) {
  struct Case {
    TestWav wav;
    std::size_t offset, length;
  };
  for (const auto& [wav, offset, length] :
       {Case{{2, 16, 44100, 100}, 44, 400}, Case{{1, 8, 11025, 101}, 44, 101},
        Case{{.frames = 7, .listChunk = true}, 58, 7}}) {
    WavFormat f;
    ASSERT_TRUE(ReadWavHeader(MakeWav(wav), f));
    EXPECT_EQ(f.channels, wav.channels);
    EXPECT_EQ(f.bitsPerSample, wav.bits);
    EXPECT_EQ(f.sampleRate, wav.rate);
    EXPECT_EQ(f.dataOffset, offset);
    EXPECT_EQ(f.dataLength, length);
  }
  WavFormat f{1, 8, 22050, 44, 1};
  EXPECT_EQ(DescribeWav(f), "1 ch 8 bit 22050 Hz");
}

TEST(WavHeader, RejectsDamagedFiles) {
  const std::vector<std::uint8_t> good = MakeWav({.frames = 100});
  struct Case {
    const char* why;
    std::function<void(std::vector<std::uint8_t>&)> damage;
  };
  const Case cases[] = {
      {"empty", [](auto& b) { b.clear(); }},
      {"not RIFF", [](auto& b) { b[0] = 'X'; }},
      {"not WAVE", [](auto& b) { b[8] = 'X'; }},
      {"cut in the data", [](auto& b) { b.resize(b.size() - 10); }},
      {"cut in the header", [](auto& b) { b.resize(30); }},
      {"not PCM", [](auto& b) { b[20] = 3; }},
      {"no channels", [](auto& b) { b[22] = 0; }},
      {"12 bit", [](auto& b) { b[34] = 12; }},
      {"block align contradicts", [](auto& b) { b[32] = 2; }},
      {"byte rate contradicts", [](auto& b) { b[28] ^= 1; }},
      {"data before format", [](auto& b) { b[12] = 'X'; }},
      {"no data chunk", [](auto& b) { b[36] = 'X'; }},
      {"chunk size past the end", [](auto& b) { b[43] = 0x7F; }},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    c.damage(bytes);
    WavFormat f;
    EXPECT_FALSE(ReadWavHeader(bytes, f)) << c.why;
  }
}

// --- The embedded sounds, measured ------------------------------------------------------

const EmbeddedResources kEmbedded;

struct Expected {
  const char* name;
  int channels, bits;
  std::uint32_t rate;
  std::size_t bytes;
};
constexpr Expected kSounds[] = {
    {"REELSPIN", 2, 16, 44100, 49492}, {"FEATURE", 1, 8, 11025, 33242},
    {"CLICK18C", 1, 8, 22050, 1172},   {"VP006", 1, 8, 22050, 32768},
    {"SLT002", 1, 8, 22050, 5783},     {"SWEETDREAMS", 1, 8, 22050, 88200},
    {"BUTTON", 1, 8, 8000, 2344},      {"SERVO1A", 1, 8, 22050, 5150},
};

// Every sample of every channel as a fraction of full scale.
std::vector<double> Samples(std::string_view name) {
  const ResourceView* r = kEmbedded.Find(name);
  WavFormat f;
  if (r == nullptr || !ReadWavHeader(r->bytes, f)) return {};
  std::vector<double> out;
  const auto data = r->bytes.subspan(f.dataOffset, f.dataLength);
  if (f.bitsPerSample == 8) {
    for (std::uint8_t b : data) out.push_back((b - 128) / 128.0);
  } else {
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
      out.push_back(static_cast<std::int16_t>(data[i] | data[i + 1] << 8) / 32768.0);
    }
  }
  return out;
}

TEST(EmbeddedSounds, HaveTheFormatAndLengthOfTheirRole) {
  for (const Expected& e : kSounds) {
    const ResourceView* r = kEmbedded.Find(e.name);
    ASSERT_NE(r, nullptr) << e.name;
    EXPECT_EQ(r->kind, ResourceKind::Sound) << e.name;
    WavFormat f;
    ASSERT_TRUE(ReadWavHeader(r->bytes, f)) << e.name;
    EXPECT_EQ(f.channels, e.channels) << e.name;
    EXPECT_EQ(f.bitsPerSample, e.bits) << e.name;
    EXPECT_EQ(f.sampleRate, e.rate) << e.name;
    EXPECT_EQ(f.dataLength, e.bytes) << e.name;
  }
}

TEST(EmbeddedSounds, AreAudibleAndNeverClip) {
  for (const Expected& e : kSounds) {
    const std::vector<double> s = Samples(e.name);
    ASSERT_FALSE(s.empty()) << e.name;
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    // Full scale is a sample at the end of the range; the loudest stays a step clear of it.
    EXPECT_LT(peak, 0.96) << e.name;
    EXPECT_GT(peak, 0.25) << e.name;  // -12 dBFS: a sound that is there to be heard
  }
}

// How sharply the wave bends at the loop point, against the sharpest bend near it on either
// side. A cut shows as a bend that the sound never makes on its own; a loop that joins well
// has nothing at its seam that it does not do anyway.
double SeamJump(const std::vector<double>& s) {
  const std::size_t n = s.size();
  auto bend = [&](std::size_t i) {
    return std::abs(s[(i + 1) % n] - 2 * s[i % n] + s[(i + n - 1) % n]);
  };
  double nearby = 3.0 / 128;  // what rounding to 8 bits alone can do
  for (std::size_t i = 2; i < 34; ++i) nearby = std::max({nearby, bend(i), bend(n - i)});
  return std::max(bend(0), bend(n - 1)) / nearby;
}

TEST(EmbeddedSounds, LoopsJoinWithoutAJump) {
  for (const char* name : {"VP006", "SWEETDREAMS"}) {
    const std::vector<double> s = Samples(name);
    ASSERT_GT(s.size(), 1000u) << name;
    EXPECT_LE(SeamJump(s), 1.5) << name;
    // The level runs on across the seam: no fade or swell at either end of the loop.
    auto rms = [&](std::size_t from, std::size_t count) {
      double sum = 0;
      for (std::size_t i = 0; i < count; ++i)
        sum += s[(from + i) % s.size()] * s[(from + i) % s.size()];
      return std::sqrt(sum / static_cast<double>(count));
    };
    const std::size_t beat = s.size() / 8;
    EXPECT_GT(rms(s.size() - beat / 2, beat), 0.3 * rms(0, s.size())) << name;
  }
  // The measure catches a loop cut short in the middle of a sound.
  std::vector<double> cut = Samples("SWEETDREAMS");
  cut.resize(cut.size() - 1234);
  EXPECT_GT(SeamJump(cut), 1.5);
}

// --- The mixer backend on SDL's dummy device ----------------------------------------------

// Counts the bytes a channel mixes, which is how far its sound has played (loops included),
// and notes when the channel is done. The mixer drops a channel's effects when it is done,
// so a counter watches one run of its channel.
struct PlayCounter {
  std::atomic<long> bytes{0};
  std::atomic<bool> done{false};

  void Watch(int channel) {
    bytes = 0;
    done = false;
    ASSERT_NE(Mix_RegisterEffect(channel, &Count, &Done, this), 0) << Mix_GetError();
  }
  static void Count(int, void*, int len, void* self) {
    static_cast<PlayCounter*>(self)->bytes += len;
  }
  static void Done(int, void* self) { static_cast<PlayCounter*>(self)->done = true; }
};

// The dummy device plays in real time on its own thread; this only waits for it to get
// somewhere, and gives up (failing the test) long after it should have.
bool Eventually(const std::function<bool()>& condition) {
  for (int i = 0; i < 5000; ++i) {
    if (condition()) return true;
    SDL_Delay(2);
  }
  return false;
}

class Mixer : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    resources_.Put("SHORT", MakeWav({.frames = 1100}), ResourceKind::Sound);  // 0.05 s
    resources_.Put("OTHER", MakeWav({.channels = 2, .bits = 16, .rate = 44100, .frames = 2205}),
                   ResourceKind::Sound);
    sound_.CreateDevice();
    ASSERT_FALSE(sound_.Silent());
    short_ = sound_.CreateBuffer("SHORT");
    other_ = sound_.CreateBuffer("OTHER");
    length_ = WholePlay();
  }

  // Device bytes of one play of SHORT from the start to its end.
  long WholePlay() {
    counter_.Watch(short_);
    sound_.Play(short_, false);
    EXPECT_TRUE(Eventually([&] { return counter_.done.load(); }));
    return counter_.bytes;
  }

  FakeResources resources_;
  MixerSound sound_{resources_};
  SoundBufferId short_ = -1;
  SoundBufferId other_ = -1;
  long length_ = 0;
  PlayCounter counter_;
};

TEST_F(Mixer, PlayWhilePlayingDoesNotRestart) {
  ASSERT_GT(length_, 0);
  for (bool looping : {false, true}) {
    counter_.Watch(short_);
    sound_.Play(short_, false);
    ASSERT_TRUE(Eventually([&] { return counter_.bytes > 0; }));
    sound_.Play(short_, looping);  // neither restarts nor turns the sound into a loop
    ASSERT_TRUE(Eventually([&] { return counter_.done.load(); })) << looping;
    EXPECT_EQ(counter_.bytes, length_) << looping;
  }
}

TEST_F(Mixer, AStoppedOrFinishedBufferStartsFromTheBeginning) {
  struct Case {
    const char* how;
    bool rewind;
  };
  for (const auto& [how, rewind] : {Case{"stop and rewind", true}, Case{"stop", false}}) {
    counter_.Watch(short_);
    sound_.Play(short_, false);
    ASSERT_TRUE(Eventually([&] { return counter_.bytes > 0; }));
    sound_.Stop(short_);
    if (rewind) sound_.SetCurrentPosition(short_, 0);
    EXPECT_TRUE(counter_.done) << how;
    EXPECT_EQ(WholePlay(), length_) << how;
  }
  EXPECT_EQ(WholePlay(), length_) << "after playing to its end";
}

TEST_F(Mixer, RewindingWhilePlayingStartsAgain) {
  counter_.Watch(short_);
  sound_.Play(short_, false);
  ASSERT_TRUE(Eventually([&] { return counter_.bytes > 0; }));
  sound_.SetCurrentPosition(short_, 0);
  EXPECT_EQ(WholePlay(), length_);
}

TEST_F(Mixer, ALoopingBufferKeepsGoingUntilStopped) {
  counter_.Watch(short_);
  sound_.Play(short_, true);
  ASSERT_TRUE(Eventually([&] { return counter_.bytes > 3 * length_; }));
  sound_.Play(short_, false);  // still a loop
  ASSERT_TRUE(Eventually([&] { return counter_.bytes > 6 * length_; }));
  EXPECT_FALSE(counter_.done);
  sound_.Stop(short_);
  sound_.SetCurrentPosition(short_, 0);
  EXPECT_TRUE(counter_.done);
  EXPECT_EQ(Mix_Playing(short_), 0);
}

TEST_F(Mixer, EveryBufferHasAChannelOfItsOwn) {
  sound_.Play(short_, true);
  sound_.Play(other_, true);
  EXPECT_NE(short_, other_);
  EXPECT_NE(Mix_Playing(short_), 0);
  EXPECT_NE(Mix_Playing(other_), 0);
  // A sound started by anyone else never takes a buffer's channel.
  std::vector<Uint8> silence(4096);
  Mix_Chunk* stray = Mix_QuickLoad_RAW(silence.data(), static_cast<Uint32>(silence.size()));
  EXPECT_EQ(Mix_PlayChannel(-1, stray, 0), -1);
  Mix_FreeChunk(stray);
  sound_.Stop(other_);
  EXPECT_NE(Mix_Playing(short_), 0);
  sound_.Stop(short_);
}

TEST_F(Mixer, MissingOrDamagedResourcesNameTheResource) {
  std::vector<std::uint8_t> cut = MakeWav({});
  cut.resize(cut.size() / 2);
  resources_.Put("CUT", cut, ResourceKind::Sound);
  resources_.Put("FLOAT", MakeWav({.bits = 16, .tag = 3}), ResourceKind::Sound);
  resources_.Put("PICTURE", MakeWav({}), ResourceKind::Picture);
  for (const char* name : {"NOSUCHSOUND", "CUT", "FLOAT", "PICTURE"}) {
    try {
      sound_.CreateBuffer(name);
      ADD_FAILURE() << name << " loaded";
    } catch (const PlatformError& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
  sound_.Play(short_, false);  // the failures left the working buffers alone
  EXPECT_NE(Mix_Playing(short_), 0);
  sound_.Stop(short_);
}

TEST(GameSounds, EveryEmbeddedSoundLoadsOnTheDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerSound sound(kEmbedded);
  sound.CreateDevice();
  ASSERT_FALSE(sound.Silent());
  for (const Expected& e : kSounds) EXPECT_NO_THROW(sound.CreateBuffer(e.name)) << e.name;
}

TEST(SilentMixer, WithoutADeviceEveryCallWorksAndSaysSoOnce) {
  setenv("SDL_AUDIODRIVER", "velquara-no-such-driver", 1);
  FakeResources none;
  testing::internal::CaptureStderr();
  {
    MixerSound sound(none);
    sound.CreateDevice();
    EXPECT_TRUE(sound.Silent());
    const SoundBufferId a = sound.CreateBuffer("REELSPIN");
    const SoundBufferId b = sound.CreateBuffer("ANYTHING");
    EXPECT_NE(a, b);
    for (SoundBufferId id : {a, b}) {
      EXPECT_NO_THROW(sound.Play(id, false));
      EXPECT_NO_THROW(sound.Play(id, true));
      EXPECT_NO_THROW(sound.Stop(id));
      EXPECT_NO_THROW(sound.SetCurrentPosition(id, 0));
    }
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("without sound"), std::string::npos) << said;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace velquara
