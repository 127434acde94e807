// Times the rows and their peers in one run, and prints the table in Markdown.
#include "bench/table.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <vector>

#include "bench/pictures.h"
#include "core/entry.h"

namespace orb::bench {
namespace {

// Filled by the sections and printed in this order.
std::vector<std::pair<Row, Loop>> rows;
// Work waiting for a row that names it. Peers that no remaining row names are not timed.
std::map<std::string, Loop> peers;

// A local static is built on first use. Section constructors run during static initialization,
// whose order across files is unspecified, so a vector at namespace scope might not exist yet.
std::vector<void (*)()>& sections() {
  static std::vector<void (*)()> all;
  return all;
}

// Keeps the fastest of each benchmark's repetitions: other work on the machine only ever adds time.
class Fastest : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Repetitions also yield aggregates such as the mean, which are not runs of their own.
      if (run.run_type != Run::RT_Iteration) continue;
      const double seconds = run.cpu_accumulated_time / double(run.iterations);
      // The first repetition inserts its time and later ones can only lower it: 3, 2 and 4 us
      // leave 2 us. function_name lacks suffixes such as the minimum time, so it equals the name
      // given to schedule().
      double& best = seconds_.try_emplace(run.run_name.function_name, seconds).first->second;
      best = std::min(best, seconds);
    }
  }

  // 0 for what did not run.
  double seconds(const std::string& name) { return seconds_[name]; }

 private:
  std::map<std::string, double> seconds_;
};

std::string nameAt(const Row& row, int level) { return row.name + "@" + std::to_string(level); }

void schedule(const std::string& name, const Loop& loop) {
  // The target is restored before the state loop begins, so that copy is not timed.
  const auto fromFreshTarget = [loop](benchmark::State& state) {
    restoreTarget();
    loop(state);
  };
  benchmark::RegisterBenchmark(name.c_str(), fromFreshTarget)->MinTime(0.01)->Repetitions(15);
}

void scheduleRow(const Row& row, const Loop& loop) {
  for (const int level : {0, 5}) {
    // Nothing has run yet, so orbCpuVariant still holds the highest level available. A skipped
    // level has no time and its cell stays blank.
    if (level > orbCpuVariant) continue;
    // Set on every run, because shuffled repetitions mix the two levels.
    schedule(nameAt(row, level), [level, loop](benchmark::State& state) {
      orbCpuVariant = level;
      loop(state);
    });
  }
  // Taking the entry out of the map schedules a shared peer once, as with memcpy/1080p, which four
  // video rows name. A name without an entry is passed over.
  for (const std::string& name : {row.peer, row.secondPeer})
    if (auto peer = peers.extract(name)) schedule(peer.key(), peer.mapped());
}

std::string formatted(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return value > 0 ? text : "";
}

std::string cell(const Row& row, double seconds) {
  // Nothing ran under this name, and the rate below would divide by zero.
  if (seconds == 0) return "";
  if (row.amount > 0) return formatted("%.0f ", row.amount / seconds) + row.unit + "/s";
  if (seconds < 1e-5) return formatted("%.1f ns", seconds * 1e9);
  return seconds < 1e-2 ? formatted("%.1f us", seconds * 1e6) : formatted("%.1f ms", seconds * 1e3);
}

constexpr char line[] = "| %-48s | %12s | %12s | %12s | %14s | %5s | %s\n";

void printLine(const Row& row, double plain, double best, const std::string& peerName, double peer,
               double limit) {
  // With 3 us against a peer's 2 us the ratio is 1.50, which a limit of 1.25 marks as "(over)
  // 1.50". Without a peer's time it is 0, which prints as blank.
  const double ratio = peer > 0 ? best / peer : 0;
  const bool missed = limit > 0 && ratio > limit;
  std::printf(line, row.name.c_str(), cell(row, plain).c_str(), cell(row, best).c_str(),
              cell(row, peer).c_str(), formatted(missed ? "(over) %.2f" : "%.2f", ratio).c_str(),
              formatted("%.2f", limit).c_str(), peerName.c_str());
}

void print(Fastest& times) {
  std::printf(line, "work", "level 0", "level 5", "peer", "level 5 / peer", "limit", "peer's work");
  std::printf(line, "---", "---:", "---:", "---:", "---:", "---:", "---");
  for (const auto& [row, loop] : rows) {
    const double plain = times.seconds(nameAt(row, 0)), best = times.seconds(nameAt(row, 5));
    printLine(row, plain, best, row.peer, times.seconds(row.peer), row.limit);
    if (!row.secondPeer.empty())
      printLine(row, plain, best, row.secondPeer, times.seconds(row.secondPeer), 0);
  }
}

void printRemarks() {
  for (const auto& [row, loop] : rows)
    if (row.remark) std::printf("\n%s: %s\n", row.name.c_str(), row.remark().c_str());
}

}  // namespace

Section::Section(void (*add)()) { sections().push_back(add); }

void addRowLoop(const Row& row, Loop loop) { rows.emplace_back(row, std::move(loop)); }

void addPeerLoop(const std::string& name, Loop loop) { peers[name] = std::move(loop); }

}  // namespace orb::bench

int main(int argc, char** argv) {
  using namespace orb::bench;
  // Shuffled repetitions let a row and its peer meet the same disturbances.
  std::string interleave = "--benchmark_enable_random_interleaving";
  std::vector<char*> arguments(argv, argv + argc);
  arguments.push_back(interleave.data());
  ++argc;
  benchmark::Initialize(&argc, arguments.data());

  // The sections do their set-up here, not during static initialization, when other files' globals
  // might not be ready.
  for (const auto add : sections()) add();
  // The user's filter picks rows by name, and the peers follow their rows. The "." below then runs
  // all that was scheduled; the filter itself would drop peers whose names it does not match.
  const std::regex filter(benchmark::GetBenchmarkFilter());
  std::erase_if(rows, [&](const auto& row) { return !std::regex_search(row.first.name, filter); });
  for (const auto& [row, loop] : rows) scheduleRow(row, loop);

  // The timed loops change the level, so it is saved for the remarks.
  const int highestLevel = orbCpuVariant;
  Fastest times;
  benchmark::RunSpecifiedBenchmarks(&times, ".");
  print(times);
  orbCpuVariant = highestLevel;
  printRemarks();
}
