#include <string>
#include <string_view>

#include "display/View.h"
#include "rules/ControlTable.h"

// The strip across the top of the screen, between the EXIT and AUTOPLAY marks: why the game is
// not being kept, with the key that plays on regardless, or what coming back found.
namespace velquara {

namespace {

constexpr TextStyle kNoticeText{14, {255, 214, 120}};
constexpr Rgb kNoticeFill{60, 14, 8};

// The strip runs from the EXIT mark's right edge to the AUTOPLAY mark's left, so neither is
// ever covered.
constexpr Rect kNoticeStrip = [] {
  const ButtonLayout& exit = Layout(ControlId::cmdExit);
  const ButtonLayout& autoplay = Layout(ControlId::cmdAutoplay);
  return Rect{exit.x + exit.w + 2, 0, autoplay.x - 2, 20};
}();

// `text` cut in its middle until it fits `width`: a path keeps its start and its file's name,
// and the words before and after it stay whole.
std::string FitMiddle(IDrawing& d, std::string text, int width) {
  if (d.TextWidth(text, kNoticeText) <= width) return text;
  constexpr std::string_view kCut = "...";
  std::size_t keep = text.size();
  while (keep > 0) {
    --keep;
    const std::size_t head = (keep + 1) / 2;
    const std::size_t tail = keep - head;
    std::string cut = text.substr(0, head) + std::string(kCut) + text.substr(text.size() - tail);
    if (d.TextWidth(cut, kNoticeText) <= width) return cut;
  }
  return std::string(kCut);
}

}  // namespace

void View::DrawNotice(const KeepingNotice& k, IDrawing& d) const {
  if (!k.NotKept() && k.news.empty()) return;
  d.FillRect(kNoticeStrip, kNoticeFill);
  int right = kNoticeStrip.right - 6;
  if (k.OffersUnsaved()) {
    const ButtonLayout& key = velquara::Layout(ControlId::cmdPlayUnsaved);
    d.BltFast(key.x, key.y, surfaces_[Pic("UNSAVEDKEY")], {0, 0, key.w, key.h});
    right = key.x - 8;
  }
  // The reason in the game's words first, whole; the store's own words after it, cut in their
  // middle to the room that is left, so a long path never pushes the reason off the strip.
  std::string head = k.news;
  const bool detail = k.NotKept() && !k.detail.empty();
  if (k.NotKept()) {
    head = std::string(k.unsaved ? "PLAYING WITHOUT SAVING - " : "NOT SAVING - ") +
           std::string(KeepFaultWords(k.fault)) + (detail ? ":" : "");
  }
  const int left = kNoticeStrip.left + 6;
  d.DrawText(left, 2, head, kNoticeText);
  if (!detail) return;
  const int x = left + d.TextWidth(head + " ", kNoticeText);
  if (right - x >= d.TextWidth("....", kNoticeText)) {
    d.DrawText(x, 2, FitMiddle(d, k.detail, right - x), kNoticeText);
  }
}

}  // namespace velquara
