/*
 * Turns a pay sheet's figures into one self-contained HTML page: a header, then sections on the
 * return by line count, the spread of one game's pay, the free games a trigger plays and simulated
 * sessions, each a chart with prose or a table. GatherFigures runs the exact count and the
 * simulations; ReportPage only formats what they return. Every section appends to one shared
 * string, and an Svg writes its closing tag from its destructor, so a chart ends where its scope
 * does; that is why most charts sit in braces of their own before the text that follows them.
 */
#include "tools/par/Page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <tuple>

#include "tools/common/Html.h"

namespace velquara::par {

namespace {

// The game's palette. Its one table lives in the artwork's Python (tools/art/common.py),
// which no C++ can reach; these few are taken from it.
struct Colours {
  std::string_view lapisDeep, lapis, lapisLight, gold, goldLight, goldPale, sand, sandLight, paper,
      ink, carnelian;
};
// The style sheet below spells its colours out again, so a change here leaves the page's CSS as it
// was.
constexpr Colours kColour{"#0a1a3f", "#1c3f8f", "#3f6fd0", "#c8962e", "#f2cf6e", "#fff3c4",
                          "#c9a46a", "#e6cc98", "#f6ead0", "#1a1208", "#b8382a"};

constexpr int kReportLines = 20;  // the spread and the sessions: the whole board at one a line

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Percent(double fraction, int decimals = 2) {
  // Takes a fraction: Percent(0.9712) gives "97.12%".
  return Fixed(100 * fraction, decimals) + "%";
}

// 7962624 as "7,962,624".
std::string Grouped(std::int64_t value) {
  // Unsigned, so that the smallest int64 has a magnitude too; built forwards, since
  // inserting into the front trips GCC 12's -Wrestrict at -O3.
  const auto magnitude = value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                   : static_cast<std::uint64_t>(value);
  // Traced for 7962624: seven digits, and a comma goes in wherever 3 or 6 digits remain, before
  // the 9 and before the 6.
  const std::string digits = std::to_string(magnitude);
  std::string text = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

// A chance as a player reads it: "1 in 62", "1 in 1.8".
std::string OneIn(double p) {
  // Also catches zero, negative values and NaN.
  if (!(p > 0)) return "never";
  const double n = 1 / p;
  if (n < 10) return "1 in " + Fixed(n, 1);
  // Ten and over round to a whole count: p = 0.016 gives 62.5, read as "1 in 63".
  return "1 in " + Grouped(static_cast<std::int64_t>(std::llround(n)));
}

// An SVG picture written straight into the page. Every text goes through HtmlEscaped; the
// rest is numbers and the palette.
class Svg {
 public:
  Svg(std::string& out, int width, int height, std::string_view title) : out_(out) {
    // No namespace: inside an HTML page the parser gives it; a page names nothing outside.
    out_ += "<svg viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
            "\" role=\"img\"><title>" + HtmlEscaped(title) + "</title>\n";
  }
  // Not copyable, so each opening tag gets exactly one closing tag.
  Svg(const Svg&) = delete;
  Svg& operator=(const Svg&) = delete;
  // Anything appended to out_ before this runs lands inside the picture.
  ~Svg() { out_ += "</svg>\n"; }

  void Rect(double x, double y, double w, double h, std::string_view fill,
            std::string_view tip = {}, std::string_view extra = {}) {
    // Sizes below zero are written as zero, since SVG treats a negative width or height as an
    // error.
    out_ += "<rect x=\"" + N(x) + "\" y=\"" + N(y) + "\" width=\"" + N(std::max(0.0, w)) +
            "\" height=\"" + N(std::max(0.0, h)) + "\" fill=\"" + std::string(fill) + "\"" +
            std::string(extra);
    if (tip.empty()) {
      out_ += "/>\n";
    } else {
      // A tip becomes a title child, which browsers show on hover.
      out_ += "><title>" + HtmlEscaped(tip) + "</title></rect>\n";
    }
  }
  void Line(double x1, double y1, double x2, double y2, std::string_view stroke, double width,
            bool dashed = false) {
    out_ += "<line x1=\"" + N(x1) + "\" y1=\"" + N(y1) + "\" x2=\"" + N(x2) + "\" y2=\"" + N(y2) +
            "\" stroke=\"" + std::string(stroke) + "\" stroke-width=\"" + N(width) + "\"" +
            (dashed ? " stroke-dasharray=\"6 4\"" : "") + "/>\n";
  }
  enum class Anchor { Start, Middle, End };
  void Text(double x, double y, std::string_view text, Anchor anchor = Anchor::Start,
            double size = 12, std::string_view fill = kColour.ink, bool bold = false,
            bool upright = false) {
    // Indexed by the Anchor's value, so this order must match the enum's.
    static constexpr std::array<std::string_view, 3> kAnchors{"start", "middle", "end"};
    // upright turns the text a quarter turn about its own anchor point, as a y-axis title needs.
    out_ += "<text x=\"" + N(x) + "\" y=\"" + N(y) + "\" font-size=\"" + N(size) +
            "\" text-anchor=\"" + std::string(kAnchors[static_cast<std::size_t>(anchor)]) +
            "\" fill=\"" + std::string(fill) + "\"" + (bold ? " font-weight=\"bold\"" : "") +
            (upright ? " transform=\"rotate(-90 " + N(x) + " " + N(y) + ")\"" : "") + ">" +
            HtmlEscaped(text) + "</text>\n";
  }
  // A polyline when `fill` is empty, else a closed shape.
  void Path(const std::vector<std::pair<double, double>>& points, std::string_view stroke,
            double width, std::string_view fill = {}, double opacity = 1) {
    // An empty list writes nothing, not an empty path.
    if (points.empty()) return;
    std::string d;
    for (std::size_t i = 0; i < points.size(); ++i) {
      d += i == 0 ? 'M' : 'L';
      d += N(points[i].first);
      d += ' ';
      d += N(points[i].second);
    }
    // Z joins the outline back to its first point, so a closed shape needs no repeated point.
    if (!fill.empty()) d += "Z";
    out_ += "<path d=\"" + d + "\" fill=\"" + (fill.empty() ? "none" : std::string(fill)) +
            "\" fill-opacity=\"" + N(opacity) + "\" stroke=\"" +
            (stroke.empty() ? "none" : std::string(stroke)) + "\" stroke-width=\"" + N(width) +
            "\" stroke-linejoin=\"round\"/>\n";
  }

 private:
  // Whole values print without a decimal, others with one: 80 as "80", 12.34 as "12.3".
  static std::string N(double v) { return Fixed(v, std::abs(v - std::round(v)) < 1e-9 ? 0 : 1); }
  std::string& out_;
};

using A = Svg::Anchor;

// Text for the page's body, escaped, in an element of its own.
std::string Para(std::string_view text, std::string_view cls = "reading") {
  return "<p class=\"" + std::string(cls) + "\">" + HtmlEscaped(text) + "</p>\n";
}

std::string Cell(std::string_view text, bool head = false) {
  const char* tag = head ? "th" : "td";
  return "<" + std::string(tag) + ">" + HtmlEscaped(text) + "</" + tag + ">";
}

// Falls back to the last sheet when none has that line count; f.sheets must not be empty, which
// ReportPage checks first.
const Sheet& SheetOf(const ReportFigures& f, int lines) {
  for (const Sheet& s : f.sheets) {
    if (s.lines == lines) return s;
  }
  return f.sheets.back();
}

// A chart's frame: its left axis with gridlines at `ticks` (values, y), the bottom line, and
// the axes' titles.
struct Plot {
  // In the 760-wide viewBox every chart uses; a section widens the left margin for longer tick
  // labels.
  double left = 80, top = 50, right = 740, bottom = 330;
};

void Axes(Svg& svg, const Plot& p, const std::vector<std::pair<std::string, double>>& ticks,
          std::string_view yTitle, std::string_view xTitle) {
  for (const auto& [label, y] : ticks) {
    svg.Line(p.left, y, p.right, y, kColour.sandLight, 1);
    // Labels end 8 units left of the axis and sit 4 below their gridline, which roughly centres
    // 11-unit text on it.
    svg.Text(p.left - 8, y + 4, label, A::End, 11);
  }
  svg.Line(p.left, p.bottom, p.right, p.bottom, kColour.ink, 1.5);
  svg.Line(p.left, p.top, p.left, p.bottom, kColour.ink, 1.5);
  // The y title stands upright at x = 16, clear of the tick labels.
  svg.Text(16, (p.top + p.bottom) / 2, yTitle, A::Middle, 12, kColour.ink, false, true);
  svg.Text((p.left + p.right) / 2, p.bottom + 38, xTitle, A::Middle, 12);
}

void Legend(Svg& svg, double x, double y,
            const std::vector<std::pair<std::string_view, std::string_view>>& keys) {
  for (const auto& [colour, label] : keys) {
    svg.Rect(x, y - 10, 14, 12, colour);
    svg.Text(x + 19, y, label, A::Start, 12);
    // Seven units a character roughly estimates the width of 12-unit text, enough to keep keys
    // apart without measuring them.
    x += 26 + 7.0 * static_cast<double>(label.size());
  }
}

void ReturnSection(std::string& out, const ReportFigures& f) {
  out += "<section><h2>The return by line count</h2>\n";
  double top = 0;
  for (const Sheet& s : f.sheets) top = std::max(top, s.rtpTotal);
  // Steps of 50% up to the highest total, and never under 100% so the stake line stays on the
  // chart: a top of 1.23 gives ceil(2.46) × 0.5 = 1.5.
  const double yMax = std::max(1.0, std::ceil(top / 0.5) * 0.5);
  const Plot p;
  {
    Svg svg(out, 760, 405,
            "Return by line count, split into line pays, pyramid pays and free games");
    svg.Text(380, 22, "What the game pays back, per credit staked", A::Middle, 15, kColour.ink,
             true);
    std::vector<std::pair<std::string, double>> ticks;
    auto yOf = [&](double v) { return p.bottom - (p.bottom - p.top) * v / yMax; };
    // The 1e-9 keeps the last tick if the running sum lands a rounding error past yMax.
    for (double v = 0; v <= yMax + 1e-9; v += 0.5) ticks.emplace_back(Percent(v, 0), yOf(v));
    Axes(svg, p, ticks, "Return, % of the stake", "Lines played (at any bet per line)");
    // Behind the bars: it shows between them and never crosses their figures.
    svg.Line(p.left, yOf(1), p.right, yOf(1), kColour.carnelian, 1.5, true);
    const double slot = (p.right - p.left) / static_cast<double>(f.sheets.size());
    for (std::size_t i = 0; i < f.sheets.size(); ++i) {
      const Sheet& s = f.sheets[i];
      // Each sheet gets an equal slot, its bar the middle 60% of it.
      const double x = p.left + slot * static_cast<double>(i) + slot * 0.2, w = slot * 0.6;
      double base = 0;
      const std::array<std::tuple<double, std::string_view, std::string_view, std::string_view>, 3>
          parts{{{s.rtpLines, kColour.lapis, "line pays", kColour.goldPale},
                 {s.rtpScatter, kColour.sand, "pyramid pays", kColour.ink},
                 {s.rtpFree, kColour.gold, "free games", kColour.ink}}};
      // The parts stack from zero, each from where the last ended, so the bar's top is their sum.
      for (const auto& [value, colour, name, textColour] : parts) {
        const double y0 = yOf(base), y1 = yOf(base + value);
        svg.Rect(x, y1, w, y0 - y1, colour,
                 std::to_string(s.lines) + " lines, " + std::string(name) + ": " + Percent(value));
        // A figure goes inside a part only when it is over 15 units tall, room for 11-unit text.
        if (y0 - y1 > 15)
          svg.Text(x + w / 2, (y0 + y1) / 2 + 4, Percent(value, 1), A::Middle, 11, textColour);
        base += value;
      }
      svg.Text(x + w / 2, yOf(base) - 6, Percent(s.rtpTotal), A::Middle, 12, kColour.ink, true);
      svg.Text(x + w / 2, p.bottom + 18,
               std::to_string(s.lines) + (s.lines == 1 ? " line" : " lines"), A::Middle, 12);
    }
    Legend(svg, p.left, p.bottom + 64,
           {{kColour.lapis, "line pays"},
            {kColour.sand, "pyramid pays"},
            {kColour.gold, "free games (re-triggers included)"},
            {kColour.carnelian, "100%: the stake back"}});
  }
  const Sheet& one = f.sheets.front();
  // The sentence below compares the first sheet with the 20-line one, or the last sheet when there
  // is no 20-line sheet.
  const Sheet& all = SheetOf(f, kReportLines);
  out += Para("At every line count the game pays back more than is staked over a long run: " +
              Percent(one.rtpTotal, 0) + " at " + std::to_string(one.lines) + " line" +
              (one.lines == 1 ? "" : "s") + ", " + Percent(all.rtpTotal, 0) + " at " +
              std::to_string(all.lines) +
              " lines, since each symbol pays once a game however "
              "many lines carry it; at " +
              std::to_string(all.lines) + " lines the free games bring " +
              Percent(all.freeShare, 0) + " of it.");
  out += "<table><tr>" + Cell("Lines", true) + Cell("Line pays", true) +
         Cell("Pyramid pays", true) + Cell("Free games", true) + Cell("Return in all", true) +
         Cell("Games that pay", true) + Cell("Free games won", true) + "</tr>\n";
  for (const Sheet& s : f.sheets) {
    out += "<tr>" + Cell(std::to_string(s.lines)) + Cell(Percent(s.rtpLines)) +
           Cell(Percent(s.rtpScatter)) + Cell(Percent(s.rtpFree)) + "<td class=\"total\">" +
           HtmlEscaped(Percent(s.rtpTotal)) + "</td>" + Cell(Percent(s.hitFrequency)) +
           Cell(OneIn(s.triggerProbability)) + "</tr>\n";
  }
  out += "</table>\n";
  out += Para("Exact: every one of the " + Grouped(static_cast<std::int64_t>(all.combinations)) +
                  " combinations of stops valued with the game's own strip, lines and pays; the "
                  "free games' part follows exactly from the chance of winning them.",
              "note");
  out += "</section>\n";
}

// Indexed by the bin PayBin returns, so both arrays keep kPayBins names in that same order.
constexpr std::array<std::string_view, kPayBins> kBinNames{
    "0",      "under 1x", "1-2x",     "2-5x",     "5-10x",     "10-20x",
    "20-50x", "50-100x",  "100-200x", "200-500x", "500-1000x", "1000x+"};
// The same on the chart's axis, where the axis's title says what they are multiples of.
constexpr std::array<std::string_view, kPayBins> kBinAxis{
    "0",     "under 1", "1-2",     "2-5",     "5-10",     "10-20",
    "20-50", "50-100",  "100-200", "200-500", "500-1000", "1000+"};

void SpreadSection(std::string& out, const ReportFigures& f) {
  const Sheet& s = SheetOf(f, kReportLines);
  const auto stake = static_cast<std::uint64_t>(s.lines);
  std::array<double, kPayBins> exact{}, simulated{};
  // Exact shares: each pay's combinations over all of them, gathered by multiple of the stake; at
  // one credit a line the stake is the line count.
  for (std::size_t pay = 0; pay < s.byPay.size(); ++pay)
    exact[PayBin(pay, stake)] +=
        static_cast<double>(s.byPay[pay]) / static_cast<double>(s.combinations);
  // At least one game, so an empty simulation gives zero shares rather than a division by zero.
  const double games = static_cast<double>(std::max<std::uint64_t>(1, f.spread.games));
  for (std::size_t b = 0; b < kPayBins; ++b)
    simulated[b] = static_cast<double>(f.spread.byBin[b]) / games;

  out += "<section><h2>The spread of one game's pay</h2>\n";
  // The log scale reaches down to the smallest share above zero: 2e-6 gives -log10 of 5.7, so 6
  // decades, down to 1 in 1,000,000. With no share above zero it shows one decade.
  double smallest = 1;
  for (std::size_t b = 0; b < kPayBins; ++b) {
    if (exact[b] > 0) smallest = std::min(smallest, exact[b]);
    if (simulated[b] > 0) smallest = std::min(smallest, simulated[b]);
  }
  const int decades = std::max(1, static_cast<int>(std::ceil(-std::log10(smallest))));
  // A wider left margin than the default, for tick labels as long as "1 in 1,000,000".
  const Plot p{120, 50, 740, 330};
  {
    Svg svg(out, 760, 405, "How often one game pays each multiple of its stake, on a log scale");
    svg.Text(380, 22,
             "How often one game at " + std::to_string(s.lines) +
                 " lines pays each multiple of its stake",
             A::Middle, 15, kColour.ink, true);
    // A share of 1 sits at the top and one of 10^-decades on the bottom line.
    auto yOf = [&](double prob) {
      return p.top + (p.bottom - p.top) * (-std::log10(prob)) / decades;
    };
    std::vector<std::pair<std::string, double>> ticks;
    for (int d = 0; d <= decades; ++d)
      ticks.emplace_back(d == 0 ? "all" : "1 in " + Grouped(std::llround(std::pow(10.0, d))),
                         yOf(std::pow(10.0, -d)));
    Axes(svg, p, ticks, "Share of games (log scale)",
         "Pay, in multiples of the whole stake (" + std::to_string(s.lines) +
             " credits at 1 a line)");
    const double slot = (p.right - p.left) / static_cast<double>(kPayBins);
    for (std::size_t b = 0; b < kPayBins; ++b) {
      const double x = p.left + slot * static_cast<double>(b);
      const std::array<std::tuple<double, std::string_view, std::string_view>, 2> bars{
          {{exact[b], kColour.lapis, "base game alone (exact)"},
           {simulated[b], kColour.gold, "with its free games (simulated)"}}};
      for (std::size_t k = 0; k < bars.size(); ++k) {
        const auto& [prob, colour, name] = bars[k];
        // Two bars share a slot, exact from 12% of it and simulated from 50%, each 36% wide.
        const double bx = x + slot * (0.12 + 0.38 * static_cast<double>(k)), bw = slot * 0.36;
        // A zero share has no place on a log scale, so a dash on the bottom line marks it instead
        // of a bar.
        if (prob > 0) {
          svg.Rect(bx, yOf(prob), bw, p.bottom - yOf(prob), colour,
                   std::string(kBinNames[b]) + ", " + std::string(name) + ": " + OneIn(prob) +
                       " (" + Percent(prob, 4) + ")");
        } else {
          svg.Text(bx + bw / 2, p.bottom - 4, "-", A::Middle, 11, colour, true);
        }
      }
      svg.Text(x + slot / 2, p.bottom + 18, kBinAxis[b], A::Middle, 11);
    }
    Legend(svg, p.left, p.bottom + 64,
           {{kColour.lapis, "base game alone, exact"},
            {kColour.gold, "with the free games it wins, simulated"}});
  }
  double hundredUp = 0;
  // Every bin from the one holding 100 times the stake upward.
  for (std::size_t b = PayBin(100 * stake, stake); b < kPayBins; ++b) hundredUp += simulated[b];
  // substr(5) drops the leading "1 in ", so "1 in 250" reads "one game in 250".
  out += Para("About " + Fixed(10 * exact[0], 0) +
              " games in 10 pay nothing, and most pays are "
              "under twice the stake; " +
              (hundredUp > 0 ? "one game in " + OneIn(hundredUp).substr(5) : "no game simulated") +
              " pays 100 times the stake or more, nearly always through the free games it wins.");
  out += "<table><tr>" + Cell("Pay (x the stake)", true) + Cell("Base game alone, exact", true) +
         Cell("With its free games, simulated", true) + "</tr>\n";
  for (std::size_t b = 0; b < kPayBins; ++b) {
    // A share to four places with its odds, or "none" for zero.
    auto both = [](double prob) {
      return prob > 0 ? Percent(prob, 4) + " (" + OneIn(prob) + ")" : std::string("none");
    };
    out +=
        "<tr>" + Cell(kBinNames[b]) + Cell(both(exact[b])) + Cell(both(simulated[b])) + "</tr>\n";
  }
  out += "</table>\n";
  out += Para("The base game's shares are exact, over all " +
                  Grouped(static_cast<std::int64_t>(s.combinations)) +
                  " combinations of stops. With the free games they are simulated: " +
                  Grouped(static_cast<std::int64_t>(f.spread.games)) +
                  " paid games played through the game's own routines, seed " +
                  std::to_string(f.spread.seed) + ", " + std::to_string(f.threads) + " thread" +
                  (f.threads == 1 ? "" : "s") + ".",
              "note");
  out += "</section>\n";
}

void FreeGamesSection(std::string& out, const ReportFigures& f) {
  const Sheet& s = SheetOf(f, kReportLines);
  const int award = kFreeGamesPerTrigger;
  // odds[r] is read as the share of triggers that play award + (award + 1) × r games: each
  // re-trigger adds the award and the game that won it.
  const std::vector<double> odds = RetriggerOdds(award, s.triggerProbability);
  constexpr std::size_t kShown = 6;  // then the rest together
  std::vector<std::pair<std::string, double>> bars;
  double rest = 1;
  for (std::size_t r = 0; r < kShown && r < odds.size(); ++r) {
    // With an award of 15 the bars read 15, 31, 47 and on.
    bars.emplace_back(std::to_string(award + (award + 1) * static_cast<int>(r)), odds[r]);
    rest -= odds[r];
  }
  // The last bar takes what the shown bars leave, clamped at zero against rounding; after six bars
  // at an award of 15 its label starts at 15 + 16 × 6 = 111.
  bars.emplace_back(
      std::to_string(award + (award + 1) * static_cast<int>(bars.size())) + " or more",
      std::max(0.0, rest));

  out += "<section><h2>Free games per trigger</h2>\n";
  const Plot p;
  {
    Svg svg(out, 760, 380, "How many free games one trigger plays, re-triggers included");
    svg.Text(380, 22, "How many free games one trigger plays", A::Middle, 15, kColour.ink, true);
    auto yOf = [&](double v) { return p.bottom - (p.bottom - p.top) * v; };
    std::vector<std::pair<std::string, double>> ticks;
    for (int v = 0; v <= 100; v += 20) ticks.emplace_back(std::to_string(v) + "%", yOf(v / 100.0));
    // This title, like the note below, names 15 and 16 as text, not from kFreeGamesPerTrigger.
    Axes(svg, p, ticks, "Share of triggers",
         "Free games played (15, and 16 more for each re-trigger)");
    const double slot = (p.right - p.left) / static_cast<double>(bars.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
      const auto& [label, prob] = bars[i];
      const double x = p.left + slot * static_cast<double>(i) + slot * 0.18, w = slot * 0.64;
      svg.Rect(x, yOf(prob), w, p.bottom - yOf(prob), i == 0 ? kColour.gold : kColour.lapis,
               label + " free games: " + Percent(prob, 4) + " (" + OneIn(prob) + ")");
      // A share under 0.1% would read 0.0% at one decimal, so it shows as odds.
      svg.Text(x + w / 2, yOf(prob) - 6, prob >= 0.001 ? Percent(prob, 1) : OneIn(prob), A::Middle,
               11.5, kColour.ink, true);
      svg.Text(x + w / 2, p.bottom + 18, label, A::Middle, 12);
    }
  }
  // The chance of at least one re-trigger; twoMore is that of at least two. Each is zero when
  // RetriggerOdds returns too few entries.
  const double more = odds.empty() ? 0 : 1 - odds[0];
  const double twoMore = odds.size() < 2 ? 0 : 1 - odds[0] - odds[1];
  out += Para("Most triggers play just the " + std::to_string(award) + " free games (" +
              Percent(odds.empty() ? 0 : odds[0], 0) + "); " + OneIn(more) + " wins more, and " +
              OneIn(twoMore) + " goes on to " + std::to_string(award + 2 * (award + 1)) +
              " or more. On average a trigger plays " + Fixed(s.freeGamesPerTrigger, 2) +
              " free games.");
  out += Para("Exact: worked from the exact chance that a game wins free games (" +
                  OneIn(s.triggerProbability) +
                  ", the same in a free game, since pyramids pay anywhere). A game that "
                  "re-triggers is not counted off, so each re-trigger plays 16 games more.",
              "note");
  out += "</section>\n";
}

void SessionChart(std::string& out, const SessionSummary& sum, int length) {
  const Plot p{90, 50, 740, 300};
  // The range starts from the starting credit so its line always falls on the chart; afterGame
  // needs at least length + 1 entries.
  std::int64_t low = sum.plan.startCredit, high = sum.plan.startCredit;
  for (int k = 0; k <= length; ++k) {
    low = std::min(low, sum.afterGame[static_cast<std::size_t>(k)].low);
    high = std::max(high, sum.afterGame[static_cast<std::size_t>(k)].high);
  }
  // Gridlines on round figures: steps of 1, 2 or 5 times a power of ten, about five of them.
  const double span = static_cast<double>(std::max<std::int64_t>(1, high - low));
  const double raw = span / 5, power = std::pow(10.0, std::floor(std::log10(raw)));
  // A span of 900 gives raw 180 and power 100; 1.8 is under 2, so the step is 200. A span of 3400
  // gives 680, and 6.8 makes it 1000. The span is at least 1 so log10 has something to take.
  const double step = raw / power < 2 ? 2 * power : raw / power < 5 ? 5 * power : 10 * power;
  // Widened out to whole steps, so the top and bottom gridlines frame the data.
  const double yLow = std::floor(static_cast<double>(low) / step) * step;
  const double yHigh = std::ceil(static_cast<double>(high) / step) * step;
  auto yOf = [&](double v) { return p.bottom - (p.bottom - p.top) * (v - yLow) / (yHigh - yLow); };
  auto xOf = [&](int k) { return p.left + (p.right - p.left) * k / static_cast<double>(length); };
  // Not in braces: its destructor closes the picture as SessionChart returns, before the caller
  // appends its paragraph.
  Svg svg(out, 760, 375, "Credit through " + std::to_string(length) + " games");
  svg.Text(380, 22,
           "Credit through " + Grouped(length) + " games at " + std::to_string(sum.plan.lines) +
               " lines, 1 credit a line",
           A::Middle, 15, kColour.ink, true);
  std::vector<std::pair<std::string, double>> ticks;
  for (double v = yLow; v <= yHigh + step / 2; v += step)
    ticks.emplace_back(Grouped(static_cast<std::int64_t>(v)), yOf(v));
  Axes(svg, p, ticks, "Credit", "Games played");
  for (int k = 0; k <= 5; ++k) {
    // Integer division keeps labels on whole games: 1000 games gives 0, 200, 400 up to 1000.
    const int game = length * k / 5;
    svg.Text(xOf(game), p.bottom + 18, Grouped(game), A::Middle, 11);
  }
  // At most about 300 points a path: 1000 games gives every 3, so 334 points.
  const int every = std::max(1, length / 300);
  std::vector<std::pair<double, double>> band, median;
  for (int k = 0; k <= length; k += every)
    band.emplace_back(xOf(k),
                      yOf(static_cast<double>(sum.afterGame[static_cast<std::size_t>(k)].high)));
  // Out along the 90th percentiles and back along the 10th from the last sampled game, so both
  // halves share their x positions and the closing Z completes the band.
  for (int k = length - (length % every); k >= 0; k -= every)
    band.emplace_back(xOf(k),
                      yOf(static_cast<double>(sum.afterGame[static_cast<std::size_t>(k)].low)));
  for (int k = 0; k <= length; k += every)
    median.emplace_back(
        xOf(k), yOf(static_cast<double>(sum.afterGame[static_cast<std::size_t>(k)].median)));
  // Band first, then the start line, then the median, so the median lies over both.
  svg.Path(band, {}, 0, kColour.goldLight, 0.8);
  svg.Line(p.left, yOf(static_cast<double>(sum.plan.startCredit)), p.right,
           yOf(static_cast<double>(sum.plan.startCredit)), kColour.carnelian, 1.5, true);
  svg.Path(median, kColour.lapis, 2.5);
  Legend(svg, p.left, p.bottom + 64,
         {{kColour.goldLight, "middle 80% of players (10th to 90th percentile)"},
          {kColour.lapis, "median"},
          {kColour.carnelian, "the credit at the start"}});
}

void SessionsSection(std::string& out, const ReportFigures& f) {
  out += "<section><h2>Sessions</h2>\n";
  if (!f.sessions) {
    out += Para("No sessions were simulated for this page.", "note");
    out += "</section>\n";
    return;
  }
  const SessionSummary& sum = *f.sessions;
  const std::int64_t stake = sum.plan.lines;
  out += Para("A player puts in " + Grouped(sum.plan.startCredit) + " credits and plays " +
                  std::to_string(sum.plan.lines) + " lines at 1 credit a line (" + Grouped(stake) +
                  " a game), collecting every win and never gambling. A "
                  "session that cannot cover the next game stops there.",
              "note");
  // Rows gather here while charts and paragraphs go into out, and the table is appended after the
  // last length.
  std::string table = "<table><tr>" + Cell("Games", true) + Cell("10th percentile", true) +
                      Cell("Median", true) + Cell("90th percentile", true) +
                      Cell("Ahead at the end", true) + Cell("Ran out", true) + "</tr>\n";
  // A length longer than the sessions played is skipped; shorter lengths read the first games of
  // the same sessions.
  for (const int length : {100, 500, 1000}) {
    if (length > sum.plan.games) continue;
    SessionChart(out, sum, length);
    const Band& end = sum.afterGame[static_cast<std::size_t>(length)];
    out += Para("After " + Grouped(length) + " games half the players hold under " +
                Grouped(end.median) + " credits and half over; one in ten is under " +
                Grouped(end.low) + " and one in ten over " + Grouped(end.high) + ". " +
                Percent(sum.AheadAfter(length), 1) + " have more than they started with" +
                (sum.OutAfter(length) > 0
                     ? ", and " + Percent(sum.OutAfter(length), 1) + " have run out."
                     : "."));
    table += "<tr>" + Cell(Grouped(length)) + Cell(Grouped(end.low)) + Cell(Grouped(end.median)) +
             Cell(Grouped(end.high)) + "<td class=\"total\">" +
             HtmlEscaped(Percent(sum.AheadAfter(length), 1)) + "</td>" +
             Cell(Percent(sum.OutAfter(length), 1)) + "</tr>\n";
  }
  out += table + "</table>\n";
  out +=
      Para("Simulated: " + Grouped(static_cast<std::int64_t>(sum.plan.sessions)) + " sessions of " +
               Grouped(sum.plan.games) + " games through the game's own routines, seed " +
               std::to_string(sum.plan.seed) + ", " + std::to_string(sum.plan.threads) + " thread" +
               (sum.plan.threads == 1 ? "" : "s") +
               "; the shorter sessions are the first games of the same ones. Percentiles "
               "are by nearest rank.",
           "note");
  out += "</section>\n";
}

// The paragraph classes reading and note, and td.total for the bold return and ahead cells, are
// what the sections ask for.
constexpr std::string_view kStyle = R"(
body{margin:0;background:#0a1a3f;color:#1a1208;font:15px/1.5 "DejaVu Sans",Verdana,sans-serif}
header{background:#1c3f8f;border-bottom:4px solid #c8962e;padding:18px 24px;color:#fff3c4}
header h1{margin:0;font-size:26px;letter-spacing:.06em;color:#f2cf6e}
header p{margin:4px 0 0}
main{max-width:820px;margin:0 auto;padding:16px}
section{background:#f6ead0;border:3px solid #c8962e;border-radius:10px;margin:18px 0;padding:14px 20px}
h2{margin:0 0 8px;color:#1c3f8f;font-size:20px}
svg{width:100%;height:auto;display:block;font-family:"DejaVu Sans",Verdana,sans-serif}
p.reading{font-size:16px;font-weight:bold;margin:6px 0 12px}
p.note{font-size:13px;color:#5a4420}
table{border-collapse:collapse;margin:8px 0;font-size:13px;width:100%}
th,td{border:1px solid #c9a46a;padding:3px 8px;text-align:right}
th{background:#1c3f8f;color:#fff3c4}
td.total{font-weight:bold}
tr:nth-child(odd) td{background:#efdcb4}
footer{color:#e6cc98;text-align:center;font-size:12px;padding:0 0 20px}
)";

}  // namespace

ReportFigures GatherFigures(const ReportOptions& options) {
  ReportFigures f;
  f.seed = options.seed;
  f.threads = options.threads;
  // Exact sheets for every playable line count, under the default rules.
  f.sheets = ComputeSheets({}, kPlayableLines, options.threads);
  // Only at the report's 20 lines, the count SpreadSection reads.
  f.spread = SimulatePaySpread(kReportLines, options.spreadGames, options.seed, options.threads);
  // With no sessions asked for, f.sessions stays empty and the page says none were simulated.
  if (options.sessions > 0) {
    // Only these fields are set; the start credit and the games a session plays keep SessionPlan's
    // own values.
    SessionPlan plan;
    plan.lines = kReportLines;
    plan.sessions = options.sessions;
    plan.seed = options.seed;
    plan.threads = options.threads;
    f.sessions = SimulateSessions(plan);
  }
  return f;
}

std::string ReportPage(const ReportFigures& figures) {
  std::string out =
      "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>Velquara: the pay sheet</title>\n<style>";
  out += kStyle;
  out += "</style></head><body>\n<header><h1>VELQUARA</h1>" +
         Para(
             "The pay sheet: what the game pays back, how one game's pay spreads, how many "
             "free games a trigger plays, and how a player's credit goes over a session.",
             "lead") +
         "</header>\n<main>\n";
  // These three read a sheet through SheetOf and front(), so they need at least one; the sessions
  // section stands alone.
  if (!figures.sheets.empty()) {
    ReturnSection(out, figures);
    SpreadSection(out, figures);
    FreeGamesSection(out, figures);
  }
  SessionsSection(out, figures);
  // The footer's fixed text goes through HtmlEscaped like every other text on the page.
  out += "</main>\n<footer>" + HtmlEscaped("Written by velquara-par --report.") +
         "</footer>\n</body></html>\n";
  return out;
}

}  // namespace velquara::par
