#pragma once

#include <string>
#include <string_view>

namespace velquara {

// `text` fit to stand in an HTML or SVG page, as an element's text or inside a quoted
// attribute: & < > " ' written as entities, and every control byte, DEL and byte outside
// printable ASCII as \xNN (so a path's bytes show as they are and never break the page's
// UTF-8). The page can then hold only what its own code wrote as markup.
std::string HtmlEscaped(std::string_view text);

}  // namespace velquara
