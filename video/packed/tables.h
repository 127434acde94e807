// The coordinate tables of the interpolating methods.
#pragma once

#include "core/allocator.h"
#include "video/packed/methods.h"

namespace orb::ORB_LEVEL::video {

// Holds, for each destination sample along one axis, a source index and its weights, as two arrays
// of axis.count entries.
template <class Weight>
struct AxisTable {
  explicit AxisTable(const resize::Axis& axis) : index(axis.count), weights(axis.count) {}
  explicit operator bool() const { return index && weights; }

  Scratch<int32_t> index;
  Scratch<Weight> weights;
};

// False if the allocation failed.
template <class Weight>
struct PackedTables {
  using Builder = void(const resize::Axis&, int32_t*, Weight*);

  explicit PackedTables(const PackedJob& job)
      : luma(job.pixels), chroma(job.pairs), rows(job.rows) {}
  explicit operator bool() const { return luma && chroma && rows; }

  // Call this only once the bool test has succeeded, because the constructor just reserves the
  // arrays and the builder is handed their pointers. One builder serves all three axes.
  void build(const PackedJob& job, Builder* builder) {
    builder(job.pixels, luma.index.data(), luma.weights.data());
    builder(job.pairs, chroma.index.data(), chroma.weights.data());
    builder(job.rows, rows.index.data(), rows.weights.data());
  }

  AxisTable<Weight> luma, chroma, rows;
};

}  // namespace orb::ORB_LEVEL::video
