/*
 * Values every combination of reel stops exactly, for several line counts in one pass. CountAll
 * builds one StopTable and one Counter per thread, and gives each thread every threads-th stop of
 * reel 1. A Counter narrows each symbol's lines as a bit mask across reels 2 to 4, then
 * CountFifthReel settles short runs and either weighs reel 5 by its pyramid counts or walks its
 * stops. After the threads join, the tallies are merged, and the combination count and run zero
 * are filled in.
 */
#include "tools/par/Exact.h"

#include <algorithm>
#include <thread>

#include "tools/par/StopTable.h"

namespace velquara::par {

// Field by field. byPay grows to the longer of the two so either side's pays fit; combinations and
// byRun[g][0] are summed too, but CountAll overwrites both after merging.
Tally& Tally::operator+=(const Tally& other) {
  combinations += other.combinations;
  linePays += other.linePays;
  scatterPays += other.scatterPays;
  triggers += other.triggers;
  paysWhenTriggered += other.paysWhenTriggered;
  byPay.resize(std::max(byPay.size(), other.byPay.size()));
  for (std::size_t i = 0; i < other.byPay.size(); ++i) byPay[i] += other.byPay[i];
  for (std::size_t g = 0; g < byRun.size(); ++g) {
    for (std::size_t k = 0; k < 6; ++k) byRun[g][k] += other.byRun[g][k];
  }
  return *this;
}

namespace {

// A symbol seen on reel 1: the lines its run still covers after reels 1..4.
struct Run {
  int group;
  // lines[k] holds the lines on which reels 1 to k+1 all show the group, each entry the one before
  // narrowed by one more reel.
  std::array<std::uint32_t, 4> lines;
};

// A symbol whose run reaches reel 4 on a played line: only reel 5 decides 4 or 5.
struct Open {
  int group;
  std::uint32_t lines;
};

class Counter {
 public:
  Counter(const Rules& rules, const StopTable& table, std::span<const int> lineCounts)
      : rules_(rules), table_(table), counts_(lineCounts), tallies_(lineCounts.size()) {
    // The largest pay a game can reach: each group pays once a game at most, at its best run, plus
    // the pyramids' pay on every line. byPay one longer than that lets Add index it with any pay.
    std::uint32_t topLinePay = 0;
    for (const RunPays& pays : rules.linePays)
      topLinePay += *std::max_element(pays.begin(), pays.end());
    const std::uint32_t topScatter =
        *std::max_element(rules.scatterPays.begin(), rules.scatterPays.end());
    for (std::size_t i = 0; i < counts_.size(); ++i) {
      tallies_[i].lines = counts_[i];
      tallies_[i].byPay.resize(topLinePay + static_cast<std::uint32_t>(counts_[i]) * topScatter +
                               1);
    }
    // Stops by how many pyramids they show; Pyramids(t) must lie in 0..3 to index this array.
    // Pyramids takes no reel, so these counts serve reel 5 too.
    for (int t = 0; t < table.Stops(); ++t)
      ++fifthByPyramids_[static_cast<std::size_t>(table.Pyramids(t))];
  }

  void CountReelOneStop(int t1) {
    std::array<Run, 3> seen{};  // a window has three cells, so at most three symbols start runs
    std::size_t nSeen = 0;
    // The last count must be the largest, or runs on lines that only a larger count plays are
    // dropped here.
    const std::uint32_t anyLine = FirstLines(counts_.back());
    for (int g = 0; g < kGroupCount; ++g) {
      const std::uint32_t lines = table_.LinesShowing(0, t1, g) & anyLine;
      if (lines != 0) seen[nSeen++] = Run{g, {lines, 0, 0, 0}};
    }
    const int n = table_.Stops();
    for (int t2 = 0; t2 < n; ++t2) {
      for (std::size_t s = 0; s < nSeen; ++s)
        seen[s].lines[1] = seen[s].lines[0] & table_.LinesShowing(1, t2, seen[s].group);
      for (int t3 = 0; t3 < n; ++t3) {
        for (std::size_t s = 0; s < nSeen; ++s)
          seen[s].lines[2] = seen[s].lines[1] & table_.LinesShowing(2, t3, seen[s].group);
        for (int t4 = 0; t4 < n; ++t4) {
          for (std::size_t s = 0; s < nSeen; ++s)
            seen[s].lines[3] = seen[s].lines[2] & table_.LinesShowing(3, t4, seen[s].group);
          const int pyramids =
              table_.Pyramids(t1) + table_.Pyramids(t2) + table_.Pyramids(t3) + table_.Pyramids(t4);
          for (std::size_t i = 0; i < counts_.size(); ++i)
            CountFifthReel(tallies_[i], std::span(seen.data(), nSeen), pyramids);
        }
      }
    }
  }

  std::vector<Tally>& Tallies() { return tallies_; }

 private:
  std::uint32_t Pay(int group, int run) const {
    return rules_.linePays[static_cast<std::size_t>(group)][static_cast<std::size_t>(run)];
  }

