/*
 * Reads and writes a packed byte format of pre-rendered glyphs. The constructor walks the bytes
 * once, checking each length before reading, and keeps every glyph in entries_. Find searches them
 * in order by character and size, so for a duplicate the first one wins, and Render and Has both
 * rely on it. WriteGlyphAtlas produces the same layout from any IGlyphSource, trimming each glyph
 * before it is written.
 */
#include "platform/soft/AtlasGlyphs.h"

#include <algorithm>
#include <cstring>

#include "platform/Error.h"
#include "platform/LittleEndian.h"

namespace velquara {

namespace {

// "VQGA", the glyph count, then each glyph: character, size, left, top, width, height, advance
// (16 bits each after the first two bytes) and its coverage, row by row.
constexpr std::uint8_t kMagic[4] = {'V', 'Q', 'G', 'A'};
// Twelve bytes: the character and size bytes, then five 16-bit fields.
constexpr std::size_t kGlyphHeader = 2 + 5 * 2;

// The 16 bits are read as two's complement, so 0xFFFE becomes -2 for a glyph that starts left of
// the pen.
std::int16_t Signed(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int16_t>(ReadU16(b, at));
}

}  // namespace

AtlasGlyphs::AtlasGlyphs(std::span<const std::uint8_t> atlas) {
  // Six bytes hold the magic and the 16-bit glyph count.
  if (atlas.size() < 6 || std::memcmp(atlas.data(), kMagic, 4) != 0) {
    throw PlatformError("glyph atlas: not an atlas");
  }
  const std::size_t count = ReadU16(atlas, 4);
  std::size_t at = 6;
  for (std::size_t i = 0; i < count; ++i) {
    // Checks keep at no greater than the size, so this subtraction cannot wrap.
    if (atlas.size() - at < kGlyphHeader) throw PlatformError("glyph atlas: cut short");
    Entry e{static_cast<char>(atlas[at]), atlas[at + 1], {}};
    e.glyph.left = Signed(atlas, at + 2);
    e.glyph.top = Signed(atlas, at + 4);
    e.glyph.width = ReadU16(atlas, at + 6);
    e.glyph.height = ReadU16(atlas, at + 8);
    e.glyph.advance = Signed(atlas, at + 10);
    at += kGlyphHeader;
    // Width and height are unsigned fields, so the coverage length is never negative.
    const std::size_t bytes = static_cast<std::size_t>(e.glyph.width) * e.glyph.height;
    if (atlas.size() - at < bytes) throw PlatformError("glyph atlas: cut short");
    e.glyph.coverage.assign(atlas.begin() + static_cast<std::ptrdiff_t>(at),
                            atlas.begin() + static_cast<std::ptrdiff_t>(at + bytes));
    at += bytes;
    entries_.push_back(std::move(e));
  }
  // The count must account for every byte, and nothing may trail.
  if (at != atlas.size()) throw PlatformError("glyph atlas: bytes past its last glyph");
}

const AtlasGlyphs::Entry* AtlasGlyphs::Find(char c, int size) const {
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.c == c && e.size == size; });
  return it == entries_.end() ? nullptr : &*it;
}

bool AtlasGlyphs::Has(char c, int size) const {
  return Find(c, size) != nullptr;
}

Glyph AtlasGlyphs::Render(char c, int size) {
  const Entry* e = Find(c, size);
  // A missing entry gives zero size and zero advance.
  return e != nullptr ? e->glyph : Glyph{};
}

std::vector<std::uint8_t> WriteGlyphAtlas(IGlyphSource& source, std::span<const int> sizes,
                                          char first, char last) {
  std::vector<std::uint8_t> out(kMagic, kMagic + 4);
  // For example, sizes {12, 16} with ' ' to '~' (95 characters) give 190 glyphs.
  Append(out, static_cast<std::uint32_t>(sizes.size() * static_cast<std::size_t>(last - first + 1)),
         2);
  for (int size : sizes) {
    for (int c = first; c <= last; ++c) {
      // Trimming drops empty rows and columns, so a space stores only its header and advance.
      const Glyph g = Trimmed(source.Render(static_cast<char>(c), size));
      out.push_back(static_cast<std::uint8_t>(c));
      out.push_back(static_cast<std::uint8_t>(size));
      for (int field : {g.left, g.top, g.width, g.height, g.advance}) {
        Append(out, static_cast<std::uint32_t>(field), 2);
      }
      out.insert(out.end(), g.coverage.begin(), g.coverage.end());
    }
  }
  return out;
}

}  // namespace velquara
