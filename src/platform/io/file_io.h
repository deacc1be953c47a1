#pragma once
// The one way the game reads a whole file and the one way it replaces one. Every command,
// loader and record file goes through these two, so no file can hang, crash or balloon the
// game, and no crash or full disk can leave half a file behind.
//
//   auto read = engine::ReadFile(path);          // refuses a folder, FIFO, device, or a
//   if (!read) log::Warning(read.error);         // file over the limit before reading it
//   use(read.bytes);
//
//   std::string error;
//   if (!engine::WriteFileAtomic(path, bytes, &error)) log::Warning(error);
//
// Nothing here throws; every failure comes back with a sentence naming the file.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The largest file the game reads or writes unless a caller asks for less: far above any
// record, level or text it ships, far below what a small device can hold in memory.
inline constexpr std::size_t kMaxFileBytes = 64u << 20;

enum class ReadStatus {
  Ok,
  Missing,     // no such file
  NotRegular,  // a folder, FIFO, socket or device (a link is followed first)
  TooLarge,    // over the limit; nothing was read
  Failed,      // no permission, an I/O error, ...
};

struct FileRead {
  ReadStatus status = ReadStatus::Failed;
  std::vector<std::uint8_t> bytes;  // the whole file when status is Ok
  std::string error;                // "cannot read /x/y: it is a folder" when not Ok

  bool ok() const { return status == ReadStatus::Ok; }
  explicit operator bool() const { return ok(); }
  std::string Text() const { return std::string(bytes.begin(), bytes.end()); }
};

// Reads a whole regular file of at most `limit` bytes. The kind and size of the file are
// checked before a byte is read (and the size again while reading, for a file that grows),
// and a FIFO never blocks the caller.
FileRead ReadFile(const std::filesystem::path& path, std::size_t limit = kMaxFileBytes);

// Replaces `path` with `bytes` so that a reader, a crash or a power cut sees either the
// old file or the whole new one: the bytes go to a new temporary file beside the target
// ("<name>.tmp-<pid>-<n>"), are flushed to disk, renamed over the target, and the folder
// entry is flushed too. The folder must exist (Folder::Write makes missing ones). On any
// failure the temporary file
// is removed, the old file is kept, false is returned and *error (if given) says why. A
// pipe, device or link at `path` is replaced by the file (never written into); a folder
// there is refused.
// More than `limit` bytes are refused, since ReadFile would refuse to read them back.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     std::string* error = nullptr, std::size_t limit = kMaxFileBytes);
bool WriteTextFileAtomic(const std::filesystem::path& path, std::string_view text,
                         std::string* error = nullptr, std::size_t limit = kMaxFileBytes);

// True for the name of a temporary file WriteFileAtomic makes ("base1.level.tmp-42-0").
bool IsTempFileName(std::string_view fileName);

// Deletes what a crash of WriteFileAtomic left behind: temporary files in `folder` and its
// sub-folders (down to `depth` levels) whose writing process no longer runs. Returns how
// many were removed; each one is logged.
int RemoveTempLeftovers(const std::filesystem::path& folder, int depth = 3);

}  // namespace engine
