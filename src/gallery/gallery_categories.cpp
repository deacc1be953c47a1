// Category view: the cards and the category's rewards.

#include "gallery/gallery_categories.h"

#include "economy/resources_manager.h"
#include "gallery/category_rewards.h"
#include "gallery/easel_reward.h"
#include "gallery/gallery.h"
#include "gallery/gallery_cell.h"
#include "gallery/gallery_lesson.h"
#include "gallery/gallery_popup.h"
#include "gallery/picture.h"
#include "gallery/reward_chest.h"
#include "painting/picture_catalogue.h"
#include "painting/pretty_filler.h"
#include "painting/tutorial_state.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "services/localizer.h"
#include "services/music.h"

namespace triptych {

// Fills the category view from a tile and the catalogue row, and passes claims and unlocking on to
// the objects that do them. Init rebuilds the cards, the lesson and the rewards, and stores the
// cell and preview flag that the other methods work from. Unlock goes through the tile, lets the
// cards' locks open and then runs Init again without preview. A claim refreshes the reward icons,
// lets the icon pay and then has the tile refresh its own rewards.
void GalleryCategories::Init(GalleryCell* target, bool previewOnly) {
  cell = target;
  preview = previewOnly;
  if (cell == nullptr) return;
  if (auto* t = HeaderText.get()) t->text = Localizer::GetText(CategoryName(cell->category));
  UpdateStars();
  for (Picture* p : pictures) p->gameObject().Destroy();
  // These are plain pointers to the cards just destroyed; left in the list, they would be reached
  // by the lesson or by Unlock.
  pictures.clear();
  engine::GameObject* parent = handler.get();
  const auto& row = PictureCatalogue::Instance().Row(cell->category);
  // Two cards share a line, so the count is halved rounding up. Five cards of 420 with a
  // bottomRoom of 90 make three lines: 30 + 530 * 3 + 90 = 1710.
  if (parent != nullptr)
    parent->transform().size.y = 30 + (cardSize + 110) * float((row.size() + 1) / 2) + bottomRoom;
  if (parent != nullptr && makeCard) {
    for (size_t i = 0; i < row.size(); ++i) {
      // Even indexes go left and odd ones right of the centre. With cards of 420, index 3 lands at
      // x = 230, y = 50 + 530 = 580.
      const engine::Vec2 at{(i % 2 == 0 ? -1.0f : 1.0f) * (cardSize / 2 + 20),
                            50 + (cardSize + 110) * float(i / 2)};
      Picture& card = makeCard(&parent->transform(), at);
      card.Init(row[i], this, preview, cardSize);
      pictures.push_back(&card);
    }
  }
  // A preview's cards cannot be painted: the lesson waits for a category of the player's.
  if (!preview && galleryTutorial != nullptr) {
    galleryTutorial->CheckView(pictures);
    if (!TutorialState::GalleryPassed()) galleryTutorial->ShowOnPictures();
  }
  if (auto* b = OpenStarsButton.get()) b->SetActive(preview);
  if (auto* r = rewardsRow.get()) r->SetActive(!preview);
  InitRewards();
}

void GalleryCategories::InitRewards() {
  if (cell == nullptr) return;
  const PictureCategory c = cell->category;
  const int finished = CategoryRewards::Finished(c), total = CategoryRewards::Total(c);
  if (auto* t = progressText.get())
    t->text = std::to_string(finished) + "/" + std::to_string(total);
  // An empty category shows an empty bar instead of dividing by zero.
  if (prettyFiller != nullptr)
    prettyFiller->SetFillAmount(total > 0 ? float(finished) / float(total) : 0.0f);
  if (chestReward != nullptr)
    chestReward->Init(cell->GetReward(), CategoryRewards::ChestEarned(c), c);
  if (easelReward != nullptr) easelReward->Init(c, CategoryRewards::EaselEarned(c));
}

void GalleryCategories::UpdateStars() {
  if (auto* t = StarsAmount.get())
    t->text = std::to_string(ResourcesManager::Instance().StarsAmount());
}

void GalleryCategories::OpenPopupStars() {
  Music::Play("main_tap (2)");
  OpenUnlockPopup(false);
}

void GalleryCategories::OpenUnlockPopup(bool fromPicture) {
  if (galleryPopup != nullptr) galleryPopup->InitInView(this, cell, fromPicture);
}

void GalleryCategories::Unlock() {
  if (cell == nullptr) return;
  cell->Unlock();
  // The tile's Unlock is not asked for a result; isOpen tells whether it worked. If not, the view
  // stays a preview with its button.
  if (!cell->isOpen()) return;
  // The cards' locks open, then the view shows the open category.
  if (auto* b = OpenStarsButton.get()) b->SetActive(false);
  for (Picture* p : pictures) p->Unlock();
  StartRoutine(OpenAfterLocks(cell));
}

engine::Task<> GalleryCategories::OpenAfterLocks(GalleryCell* target) {
  co_await engine::Delay(int(Picture::UNLOCK_TIME * 1000));
  // During the wait the view may have been given another tile or already been rebuilt as open;
  // either way this late rebuild is dropped.
  if (cell == target && preview) Init(target, false);
}

void GalleryCategories::ClaimChest() {
  if (cell == nullptr || preview || chestReward == nullptr) return;
  // The icons judge a claim by the earned flag of their last Init, so the flag is brought up to
  // date before the tap is passed on.
  InitRewards();
  if (chestReward->ClaimRewards()) cell->InitRewards();
}

void GalleryCategories::ClaimEasel() {
  if (cell == nullptr || preview || easelReward == nullptr) return;
  InitRewards();
  // A tap that paid nothing leaves the tile and the counter alone.
  if (!easelReward->Claim()) return;
  cell->InitRewards();
  // The stars counter takes the new star when the easel has landed on it.
  StartRoutine(StarsAfterEasel());
}

engine::Task<> GalleryCategories::StarsAfterEasel() {
  co_await engine::Delay(EASEL_FLIGHT_MS);
  UpdateStars();
}

// The gallery hides this view and shows the tiles again, refreshed.
void GalleryCategories::Back() {
  if (gallery != nullptr) gallery->CloseCategory();
}

}  // namespace triptych
