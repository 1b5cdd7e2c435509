/*
 * Turns mono float samples into a complete Ogg Vorbis stream in memory, then puts it on disk in
 * one step. Samples go to the Vorbis encoder, which yields packets; the Ogg stream groups packets
 * into pages, and the pages are appended to one byte vector. The three header packets must go in
 * before the audio, and the end of input must be signalled before the last flush. Encoder setup
 * and file errors are reported through the error string and a false return.
 */
#include "vorbis_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace tivlo::synth {

namespace {

// The stream's serial number, fixed by the sound's name so that rebuilds give the same bytes.
int serialOf(const std::string& title) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : title) h = (h ^ c) * 16777619u;
  // Clearing the top bit keeps the result non-negative as an int: 0x80000001 becomes 1.
  return static_cast<int>(h & 0x7fffffffu);
}

// A page only points into the stream's own buffers, so its bytes are copied out before the next
// stream call can reuse them.
void appendPage(std::vector<unsigned char>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

bool writeOggVorbis(const std::string& path, const std::vector<float>& samples, int rate,
                    float quality, const std::string& title, std::string& error) {
  vorbis_info info;
  vorbis_info_init(&info);
  // Only the info struct exists at this point, so it is all that needs clearing on refusal.
  if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) {
    vorbis_info_clear(&info);
    error = "the encoder refused the rate or quality";
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serialOf(title));

  std::vector<unsigned char> bytes;
  ogg_page page;
  ogg_packet packet;
  {
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    // The audio starts on a fresh page, as the format asks.
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(bytes, page);
  }

  // Runs after each write, taking out every block the encoder has ready; pageout yields only full
  // pages, so a partial one waits for later packets.
  auto drain = [&] {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) appendPage(bytes, page);
      }
    }
  };
  constexpr std::size_t kChunk = 4096;
  // The last chunk may be short: 10000 samples go in as 4096, 4096 and 1808.
  for (std::size_t from = 0; from < samples.size(); from += kChunk) {
    const std::size_t n = std::min(kChunk, samples.size() - from);
    float** channels = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) channels[0][i] = samples[from + i];
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    drain();
  }
  // A count of zero makes the encoder release its remaining blocks and mark the last packet as the
  // end.
  vorbis_analysis_wrote(&dsp, 0);  // end of stream
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) appendPage(bytes, page);

  // Teardown runs in reverse order of setup, since the block and the encoder state refer to the
  // structs set up before them.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);

  const std::string temporary = path + ".part";
  {
    // The inner scope closes the file before it is renamed.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      error = "cannot write " + temporary;
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    error = "cannot rename " + temporary + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace tivlo::synth
