// Completion window: opening with the picture's rewards and faces, the claim, closing.

#include "painting/paint_complete.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/sprite_source.h"
#include "economy/resources_manager.h"
#include "painting/card_reward.h"
#include "painting/current_paint.h"
#include "painting/draw.h"
#include "painting/face_unlocks.h"
#include "painting/gallery_reward.h"
#include "painting/picture_catalogue.h"
#include "painting/picture_scriptable.h"
#include "painting/picture_template.h"
#include "painting/popup_motion.h"
#include "painting/pretty_filler.h"
#include "painting/reward_flights.h"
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

// Runs the completion window from opening to claim. WhenWin has already stored the rewards, so
// this code only displays them: Open shows the counts as they stood before, and Claim flies the
// coins and faces and then brings the counts up to date. pendingCoins carries the coins that the
// counter does not show yet, and claimed lets one opening start one claim. At the end of a usual
// claim CheckRow picks the painting screen's button and the window closes.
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
  if (cardReward != nullptr) cardReward->Init(p->customSprites);
  // With 150 coins owned and 50 of them just won, the counter reads 100 until the claim. ShowCoins
  // then clears pendingCoins, so reopening a claimed picture shows the full total.
  ShowCoins(ResourcesManager::Instance().Coins() - pendingCoins);
  popup_motion::Show(gameObject(), window.get());
  if (auto* t = starsText.get())
    t->text = std::to_string(ResourcesManager::Instance().StarsAmount());
  // The picture is already marked as claimed, so its own faces are taken off first. With 3 faces
  // per picture, two claimed and 18 in the row, this shows 3/18, and the InitProgress(0) of the
  // claim shows 6/18.
  InitProgress(-int(p->customSprites.size()));
  if (auto* f = FillerImage.get()) {
    const std::string faces = PictureCatalogue::FaceGroup(p->category);
    const std::string badge = faces.empty() ? std::string("ui/star") : faces + "/COLORFUL_0";
    f->sprite = SpriteSource::Get(f->engine(), badge);
  }
  if (galleryReward != nullptr)
    galleryReward->Init({p->coinsReward, p->releaseReward, p->returnReward, p->refreshReward}, 0);
  // The claim of an earlier opening left the button disabled.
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
  // A row without faces counts as full, which also avoids dividing by zero.
  if (prettyFiller != nullptr)
    prettyFiller->SetFillAmount(sum > 0 ? float(plus) / float(sum) : 1.0f);
}

void PaintComplete::ClaimReward() {
  if (claimed) return;
  claimed = true;
  if (auto* b = claimButton.get()) b->SetInteractable(false);
  // The count is raised before Claim starts, so the number Log sends includes this picture.
  platform_access::SetInt("CompletedCount", CompletedCount() + 1);
  StartRoutine(Claim());
}

namespace {

// A big reward flies as a shower of this many coins, not one per coin.
constexpr int kMostFlyingCoins = 30;
// A style that opens sends this many of the row's open faces on to the styles button.
constexpr size_t kMostFacesToStyles = 12;

engine::Vec2 At(const engine::Handle<engine::GameObject>& h) {
  const engine::GameObject* g = h.get();
  return g != nullptr ? g->transform().position() : engine::Vec2{};
}

}  // namespace

// The argument is worked out before pendingCoins is cleared here, so Open can subtract it in the
// call. A negative amount shows as 0.
void PaintComplete::ShowCoins(int amount) {
  pendingCoins = 0;
  if (auto* t = CoinsText.get()) t->text = std::to_string(std::max(0, amount));
}

engine::Task<> PaintComplete::FlyCoins(int coins) {
  co_await RewardFlights::Coins(At(coinStartPos), At(coinEndPos),
                                std::min(coins, kMostFlyingCoins));
}

RewardFlights::Sprites PaintComplete::Faces(const std::vector<std::string>& names) const {
  RewardFlights::Sprites sprites;
  for (const std::string& name : names)
    sprites.push_back(SpriteSource::Get(gameObject().scene(), name));
  return sprites;
}

