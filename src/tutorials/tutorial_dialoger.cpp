// The dialogue presenter: phrases, speakers, counter, next and close.

#include "tutorials/tutorial_dialoger.h"

#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/localizer.h"
#include "services/music.h"
#include "tutorials/dialogue.h"
#include "tutorials/dialogues_loader.h"

namespace triptych {

// Presents one dialogue at a time in a shared panel. Awake registers the presenter and asks for
// the data; Init or LoadFailed then sets the flag that Run waits for. Run opens the panel, shows
// the first phrase and stays suspended while the panel is visible. The buttons advance
// currentIndex or hide the panel, and hiding it is what lets the awaiting caller go on.
void TutorialDialoger::Awake() {
  instance_ = this;
  if (auto* p = panel.get()) p->SetActive(false);
  DialoguesLoader::Init(*this);
}

void TutorialDialoger::OnDestroy() {
  // The next scene's presenter may have registered itself already; its pointer must not be wiped
  // by the old one.
  if (instance_ == this) instance_ = nullptr;
}

void TutorialDialoger::Init(DialoguesData data) {
  data_ = std::move(data);
  loaded_ = true;
  failed_ = false;
}

void TutorialDialoger::LoadFailed() {
  loaded_ = false;
  failed_ = true;
}

bool TutorialDialoger::Shown() const {
  const auto* p = panel.get();
  return p != nullptr && p->activeSelf();
}

void TutorialDialoger::Open() {
  if (auto* p = panel.get()) p->SetActive(true);
}

void TutorialDialoger::InitBG(bool meta) {
  if (auto* bg = Background.get()) bg->sprite = meta ? metaBG : coreBG;
}

// Gives null while the data is not loaded or when the number is outside the file. The pointer
// leads into data_, so it must not be kept across a new Init.
const DialogueData* TutorialDialoger::Current() const {
  if (!loaded_ || dialogueIndex < 0 || dialogueIndex >= static_cast<int>(data_.data.size()))
    return nullptr;
  return &data_.data[static_cast<std::size_t>(dialogueIndex)];
}

engine::Task<> TutorialDialoger::StartDialogue(int index) {
  return Run(engine::Handle<TutorialDialoger>(this), index);
}

// Static and given a handle, because the coroutine can outlive the component. After each
// suspension the handle is read again before any member is used.
engine::Task<> TutorialDialoger::Run(engine::Handle<TutorialDialoger> self, int index) {
  TutorialDialoger* d = self.get();
  if (d == nullptr) co_return;
  // Checked before the panel opens, so a known load failure does not flash an empty panel.
  if (d->failed_) {
    engine::log::Warning("dialogue " + std::to_string(index) + " skipped: no dialogue data");
    co_return;
  }
  if (!d->Shown()) {
    d->Open();
    // The level's background during play, the main screen's otherwise.
    d->InitBG(GameManager::GameState != State::Playing);
  }
  d->currentIndex = 0;
  d->dialogueIndex = index;
  Music::Play("pop_up_open");
  // Frame by frame: a dialogue started before the file is read shows once it is.
  while ((d = self.get()) != nullptr && !d->Ready() && !d->Failed()) co_await engine::NextFrame();
  if (d == nullptr) co_return;
  const DialogueData* dialogue = d->Current();
  // This also catches a load that failed during the wait: Current() is then null, and the panel
  // opened above is closed again.
  if (dialogue == nullptr || dialogue->texts.empty()) {
    engine::log::Warning("dialogue " + std::to_string(index) + " is not in the dialogue file");
    d->CloseDialogue();
    co_return;
  }
  // If another dialogue was started during the wait, dialogueIndex has changed and only the later
  // one shows its phrase. Both callers are released when the panel closes.
  if (d->dialogueIndex == index) {
    d->ShowDialogue(0);
    d->UpdateProcess(1, static_cast<int>(dialogue->texts.size()));
  }
  while ((d = self.get()) != nullptr && d->Shown()) co_await engine::NextFrame();
}

// The lists texts, isRight and character run in parallel: entry k of each describes phrase k.
void TutorialDialoger::ShowDialogue(int i) {
  const DialogueData* d = Current();
  if (d == nullptr || i < 0 || i >= static_cast<int>(d->texts.size())) return;
  const auto k = static_cast<std::size_t>(i);
  if (auto* box = dialogue.get()) box->Show(Localizer::GetText(d->texts[k]));
  ShowCharacter(d->isRight[k], d->character[k]);
}

// Hides the previous portrait before showing the new one. For an unknown speaker the phrase still
// appears, with no portrait and no name plate, and currentCharacter becomes -1 so that nothing is
// hidden next time.
void TutorialDialoger::ShowCharacter(bool isRight, int character) {
  if (currentCharacter >= 0 && currentCharacter < static_cast<int>(characters.size())) {
    if (auto* g = characters[static_cast<std::size_t>(currentCharacter)].get()) g->SetActive(false);
  }
  const bool known = character >= 0 && character < static_cast<int>(characters.size());
  if (!known) {
    engine::log::Warning("dialogue " + std::to_string(dialogueIndex) + ": no speaker " +
                         std::to_string(character));
  }
  currentCharacter = known ? character : -1;
  if (known) {
    if (auto* g = characters[static_cast<std::size_t>(character)].get()) {
      g->SetActive(true);
      g->transform().localPosition = isRight ? rightPos : leftPos;
    }
  }
  // The name list may be shorter than the portrait list; a speaker without a name gets an empty
  // string, which hides both plates.
  const std::string name =
      known && character < static_cast<int>(charactersNames.size())
          ? Localizer::GetText(charactersNames[static_cast<std::size_t>(character)])
          : "";
  if (auto* g = rightName.get()) g->SetActive(isRight && !name.empty());
  if (auto* g = leftName.get()) g->SetActive(!isRight && !name.empty());
  if (auto* t = (isRight ? rightNameText : leftNameText).get()) t->text = name;
}

void TutorialDialoger::UpdateProcess(int current, int max) {
  process_ = std::to_string(current) + "/" + std::to_string(max);
  if (auto* t = processText.get()) t->text = process_;
}

// The first tap completes a phrase still being typed, the next one moves on. With three phrases,
// indexes 0 and 1 advance and index 2 closes the panel. A tap while the data is still loading
// closes it as well.
void TutorialDialoger::SkipClick() {
  Music::Play("main_tap (2)");
  if (auto* box = dialogue.get(); box != nullptr && box->typing()) {
    box->Finish();
    return;
  }
  const DialogueData* d = Current();
  if (d != nullptr && currentIndex < static_cast<int>(d->texts.size()) - 1) {
    SkipDialogue();
  } else {
    CloseDialogue();
  }
}

void TutorialDialoger::CloseClick() {
  Music::Play("main_tap (2)");
  CloseDialogue();
}

void TutorialDialoger::SkipDialogue() {
  const DialogueData* d = Current();
  if (d == nullptr) return;
  ++currentIndex;
  ShowDialogue(currentIndex);
  // The index counts from 0 and the counter from 1, so index 1 of three phrases shows as 2/3.
  UpdateProcess(currentIndex + 1, static_cast<int>(d->texts.size()));
}

// The loop at the end of Run notices the hidden panel on its next frame and completes.
void TutorialDialoger::CloseDialogue() {
  if (auto* p = panel.get()) p->SetActive(false);
}

}  // namespace triptych
