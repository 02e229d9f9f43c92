#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/PictureTable.h"
#include "platform/Resources.h"
#include "platform/support/Bmp565.h"

namespace velquara::test {

// A resource store made in the test: files put in by name, taken away again, and on request
// every picture the game loads, each one flat colour of its own so that a pixel tells which
// picture is there.
class FakeResources final : public IResources {
 public:
  FakeResources() = default;
  FakeResources(const FakeResources&) = delete;
  FakeResources& operator=(const FakeResources&) = delete;

  void PutSolidPictures() {
    for (const PictureSize& p : kPictures) PutPicture(p.name, p.width, p.height, ColourOf(p.name));
  }
  // The colour PutSolidPictures gives a picture; 0 for a name that is none of the game's.
  static std::uint16_t ColourOf(std::string_view picture) {
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
      if (kPictures[i].name == picture) return static_cast<std::uint16_t>(0x0841 * (i + 1) + 3);
    }
    return 0;
  }

  void Put(std::string_view name, std::vector<std::uint8_t> bytes, ResourceKind kind) {
    files_[std::string(name)] = File{kind, std::move(bytes)};
    Rebuild();
  }
  void PutPicture(std::string_view name, int w, int h, std::uint16_t colour) {
    PutPicture(name, w, h, std::vector<std::uint16_t>(static_cast<std::size_t>(w) * h, colour));
  }
  void PutPicture(std::string_view name, int w, int h, const std::vector<std::uint16_t>& pixels) {
    Put(name, WriteBmp565(w, h, pixels), ResourceKind::Picture);
  }
  void Remove(std::string_view name) {
    files_.erase(std::string(name));
    Rebuild();
  }

  const ResourceView* Find(std::string_view name) const override {
    for (const ResourceView& v : views_) {
      if (v.name == name) return &v;
    }
    return nullptr;
  }
  std::span<const ResourceView> All() const override { return views_; }

 private:
  struct File {
    ResourceKind kind;
    std::vector<std::uint8_t> bytes;
  };
  // The views point into the files, whose storage stays put while others come and go.
  void Rebuild() {
    views_.clear();
    for (const auto& [name, file] : files_) views_.push_back({name, file.kind, file.bytes});
  }

  std::map<std::string, File> files_;
  std::vector<ResourceView> views_;
};

}  // namespace velquara::test
