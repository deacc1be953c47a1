#pragma once
// Reads the dialogue file "Dialogues/data.json" of the game content into the presenter.
// A missing or damaged file leaves the presenter without dialogues and says so in the log:
// a dialogue started then is skipped, never a screen that waits forever.

#include <filesystem>
#include <optional>
#include <string>

#include "tutorials/dialogues_data.h"

namespace triptych {

class TutorialDialoger;

class DialoguesLoader {
 public:
  static constexpr const char* FOLDER = "Dialogues";
  static constexpr const char* FILE = "data.json";

  // Loads the content's file into the presenter (once per load of the main scene).
  static void Init(TutorialDialoger& dialoger);
  static void Init(TutorialDialoger& dialoger, const std::filesystem::path& path);
  // Loads one file; nullopt with `error` set when it is missing or not a dialogue record.
  static std::optional<DialoguesData> Load(const std::filesystem::path& path, std::string& error);
  static std::optional<DialoguesData> Parse(const std::string& text, std::string& error);
};

}  // namespace triptych
