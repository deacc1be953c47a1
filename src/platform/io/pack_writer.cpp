// Writing file packs.
#include "platform/io/pack_writer.h"

#include <lzma.h>

#include "platform/io/file_io.h"
#include "platform/io/folder.h"
#include "platform/io/pack_format.h"

namespace engine {

namespace {

// Low byte first, as the reader's U16 expects: 0x1234 becomes 34 12. Higher bits are dropped, so
// callers pass values that fit.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

// Writes 4 + 4 + 4 = 12 bytes, which puts the count at offset 8, where Add overwrites it.
void PutHeader(std::vector<std::uint8_t>& out, std::uint32_t count) {
  for (char c : pack::kMagic) out.push_back(static_cast<std::uint8_t>(c));
  PutU32(out, pack::kLayout);
  PutU32(out, count);
}

}  // namespace

// Both checks come before the first append, so a refused file leaves the stream and count as they
// were. Names are not compared with earlier ones; a repeated name is stored again.
bool PackWriter::Add(std::string_view name, std::span<const std::uint8_t> bytes,
                     std::string* error) {
  if (name.empty() || name.size() > pack::kMaxNameBytes || !Folder::IsSafeName(name)) {
    if (error) *error = "cannot pack \"" + std::string(name) + "\": not a usable file name";
    return false;
  }
  if (bytes.size() > kMaxFileBytes) {
    if (error) *error = "cannot pack " + std::string(name) + ": it is over the file size limit";
    return false;
  }
  if (stream_.empty()) PutHeader(stream_, 0);  // the count is filled in by every Add
  PutU16(stream_, static_cast<std::uint32_t>(name.size()));
  stream_.insert(stream_.end(), name.begin(), name.end());
  PutU32(stream_, static_cast<std::uint32_t>(bytes.size()));
  PutU32(stream_, lzma_crc32(bytes.data(), bytes.size(), 0));
  stream_.insert(stream_.end(), bytes.begin(), bytes.end());
  ++count_;
  // Rewrites the count in the header at bytes 8 to 11, low byte first (300 becomes 2C 01 00 00),
  // so Stream() is complete after each successful Add.
  for (int i = 0; i < 4; ++i)
    stream_[8 + static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>((count_ >> (8 * i)) & 0xFF);
  return true;
}

// Changes nothing in the writer, so files can still be added and Finish called again.
bool PackWriter::Finish(const std::filesystem::path& path, std::string* error) const {
  if (!stream_.empty()) return Compress(path, stream_, error);
  std::vector<std::uint8_t> header;  // an empty pack still has its header
  PutHeader(header, 0);
  return Compress(path, header, error);
}

bool PackWriter::Compress(const std::filesystem::path& path, std::span<const std::uint8_t> stream,
                          std::string* error) {
  lzma_options_lzma options;
  if (lzma_lzma_preset(&options, 9 | LZMA_PRESET_EXTREME)) {
    if (error) *error = "cannot write " + path.string() + ": the compressor has no preset 9";
    return false;
  }
  // Must follow the preset call, which fills in all options, including a far larger dictionary
  // that readers would have to allocate.
  options.dict_size = pack::kDictionaryBytes;
  lzma_filter filters[] = {{LZMA_FILTER_LZMA2, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  // Room for the worst case, data that does not shrink; `used` then tells how much to keep.
  std::vector<std::uint8_t> out(lzma_stream_buffer_bound(stream.size()));
  std::size_t used = 0;
  // The CRC-64 covers the unpacked data as a whole, and the reader's decoder verifies it on
  // reaching the end of the stream, in addition to the CRC-32 of each file.
  const lzma_ret ret = lzma_stream_buffer_encode(filters, LZMA_CHECK_CRC64, nullptr, stream.data(),
                                                 stream.size(), out.data(), &used, out.size());
  if (ret != LZMA_OK) {
    if (error) {
      *error = "cannot write " + path.string() + ": compressing failed (" +
               std::to_string(static_cast<int>(ret)) + ")";
    }
    return false;
  }
  out.resize(used);
  return WriteFileAtomic(path, out, error);
}

}  // namespace engine
