// Whole JPEG pictures, from memory to BGR. Orb's rows are here too, since the peer makes the files.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// It needs <cstdio> first.
#include <jpeglib.h>

#include "bench/pictures.h"
#include "bench/table.h"
#include "examples/jpeg/decoder.h"
#include "examples/jpeg/pixels.h"

namespace orb::bench {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr int quality = 85;

// Waves of colour under a grain whose strength varies. Like a photograph it has both flat and busy
// blocks, and takes about a bit for each pixel.
Bytes sceneRow(int y, std::minstd_rand& random) {
  Bytes row(3 * width);
  for (int x = 0; x < width; ++x) {
    const double strength = std::pow(std::sin(x / 97.0 + y / 211.0) * std::cos(y / 73.0), 2);
    const double grain = strength * (int(random() % 41) - 20 + 30 * std::sin(x * y / 900.0));
    for (int c = 0; c < 3; ++c) {
      const double wave = 70 * std::sin(x / (40.0 + 25 * c)) * std::cos(y / (90.0 - 20 * c));
      row[3 * x + c] = uint8_t(std::clamp(128 + wave + grain * (1 - c / 5.0), 0.0, 255.0));
    }
  }
  return row;
}

// The defaults are 4:2:0.
Bytes encode(bool progressive) {
  jpeg_error_mgr errors;
  jpeg_compress_struct encoder;
  encoder.err = jpeg_std_error(&errors);
  jpeg_create_compress(&encoder);
  Bytes file(pixels);
  uint8_t* start = file.data();
  unsigned long size = file.size();
  jpeg_mem_dest(&encoder, &start, &size);
  encoder.image_width = width;
  encoder.image_height = height;
  encoder.input_components = 3;
  encoder.in_color_space = JCS_RGB;
  jpeg_set_defaults(&encoder);
  jpeg_set_quality(&encoder, quality, TRUE);
  if (progressive) jpeg_simple_progression(&encoder);

  jpeg_start_compress(&encoder, TRUE);
  std::minstd_rand random(1);
  for (int y = 0; y < height; ++y) {
    Bytes row = sceneRow(y, random);
    uint8_t* samples = row.data();
    jpeg_write_scanlines(&encoder, &samples, 1);
  }
  jpeg_finish_compress(&encoder);
  jpeg_destroy_compress(&encoder);
  return {start, start + size};
}

// The defaults are the accurate integer transform and triangle up-sampling: the same work as orb's.
void decode(const Bytes& file) {
  jpeg_error_mgr errors;
  jpeg_decompress_struct decoder;
  decoder.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&decoder);
  jpeg_mem_src(&decoder, file.data(), file.size());
  jpeg_read_header(&decoder, TRUE);
  decoder.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&decoder);
  uint8_t* rows[height];
  for (int y = 0; y < height; ++y) rows[y] = dst + 3 * width * y;
  for (int y = 0; y < height;) y += jpeg_read_scanlines(&decoder, rows + y, height - y);
  jpeg_finish_decompress(&decoder);
  jpeg_destroy_decompress(&decoder);
}

void addPicture(const std::string& name, const Bytes& file) {
  addPeer("libjpeg-turbo/" + name, [file] { decode(file); });
  addRow({"jpeg/" + name, "libjpeg-turbo/" + name, 1.25},
         [file, picture = example::Picture(width, height)]() mutable {
           example::convertToPixels(example::decodeFrame(file), picture);
         });
}

const Section section([] {
  setenv("JSIMD_FORCESSE2", "1", 1);
  addPicture("baseline_1080p_420_to_bgr", encode(false));
  addPicture("progressive_1080p_420_to_bgr", encode(true));
});

}  // namespace
}  // namespace orb::bench
