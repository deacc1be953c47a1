// Reading file packs.
#include "platform/io/pack_reader.h"

#include <lzma.h>

#include "platform/io/file_io.h"
#include "platform/io/folder.h"
#include "platform/io/pack_format.h"

namespace engine {

namespace {

// Far above the dictionary the writer uses; a damaged or foreign header asking for more
// is refused rather than allocated.
constexpr std::uint64_t kMemoryLimit = 64u << 20;

// Builds the number byte by byte, so neither the host's byte order nor the alignment of `p`
// matters: 34 12 reads as 0x1234. The caller must have two bytes ready.
std::uint32_t U16(const std::uint8_t* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; }
std::uint32_t U32(const std::uint8_t* p) { return U16(p) | U16(p + 2) << 16; }

// Each phrase completes the sentence Fail begins with "the pack <path>". Cut short fits
// LZMA_BUF_ERROR because the decoder is given the whole file at once, so running out of input
// means the file itself stops too soon.
std::string Why(lzma_ret ret) {
  switch (ret) {
    case LZMA_FORMAT_ERROR:
      return "is not an xz stream";
    case LZMA_OPTIONS_ERROR:
      return "uses compression options this build cannot read";
    case LZMA_DATA_ERROR:
      return "is damaged";
    case LZMA_BUF_ERROR:
      return "is cut short";
    case LZMA_MEM_ERROR:
    case LZMA_MEMLIMIT_ERROR:
      return "needs more memory to unpack than allowed";
    default:
      return "does not unpack (" + std::to_string(static_cast<int>(ret)) + ")";
  }
}

}  // namespace

// The decoder's next_in points into `packed`, so both live here together. `open` records that the
// decoder started and needs lzma_end.
struct PackReader::Stream {
  std::vector<std::uint8_t> packed;
  lzma_stream lzma = LZMA_STREAM_INIT;
  bool open = false;
  ~Stream() {
    if (open) lzma_end(&lzma);
  }
};

PackReader::PackReader(const std::filesystem::path& path)
    : path_(path), stream_(std::make_unique<Stream>()) {}

PackReader::~PackReader() = default;

// Keeps the first reason, since later faults would only follow from it. Setting ended_ stops Next
// for good: after a fault the position in the stream can't be relied on.
void PackReader::Fail(const std::string& why) {
  if (error_.empty()) error_ = "the pack " + path_.string() + " " + why;
  ended_ = true;
}

// Continues where the previous call stopped, because the decoder state stays in stream_. A stream
// that ends exactly as `out` fills up still counts as success; one that ends with room left is a
// fault.
bool PackReader::Read(std::uint8_t* out, std::size_t size) {
  lzma_stream& z = stream_->lzma;
  z.next_out = out;
  z.avail_out = size;
  while (z.avail_out > 0) {
    const lzma_ret ret = lzma_code(&z, LZMA_FINISH);
    if (ret == LZMA_STREAM_END) {
      if (z.avail_out > 0) {
        Fail("ends early");
        return false;
      }
      break;
    }
    if (ret != LZMA_OK) {
      Fail(Why(ret));
      return false;
    }
  }
  return true;
}

bool PackReader::Open() {
  if (started_) return !Failed();
  // Set before any step can fail, so a failed Open is not retried and a second call just repeats
  // the result.
  started_ = true;
  FileRead read = ReadFile(path_);
  if (!read) {
    Fail("cannot be read: " + read.error);
    return false;
  }
  stream_->packed = std::move(read.bytes);
  // With flags 0 the decoder stops after one xz stream and leaves further input in avail_in, where
  // Next finds it.
  if (lzma_stream_decoder(&stream_->lzma, kMemoryLimit, 0) != LZMA_OK) {
    Fail("cannot be opened: the decoder does not start");
    return false;
  }
  stream_->open = true;
  stream_->lzma.next_in = stream_->packed.data();
  stream_->lzma.avail_in = stream_->packed.size();
  std::uint8_t header[pack::kHeaderBytes];
  if (!Read(header, sizeof header)) return false;
  if (!std::equal(std::begin(pack::kMagic), std::end(pack::kMagic), header)) {
    Fail("is not a file pack");
    return false;
  }
  if (U32(header + 4) != pack::kLayout) {
    Fail("has layout " + std::to_string(U32(header + 4)) + ", this build reads " +
         std::to_string(pack::kLayout));
    return false;
  }
  // Set only after magic and layout have passed, so a foreign file never yields a count.
  count_ = U32(header + 8);
  return true;
}

std::optional<PackEntry> PackReader::Next() {
  if (ended_) return std::nullopt;
  if (!Open()) return std::nullopt;
  if (handed_ == count_) {
    // After the last file the stream must end, its own check passed, with nothing after.
    std::uint8_t extra = 0;
    // Asks for one byte that should not exist. Getting it means surplus content; a sound pack
    // reaches LZMA_STREAM_END with the byte still unfilled.
    stream_->lzma.next_out = &extra;
    stream_->lzma.avail_out = 1;
    lzma_ret ret = LZMA_OK;
    while (ret == LZMA_OK && stream_->lzma.avail_out == 1)
      ret = lzma_code(&stream_->lzma, LZMA_FINISH);
    if (stream_->lzma.avail_out == 0) {
      Fail("holds more than the " + std::to_string(count_) + " files its header names");
    } else if (ret != LZMA_STREAM_END) {
      Fail(Why(ret));
    } else if (stream_->lzma.avail_in != 0) {
      Fail("has bytes after its end");
    }
    ended_ = true;
    return std::nullopt;
  }
  const std::string which = "file " + std::to_string(handed_ + 1) + " of " + std::to_string(count_);
  std::uint8_t head[2];
  if (!Read(head, sizeof head)) return std::nullopt;
  const std::uint32_t nameBytes = U16(head);
  // Two bytes can announce up to 65535, so the length is checked before the name is allocated.
  if (nameBytes == 0 || nameBytes > pack::kMaxNameBytes) {
    Fail("is damaged: " + which + " has a name of " + std::to_string(nameBytes) + " bytes");
    return std::nullopt;
  }
  PackEntry entry;
  entry.name.resize(nameBytes);
  if (!Read(reinterpret_cast<std::uint8_t*>(entry.name.data()), nameBytes)) return std::nullopt;
  if (!Folder::IsSafeName(entry.name)) {
    Fail("is damaged: " + which + " has an unusable name");
    return std::nullopt;
  }
  std::uint8_t sizes[8];
  if (!Read(sizes, sizeof sizes)) return std::nullopt;
  const std::uint32_t size = U32(sizes);
  // Checked before the resize below, so a damaged size field can't cause a huge allocation.
  if (size > kMaxFileBytes) {
    Fail("is damaged: " + entry.name + " claims " + std::to_string(size) + " bytes");
    return std::nullopt;
  }
  entry.bytes.resize(size);
  // An empty file has nothing to read, and its CRC-32 is 0, which the check below still compares.
  if (size > 0 && !Read(entry.bytes.data(), size)) return std::nullopt;
  if (lzma_crc32(entry.bytes.data(), entry.bytes.size(), 0) != U32(sizes + 4)) {
    Fail("is damaged: " + entry.name + " does not match its checksum");
    return std::nullopt;
  }
  ++handed_;
  return entry;
}

// Stops at the first match: of two files with the same name the earlier wins, and damage behind it
// goes unnoticed. A missing name costs unpacking the whole pack.
std::optional<std::vector<std::uint8_t>> PackReader::Find(const std::filesystem::path& path,
                                                          const std::string& name,
                                                          std::string* error) {
  PackReader pack(path);
  while (std::optional<PackEntry> entry = pack.Next()) {
    if (entry->name == name) return std::move(entry->bytes);
  }
  if (error) {
    *error = pack.Failed() ? pack.Error() : "the pack " + path.string() + " holds no " + name;
  }
  return std::nullopt;
}

}  // namespace engine
