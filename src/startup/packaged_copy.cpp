// The first-start copy of the shipped level files.
#include "startup/packaged_copy.h"

#include <algorithm>

#include "platform/io/folder.h"
#include "platform/log.h"
#include "startup/level_check.h"
#include "startup/level_name.h"
#include "startup/version.h"

namespace triptych {

namespace {

void CopyError(const std::string& what) { engine::log::Error("LOAD_ERROR_ANDROID: " + what); }

}  // namespace

PackagedCopy::PackagedCopy(const engine::Folder& content, const engine::Folder& data)
    : content_(content), data_(data) {}

void PackagedCopy::Begin() {
  std::string why;
  versionText_ = content_.ReadText(Version::Path());
  std::optional<Version> shipped =
      versionText_ ? Version::Parse(*versionText_, &why) : std::nullopt;
  if (shipped) {
    shipped_ = *shipped;
    count_ = static_cast<int>(shipped->version.size());
  } else {
    CopyError("the shipped " + Version::Path() + " is " +
              (versionText_ ? "broken (" + why + ")" : std::string("missing")));
    versionText_.reset();
    failed_ = true;
    while (count_ < int(Version::kMaxLevels) && content_.Exists(LevelName{count_ + 1}.Path()))
      ++count_;
  }
  if (!data_.CreateFolder(VERSION_FOLDER) || !data_.CreateFolder(DATA_FOLDER)) {
    CopyError("cannot make the level folders in " + data_.Root().string());
    failed_ = true;
  }
}

bool PackagedCopy::Step(std::chrono::milliseconds budget) {
  const auto until = std::chrono::steady_clock::now() + budget;
  do {
    if (next_ > count_) return false;
    CopyOne(next_++);
  } while (std::chrono::steady_clock::now() < until);
  return next_ <= count_;
}

void PackagedCopy::CopyOne(int n) {
  const std::string path = LevelName{n}.Path();
  std::optional<std::vector<std::uint8_t>> shipped = content_.ReadBytes(path);
  if (!shipped) {
    CopyError("cannot read the shipped " + path);
    failed_ = true;
    return;
  }
  if (data_.Exists(path)) {
    std::optional<std::vector<std::uint8_t>> held = data_.ReadBytes(path);
    if (held && (*held == *shipped || LevelCheck::Decode(*held))) return;
    engine::log::Warning("startup: " + path +
                         " in the data folder is broken; the shipped one replaces it");
  }
  if (!data_.Write(path, *shipped)) {
    CopyError("cannot write " + path);
    failed_ = true;
    return;
  }
  replaced_.push_back(n);
}

bool PackagedCopy::WriteVersion() {
  std::optional<Version> held;
  if (data_.Exists(Version::Path())) {
    if (std::optional<std::string> text = data_.ReadText(Version::Path()))
      held = Version::Parse(*text);
  }
  if (!held) {
    if (!versionText_) return true;  // nothing known to write; the copy already failed
    return data_.WriteText(Version::Path(), *versionText_);
  }
  if (replaced_.empty()) return true;
  for (int n : replaced_) {
    const auto i = static_cast<std::size_t>(n - 1);
    if (held->version.size() <= i) held->version.resize(i + 1, 0);
    // Unknown shipped versions become 0, which no cloud file has: it is offered again.
    held->version[i] = i < shipped_.version.size() ? shipped_.version[i] : 0;
  }
  return data_.WriteText(Version::Path(), held->ToJson());
}

bool PackagedCopy::Finish() {
  while (Step(std::chrono::milliseconds(1000))) {
  }
  if (!WriteVersion()) {
    CopyError("cannot write " + Version::Path());
    failed_ = true;
  }
  return !failed_;
}

}  // namespace triptych
