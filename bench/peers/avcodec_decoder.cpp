// FFmpeg's whole H.264 decoder, on one thread.
extern "C" {
#include <libavcodec/avcodec.h>
}

#include "bench/h264_stream.h"
#include "bench/peers/ffmpeg.h"
#include "bench/table.h"

namespace orb::bench {
namespace {

// Returns the number of frames. The stream has FFmpeg's padding after its `size` bytes.
int decode(const uint8_t* stream, int size) {
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
  AVCodecContext* decoder = avcodec_alloc_context3(codec);
  decoder->thread_count = 1;
  avcodec_open2(decoder, codec, nullptr);
  AVCodecParserContext* parser = av_parser_init(codec->id);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();

  int frames = 0;
  const auto send = [&](const AVPacket* data) {
    avcodec_send_packet(decoder, data);
    while (avcodec_receive_frame(decoder, frame) == 0) ++frames;
  };
  for (bool atEnd = false; !atEnd;) {
    atEnd = size == 0;  // One more call draws the last picture from the parser.
    const int used = av_parser_parse2(parser, decoder, &packet->data, &packet->size, stream, size,
                                      AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
    stream += used;
    size -= used;
    if (packet->size > 0) send(packet);
  }
  send(nullptr);

  av_frame_free(&frame);
  av_packet_free(&packet);
  av_parser_close(parser);
  avcodec_free_context(&decoder);
  return frames;
}

void timeDecoder(benchmark::State& state) {
  holdFfmpegToLevel5();
  std::vector<uint8_t> padded = h264Stream();
  const int size = int(padded.size());
  padded.resize(size + AV_INPUT_BUFFER_PADDING_SIZE);
  loopOf([&] {
    if (decode(padded.data(), size) != streamFrames) std::abort();
  })(state);
}

const Section section([] { addPeerLoop("ffmpeg/h264_stream_720p", timeDecoder); });

}  // namespace
}  // namespace orb::bench
