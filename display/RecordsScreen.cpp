#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <string>

#include "display/Meters.h"
#include "display/TextStyles.h"
#include "display/View.h"
#include "platform/Store.h"

// The RECORDS screen: the player's figures on the left, the credit meter after each game of
// the history as a line on the right, and beneath them the player's return beside the pay
// sheet's. Everything comes from the Records value the key worked out; the screen only lays
// it out, and says which figures are of all the play and which of the history.
namespace velquara {

namespace {

constexpr TextStyle kTitleText = HistoryText::kTitle;
constexpr TextStyle kLabelText{15, HistoryText::kCream};
constexpr TextStyle kValueText{17, HistoryText::kWhite};
constexpr TextStyle kAxisText{12, HistoryText::kCream};
constexpr TextStyle kWhereText = HistoryText::kTitle;
constexpr TextStyle kChanceText{17, HistoryText::kWhite};
constexpr TextStyle kNoteText{14, HistoryText::kCream};
constexpr TextStyle kEmptyText = HistoryText::kEmpty;

// The figures' panel, the chart's box and the return's board, as the picture draws them.
constexpr Rect kFigures{14, 64, 306, 390};
constexpr Rect kChartBox{322, 64, 786, 390};
constexpr Rect kReturnBoard{14, 400, 786, 528};
// The chart's plotting area inside its box: room on the left for the credit's scale, below for
// the games' and above for the key to the gold marks, which the line would otherwise cross.
constexpr Rect kPlot{396, 124, 772, 352};
constexpr Rgb kLineColour{127, 224, 208};
constexpr Rgb kAxisColour{200, 150, 46};
constexpr Rgb kFreeGamesMark{255, 204, 51};
constexpr Rgb kGridColour{90, 70, 30};

// The records are composed only when they change, so their words may take the heap.
std::string Num(std::int64_t v) {
  return std::to_string(v);
}

std::string Percent(double fraction) {
  return Num(std::llround(fraction * 100)) + "%";
}

std::string Date(TimeStamp time) {
  const auto t = static_cast<std::time_t>(time / 1000);
  std::tm local{};
  ::localtime_r(&t, &local);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  return date;
}

// A credit on the chart's scale, short enough for its margin, with `decimals` figures after
// the point of its thousands or millions: 950, 12K, 14.8K, 3.42M.
std::string Short(std::int64_t v, int decimals) {
  const std::int64_t a = v < 0 ? -v : v;
  if (a < 10'000) return Num(v);
  const std::int64_t unit = a < 10'000'000 ? 1000 : 1'000'000;
  std::string s = (v < 0 ? "-" : "") + Num(a / unit);
  if (decimals > 0) {
    std::int64_t rest = a % unit, places = 1;
    for (int i = 0; i < decimals; ++i) places *= 10;
    rest = rest * places / unit;
    std::string figures = Num(rest);
    s += "." + std::string(static_cast<std::size_t>(decimals) - figures.size(), '0') + figures;
  }
  return s + (unit == 1000 ? "K" : "M");
}

// The scale's credits as short as they can be while each different credit reads differently:
// a chart from 14,834 to 15,000 would otherwise say 14K at every step.
std::array<std::string, 3> ScaleLabels(const std::array<std::int64_t, 3>& credits) {
  const auto told = [&](const std::array<std::string, 3>& labels) {
    for (std::size_t i = 0; i < 3; ++i) {
      for (std::size_t j = i + 1; j < 3; ++j) {
        if (credits[i] != credits[j] && labels[i] == labels[j]) return false;
      }
    }
    return true;
  };
  for (int decimals = 0; decimals <= 2; ++decimals) {
    std::array<std::string, 3> labels;
    for (std::size_t i = 0; i < 3; ++i) labels[i] = Short(credits[i], decimals);
    if (told(labels)) return labels;
  }
  return {Num(credits[0]), Num(credits[1]), Num(credits[2])};
}

void Fit(IDrawing& d, int y, const std::string& text, const TextStyle& style, const Rect& window) {
  const int x = (window.left + window.right - d.TextWidth(text, style)) / 2;
  const Fitted at = FitText(d, x, y, text, style, window);
  d.DrawText(at.x, at.y, text, at.style);
}

// A label on the left of the panel and its figure against the right edge; a figure too wide
// to stand beside its label goes under it. How far down the next row starts.
int FigureRow(IDrawing& d, int y, std::string_view label, const std::string& value) {
  constexpr int kStep = 21, kGap = 12;
  d.DrawText(kFigures.left + 14, y + 2, label, kLabelText);
  const int w = d.TextWidth(value, kValueText);
  const bool under =
      kFigures.left + 14 + d.TextWidth(label, kLabelText) + kGap > kFigures.right - 14 - w;
  const int at = under ? y + kStep - 2 : y;
  d.DrawText(kFigures.right - 14 - w, at, value, kValueText);
  return under ? 2 * kStep - 2 : kStep;
}

}  // namespace

// The line is drawn a pixel column at a time, from the lowest to the highest point the line
// passes in it: as cheap for a thousand games as for ten, and no column is left with a gap.
void View::DrawCreditChart(const Records& r, IDrawing& d) const {
  const int w = kPlot.right - kPlot.left, h = kPlot.bottom - kPlot.top;
  Fit(d, kChartBox.top + 8, "CREDIT AFTER EACH GAME", kTitleText, kChartBox);
  const std::size_t n = r.chart.size();
  if (n == 0) {
    Fit(d, kPlot.top + h / 2 - 10, "NO GAME HAS BEEN PLAYED YET", kEmptyText, kChartBox);
    return;
  }
  std::int64_t lowest = r.chart[0].credit, highest = lowest;
  for (const CreditPoint& p : r.chart) {
    lowest = std::min(lowest, p.credit);
    highest = std::max(highest, p.credit);
  }
  if (highest == lowest) {
    highest += 1;
    lowest = std::max<std::int64_t>(0, lowest - 1);
    if (highest == lowest) highest = lowest + 1;
  }
  const double span = static_cast<double>(highest) - static_cast<double>(lowest);
  const auto yOf = [&](std::int64_t credit) {
    const double f = (static_cast<double>(credit) - static_cast<double>(lowest)) / span;
    return kPlot.bottom - static_cast<int>(std::lround(f * h));
  };
  const auto xOf = [&](std::size_t i) {
    return n == 1 ? kPlot.left + w / 2
                  : kPlot.left + static_cast<int>(i * static_cast<std::size_t>(w) / (n - 1));
  };

  // The scale: the lowest, middle and highest credit, and the first and last game.
  std::array<std::int64_t, 3> scale{};
  for (int k = 0; k <= 2; ++k) {
    scale[static_cast<std::size_t>(k)] =
        lowest + static_cast<std::int64_t>(std::llround(span * k / 2));
  }
  const std::array<std::string, 3> labels = ScaleLabels(scale);
  for (int k = 0; k <= 2; ++k) {
    const int y = kPlot.bottom - k * h / 2;
    d.FillRect({kPlot.left, y, kPlot.right + 1, y + 1}, kGridColour);
    const std::string& label = labels[static_cast<std::size_t>(k)];
    d.DrawText(kPlot.left - 8 - d.TextWidth(label, kAxisText), y - 7, label, kAxisText);
  }
  d.FillRect({kPlot.left - 2, kPlot.top - 4, kPlot.left, kPlot.bottom + 2}, kAxisColour);
  d.FillRect({kPlot.left - 2, kPlot.bottom, kPlot.right + 1, kPlot.bottom + 2}, kAxisColour);
  if (n > 1) {
    d.DrawText(kPlot.left, kPlot.bottom + 8, "OLDEST", kAxisText);
    const std::string_view last = "NEWEST";
    d.DrawText(kPlot.right - d.TextWidth(last, kAxisText), kPlot.bottom + 8, last, kAxisText);
  }
  const std::string count = Num(static_cast<std::int64_t>(n)) + (n == 1 ? " GAME" : " GAMES");
  d.DrawText((kPlot.left + kPlot.right - d.TextWidth(count, kAxisText)) / 2, kPlot.bottom + 8,
             count, kAxisText);

  std::array<int, kPlot.right - kPlot.left + 1> top{}, bottom{};
  top.fill(kPlot.bottom + 1);
  bottom.fill(kPlot.top - 1);
  const auto mark = [&](int x, int y) {
    const auto c = static_cast<std::size_t>(x - kPlot.left);
    top[c] = std::min(top[c], y);
    bottom[c] = std::max(bottom[c], y);
  };
  for (std::size_t i = 0; i < n; ++i) {
    const int x0 = xOf(i), y0 = yOf(r.chart[i].credit);
    mark(x0, y0);
    if (i + 1 == n) break;
    const int x1 = xOf(i + 1), y1 = yOf(r.chart[i + 1].credit);
    for (int x = x0 + 1; x <= x1; ++x) {
      // The segment's run across this column, from where it left the last one.
      const int ya = y0 + (y1 - y0) * (x - 1 - x0) / (x1 - x0);
      const int yb = y0 + (y1 - y0) * (x - x0) / (x1 - x0);
      mark(x, ya);
      mark(x, yb);
    }
  }
  for (std::size_t c = 0; c < top.size(); ++c) {
    if (top[c] > bottom[c]) continue;
    const int x = kPlot.left + static_cast<int>(c);
    d.FillRect({x, top[c] - 1, x + 2, bottom[c] + 1}, kLineColour);
  }
  // Games that won free games, as gold marks on the line.
  for (std::size_t i = 0; i < n; ++i) {
    if (!r.chart[i].freeGames) continue;
    const int x = xOf(i), y = yOf(r.chart[i].credit);
    d.FillRect({x - 3, y - 3, x + 4, y + 4}, kFreeGamesMark);
  }
  const std::string key = "GOLD: WON FREE GAMES";
  const int keyAt = kPlot.right - d.TextWidth(key, kAxisText), keyTop = kPlot.top - 20;
  static_assert(kPlot.top - 20 >= kChartBox.top + 38, "the key stands under the chart's title");
  d.FillRect({keyAt - 12, keyTop + 3, keyAt - 5, keyTop + 10}, kFreeGamesMark);
  d.DrawText(keyAt, keyTop, key, kAxisText);
}

void View::DrawRecords(const Records& r, IDrawing& d) const {
  d.BltFast(0, 0, surfaces_[Pic("RECORDS")], {0, 0, 800, 600});

  // The figures: the meters' first, of every game since the store began, then the history's.
  int y = kFigures.top + 10;
  d.DrawText(kFigures.left + 14, y, "ALL YOUR PLAY", kTitleText);
  y += 26;
  y += FigureRow(d, y, "GAMES", Num(static_cast<std::int64_t>(r.games)));
  y += FigureRow(d, y, "FREE GAMES", Num(static_cast<std::int64_t>(r.freeGames)));
  y += FigureRow(d, y, "GAMBLE CARDS", Num(static_cast<std::int64_t>(r.gambles)));
  y += FigureRow(d, y, "TIME PLAYED", DescribeSeconds(r.secondsPlayed));
  y += FigureRow(d, y, "RETURN", r.games == 0 ? std::string("-") : Percent(r.meterReturn));
  y += 8;
  const std::string history =
      r.historyGames == r.games ? std::string("IN THESE GAMES")
      : r.historyGames == 1
          ? std::string("IN THE LAST GAME")
          : "IN THE LAST " + Num(static_cast<std::int64_t>(r.historyGames)) + " GAMES";
  d.DrawText(kFigures.left + 14, y, history, kTitleText);
  y += 26;
  // Under each best, the game it came from: its number and date, and the date left out when
  // a long number leaves no room for it.
  const auto best = [&](std::string_view label, const RecordGame& g, const std::string& value,
                        const std::string& before) {
    y += FigureRow(d, y, label, g.amount > 0 ? value : std::string("-")) - 2;
    if (g.amount > 0) {
      const std::string number = before + "GAME " + Num(static_cast<std::int64_t>(g.number));
      const std::string dated = number + ", " + Date(g.time);
      const int room = kFigures.right - 10 - (kFigures.left + 28);
      d.DrawText(kFigures.left + 28, y, d.TextWidth(dated, kAxisText) <= room ? dated : number,
                 kAxisText);
    }
    y += 18;
  };
  best("BIGGEST WIN", r.biggestWin, Num(r.biggestWin.amount), "");
  best("MOST FREE GAMES", r.mostFreeGames, Num(r.mostFreeGames.amount), "");
  best("BEST GAMBLE", r.bestGamble,
       Num(r.bestGamble.amount) + (r.bestGamble.amount == 1 ? " CARD" : " CARDS") + " IN A ROW",
       "UP TO " + Num(r.gambleReturn) + ", ");

  DrawCreditChart(r, d);

  // The return: the player's beside the sheet's, the band chance allows, and what it means.
  const ReturnWords words = DescribeReturn(r);
  int ry = kReturnBoard.top + 10;
  if (r.standing != Standing::NoGames) {
    Fit(d, ry,
        "YOUR RETURN  " + Percent(r.playerReturn) + "      THE GAME PAYS BACK  " +
            Percent(r.sheetReturn) + " ON YOUR LINES",
        kValueText, kReturnBoard);
    ry += 26;
    Fit(d, ry,
        "CHANCE ALONE ALLOWS " + Percent(r.low) + " TO " + Percent(r.high) +
            " FOR 99 PLAYERS IN 100",
        kLabelText, kReturnBoard);
    ry += 28;
  } else {
    ry += 27;
  }
  Fit(d, ry, words.where, kWhereText, kReturnBoard);
  ry += 30;
  Fit(d, ry, words.chance, kChanceText, kReturnBoard);

  // Which figures come from where: the meters count every game, the history the last ones.
  const std::string kept = Num(kHistoryKept);
  d.DrawText(20, 544, "ALL YOUR PLAY: THE GAME'S METERS, SINCE THE FIRST GAME", kNoteText);
  d.DrawText(20, 563, "THE REST: THE GAMES THE HISTORY KEEPS, THE LAST " + kept, kNoteText);
}

}  // namespace velquara
