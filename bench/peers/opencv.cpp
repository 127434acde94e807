// OpenCV on one thread, held to SSE4.1. The names say where its work differs from orb's.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <opencv2/core.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include "bench/pictures.h"
#include "bench/table.h"

namespace orb::bench {
namespace {

// The instruction sets above SSE4.1 that OpenCV would use, by its names for them.
std::string newerSets() {
  std::string names;
  for (int set = CV_CPU_SSE4_1 + 1; set < CV_HARDWARE_MAX_FEATURE; ++set)
    if (cv::checkHardwareSupport(set)) {
      if (!names.empty()) names += ',';
      names += cv::getHardwareFeatureName(set);
    }
  return names;
}

// OpenCV reads OPENCV_CPU_DISABLE when it is loaded, before any code of ours runs, so the bench
// starts again with those sets named there. glibc hands a constructor the program's arguments.
// Under valgrind, set the variable beforehand: the bench would start again outside it.
[[gnu::constructor]] void restartWithoutNewerSets(int, char** argv, char**) {
  const std::string names = newerSets();
  if (names.empty() || std::getenv("OPENCV_CPU_DISABLE")) return;
  setenv("OPENCV_CPU_DISABLE", names.c_str(), 1);
  execv("/proc/self/exe", argv);
}

constexpr int w = width, h = height;

cv::Mat picture(uint8_t* bytes, int type, int rows = h, int columns = w) {
  return cv::Mat(rows, columns, type, bytes);
}

// A factor of 2^-scale, as orb's scale factors give it.
double factorOf(int scale) { return std::ldexp(1.0, -scale); }

// In place, as orb's rows are. OpenCV scales in single precision, which is exact here, but it
// turns a scaled product of 2^31 or more into -32768.
void addArithmetic() {
  const cv::Mat first = picture(src, CV_16S), second = picture(src + 2 * pixels, CV_16S);
  const cv::Mat image = picture(dst, CV_16S), bytes = picture(dst, CV_8U);
  for (const int scale : {-2, 0, 1, 2}) {
    const std::string suffix = "_scale_" + std::to_string(scale);
    const double factor = factorOf(scale);
    addPeer("opencv/add_16s" + suffix, [=] {
      if (scale == 0) cv::add(image, first, image);
      else cv::addWeighted(image, factor, first, factor, 0, image);
    });
    addPeer("opencv/sub_16s" + suffix, [=] {
      if (scale == 0) cv::subtract(second, first, image);
      else cv::addWeighted(second, factor, first, -factor, 0, image);
    });
    addPeer("opencv/mul_16s" + suffix + (scale < 0 ? "_overflowing_past_2^29" : ""),
            [=] { cv::multiply(image, first, image, factor); });
    // Four times as fast as a multiplication by a scalar.
    addPeer("opencv/mul_constant_8u" + suffix, [=] { bytes.convertTo(bytes, CV_8U, 3 * factor); });
  }
}

void addMovement() {
  const cv::Mat from16 = picture(src, CV_16S), to16 = picture(dst, CV_16S);
  addPeer("opencv/convert_16s8u", [=] { from16.convertTo(picture(dst, CV_8U), CV_8U); });
  addPeer("opencv/convert_8u16s", [=] { picture(src, CV_8U).convertTo(to16, CV_16S); });

  const cv::Mat planes[] = {picture(src, CV_8U), picture(cb, CV_8U), picture(cr, CV_8U),
                            picture(cr + pixels, CV_8U)};
  addPeer("opencv/merge_P3", [=] { cv::merge(planes, 3, picture(dst, CV_8UC3)); });
  addPeer("opencv/merge_P4", [=] { cv::merge(planes, 4, picture(dst, CV_8UC4)); });
  for (const int channels : {1, 3}) {
    addPeer("opencv/flip_both_C" + std::to_string(channels) + "_to_another_image",
            [=] { cv::flip(picture(src, CV_8UC(channels)), picture(dst, CV_8UC(channels)), -1); });
  }
  addPeer("opencv/bgra_to_rgba_to_another_image",
          [=] { cv::cvtColor(picture(src, CV_8UC4), picture(dst, CV_8UC4), cv::COLOR_BGRA2RGBA); });
}

// The windows reach right and down into the larger picture, as orb's do, and OpenCV then reads
// what is there instead of making a border. It rounds the mean in double precision.
void addBoxFilter() {
  constexpr int largest = 191;
  const cv::Mat around = picture(src, CV_16S, h + largest - 1, w + largest - 1);
  const cv::Mat region = around(cv::Rect(0, 0, w, h)), target = picture(dst, CV_16S);
  for (const int side : {3, 15, 63, largest}) {
    addPeer("opencv/blur_16s_" + std::to_string(side) + "_to_another_image", [=] {
      cv::blur(region, target, {side, side}, {0, 0});
    });
  }
}

struct Scaling {
  const char* name;
  int method;
  cv::Size from, to;
};

// OpenCV puts the centres of the pixels over each other where orb's linear, cubic and Lanczos
// methods put the first and last pixels over each other. Its cubic is Keys' with a = -0.75 where
// orb's passes through four samples, and its Lanczos has eight taps where orb's has six.
void addResize() {
  const cv::Size small = {1280, 720}, full = {w, h};
  const Scaling scalings[] = {
      {"nearest_720p_to_1080p", cv::INTER_NEAREST_EXACT, small, full},
      {"centred_linear_720p_to_1080p", cv::INTER_LINEAR, small, full},
      {"centred_keys_cubic_720p_to_1080p", cv::INTER_CUBIC, small, full},
      {"centred_lanczos_8_taps_720p_to_1080p", cv::INTER_LANCZOS4, small, full},
      {"area_to_540p", cv::INTER_AREA, full, {960, 540}},
      {"area_to_360p", cv::INTER_AREA, full, {640, 360}},
      {"area_to_720p", cv::INTER_AREA, full, small},
  };
  for (const auto& [name, method, from, to] : scalings)
    for (const int channels : {1, 3, 4}) {
      addPeer("opencv/" + std::string(name) + "_C" + std::to_string(channels), [=] {
        const int type = CV_8UC(channels);
        cv::resize(picture(src, type, from.height, from.width),
                   picture(dst, type, to.height, to.width), to, 0, 0, method);
      });
    }
}

// Studio-range BT.601, as orb's. The encoders take the chroma of the first of four pixels where
// orb's average them. I420 and YV12 are one buffer, so the chroma planes are not orb's: the time
// does not depend on the samples.
void addColor() {
  const cv::Mat i420 = picture(src, CV_8U, h * 3 / 2), planes = picture(dst, CV_8U, h * 3 / 2);
  addPeer("opencv/i420_to_bgr",
          [=] { cv::cvtColor(i420, picture(dst, CV_8UC3), cv::COLOR_YUV2BGR_I420); });
  addPeer("opencv/yuy2_to_bgra", [=] {
    cv::cvtColor(picture(src, CV_8UC2), picture(dst, CV_8UC4), cv::COLOR_YUV2BGRA_YUY2);
  });
  addPeer("opencv/bgra_to_yv12_chroma_of_one_pixel",
          [=] { cv::cvtColor(picture(src, CV_8UC4), planes, cv::COLOR_BGRA2YUV_YV12); });
  addPeer("opencv/bgr_to_i420_chroma_of_one_pixel",
          [=] { cv::cvtColor(picture(src, CV_8UC3), planes, cv::COLOR_BGR2YUV_I420); });
}

const Section section([] {
  if (const std::string left = newerSets(); !left.empty()) {
    std::fprintf(stderr, "OpenCV is left out: OPENCV_CPU_DISABLE leaves %s on\n", left.c_str());
    return;
  }
  cv::setNumThreads(1);
  addArithmetic();
  addMovement();
  addBoxFilter();
  addResize();
  addColor();
});

}  // namespace
}  // namespace orb::bench
