// Gallery tile.

#include "gallery/gallery_cell.h"

#include "economy/resources_manager.h"
#include "gallery/category_rewards.h"
#include "gallery/gallery.h"
#include "gallery/reward_tooltip.h"
#include "painting/pretty_filler.h"
#include "painting/section_links.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "services/music.h"
#include "services/platform_access.h"

namespace triptych {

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
  if (Slider != nullptr) Slider->SetFillAmount(total > 0 ? float(finished) / float(total) : 0.0f);
  return finished;
}

void GalleryCell::InitRewards() {
  UpdateAmount();
  const bool chestClaimed = CategoryRewards::ChestClaimed(category);
  const bool easelClaimed = CategoryRewards::EaselClaimed(category);
  if (auto* g = chestGlow.get())
    g->SetActive(CategoryRewards::ChestEarned(category) && !chestClaimed);
  if (auto* g = chestCheck.get()) g->SetActive(chestClaimed);
  if (auto* g = easelGlow.get())
    g->SetActive(CategoryRewards::EaselEarned(category) && !easelClaimed);
  if (auto* g = easelCheck.get()) g->SetActive(easelClaimed);
}

bool GalleryCell::HasUnclaimed() const { return CategoryRewards::HasUnclaimed(category); }

void GalleryCell::Click() {
  if (isOpen()) return;
  Music::Play("main_tap (2)");
  if (gallery != nullptr) gallery->ShowPopup(this);
}

void GalleryCell::OpenCategory(bool preview) {
  Music::Play("main_tap (2)");
  if (gallery != nullptr) gallery->OpenCategory(this, preview || !isOpen());
}

void GalleryCell::Unlock() {
  ResourcesManager& r = ResourcesManager::Instance();
  if (isOpen() || r.StarsAmount() < cost) return;
  Music::Play("main_tap (2)");
  r.SpendStars(cost);
  SetOpen(true);
  Music::Play("lock_open");
  if (auto* b = BlockScreen.get()) b->SetActive(!isOpen());
  if (gallery != nullptr) gallery->Init();
}

void GalleryCell::ClaimChest() {
  Music::Play("main_tap (2)");
  // Not earned yet: the tooltip says what earns it and what it holds.
  const bool waiting =
      !CategoryRewards::ChestEarned(category) && !CategoryRewards::ChestClaimed(category);
  if (chestTip != nullptr) chestTip->Click(waiting);
  if (!CategoryRewards::ClaimChest(category)) return;
  Music::Play("core_money");
  InitRewards();
  SectionLinks::Call(SectionLinks::CheckAlerts);
}

void GalleryCell::ClaimEasel() {
  Music::Play("main_tap (2)");
  const bool waiting =
      !CategoryRewards::EaselEarned(category) && !CategoryRewards::EaselClaimed(category);
  if (easelTip != nullptr) easelTip->Click(waiting);
  if (!CategoryRewards::ClaimEasel(category)) return;
  InitRewards();
  if (gallery != nullptr) gallery->UpdateStars();
  SectionLinks::Call(SectionLinks::CheckAlerts);
}

}  // namespace triptych
