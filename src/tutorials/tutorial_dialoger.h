#pragma once
// The characters' dialogues: a panel with the speaker's portrait on the left or right, the
// name plate on that side, the typed phrase, the phrase counter ("2/3"), a next button
// (finishes the phrase being typed, else goes on, and closes after the last) and a close
// button. Any screen starts a dialogue by its number and awaits it:
//
//   co_await TutorialDialoger::Instance()->StartDialogue(3);
//
// Without dialogue data (a missing or damaged file) or for a number the file lacks, the
// dialogue is skipped with a warning, so a caller never waits for a panel that never shows.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/task.h"
#include "tutorials/dialogues_data.h"

namespace engine {
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace triptych {

class Dialogue;

class TutorialDialoger : public engine::Component {
 public:
  // The presenter of the running main scene, or nullptr.
  static TutorialDialoger* Instance() { return instance_; }

  engine::Handle<engine::GameObject> panel;  // shown while a dialogue runs
  engine::Handle<Dialogue> dialogue;
  engine::Handle<engine::Text> processText;
  std::vector<engine::Handle<engine::GameObject>> characters;  // one portrait per speaker
  std::vector<std::string> charactersNames;                    // their names' text codes
  engine::Handle<engine::GameObject> leftName;
  engine::Handle<engine::Text> leftNameText;
  engine::Handle<engine::GameObject> rightName;
  engine::Handle<engine::Text> rightNameText;
  engine::Vec2 leftPos;
  engine::Vec2 rightPos;
  engine::Handle<engine::Image> Background;
  const engine::Sprite* metaBG = nullptr;
  const engine::Sprite* coreBG = nullptr;

  void Awake() override;
  void OnDestroy() override;

  bool Ready() const { return loaded_; }
  bool Failed() const { return failed_; }
  void Init(DialoguesData data);
  void LoadFailed();

  // Completes once the panel is hidden again (at once when there is nothing to show).
  engine::Task<> StartDialogue(int index);

  void SkipClick();
  void CloseClick();
  void Open();
  void InitBG(bool meta);
  bool Shown() const;

  int currentIndex = 0;
  int dialogueIndex = -1;
  int currentCharacter = -1;
  const std::string& process() const { return process_; }

 private:
  static engine::Task<> Run(engine::Handle<TutorialDialoger> self, int index);
  const DialogueData* Current() const;
  void ShowDialogue(int i);
  void ShowCharacter(bool isRight, int character);
  void UpdateProcess(int current, int max);
  void SkipDialogue();
  void CloseDialogue();

  static inline TutorialDialoger* instance_ = nullptr;
  DialoguesData data_;
  bool loaded_ = false;
  bool failed_ = false;
  std::string process_;
};

}  // namespace triptych