  // weight is how many reel-5 stops this outcome stands for. The pyramids pay on every line
  // played, the stake being one credit a line: if ScatterPay gave 2, a 10-line game gets 20.
  void Add(Tally& tally, std::uint32_t linePay, int pyramids, std::uint64_t weight) const {
    const std::uint32_t scatter =
        static_cast<std::uint32_t>(tally.lines) * ScatterPay(rules_, pyramids);
    const std::uint32_t pay = linePay + scatter;
    tally.byPay[pay] += weight;
    tally.linePays += std::uint64_t{linePay} * weight;
    tally.scatterPays += std::uint64_t{scatter} * weight;
    if (pyramids >= rules_.triggerPyramids) {
      tally.triggers += weight;
      tally.paysWhenTriggered += std::uint64_t{pay} * weight;
    }
  }

  // Reels 1..4 are fixed: runs shorter than four are settled, and reel 5 matters only for
  // its pyramids, unless some run reached reel 4.
  void CountFifthReel(Tally& tally, std::span<const Run> seen, int pyramids) {
    const int n = table_.Stops();
    const std::uint32_t played = FirstLines(tally.lines);
    std::uint32_t settled = 0;
    std::array<Open, 3> open{};
    std::size_t nOpen = 0;
    // A run on reel 4 of a played line waits for reel 5. Any other steps back from 3 to the last
    // reel still on a played line: a symbol on reels 1 and 2 but not 3 gets run 2, one only on
    // unplayed lines gets 0.
    for (const Run& r : seen) {
      if ((r.lines[3] & played) != 0) {
        open[nOpen++] = Open{r.group, r.lines[3] & played};
        continue;
      }
      int run = 3;
      while (run > 0 && (r.lines[static_cast<std::size_t>(run - 1)] & played) == 0) --run;
      settled += Pay(r.group, run);
      tally.byRun[static_cast<std::size_t>(r.group)][static_cast<std::size_t>(run)] +=
          static_cast<std::uint64_t>(n);
    }
    // With no open run, reel 5 matters only through its pyramids, so at most four weighted Adds
    // replace n.
    if (nOpen == 0) {
      for (std::size_t c = 0; c < fifthByPyramids_.size(); ++c) {
        if (fifthByPyramids_[c] != 0)
          Add(tally, settled, pyramids + static_cast<int>(c), fifthByPyramids_[c]);
      }
      return;
    }
    for (int t5 = 0; t5 < n; ++t5) {
      std::uint32_t linePay = settled;
      for (std::size_t o = 0; o < nOpen; ++o) {
        // 5 when reel 5 shows the group on one of the lines the run covers, else 4.
        const int run = (open[o].lines & table_.LinesShowing(4, t5, open[o].group)) != 0 ? 5 : 4;
        linePay += Pay(open[o].group, run);
        ++tally.byRun[static_cast<std::size_t>(open[o].group)][static_cast<std::size_t>(run)];
      }
      Add(tally, linePay, pyramids + table_.Pyramids(t5), 1);
    }
  }

  const Rules& rules_;
  const StopTable& table_;
  std::span<const int> counts_;
  std::vector<Tally> tallies_;
  std::array<std::uint64_t, 4> fifthByPyramids_{};
};

}  // namespace

std::vector<Tally> CountAll(const Rules& rules, std::span<const int> lineCounts, int threads) {
  const StopTable table(rules);
  const int n = table.Stops();
  threads = std::clamp(threads, 1, n);
  std::vector<Counter> counters(static_cast<std::size_t>(threads),
                                Counter(rules, table, lineCounts));
  {
    std::vector<std::jthread> workers;
    for (int k = 1; k < threads; ++k) {
      // Thread k takes stops k, k + threads, and so on: with 3 threads, thread 1 gets 1, 4, 7. The
      // main thread takes those from 0.
      workers.emplace_back([&, k] {
        for (int t1 = k; t1 < n; t1 += threads)
          counters[static_cast<std::size_t>(k)].CountReelOneStop(t1);
      });
    }
    for (int t1 = 0; t1 < n; t1 += threads) counters[0].CountReelOneStop(t1);
  }
  std::vector<Tally> tallies = std::move(counters[0].Tallies());
  for (std::size_t k = 1; k < counters.size(); ++k) {
    for (std::size_t i = 0; i < tallies.size(); ++i) tallies[i] += counters[k].Tallies()[i];
  }
  // A symbol not on reel 1, or not on a played line there, has no run at all.
  std::uint64_t all = 1;
  for (int r = 0; r < 5; ++r) all *= static_cast<std::uint64_t>(n);
  for (Tally& t : tallies) {
    t.combinations = all;
    for (auto& runs : t.byRun) {
      std::uint64_t counted = 0;
      for (std::size_t k = 1; k < 6; ++k) counted += runs[k];
      // Each combination gives a group at most one run from 1 to 5, so what they leave over had
      // none.
      runs[0] = all - counted;
    }
  }
  return tallies;
}

}  // namespace velquara::par
