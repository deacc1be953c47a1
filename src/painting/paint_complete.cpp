// Completion window: opening with the picture's rewards and faces, the claim, closing.

#include "painting/paint_complete.h"

#include "core/game_manager.h"
#include "core/sprite_source.h"
#include "economy/resources_manager.h"
#include "painting/current_paint.h"
#include "painting/draw.h"
#include "painting/gallery_reward.h"
#include "painting/picture_catalogue.h"
#include "painting/picture_scriptable.h"
#include "painting/picture_template.h"
#include "painting/popup_motion.h"
#include "painting/pretty_filler.h"
#include "painting/section_links.h"
#include "painting/tutorial_state.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/metric.h"
#include "services/music.h"
#include "services/platform_access.h"

namespace triptych {

int PaintComplete::CompletedCount() { return platform_access::GetInt("CompletedCount", 0); }

void PaintComplete::Open(Draw* owner) {
  draw = owner;
  const PictureScriptable* p = CurrentPaint::pictureScriptable;
  if (p == nullptr) return;
  Music::Play("pop_up_open");
  Music::Play("core_win");
  claimed = false;
  if (auto* i = mainImage.get())
    i->sprite = CurrentPaint::currentPaint != nullptr
                    ? SpriteSource::Get(i->engine(), CurrentPaint::currentPaint->main())
                    : nullptr;
  for (size_t i = 0; i < cards.size(); ++i) {
    engine::Image* card = cards[i].get();
    if (card == nullptr) continue;
    card->gameObject().SetActive(i < p->customSprites.size());
    if (i < p->customSprites.size())
      card->sprite = SpriteSource::Get(card->engine(), p->customSprites[i]);
  }
  popup_motion::Show(gameObject(), window.get());
  if (auto* t = starsText.get())
    t->text = std::to_string(ResourcesManager::Instance().StarsAmount());
  InitProgress(-int(p->customSprites.size()));
  if (auto* f = FillerImage.get()) {
    const std::string faces = PictureCatalogue::FaceGroup(p->category);
    const std::string badge = faces.empty() ? std::string("ui/star") : faces + "/COLORFUL_0";
    f->sprite = SpriteSource::Get(f->engine(), badge);
  }
  if (galleryReward != nullptr)
    galleryReward->Init({p->coinsReward, p->releaseReward, p->returnReward, p->refreshReward}, 0);
  if (auto* b = claimButton.get()) b->SetInteractable(true);
}

void PaintComplete::InitProgress(int plus) {
  const auto* row = CurrentPaint::currentRow;
  if (row == nullptr) return;
  int sum = 0;
  for (const PictureScriptable* p : *row) {
    sum += int(p->customSprites.size());
    if (p->Claimed()) plus += int(p->customSprites.size());
  }
  if (auto* t = progressText.get()) t->text = std::to_string(plus) + "/" + std::to_string(sum);
  if (prettyFiller != nullptr)
    prettyFiller->SetFillAmount(sum > 0 ? float(plus) / float(sum) : 1.0f);
}

void PaintComplete::ClaimReward() {
  if (claimed) return;
  claimed = true;
  if (auto* b = claimButton.get()) b->SetInteractable(false);
  platform_access::SetInt("CompletedCount", CompletedCount() + 1);
  StartRoutine(Claim());
}

engine::Task<> PaintComplete::Claim() {
  const PictureScriptable* p = CurrentPaint::pictureScriptable;
  if (CurrentPaint::currentRow == nullptr || p == nullptr) co_return;
  if (!TutorialState::PaintingPassed()) {
    Metric::t_pic_finish();
    TutorialState::FirstPictureClaimed();
  }
  Log();
  if (p->coinsReward > 0) Music::Play("core_money");
  co_await engine::Delay(500);
  ResourcesManager::Instance().AddCoins(0, true);  // counters redraw
  InitProgress(0);
  co_await engine::Delay(1200);
  SectionLinks::Call(SectionLinks::CheckAlerts);
  CheckRow();
  Close();
}

void PaintComplete::Log() {
  const PictureScriptable* p = CurrentPaint::pictureScriptable;
  if (p == nullptr) return;
  const int level = GameManager::Level();
  if (p->category == PictureCategory::ANIMALS && CurrentPaint::currentIndex == 1)
    Metric::t_pic2_finish(level);
  Metric::pic_finish(level, CompletedCount(),
                     MetricEnum{CategoryName(p->category), int(p->category)});
}

void PaintComplete::CheckRow() {
  const auto* row = CurrentPaint::currentRow;
  if (row == nullptr || draw == nullptr) return;
  int finished = 0;
  for (const PictureScriptable* p : *row) finished += p->Complited() ? 1 : 0;
  if (finished < int(row->size())) {
    draw->ShowNextButton();
  } else {
    draw->ShowGalleryButton();
    if (const PictureScriptable* p = CurrentPaint::pictureScriptable)
      Metric::set_finish(GameManager::Level(),
                         MetricEnum{CategoryName(p->category), int(p->category)});
  }
}

void PaintComplete::Close() {
  Music::Play("main_tap (2)");
  popup_motion::Hide(gameObject(), window.get());
}

void PaintComplete::CloseInstantly() {
  Music::Play("main_tap (2)");
  popup_motion::HideNow(gameObject());
}

}  // namespace triptych
