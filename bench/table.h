// The speed table. A family's file adds its rows, and a peer's file the work to compare them with.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace orb::bench {

struct Row {
  std::string name;
  std::string peer = {};  // The name given to addPeer.
  double limit = 0;       // What level 5 / peer should not exceed.
  // With these the row shows a rate instead of a time: one call does `amount` of `unit`.
  double amount = 0;
  std::string unit = {};
  std::function<std::string()> remark = {};  // Run at level 5, for a line below the table.
  // Another peer's work, compared on a line of its own with the same times. The limit is the
  // first peer's.
  std::string secondPeer = {};
};

// For a row whose first peer sets its limit.
inline Row withSecondPeer(Row row, std::string peer) {
  row.secondPeer = std::move(peer);
  return row;
}

using Loop = std::function<void(benchmark::State&)>;

void addRowLoop(const Row& row, Loop loop);
void addPeerLoop(const std::string& name, Loop loop);

template <class Work>
Loop loopOf(Work work) {
  return [work](benchmark::State& state) mutable {
    for ([[maybe_unused]] auto iteration : state) {
      work();
      benchmark::ClobberMemory();
    }
    asm volatile("emms");  // Some peers leave that to their caller.
  };
}

// `work` is timed at level 0 and at level 5.
template <class Work>
void addRow(const Row& row, Work work) {
  addRowLoop(row, loopOf(work));
}

template <class Work>
void addPeer(const std::string& name, Work work) {
  addPeerLoop(name, loopOf(work));
}

// Each file has one at namespace scope. Its function adds the file's rows when the program starts.
struct Section {
  explicit Section(void (*add)());
};

}  // namespace orb::bench
