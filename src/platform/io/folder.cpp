// File operations confined to one folder, through the bounded reader and the atomic writer.

#include "platform/io/folder.h"

#include <fnmatch.h>

#include <algorithm>
#include <system_error>

#include "platform/io/file_io.h"
#include "platform/log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Each operation first turns its relative name into a full path through Resolve, and a refused
// name ends it there with a warning already logged. Operations that change something also ask
// CheckWritable before they touch the disk. The four write methods all end in WriteAtomic, which
// creates the parent folders, and ReadText is ReadBytes with a copy into a string. File system
// calls are given an error code, so their failures become plain return values instead of
// exceptions.
std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

Folder::Folder(fs::path root, Access access) : root_(std::move(root)), access_(access) {}

bool Folder::IsSafeName(std::string_view name) {
  // The system ends a path at the first NUL, so a name with one inside would be checked in full
  // but opened cut short.
  if (name.find('\0') != std::string_view::npos) return false;
  fs::path path{std::string(name)};
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
  // Only a whole part equal to ".." is refused: "a/../b" fails even though it would stay inside,
  // while "a..b" passes.
  for (const fs::path& part : path) {
    if (part == "..") return false;
  }
  return true;
}

std::optional<fs::path> Folder::Resolve(std::string_view name) const {
  if (!IsSafeName(name)) {
    log::Warning("files: refused name " + Quoted(name) + ": it would leave " + root_.string());
    return std::nullopt;
  }
  if (name.empty()) return root_;
  // Normalising works on the text alone, without asking the disk: "a/./b" becomes "a/b" under the
  // root.
  return (root_ / fs::path(std::string(name))).lexically_normal();
}

bool Folder::Exists(std::string_view name) const {
  auto path = Resolve(name);
  std::error_code ec;
  return path && fs::exists(*path, ec);
}

bool Folder::IsFolder(std::string_view name) const {
  auto path = Resolve(name);
  std::error_code ec;
  return path && fs::is_directory(*path, ec);
}

bool Folder::CheckWritable(std::string_view name) const {
  if (!ReadOnly()) return true;
  log::Warning("files: " + Quoted(name) + " is in the read-only folder " + root_.string());
  return false;
}

bool Folder::CreateFolder(std::string_view name) const {
  auto path = Resolve(name);
  if (!path || !CheckWritable(name)) return false;
  std::error_code ec;
  fs::create_directories(*path, ec);
  if (fs::is_directory(*path, ec)) return true;
  log::Warning("files: cannot create folder " + path->string() + (ec ? ": " + ec.message() : ""));
  return false;
}

std::optional<std::vector<std::uint8_t>> Folder::ReadBytes(std::string_view name) const {
  auto path = Resolve(name);
  if (!path) return std::nullopt;
  FileRead read = ReadFile(*path);
  if (!read) {
    log::Warning("files: " + read.error);
    return std::nullopt;
  }
  return std::move(read.bytes);
}

std::optional<std::string> Folder::ReadText(std::string_view name) const {
  auto bytes = ReadBytes(name);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool Folder::Write(std::string_view name, std::span<const std::uint8_t> bytes) const {
  return WriteAtomic(name, bytes);
}

bool Folder::WriteText(std::string_view name, std::string_view text) const {
  return Write(name, AsBytes(text));
}

bool Folder::WriteAtomic(std::string_view name, std::span<const std::uint8_t> bytes) const {
  auto path = Resolve(name);
  if (!path || name.empty() || !CheckWritable(name)) return false;
  std::error_code ec;
  // The error is not looked at here: if the parents are still missing, WriteFileAtomic cannot
  // create its temporary file, and that reason is logged.
  fs::create_directories(path->parent_path(), ec);
  std::string error;
  if (WriteFileAtomic(*path, bytes, &error)) return true;
  log::Warning("files: " + error);
  return false;
}

bool Folder::WriteAtomicText(std::string_view name, std::string_view text) const {
  return WriteAtomic(name, AsBytes(text));
}

std::vector<std::string> Folder::List(std::string_view name, std::string_view pattern) const {
  std::vector<std::string> names;
  auto path = Resolve(name);
  if (!path) return names;
  std::error_code ec;
  if (!fs::is_directory(*path, ec)) {
    log::Warning("files: cannot list " + path->string() + ": not a folder");
    return names;
  }
  const std::string glob(pattern);
  const fs::path prefix{std::string(name)};
  for (fs::directory_iterator it(*path, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string file = it->path().filename().string();
    // FNM_PERIOD keeps wildcards from matching a leading dot, so "*" omits ".hidden" while ".*"
    // finds it.
    if (::fnmatch(glob.c_str(), file.c_str(), FNM_PERIOD) != 0) continue;
    // The folder's name is put back in front so that the result can go straight to ReadBytes:
    // listing "Data" gives "Data/base1.level", listing the root gives just "base1.level".
    names.push_back(name.empty() ? file : (prefix / file).generic_string());
  }
  if (ec) log::Warning("files: listing " + path->string() + " stopped: " + ec.message());
  std::sort(names.begin(), names.end());
  return names;
}

bool Folder::Delete(std::string_view name) const {
  auto path = Resolve(name);
  if (!path || !CheckWritable(name)) return false;
  // The root can be given as the empty name or as ".", and either would remove the folder itself
  // once it is empty.
  if (name.empty() || fs::path(std::string(name)).lexically_normal() == ".") {
    log::Warning("files: refused to delete the folder " + root_.string() + " itself");
    return false;
  }
  std::error_code ec;
  // When nothing was there, remove returns false without setting an error; that still counts as
  // success, since the name is gone either way.
  fs::remove(*path, ec);
  if (ec) {
    log::Warning("files: cannot delete " + path->string() + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace engine
