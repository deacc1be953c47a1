#pragma once
// The board's tile style and how far painting has unlocked each style, kept in the style
// record Customization/data.info. The board reads Category when it deals its faces.

#include <string>

#include "formats/custom_info.h"

namespace triptych {

class CustomController {
 public:
  static constexpr int UNLOCK_AMOUNT = 24;  // faces a style needs before it can be chosen

  static inline const std::string directory_path = "Customization";
  static inline const std::string file_path = "Customization/data.info";

  // Reads the record, creating it with the initial values when it is missing. A damaged
  // record gives a warning and the initial values; the damaged file is kept aside.
  static void LoadInfo();
  static void SaveInfo();
  static void CheckNew();
  static void CreateFile();

  static PictureCategory Category();
  // Faces unlocked by a claimed picture (categories without a style are ignored). The
  // record is written at once, so an unlock survives a crash.
  static void Add(PictureCategory category, int amount);
  static int Amount(PictureCategory category);
  static bool Unlocked(PictureCategory category);
  static void Set(PictureCategory category);
  static void Check(PictureCategory category);
  static bool Checked(PictureCategory category);
  static bool HasUnchecked(int max);

  static CustomInfo LoadedInfo;
  static bool loaded;
};

}  // namespace triptych