engine::Task<> PaintComplete::FlyFaces(const PictureScriptable& p) {
  const engine::Vec2 from = cardReward != nullptr ? cardReward->transform().position() : At(BG);
  const engine::Image* badge = FillerImage.get();
  // Without a badge the cards end where they start.
  const engine::Vec2 to = badge != nullptr ? badge->transform().position() : from;
  co_await RewardFlights::Cards(Faces(p.customSprites), from, to, false);
}

engine::Task<> PaintComplete::Claim() {
  const PictureScriptable* p = CurrentPaint::pictureScriptable;
  if (p == nullptr) co_return;
  ResourcesManager& resources = ResourcesManager::Instance();
  if (!TutorialState::PaintingPassed()) {
    // The first picture: the lesson is passed, the rewards fly, and the player goes home.
    TutorialState::FirstPictureClaimed();
    Metric::t_pic_finish();
    Music::Play("core_money");
    co_await FlyCoins(p->coinsReward);
    // The coins were paid in WhenWin; passing the reward here instead of zero would pay it twice.
    resources.AddCoins(0, true);
    ShowCoins(resources.Coins());
    co_await FlyFaces(*p);
    InitProgress(0);
    SectionLinks::Call(SectionLinks::OpenMain);
    if (draw != nullptr) draw->ShowGalleryButton();
    // The jump to the main screen has already been asked for, so the window skips its closing
    // motion.
    CloseInstantly();
    co_return;
  }
  const auto* row = CurrentPaint::currentRow;
  if (row == nullptr) co_return;
  Log();
  // With no coins to fly, a half-second pause takes the place of the shower and its sound.
  if (p->coinsReward <= 0) {
    co_await engine::Delay(500);
  } else {
    Music::Play("core_money");
    co_await FlyCoins(p->coinsReward);
  }
  resources.AddCoins(0, true);  // the counters redraw
  ShowCoins(resources.Coins());
  co_await FlyFaces(*p);
  InitProgress(0);
  co_await engine::Delay(2000);
  SectionLinks::Call(SectionLinks::CheckAlerts);
  // A style has just opened: the whole row's faces go on to the style screen.
  if (FaceUnlocks::NewStyle() && customisePos.get() != nullptr && FillerImage.get() != nullptr) {
    std::vector<std::string> open, all;
    // The current picture's faces are among these, as it was marked claimed before the window
    // opened.
    for (const PictureScriptable* q : *row)
      if (q->Claimed()) open.insert(open.end(), q->customSprites.begin(), q->customSprites.end());
    // Spread over every open picture's faces.
    const size_t n = std::min(open.size(), kMostFacesToStyles);
    // The step spreads the picks evenly: 30 open faces give indexes 0, 2, 5, 7 and so on up to 27.
    // With 12 or fewer each face is taken once, and with none the loop does not run, so nothing is
    // divided by zero.
    for (size_t i = 0; i < n; ++i) all.push_back(open[i * open.size() / n]);
    co_await RewardFlights::Cards(Faces(all), FillerImage->transform().position(), At(customisePos),
                                  true);
  }
  // The button is set while the window still covers the screen, and a missing draw skips this step
  // but not the closing.
  CheckRow();
  Close();
}

void PaintComplete::Log() {
  const PictureScriptable* p = CurrentPaint::pictureScriptable;
  if (p == nullptr) return;
  const int level = GameManager::Level();
  // Positions count from 0, so this is the second picture of the ANIMALS row.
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
    // The category is reported only when its last picture is finished: 7 of 8 sends nothing, 8 of
    // 8 does.
    if (const PictureScriptable* p = CurrentPaint::pictureScriptable)
      Metric::set_finish(GameManager::Level(),
                         MetricEnum{CategoryName(p->category), int(p->category)});
  }
}

void PaintComplete::Close() {
  Music::Play("main_tap (2)");
  popup_motion::Hide(gameObject(), window.get());
}

// For callers whose screen is going away, such as Draw::OnDisable, where a closing motion would
// have nothing to play on.
void PaintComplete::CloseInstantly() {
  Music::Play("main_tap (2)");
  popup_motion::HideNow(gameObject());
}

}  // namespace triptych
