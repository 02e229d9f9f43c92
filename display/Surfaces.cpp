/*
 * Loads the view's pictures into drawing surfaces and gives them back, each release resetting its
 * slot to kNoSurface so that releasing twice frees nothing twice.
 */
#include "display/View.h"

namespace velquara {

void View::ReleaseSurfaces(IDrawing& d) {
  for (SurfaceId& s : surfaces_) {
    if (s != kNoSurface) d.ReleaseSurface(s);
    s = kNoSurface;
  }
  for (SurfaceId& s : recallSymbols_) {
    if (s != kNoSurface) d.ReleaseSurface(s);
    s = kNoSurface;
  }
  if (keptRecords_ != kNoSurface) d.ReleaseSurface(keptRecords_);
  // With no kept surface, ShowRecords draws the records again on its next call.
  keptRecords_ = kNoSurface;
}

void View::InitSurfaces(IDrawing& d) {
  ReleaseSurfaces(d);
  for (std::size_t i = 0; i < kPictures.size(); ++i) {
    surfaces_[i] =
        d.CreateSurfaceFromResource(kPictures[i].name, kPictures[i].width, kPictures[i].height);
  }
  for (std::size_t i = 0; i < kSymbolPictures.size(); ++i) {
    // The symbol pictures are loaded a second time at the recall cell's square size, indexed by
    // position in kSymbolPictures.
    recallSymbols_[i] =
        d.CreateSurfaceFromResource(kPictures[kSymbolPictures[i]].name, kRecallCell, kRecallCell);
  }
}

}  // namespace velquara
