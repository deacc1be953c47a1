// The style record: load, save, amounts, choice and seen flags.

#include "customization/custom_controller.h"

#include "formats/format.h"
#include "platform/log.h"
#include "services/record_files.h"

namespace triptych {

// Holds the chosen style, the unlocked counts and the seen flags in one record in memory, backed
// by a file. The queries and changes load the file on first use, and Add, Set and Check save as
// soon as they have altered something. AmountField and CheckedField map a category to its field
// and return null when it has none; their callers turn that null into a default answer or do
// nothing.
CustomInfo CustomController::LoadedInfo;
bool CustomController::loaded = false;

namespace {

int* AmountField(PictureCategory category) {
  CustomInfo& i = CustomController::LoadedInfo;
  switch (category) {
    case PictureCategory::CLASSIC:
      return &i.ClassicAmount;
    case PictureCategory::LANDSCAPES:
      return &i.LandscapesAmount;
    case PictureCategory::ANIMALS:
      return &i.AnimalsAmount;
    case PictureCategory::INTERIORS:
      return &i.InteriorsAmount;
    default:
      return nullptr;
  }
}

bool* CheckedField(PictureCategory category) {
  CustomInfo& i = CustomController::LoadedInfo;
  switch (category) {
    case PictureCategory::CLASSIC:
      return &i.CheckedClassic;
    case PictureCategory::LANDSCAPES:
      return &i.CheckedLandscapes;
    case PictureCategory::ANIMALS:
      return &i.CheckedAnimals;
    case PictureCategory::INTERIORS:
      return &i.CheckedInteriors;
    default:
      return nullptr;
  }
}

// The default style is valid although it has no counter; any other category is recognised by
// having one.
bool IsStyle(PictureCategory c) {
  return c == PictureCategory::DEFAULT || AmountField(c) != nullptr;
}

}  // namespace

void CustomController::CreateFile() {
  LoadedInfo = CustomInfo{};
  SaveInfo();
}

void CustomController::CheckNew() {
  if (!record_files::Exists(file_path)) CreateFile();
}

void CustomController::LoadInfo() {
  // Set before the early returns, so a missing or damaged file also counts as loaded and is not
  // read again over later changes.
  loaded = true;
  auto bytes = record_files::Read(file_path);
  if (!bytes) {
    CreateFile();
    return;
  }
  CustomInfo read;
  std::string error;
  if (!Format::TryFromByteArray(*bytes, read, &error)) {
    engine::log::Warning(file_path + " is damaged, tile styles start over: " + error);
    // The copy has to be written before CreateFile replaces the original with initial values.
    record_files::Write(file_path + ".damaged", *bytes);
    CreateFile();
    return;
  }
  if (!IsStyle(read.SavedCategory)) {
    engine::log::Warning(file_path + ": unknown chosen style, the default one is used");
    // Only the choice is replaced; the counts and seen flags that were read are kept.
    read.SavedCategory = PictureCategory::DEFAULT;
  }
  LoadedInfo = read;
}

void CustomController::SaveInfo() {
  if (!record_files::Write(file_path, Format::ToByteArray(LoadedInfo)))
    engine::log::Warning("the tile style record could not be written");
}

static void EnsureLoaded() {
  if (!CustomController::loaded) CustomController::LoadInfo();
}

PictureCategory CustomController::Category() {
  EnsureLoaded();
  // With LANDSCAPES saved and a count of 10 the answer is DEFAULT. The saved field is left alone,
  // so the choice takes effect once the count reaches 24.
  const PictureCategory chosen = LoadedInfo.SavedCategory;
  // A style chosen in a record edited by hand but never unlocked deals the default faces.
  return chosen == PictureCategory::DEFAULT || Unlocked(chosen) ? chosen : PictureCategory::DEFAULT;
}

void CustomController::Add(PictureCategory category, int amount) {
  EnsureLoaded();
  int* field = AmountField(category);
  // Zero and negative amounts are dropped, so a count cannot fall here and no needless write is
  // made.
  if (field == nullptr || amount <= 0) return;
  *field += amount;
  SaveInfo();
}

int CustomController::Amount(PictureCategory category) {
  EnsureLoaded();
  int* field = AmountField(category);
  return field != nullptr ? *field : 0;
}

bool CustomController::Unlocked(PictureCategory category) {
  return category == PictureCategory::DEFAULT || Amount(category) >= UNLOCK_AMOUNT;
}

void CustomController::Set(PictureCategory category) {
  EnsureLoaded();
  // A locked style is refused silently and the earlier choice stays.
  if (!IsStyle(category) || !Unlocked(category)) return;
  LoadedInfo.SavedCategory = category;
  SaveInfo();
}

void CustomController::Check(PictureCategory category) {
  EnsureLoaded();
  bool* field = CheckedField(category);
  if (field == nullptr || *field) return;
  *field = true;
  SaveInfo();
}

bool CustomController::Checked(PictureCategory category) {
  EnsureLoaded();
  bool* field = CheckedField(category);
  // A category without a flag counts as seen, so nothing tries to mark it.
  return field == nullptr || *field;
}

bool CustomController::HasUnchecked(int max) {
  for (PictureCategory c : {PictureCategory::CLASSIC, PictureCategory::LANDSCAPES,
                            PictureCategory::ANIMALS, PictureCategory::INTERIORS})
    if (Amount(c) >= max && !Checked(c)) return true;
  return false;
}

}  // namespace triptych
