#pragma once
// One folder of the game's files (the data folder or the read-only content folder):
// every name a caller gives is relative and stays inside the folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Relative names use '/' between parts ("Data/base1.level"). A name that is absolute or
// contains a ".." part is refused with a warning and the operation fails. Failures are
// logged as warnings; nothing throws.
class Folder {
 public:
  enum class Access { ReadWrite, ReadOnly };

  Folder() = default;
  Folder(std::filesystem::path root, Access access);

  const std::filesystem::path& Root() const { return root_; }
  bool ReadOnly() const { return access_ == Access::ReadOnly; }

  // The full path of a relative name, or nothing (with a warning) when the name would
  // leave the folder. The empty name is the folder itself.
  std::optional<std::filesystem::path> Resolve(std::string_view name) const;

  bool Exists(std::string_view name) const;
  bool IsFolder(std::string_view name) const;
  // Creates the folder and any missing parents; true when it exists afterwards.
  bool CreateFolder(std::string_view name) const;

  // The whole file through ReadFile (file_io.h): nothing, with a warning, for a missing
  // file, a folder, a FIFO, a device or a file over kMaxFileBytes.
  std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view name) const;
  std::optional<std::string> ReadText(std::string_view name) const;

  // Every write is the crash-safe replace of WriteFileAtomic (file_io.h): a temporary
  // file in the same folder, flushed, renamed over the target, the folder flushed.
  // Readers see either the old or the new content, never a mix; missing parent folders
  // are created. Write and WriteAtomic are the same call.
  bool Write(std::string_view name, std::span<const std::uint8_t> bytes) const;
  bool WriteText(std::string_view name, std::string_view text) const;
  bool WriteAtomic(std::string_view name, std::span<const std::uint8_t> bytes) const;
  bool WriteAtomicText(std::string_view name, std::string_view text) const;

  // Regular files directly inside folder `name` whose file name matches the shell
  // pattern (`*`, `?`, `[...]`), as relative names usable with this Folder, sorted.
  std::vector<std::string> List(std::string_view name, std::string_view pattern = "*") const;

  // Deletes a file or an empty folder; true when it is gone afterwards.
  bool Delete(std::string_view name) const;

  // True when `name` is a relative name that stays inside a folder.
  static bool IsSafeName(std::string_view name);

 private:
  bool CheckWritable(std::string_view name) const;

  std::filesystem::path root_;
  Access access_ = Access::ReadOnly;
};

}  // namespace engine
