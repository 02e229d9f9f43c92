#include <string_view>

#include "display/PictureTable.h"
#include "game/Form1.h"

namespace velquara {

namespace {

// Where each picture of the load order goes.
class PictureLoader {
 public:
  explicit PictureLoader(IDrawing& drawing) : drawing_(drawing) {}
  SurfaceId Next() {
    const PictureSize& p = kPictures[next_++];
    return drawing_.CreateSurfaceFromResource(p.name, p.width, p.height);
  }

 private:
  IDrawing& drawing_;
  std::size_t next_ = 0;
};

}  // namespace

void Form1::ReleaseSurfaces() {
  IDrawing& d = platform_.drawing;
  auto release = [&d](SurfaceId& s) {
    if (s != kNoSurface) d.ReleaseSurface(s);
    s = kNoSurface;
  };
  release(SplashPic);
  release(DoubleBackdrop);
  for (auto& s : CardPics) release(s);
  for (auto& s : SuitPics) release(s);
  release(Backdrop);
  for (auto& s : SymbolPics) release(s);
  for (auto& s : LeftLampPics) release(s);
  for (auto& s : RightLampPics) release(s);
  release(YouWonPic);
  release(RemainingPic);
  release(AnimSheet);
  release(PyrAnimSheet);
  release(MainMenuPic);
  release(PayTablePic);
  release(ReelSpeedPic);
  release(AboutPic);
  release(PaylinesPic);
}

void Form1::InitSurfaces() {
  // Every surface is released first, the start-up picture and the sheets too, so that a
  // reload after a lost display keeps memory flat.
  ReleaseSurfaces();
  PictureLoader load(platform_.drawing);
  SplashPic = load.Next();
  DoubleBackdrop = load.Next();
  for (auto& s : CardPics) s = load.Next();
  for (auto& s : SuitPics) s = load.Next();
  Backdrop = load.Next();
  for (auto& s : SymbolPics) s = load.Next();
  LeftLampPics[0] = load.Next();
  LeftLampPics[6] = load.Next();
  for (std::size_t i = 1; i <= 5; ++i) LeftLampPics[i] = load.Next();
  for (auto& s : RightLampPics) s = load.Next();
  YouWonPic = load.Next();
  RemainingPic = load.Next();
  AnimSheet = load.Next();
  CreateLookUpTable();
  PyrAnimSheet = load.Next();
  CreateLookUpTable2();
  MainMenuPic = load.Next();
  PayTablePic = load.Next();
  ReelSpeedPic = load.Next();
  AboutPic = load.Next();
  PaylinesPic = load.Next();
}

// Frame i of a 5 x 3 sheet: down the first column, then down the next.
void Form1::CreateLookUpTable() {
  for (std::int32_t i = 0; i < 15; ++i)
    LookUpTable[static_cast<std::size_t>(i)] = {120 * (i % 3), 120 * (i / 3)};
}

void Form1::CreateLookUpTable2() {
  for (std::int32_t i = 0; i < 15; ++i)
    LookUpTable2[static_cast<std::size_t>(i)] = {120 * (i % 3), 120 * (i / 3)};
}

Flag Form1::ExModeActive() {
  return ToFlag(platform_.drawing.ExclusiveModeActive());
}

void Form1::DisplayRecovery() {
  // While another program holds the display nothing is drawn; events still run, and the
  // wait sleeps until the next one instead of spinning.
  while (!ExModeActive()) {
    platform_.events.DoEvents(*this);
    SurfacesLost = kTrue;
    if (!ExModeActive()) platform_.events.WaitForEvents();
  }
  platform_.events.DoEvents(*this);
  if (SurfacesLost) {
    platform_.drawing.RestoreAllSurfaces();
    // A failed reload leaves SurfacesLost set: the frame is abandoned and the next one
    // tries again rather than drawing from lost pictures.
    InitSurfaces();
    SurfacesLost = kFalse;
  }
}

}  // namespace velquara
