// Record files through the data folder's atomic writer.

#include "services/record_files.h"

#include "platform/io/folder.h"
#include "platform/log.h"
#include "services/platform_access.h"

namespace triptych::record_files {
namespace {

// Builds a new read-write folder handle from the current data folder for each operation, so no
// state is kept between calls. An empty root gives no handle, and the three operations then answer
// false or nothing without touching the disk.
std::optional<engine::Folder> DataFolder() {
  const std::string root = platform_access::DataFolder();
  if (root.empty()) return std::nullopt;
  return engine::Folder(root, engine::Folder::Access::ReadWrite);
}

}  // namespace

bool Exists(std::string_view name) {
  auto folder = DataFolder();
  return folder && folder->Exists(name);
}

std::optional<std::vector<std::uint8_t>> Read(std::string_view name) {
  auto folder = DataFolder();
  // Tested first so that a missing record returns quietly and ReadBytes is not asked for it.
  if (!folder || !folder->Exists(name)) return std::nullopt;
  return folder->ReadBytes(name);
}

bool Write(std::string_view name, const std::vector<std::uint8_t>& bytes) {
  auto folder = DataFolder();
  if (!folder) {
    engine::log::Warning("no data folder: " + std::string(name) + " not written");
    return false;
  }
  return folder->WriteAtomic(name, bytes);
}

}  // namespace triptych::record_files
