// The dialogue file: read through the one reader, checked field by field.

#include "tutorials/dialogues_loader.h"

#include <nlohmann/json.hpp>

#include "platform/io/file_io.h"
#include "platform/log.h"
#include "services/platform_access.h"
#include "tutorials/tutorial_dialoger.h"

namespace triptych {

namespace {
// Brings the dialogue file from disk to the presenter. Init settles the path, Load reads the file
// up to this size limit, and Parse checks the JSON and builds the records. The presenter then gets
// either the whole set or a LoadFailed call, since a fault in any one dialogue rejects the file.
// Reasons travel back through the error string and are logged in Init.
constexpr std::size_t kMaxDialogueBytes = 1 << 20;
}  // namespace

std::optional<DialoguesData> DialoguesLoader::Parse(const std::string& text, std::string& error) {
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  const auto list = root.find("data");
  if (list == root.end() || !list->is_array()) {
    error = "no \"data\" array";
    return std::nullopt;
  }
  DialoguesData out;
  for (std::size_t n = 0; n < list->size(); ++n) {
    const nlohmann::json& d = (*list)[n];
    const std::string where = "dialogue " + std::to_string(n) + ": ";
    if (!d.is_object()) {
      error = where + "not an object";
      return std::nullopt;
    }
    DialogueData dialogue;
    const auto texts = d.find("texts");
    const auto sides = d.find("isRight");
    const auto speakers = d.find("character");
    // The end() tests come first because the iterators may only be dereferenced once all three
    // keys are known to exist.
    if (texts == d.end() || sides == d.end() || speakers == d.end() || !texts->is_array() ||
        !sides->is_array() || !speakers->is_array()) {
      error = where + "needs the arrays \"texts\", \"isRight\" and \"character\"";
      return std::nullopt;
    }
    // One index picks the text, side and speaker of a phrase, so arrays of 3, 3 and 2 entries are
    // refused here, before the loop below indexes all three by the length of texts.
    if (texts->size() != sides->size() || texts->size() != speakers->size()) {
      error = where + "its arrays differ in length";
      return std::nullopt;
    }
    for (std::size_t i = 0; i < texts->size(); ++i) {
      const auto& t = (*texts)[i];
      const auto& s = (*sides)[i];
      const auto& c = (*speakers)[i];
      // The order matters: get<long long>() throws on a value that is not a number, and the
      // integer test before it short-circuits that case.
      if (!t.is_string() || !s.is_boolean() || !c.is_number_integer() || c.get<long long>() < 0) {
        error = where + "phrase " + std::to_string(i) + " is not text, side and speaker";
        return std::nullopt;
      }
      dialogue.texts.push_back(t.get<std::string>());
      dialogue.isRight.push_back(s.get<bool>());
      dialogue.character.push_back(static_cast<int>(c.get<long long>()));
    }
    out.data.push_back(std::move(dialogue));
  }
  return out;
}

std::optional<DialoguesData> DialoguesLoader::Load(const std::filesystem::path& path,
                                                   std::string& error) {
  const engine::FileRead read = engine::ReadFile(path, kMaxDialogueBytes);
  if (!read) {
    error = read.error;
    return std::nullopt;
  }
  std::optional<DialoguesData> data = Parse(read.Text(), error);
  // Parse knows only the text, so the path is put in front here, giving for example "<path>:
  // dialogue 2: its arrays differ in length".
  if (!data) error = path.string() + ": " + error;
  return data;
}

void DialoguesLoader::Init(TutorialDialoger& dialoger) {
  const std::string content = platform_access::ContentFolder();
  if (content.empty()) {
    engine::log::Warning("dialogues: no content folder; the characters stay silent");
    dialoger.LoadFailed();
    return;
  }
  Init(dialoger, std::filesystem::path(content) / FOLDER / FILE);
}

void DialoguesLoader::Init(TutorialDialoger& dialoger, const std::filesystem::path& path) {
  std::string error;
  std::optional<DialoguesData> data = Load(path, error);
  if (!data) {
    engine::log::Warning("dialogues: " + error + "; the characters stay silent");
    dialoger.LoadFailed();
    return;
  }
  // The count has to be read before the next statement moves the data away.
  engine::log::Info("dialogues: " + std::to_string(data->data.size()) + " loaded");
  dialoger.Init(std::move(*data));
}

}  // namespace triptych
