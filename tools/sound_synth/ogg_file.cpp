// Mono Ogg Vorbis writer on libvorbisenc: header packets, then the samples in blocks.

#include "ogg_file.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "wav_file.h"

namespace triptych::synth {
namespace {

// Encodes mono samples to Vorbis and writes them out as Ogg pages. Samples go in blocks to the
// analysis, which gives back finished blocks; these become packets, packets are gathered into
// pages by the stream, and WritePages moves the pages to the file. Headers must go first, and a
// zero-length write must end the input. Without `flush` only full pages are written; with it,
// whatever is left is forced out.
void WritePages(ogg_stream_state& stream, std::ofstream& out, bool flush) {
  ogg_page page;
  // A page points into the stream's own buffers, so it is written before the next one is asked
  // for.
  while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }
}

}  // namespace

bool WriteOgg(const std::string& path, const std::vector<float>& samples, float quality) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    std::fprintf(stderr, "sound_synth: cannot write %s\n", path.c_str());
    return false;
  }
  vorbis_info info;
  vorbis_info_init(&info);
  // One channel, to match the single buffer filled below. On refusal only `info` exists yet, so it
  // alone is cleared.
  if (vorbis_encode_init_vbr(&info, 1, kSampleRate, quality) != 0) {
    std::fprintf(stderr, "sound_synth: the Vorbis encoder refused its settings\n");
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "triptych sound_synth");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x7472);  // any serial number: one stream per file

  ogg_packet header, headerComment, headerCode;
  // Vorbis decoders expect these three headers in this order: identification, comment, setup.
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  WritePages(stream, out, true);  // the audio starts on a page of its own

  constexpr std::size_t kBlock = 1024;
  bool ended = false;
  // Runs once more after the last sample to signal the end. 2500 samples go in as 1024, 1024 and
  // 452, then 0; an empty clip goes straight to the end signal.
  for (std::size_t at = 0; !ended;) {
    const std::size_t n = std::min(kBlock, samples.size() - at);
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);  // end of stream
      ended = true;
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      // Mixed voices can exceed full scale, so they are limited to the range the encoder is given.
      for (std::size_t i = 0; i < n; ++i) buffer[0][i] = std::clamp(samples[at + i], -1.f, 1.f);
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      at += n;
    }
    // Blocks overlap and need samples ahead, so one write may yield no block or several; the loop
    // takes all that are ready.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        WritePages(stream, out, false);
      }
    }
  }
  // The last page is rarely full, so without this flush the end of the clip would be lost.
  WritePages(stream, out, true);
  // Cleared in reverse order of setup, as the block depends on `dsp` and `dsp` on `info`.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  // Pushes buffered bytes out so that a full disk shows up in the check below. Stream errors
  // stick, so this one check covers every earlier write.
  out.flush();
  if (!out) {
    std::fprintf(stderr, "sound_synth: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace triptych::synth
