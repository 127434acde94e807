// The decoder of tests/streams on a whole stream.
#include "bench/h264_stream.h"

#include <sys/time.h>

#include <atomic>
#include <csignal>

#include "bench/table.h"
#include "tests/streams/decoder.h"

namespace orb::bench {
namespace {

void decode(const std::vector<uint8_t>& stream) {
  streams::decodeStream(stream, [](const streams::Frame&) {});
}

// 0 stops it.
void setTimer(int microseconds) {
  const itimerval timer = {{0, microseconds}, {0, microseconds}};
  setitimer(ITIMER_REAL, &timer, nullptr);
}

// Most calls are too short to time, so a timer looks where the decoder is.
std::string shareInsideLibrary() {
  constexpr int sampleCount = 5000, interval = 200;
  static std::atomic<int> samples, inside;
  const std::vector<uint8_t>& stream = h264Stream();
  std::signal(SIGALRM, [](int) {
    ++samples;
    inside += streams::insideLibrary;
  });
  setTimer(interval);
  while (samples < sampleCount) decode(stream);
  setTimer(0);
  return std::to_string(100 * inside / samples) + "% of level 5's time is inside orb";
}

const Section section([] {
  addRowLoop(
      {"h264/stream_720p", "ffmpeg/h264_stream_720p", 0, streamFrames, "frame", shareInsideLibrary},
      [](benchmark::State& state) { loopOf([&stream = h264Stream()] { decode(stream); })(state); });
});

}  // namespace
}  // namespace orb::bench
