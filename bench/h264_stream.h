// The stream on which whole H.264 decoders are timed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace orb::bench {

inline constexpr int streamFrames = 50;

// Shapes that move over a slowly turning, grainy background, at 720p. It is encoded when
// first asked for, which takes some seconds.
inline const std::vector<uint8_t>& h264Stream() {
  static const std::vector<uint8_t> stream = [] {
    const std::string command =
        "ffmpeg -nostdin -v error -f lavfi"
        " -i testsrc2=s=1408x896,noise=alls=12,rotate=t/20,crop=1280:720 -frames:v " +
        std::to_string(streamFrames) +
        " -c:v libx264 -threads 1 -crf 25 -x264-params cabac=0:direct=none:b-pyramid=none -f h264 "
        "-";
    std::vector<uint8_t> bytes;
    FILE* encoder = popen(command.c_str(), "r");
    for (int byte; encoder && (byte = std::getc(encoder)) != EOF;) bytes.push_back(uint8_t(byte));
    if (!encoder || pclose(encoder) != 0) {
      std::fprintf(stderr, "This failed: %s\n", command.c_str());
      std::exit(EXIT_FAILURE);
    }
    return bytes;
  }();
  return stream;
}

}  // namespace orb::bench
