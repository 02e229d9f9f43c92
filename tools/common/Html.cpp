#include "tools/common/Html.h"

#include "platform/Printable.h"

namespace velquara {

std::string HtmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Printable leaves only printable ASCII, its backslashes doubled; the markup's own
  // characters are all that is left to take out.
  for (const char c : Printable(text)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace velquara
