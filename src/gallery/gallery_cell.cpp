// Gallery tile.

#include "gallery/gallery_cell.h"

#include "economy/resources_manager.h"
#include "gallery/category_rewards.h"
#include "gallery/easel_reward.h"
#include "gallery/gallery.h"
#include "gallery/reward_chest.h"
#include "painting/picture_catalogue.h"
#include "painting/pretty_filler.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "services/music.h"
#include "services/platform_access.h"

namespace triptych {

// Runs one category tile: whether it is open, its progress and its two rewards. The open state is
// read through platform_access on each call, under a key built from index, so a changed index
// would read another tile's lock; index 0 needs no stored value. Click acts only on a closed tile,
// Unlock pays and stores the opening, and a successful claim redraws both reward icons through
// InitRewards.
bool GalleryCell::isOpen() const {
  return index == 0 || platform_access::GetInt(OpenKey(), 0) == 1;
}

void GalleryCell::SetOpen(bool value) const { platform_access::SetInt(OpenKey(), value ? 1 : 0); }

void GalleryCell::Init(Gallery* owner) {
  gallery = owner;
  cost = 1;
  if (auto* b = BlockScreen.get()) b->SetActive(!isOpen());
  InitRewards();
}

int GalleryCell::UpdateAmount() {
  const int finished = CategoryRewards::Finished(category),
            total = CategoryRewards::Total(category);
  if (auto* t = AmountText.get()) t->text = std::to_string(finished) + "/" + std::to_string(total);
  // An empty category would divide by zero, so its bar is set to 0; 3 finished of 12 gives 0.25.
  if (Slider != nullptr) Slider->SetFillAmount(total > 0 ? float(finished) / float(total) : 0.0f);
  return finished;
}

Reward GalleryCell::GetReward() const {
  const CategoryInfo* info = PictureCatalogue::Instance().Category(category);
  if (info == nullptr) return {};
  return Reward(info->chest.coins, 0, info->chest.release, info->chest.return_,
                info->chest.refresh);
}

void GalleryCell::InitRewards() {
  UpdateAmount();
  if (chest != nullptr) chest->Init(GetReward(), CategoryRewards::ChestEarned(category), category);
  if (easel != nullptr) easel->Init(category, CategoryRewards::EaselEarned(category));
}

bool GalleryCell::HasUnclaimed() const { return CategoryRewards::HasUnclaimed(category); }

void GalleryCell::Click() {
  if (isOpen()) return;
  Music::Play("main_tap (2)");
  if (gallery != nullptr) gallery->ShowPopup(this);
}

void GalleryCell::OpenCategory(bool preview) {
  Music::Play("main_tap (2)");
  // A closed tile opens as a preview whatever the caller asks for.
  if (gallery != nullptr) gallery->OpenCategory(this, preview || !isOpen());
}

void GalleryCell::Unlock(bool withAnim) {
  ResourcesManager& r = ResourcesManager::Instance();
  if (isOpen() || r.StarsAmount() < cost) return;
  Music::Play("main_tap (2)");
  // The stars are spent and the opening is stored before the animation starts, so the unlock does
  // not depend on the tile living until the animation ends.
  r.SpendStars(cost);
  SetOpen(true);
  if (withAnim && gallery != nullptr) {
    // The coroutine gets a handle instead of `this`, because it runs detached and the tile may be
    // gone when it resumes.
    engine().StartDetached(ShowUnlock(engine::Handle<GalleryCell>(this)));
    return;
  }
  Music::Play("lock_open");
  if (auto* b = BlockScreen.get()) b->SetActive(!isOpen());
  if (gallery != nullptr) gallery->Init();
}

engine::Task<> GalleryCell::ShowUnlock(engine::Handle<GalleryCell> self) {
  GalleryCell* cell = self.get();
  if (cell == nullptr || cell->gallery == nullptr) co_return;
  co_await cell->gallery->LerpStarsTo(cell->MainButtonStar, cell->cost);
  // The tile may have been destroyed during the flight, so the handle is resolved again before a
  // member is used.
  cell = self.get();
  if (cell == nullptr) co_return;
  Music::Play("lock_open");
  if (auto* b = cell->BlockScreen.get()) b->SetActive(!cell->isOpen());
  if (cell->gallery != nullptr) cell->gallery->Init();
}

void GalleryCell::ClaimChest() {
  if (chest == nullptr) return;
  // The earned state is refreshed first, because ClaimRewards decides by the `ended` value that
  // the last Init stored.
  chest->Init(GetReward(), CategoryRewards::ChestEarned(category), category);
  if (chest->ClaimRewards()) InitRewards();
}

void GalleryCell::ClaimEasel() {
  if (easel == nullptr) return;
  easel->Init(category, CategoryRewards::EaselEarned(category));
  if (!easel->Claim()) return;
  InitRewards();
  if (gallery != nullptr) gallery->UpdateStars();
}

}  // namespace triptych
