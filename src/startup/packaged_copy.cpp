// The first-start copy of the shipped level files.
#include "startup/packaged_copy.h"

#include <algorithm>

#include "core/level_files.h"
#include "platform/io/folder.h"
#include "platform/io/pack_reader.h"
#include "platform/log.h"
#include "startup/level_check.h"
#include "startup/level_name.h"
#include "startup/version.h"

namespace triptych {

namespace {

// Copies the shipped level files into the data folder in small time slices. The calls must come in
// order: Begin opens the pack if there is one, settles how many files to copy and makes the
// folders; Step is repeated until it returns false; Finish copies what is left and writes the
// version record. next_ is the file to copy next, and setting it past count_ ends the copy early.
// failed_ gathers trouble from all stages and decides what Finish returns.
void CopyError(const std::string& what) { engine::log::Error("LOAD_ERROR_ANDROID: " + what); }

}  // namespace

PackagedCopy::PackagedCopy(const engine::Folder& content, const engine::Folder& data)
    : content_(content), data_(data) {}

PackagedCopy::~PackagedCopy() = default;

void PackagedCopy::Begin() {
  const std::string packName = std::string(DATA_FOLDER) + "/" + LevelFiles::kPackName;
  if (content_.Exists(packName)) {
    if (std::optional<std::filesystem::path> at = content_.Resolve(packName)) {
      pack_ = std::make_unique<engine::PackReader>(*at);
      // The outcome is not looked at here; Failed() is asked below, once count_ is known.
      pack_->Open();
    }
  }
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
    // Cleared so that WriteVersion cannot store a broken text as the data folder's record.
    versionText_.reset();
    failed_ = true;
    if (pack_) {
      count_ = static_cast<int>(std::min<std::uint32_t>(pack_->Count(), Version::kMaxLevels));
    } else {
      // Counts up to the first gap: with base1, base2 and base4 present, count_ becomes 2.
      while (count_ < int(Version::kMaxLevels) && content_.Exists(LevelName{count_ + 1}.Path()))
        ++count_;
    }
  }
  if (!pack_ && count_ > 0 && !content_.Exists(LevelName{1}.Path())) {
    CopyError("the shipped level files are missing: neither " + packName + " nor " +
              LevelName{1}.Path() + " in " + content_.Root().string());
    failed_ = true;
    // With next_ beyond count_, Step returns false at once and Progress reads 1.
    next_ = count_ + 1;
  } else if (pack_ && pack_->Failed()) {
    CopyError("the shipped level files cannot be unpacked: " + pack_->Error() +
              "; no level file is copied");
    failed_ = true;
    next_ = count_ + 1;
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
    // next_ moves on before CopyOne runs, so when Shipped sets it to count_ + 1 to end the copy,
    // that value is not overwritten.
    CopyOne(next_++);
  } while (std::chrono::steady_clock::now() < until);
  return next_ <= count_;
}

// Level file `n` as shipped. The pack gives its files in level order, so the copy takes
// the next one; once the pack fails no later file can come from it, and the copy ends.
std::optional<std::vector<std::uint8_t>> PackagedCopy::Shipped(int n) {
  const std::string path = LevelName{n}.Path();
  if (!pack_) {
    std::optional<std::vector<std::uint8_t>> bytes = content_.ReadBytes(path);
    if (!bytes) CopyError("cannot read the shipped " + path);
    return bytes;
  }
  // The pack can only be read forwards, so this must be called once for each n in rising order,
  // even when the data folder already has the file.
  std::optional<engine::PackEntry> entry = pack_->Next();
  std::string why;
  if (!entry) {
    why = pack_->Failed() ? pack_->Error()
                          : "the pack holds only " + std::to_string(n - 1) + " level files";
  } else if (entry->name != LevelName{n}.Text()) {
    // A wrong name means the order is broken, and storing the entry would put one level under
    // another's number.
    why = "the pack holds " + entry->name + " in its place";
  } else {
    return std::move(entry->bytes);
  }
  CopyError("cannot unpack the shipped " + path + ": " + why +
            "; the level files from here on are not copied");
  next_ = count_ + 1;
  return std::nullopt;
}

void PackagedCopy::CopyOne(int n) {
  const std::string path = LevelName{n}.Path();
  std::optional<std::vector<std::uint8_t>> shipped = Shipped(n);
  if (!shipped) {
    failed_ = true;
    return;
  }
  if (data_.Exists(path)) {
    std::optional<std::vector<std::uint8_t>> held = data_.ReadBytes(path);
    // Held bytes that differ but decode are kept and do not enter replaced_, so their version
    // entry stays as well.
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
    // An unreadable or broken record leaves held empty and is treated like a missing one: the
    // shipped text is written in its place.
    if (std::optional<std::string> text = data_.ReadText(Version::Path()))
      held = Version::Parse(*text);
  }
  if (!held) {
    if (!versionText_) return true;  // nothing known to write; the copy already failed
    return data_.WriteText(Version::Path(), *versionText_);
  }
  if (replaced_.empty()) return true;
  // Only the copied files change their entries: held {3, 2}, shipped {1, 1, 1, 5} and file 4
  // replaced give {3, 2, 0, 5}.
  for (int n : replaced_) {
    const auto i = static_cast<std::size_t>(n - 1);
    if (held->version.size() <= i) held->version.resize(i + 1, 0);
    // Unknown shipped versions become 0, which no cloud file has: it is offered again.
    held->version[i] = i < shipped_.version.size() ? shipped_.version[i] : 0;
  }
  return data_.WriteText(Version::Path(), held->ToJson());
}

bool PackagedCopy::Finish() {
  // Finishes the remaining files if the caller stopped stepping early; after a full run the first
  // Step returns false.
  while (Step(std::chrono::milliseconds(1000))) {
  }
  // Every file came whole and checked; a pack damaged after its last file still tells so.
  if (pack_ && !failed_ && count_ == static_cast<int>(pack_->Count()) && !pack_->Next() &&
      pack_->Failed()) {
    // Reached only after Next() was asked for an entry past the last one, as that read is what
    // brings damage at the end to light.
    CopyError("the shipped level files were copied, but " + pack_->Error());
    failed_ = true;
  }
  if (!WriteVersion()) {
    CopyError("cannot write " + Version::Path());
    failed_ = true;
  }
  return !failed_;
}

}  // namespace triptych
