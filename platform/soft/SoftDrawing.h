#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Drawing.h"
#include "platform/Resources.h"
#include "platform/Surface.h"
#include "platform/soft/Glyphs.h"

namespace velquara {

// Where finished frames go, and whether the screen is the game's.
class IPresenter {
 public:
  virtual ~IPresenter() = default;
  virtual void SetUp() = 0;
  virtual void Restore() = 0;
  virtual void Present(const Surface& frame) = 0;
  // Nothing was drawn since the last frame: the screen keeps it; the frame's turn is still
  // kept, so the game's passes stay paced.
  virtual void PresentSame(const Surface& frame) { Present(frame); }
  virtual bool Active() = 0;
};

// The drawing layer in software: RGB565 surfaces in memory and opaque row copies onto an
// 800 x 600 back buffer, which the presenter shows.
class SoftDrawing final : public IDrawing {
 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;

  SoftDrawing(const IResources& resources, IGlyphSource& glyphs, IPresenter& presenter);

  void SetUpDisplay() override;
  void RestoreDisplay() override;
  SurfaceId CreateSurfaceFromResource(std::string_view name, int w, int h) override;
  void ReleaseSurface(SurfaceId surface) override;
  void BltFast(int x, int y, SurfaceId picture, const Rect& source) override;
  void DrawText(int x, int y, std::string_view text, const TextStyle& style) override;
  int TextWidth(std::string_view text, const TextStyle& style) override;
  void FillRect(const Rect& area, Rgb colour) override;
  void ShadeRect(const Rect& area) override;
  void DrawLine(int x0, int y0, int x1, int y1, int thickness, Rgb colour) override;
  void Flip() override;
  bool ExclusiveModeActive() override;
  void RestoreAllSurfaces() override;
  SurfaceId KeepBackBuffer(const Rect& area, SurfaceId reuse) override;

  const Surface& BackBuffer() const { return back_; }
  // The picture behind an id, decoded now if it was not yet; nullptr when there is none, or
  // when its resource went away before it was decoded.
  const Surface* Picture(SurfaceId id);
  std::string_view PictureName(SurfaceId id) const;
  // Decodes one picture that is loaded but not yet decoded; false when there was none.
  bool DecodeAhead();
  std::size_t LiveSurfaces() const;
  // Bytes moved by picture copies since the counter was last cleared, for benchmarks.
  std::uint64_t BytesCopied() const { return bytesCopied_; }
  void ClearBytesCopied() { bytesCopied_ = 0; }

 private:
  // A picture is checked when it is loaded and decoded when it is first drawn, or ahead of
  // that one a frame: a start-up that decoded every picture at once kept the first frame
  // waiting for pictures it does not show.
  struct Slot {
    bool live = false;
    std::optional<Surface> surface;  // once decoded
    std::string name;
    int width = 0;
    int height = 0;
    bool kept = false;  // made by KeepBackBuffer, from no resource
  };
  // A stretch of one row of a glyph's coverage. Text is most of what a menu screen draws, and
  // most of a glyph's box is either empty or wholly covered: those need no blend.
  struct Span {
    std::int16_t x = 0, y = 0;  // in the trimmed glyph
    std::int16_t length = 0;
    bool solid = false;  // wholly covered: a plain fill; else blended by its coverage
  };
  struct CachedGlyph {
    Glyph glyph;
    std::vector<Span> spans;
    bool ready = false;
  };
  // The glyphs of one size, rendered once and kept.
  struct Face {
    int size = 0;
    std::array<CachedGlyph, 128> glyphs;
  };
  std::size_t FreeSlot();
  Face& FaceFor(int size);
  const CachedGlyph& GlyphFor(Face& face, char c);

  const IResources& resources_;
  IGlyphSource& glyphs_;
  IPresenter& presenter_;
  Surface back_;
  std::vector<Slot> slots_;
  std::size_t aheadFrom_ = 0;  // where DecodeAhead looks first; a slot loaded lowers it
  std::vector<Face> faces_;
  std::uint64_t bytesCopied_ = 0;
  bool drawn_ = true;  // something was drawn since the last flip
};

}  // namespace velquara
