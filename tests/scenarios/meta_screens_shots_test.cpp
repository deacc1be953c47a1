// The painting, gallery and customization screens drawn headless in the states the README
// shows (written to build/screenshots), and a board in each tile style.

#include <gtest/gtest.h>

#include "customization/custom_card.h"
#include "customization/custom_cell.h"
#include "customization/custom_controller.h"
#include "customization/custom_inside.h"
#include "customization/customization_window.h"
#include "economy/resources_manager.h"
#include "gallery/gallery.h"
#include "gallery/gallery_categories.h"
#include "gallery/gallery_cell.h"
#include "headless_game.h"
#include "painting/current_paint.h"
#include "painting/draw.h"
#include "painting/new_point_blue.h"
#include "painting/paint_with_shapes.h"
#include "painting/picture_scriptable.h"
#include "painting/section_links.h"
#include "platform/core/game_object.h"
#include "platform/io/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"

namespace triptych {
namespace {

class MetaScreenShots : public testing::HeadlessGame {
 protected:
  // A player past the gallery lesson (tests/tutorials plays the lesson itself).
  void SetUp() override {
    HeadlessGame::SetUp();
    store->SetInt("tutorialGalleryPassed", 1);
  }
  Draw& OpenEasel() {
    SectionLinks::Call(SectionLinks::OpenCreate);
    Run(0.2);
    return *Draw::instance;
  }
  void Paint(Draw& draw, int from, int to) {
    for (int i = from; i < to; ++i) {
      TapObject(draw.paint->points[size_t(i)]->gameObject());
      TapObject(draw.MainButton->gameObject());
      Run(1.6);
    }
  }
};

TEST_F(MetaScreenShots, EaselHalfPaintedThenComplete) {
  Play(3);
  ResourcesManager::Instance().SetPaintsAmount(30);
  Draw& draw = OpenEasel();
  const int parts = int(draw.paint->points.size());
  Paint(draw, 0, parts / 2 + 1);
  TapObject(draw.paint->points[size_t(parts - 2)]->gameObject());
  Run(0.5);
  EXPECT_TRUE(draw.paint->points[size_t(parts - 2)]->big->activeSelf());
  Shot("easel_mid_painting.png");
  Paint(draw, parts / 2 + 1, parts);
  Run(3);
  ASSERT_TRUE(Shown("MetaWindows/PaintComplete"));
  Shot("paint_complete.png");
}

TEST_F(MetaScreenShots, GalleryWithAnOpenedCategoryAndItsView) {
  Play(3);
  ResourcesManager::Instance().AddStars(1);
  SectionLinks::Call(SectionLinks::OpenGallery);
  Run(0.5);
  Gallery* gallery = Gallery::instance;
  ASSERT_NE(gallery, nullptr);
  ASSERT_GE(gallery->cells.size(), 2u);
  gallery->cells[1]->Unlock();
  Run(0.5);
  EXPECT_TRUE(gallery->cells[1]->isOpen());
  EXPECT_FALSE(gallery->cells[2]->isOpen());
  Run(1.5);  // the header's intro
  Shot("gallery.png");
  gallery->cells[0]->ClaimChest();  // not earned: its tooltip
  Run(0.2);
  Shot("gallery_tooltip.png");
  gallery->cells[0]->ClaimChest();
  // A started picture, then the category's view.
  CurrentPaint::pictureScriptable->SetActual(PaintingInfo{{0, 1, 2, 3, 4}});
  SectionLinks::OpenCertain(PictureCategory::ANIMALS);
  Run(0.5);
  Shot("gallery_category.png");
}

TEST_F(MetaScreenShots, CustomizationAfterTheFirstAnimalsPicture) {
  Play(3);
  PictureScriptable* first = CurrentPaint::pictureScriptable;
  first->SetClaimed(true);
  CustomController::Add(first->category, int(first->customSprites.size()));
  CustomController::Add(PictureCategory::LANDSCAPES, 24);
  SectionLinks::Call(SectionLinks::OpenCustomise);
  Run(0.5);
  Shot("customise.png");
  EXPECT_TRUE(CustomController::Checked(PictureCategory::LANDSCAPES));  // seen once shown
  // The ANIMALS faces: the 16 the first picture gave are open, the rest locked.
  for (CustomCell* cell : CustomizationWindow::instance->cells)
    if (cell->category == PictureCategory::ANIMALS) cell->ViewButton();
  Run(0.3);
  int open = 0;
  for (CustomCard* card : CustomizationWindow::instance->inside->cards)
    open += card->block->activeSelf() ? 0 : 1;
  EXPECT_EQ(open, 16);
  Shot("customise_style.png");
}

// Each list that scrolls under the navigation bar, scrolled to its end: its last row ends
// above the bar.
TEST_F(MetaScreenShots, EveryListScrolledToItsEndShowsItsLastRowAboveTheBar) {
  StartWindowOf(3);
  Run(2);  // the start window's coins have landed
  const engine::Transform& band = Find("Sections/LowerButtons/Band")->transform();
  const float barTop = band.position().y - band.size.y / 2;
  // A category's four cards fit without scrolling; more would scroll.
  const auto atTheEnd = [&](engine::GameObject* viewport, const std::string& shot,
                            bool scrolls = true) {
    ASSERT_NE(viewport, nullptr) << shot;
    auto* scroll = viewport->GetComponent<engine::ScrollView>();
    ASSERT_NE(scroll, nullptr) << shot;
    EXPECT_EQ(scroll->maxOffset() > 0, scrolls) << shot;
    scroll->SetVerticalNormalizedPosition(0);
    Run(0.5);
    float bottom = 0;
    for (const engine::Transform* row : scroll->content.get()->transform().children())
      if (row->gameObject().activeSelf())
        bottom = std::max(bottom, row->position().y + row->size.y / 2);
    EXPECT_LT(bottom, barTop) << shot;
    Shot(shot);
  };
  SectionLinks::Call(SectionLinks::OpenGallery);
  Run(0.5);
  atTheEnd(&Gallery::instance->list.get()->transform().Find("Tiles")->gameObject(),
           "gallery_end.png");
  SectionLinks::OpenCertain(PictureCategory::ANIMALS);
  Run(0.5);
  atTheEnd(&Gallery::instance->category->handler.get()->transform().parent()->gameObject(),
           "gallery_category_end.png", false);
  SectionLinks::Call(SectionLinks::OpenCustomise);
  Run(0.5);
  atTheEnd(&CustomizationWindow::instance->main.get()->transform().Find("Styles")->gameObject(),
           "customise_end.png");
  // A style's faces do not scroll: their panel ends above the bar, its buttons in sight.
  CustomizationWindow::instance->cells[1]->ViewButton();
  Run(0.5);
  const engine::Transform& faces =
      *CustomizationWindow::instance->inside->transform().Find("Panel");
  EXPECT_LT(faces.position().y + faces.size.y / 2, barTop);
  Shot("customise_style_end.png");
}

TEST_F(MetaScreenShots, ABoardInEveryStyle) {
  Play(12);
  const std::pair<PictureCategory, const char*> styles[] = {
      {PictureCategory::DEFAULT, "default"},
      {PictureCategory::CLASSIC, "classic"},
      {PictureCategory::LANDSCAPES, "landscapes"},
      {PictureCategory::ANIMALS, "animals"},
      {PictureCategory::INTERIORS, "interiors"}};
  for (const auto& [style, name] : styles) {
    CustomController::Add(style, 24);
    CustomController::Set(style);
    game->scenes().LoadScene(1);
    ASSERT_TRUE(WaitForPlay());
    for (Card* card : OpenTiles())
      EXPECT_EQ(card->GetSprite().rfind(std::string("faces_") + name + "/", 0), 0u)
          << card->GetSprite();
    Shot(std::string("board_") + name + ".png");
  }
}

}  // namespace
}  // namespace triptych
