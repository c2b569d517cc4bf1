/*
 * Strips the black corner indices from each tile face of the tile set's SVG by scanning its text
 * directly, with no XML parser. BlackPathIds first gathers the ids of black paths from the whole
 * document, so a <use> inside a face that clones one of them can be recognised. StripFaceIndices
 * then finds each face id from TileFaceIds, steps back to its enclosing group and walks that
 * group's elements while tracking nesting depth. It erases self-closing black paths and clones of
 * black paths until the group closes. ElementEnd gives every element's extent.
 */
#include "data/tool/svg_faces.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string_view>

#include "data/tool/joined.h"

namespace data {
namespace {

// The end of the element starting at `start` ("<..." up to its ">").
std::size_t ElementEnd(const std::string& svg, std::size_t start) {
  const std::size_t end = svg.find('>', start);
  if (end == std::string::npos) throw std::runtime_error("tile set SVG ends inside an element");
  return end + 1;
}

// The value of the attribute in the element's text, or empty.
std::string Attribute(std::string_view element, std::string_view name) {
  const std::string key = Joined({" ", name, "=\""});
  std::size_t at = std::string::npos;
  // Attributes follow white space of any kind.
  for (const char space : {' ', '\n', '\t', '\r'}) {
    std::string spaced = key;
    spaced[0] = space;
    // npos is the largest size_t, so the minimum keeps the earliest match among the four
    // white-space forms, or npos if none matches.
    at = std::min(at, element.find(spaced));
  }
  if (at == std::string_view::npos) return {};
  // Each spaced key has the same length as key, so begin lands just after the opening quote
  // whichever form matched.
  const std::size_t begin = at + key.size();
  const std::size_t end = element.find('"', begin);
  return end == std::string_view::npos ? std::string() : std::string(element.substr(begin, end - begin));
}

bool FilledBlack(std::string_view element) {
  return Attribute(element, "style").find("fill:black") != std::string::npos || Attribute(element, "fill") == "black";
}

// The ids of every path of the document filled black.
std::set<std::string> BlackPathIds(const std::string& svg) {
  std::set<std::string> ids;
  for (std::size_t at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1)) {
    const std::string_view element(svg.data() + at, ElementEnd(svg, at) - at);
    if (FilledBlack(element)) ids.insert(Attribute(element, "id"));
  }
  return ids;
}

}  // namespace

const std::vector<std::string>& TileFaceIds() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> out;
    for (const char* suit : {"CHARACTER_", "ROD_", "BAMBOO_"}) {
      // Indices 0..26 are the three suits of nine, so index 13 is "ROD_5"; the honours follow as
      // 27..33.
      for (int n = 1; n <= 9; ++n) out.push_back(Joined({suit, std::to_string(n)}));
    }
    // The set numbers its winds 北, 南, 東, 西 and dragons 白, 發, 中.
    for (const char* honour : {"WIND_3", "WIND_2", "WIND_4", "WIND_1", "DRAGON_1", "DRAGON_2", "DRAGON_3"}) {
      out.push_back(honour);
    }
    return out;
  }();
  return ids;
}

std::string StripFaceIndices(const std::string& svg) {
  const std::set<std::string> black = BlackPathIds(svg);
  std::string out = svg;
  for (const std::string& id : TileFaceIds()) {
    const std::size_t at = out.find(Joined({"id=\"", id, "\""}));
    // The face group is taken as the last "<g" that starts at or before the id text.
    const std::size_t group = at == std::string::npos ? std::string::npos : out.rfind("<g", at);
    if (group == std::string::npos) throw std::runtime_error(Joined({"tile set SVG has no face ", id}));
    // Walk the group's elements until it closes.
    std::size_t pos = ElementEnd(out, group);
    // Depth starts at 1 for the face group's own opening tag, and the loop ends when that group's
    // closing tag brings it back to 0.
    for (int depth = 1; depth > 0;) {
      pos = out.find('<', pos);
      if (pos == std::string::npos) throw std::runtime_error(Joined({"tile set SVG face ", id, " is not closed"}));
      const std::size_t end = ElementEnd(out, pos);
      const std::string_view element(out.data() + pos, end - pos);
      const bool closing = element.starts_with("</");
      const bool empty = element.ends_with("/>");
      const std::string href = Attribute(element, "xlink:href");
      const bool index = (element.starts_with("<path") && FilledBlack(element)) ||
                         (element.starts_with("<use") && href.starts_with('#') && black.count(href.substr(1)) != 0);
      if (index && empty) {
        // After the erase, the next element starts at pos, so pos is not advanced. Only
        // self-closing index elements are erased; any others still count toward depth.
        out.erase(pos, end - pos);
        continue;
      }
      if (closing) {
        --depth;
      } else if (!empty && !element.starts_with("<!") && !element.starts_with("<?")) {
        ++depth;
      }
      pos = end;
    }
  }
  return out;
}

}  // namespace data
