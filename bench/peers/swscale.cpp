/*
 * Registers libswscale's enlargements from 720p to 1080p as peers. Each has its own scaler, built
 * once at registration and reused by every timed call.
 */
#include "bench/peers/ffmpeg.h"
#include "bench/pictures.h"
#include "bench/table.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace orb::bench {
namespace {

void addUpscaler(const std::string& name, AVPixelFormat format, int pixelBytes, int flags) {
  SwsContext* scaler =
      sws_getContext(1280, 720, format, width, height, format, flags, nullptr, nullptr, nullptr);
  addPeer("swscale/" + name + "_720p_to_1080p", [=] {
    // These formats have a single plane, so the other three entries stay zero. YUYV422 at two
    // bytes a pixel gives steps of 2560 and 3840.
    const int srcSteps[4] = {1280 * pixelBytes}, dstSteps[4] = {width * pixelBytes};
    uint8_t *const from[4] = {src}, *const to[4] = {dst};
    sws_scale(scaler, from, srcSteps, 0, 720, to, dstSteps);
  });
}

const Section section([] {
  // The cap must come before the scalers are made, since that is when they choose their routines.
  holdFfmpegToLevel5();
  addUpscaler("cubic", AV_PIX_FMT_GRAY8, 1, SWS_BICUBIC | SWS_ACCURATE_RND);
  addUpscaler("lanczos", AV_PIX_FMT_GRAY8, 1, SWS_LANCZOS | SWS_ACCURATE_RND);
  addUpscaler("packed_linear", AV_PIX_FMT_YUYV422, 2, SWS_BILINEAR);
});

}  // namespace
}  // namespace orb::bench
