#pragma once
// The authored dialogues: one record per dialogue number, phrases with their speaker and
// side in parallel arrays. A phrase is a text code, shown in the player's language.

#include <string>
#include <vector>

namespace triptych {

struct DialogueData {
  std::vector<std::string> texts;
  std::vector<bool> isRight;
  std::vector<int> character;
};

struct DialoguesData {
  std::vector<DialogueData> data;
};

}  // namespace triptych
