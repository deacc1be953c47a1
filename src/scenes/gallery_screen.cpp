// The gallery's objects: the category tiles, the category view with its cards, and the
// unlock, picture and finished-picture popups.

#include "core/sprite_source.h"
#include "economy/resources_manager.h"
#include "gallery/easel_reward.h"
#include "gallery/gallery.h"
#include "gallery/gallery_categories.h"
#include "gallery/gallery_cell.h"
#include "gallery/gallery_header.h"
#include "gallery/gallery_popup.h"
#include "gallery/picture.h"
#include "gallery/reward_chest.h"
#include "gallery/reward_tooltip.h"
#include "painting/picture_catalogue.h"
#include "painting/pretty_filler.h"
#include "painting/section_links.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/fit_text.h"
#include "scenes/meta_screens.h"
#include "scenes/meta_ui.h"
#include "scenes/ui_parts.h"
#include "services/localizer.h"

namespace triptych {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vec2;

// A reward icon: a round plate with the icon, a glow while earned, a check once claimed.
// The tooltip over a reward icon: what earns it and what it holds.
RewardTooltip& Tooltip(Scene& scene, Transform* parent, Vec2 at, const std::string& code,
                       const std::vector<std::pair<std::string, int>>& contents) {
  // The component sits on its own holder and not on the plate, because the plate is switched off
  // at the end; the holder stays active while its plate is hidden.
  GameObject& holder = scene.CreateObject("Tip", parent);
  auto& tip = holder.AddComponent<RewardTooltip>();
  engine::Image& plate = ui::Picture(scene, &holder.transform(), "Plate", "ui/panel",
                                     {at.x, at.y - 160}, {480, 170}, Color::White(), 30);
  plate.color = Color::Hex(0xFFF8EC);
  Transform* p = &plate.gameObject().transform();
  meta_ui::Localized(scene, p, code, {0, -44}, {440, 56}, 38, ui::kInk, 0).wrap = false;
  const float pitch = 150;
  // Centres the row on the plate: three rewards start at -150 and land on -150, 0 and 150, a
  // single one lands on 0. With no rewards the loop does not run and only the caption shows.
  float x = -((float(contents.size()) - 1) * pitch) / 2;
  for (const auto& [sprite, amount] : contents) {
    ui::Picture(scene, p, "Icon", sprite, {x - 38, 30}, {60, 60});
    engine::Text& label =
        ui::Label(scene, p, std::to_string(amount), {x + 30, 30}, {80, 50}, 36, ui::kInk, 0);
    // Left alignment keeps the number next to its icon, whatever its length: the icon ends at x -
    // 8 and the label box begins at x - 10.
    label.alignment = engine::TextAlignment::MiddleLeft;
    x += pitch;
  }
  tip.plate = plate.gameObject().handle();
  plate.gameObject().SetActive(false);
  return tip;
}

// Amounts of zero or less are dropped, so the tooltip centres only what the chest really holds.
// The order here is the order of the icons from left to right.
std::vector<std::pair<std::string, int>> ChestItems(const ChestContents& chest) {
  std::vector<std::pair<std::string, int>> items;
  if (chest.coins > 0) items.push_back({"ui/coin", chest.coins});
  if (chest.release > 0) items.push_back({"ui/icon_release", chest.release});
  if (chest.return_ > 0) items.push_back({"ui/icon_return", chest.return_});
  if (chest.refresh > 0) items.push_back({"ui/icon_refresh", chest.refresh});
  return items;
}

// Gives back three objects: the button as the result, the halo and the check through the two
// handle references. The halo is a sibling of the button, made before it and 30 wider, so it shows
// as a rim; the check is a child and moves with the button.
GameObject& RewardIcon(Scene& scene, Transform* parent, Vec2 at, const std::string& sprite,
                       engine::Handle<GameObject>& glow, engine::Handle<GameObject>& check,
                       std::function<void()> onClick) {
  engine::Image& halo =
      ui::Box(scene, parent, "Glow", at, {150, 150}, Color::Hex(0xFFD36E).WithAlpha(0.7f), 75);
  glow = halo.gameObject().handle();
  GameObject& icon =
      meta_ui::IconButton(scene, parent, "Reward", "ui/panel_inset", at, 120, std::move(onClick));
  // ChestIcon and EaselIcon look this child up by the name "Icon", so the name must stay the same
  // in all three places.
  ui::Picture(scene, &icon.transform(), "Icon", sprite, {0, 0}, {86, 86});
  engine::Image& mark =
      ui::Box(scene, &icon.transform(), "Check", {36, 36}, {48, 48}, Color::Hex(0x43B581), 24);
  ui::Label(scene, &mark.gameObject().transform(), "\xE2\x9C\x93", {0, 0}, {48, 48}, 34);
  check = mark.gameObject().handle();
  return icon;
}

// A category chest icon; its tooltip, when given, says what earns it and what it holds.
RewardChest& ChestIcon(Scene& scene, Transform* parent, Vec2 at, std::function<void()> onClick) {
  engine::Handle<GameObject> glow, check;
  // RewardIcon fills both handles during this call, so they can be copied to the component only
  // after it.
  GameObject& icon = RewardIcon(scene, parent, at, "ui/chest", glow, check, std::move(onClick));
  auto& chest = icon.AddComponent<RewardChest>();
  chest.Glow = glow;
  chest.CheckMark = check;
  // If no child has this name, ChestImage keeps its default handle and the icon is still built.
  if (engine::Transform* picture = icon.transform().Find("Icon"))
    chest.ChestImage = picture->gameObject().handle();
  return chest;
}

// A category easel icon; the easel flies to `stars` when it is claimed.
EaselReward& EaselIcon(Scene& scene, Transform* parent, Vec2 at, engine::Handle<GameObject> stars,
                       std::function<void()> onClick) {
  engine::Handle<GameObject> glow, check;
  GameObject& icon = RewardIcon(scene, parent, at, "ui/easel", glow, check, std::move(onClick));
  auto& easel = icon.AddComponent<EaselReward>();
  easel.Glow = glow;
  easel.Checkmark = check;
  // The handle is copied now, so the caller must have its star counter built before it asks for an
  // easel icon.
  easel.easelEndpos = stars;
  if (engine::Transform* picture = icon.transform().Find("Icon"))
    easel.Easel = picture->gameObject().handle();
  return easel;
}

// A price button: its label moves left and narrows so the star at its right end stays clear.
// The words make room for the star at the right (the button may still be inactive here).
GameObject& AddStar(Scene& scene, GameObject& button, float width) {
  // With width 420 the label becomes 220 wide around -50, so it ends at 60, and the star around
  // 130 begins at 95. With width 520 they are 110 and 145, the same gap of 35. A button without a
  // label still gets its star.
  if (auto* label = button.GetComponentInChildren<engine::Text>(true)) {
    label->transform().localPosition.x = -50;
    label->transform().size.x = width - 200;
  }
  return ui::Picture(scene, &button.transform(), "Star", "ui/star", {width / 2 - 80, -6}, {70, 70})
      .gameObject();
}

// Builds both faces of a tile at once: the open one with progress, rewards and the Open button,
// and over it a lock of the same size with its own cover, name and buttons. The cell component
// receives pointers and handles to the parts it drives, and the buttons call back into it.
GalleryCell& BuildCell(Scene& scene, Transform* parent, const CategoryInfo& info, Vec2 at,
                       Gallery& gallery) {
  engine::Image& tile =
      ui::Picture(scene, parent, "Cell", "ui/panel", at, {960, 340}, Color::White(), 48);
  Transform* t = &tile.gameObject().transform();
  auto& cell = tile.gameObject().AddComponent<GalleryCell>();
  cell.category = info.category;
  cell.index = info.tile;
  cell.gallery = &gallery;
  // The first picture of the category serves as its cover. An empty row or a picture with no
  // PaintPrefab leaves the cover a plain white box, here and on the lock.
  const auto& row = PictureCatalogue::Instance().Row(info.category);
  ui::Box(scene, t, "CoverFrame", {-320, 0}, {280, 280}, Color::Hex(0x9B6A45), 18);
  engine::Image& cover = ui::Box(scene, t, "Cover", {-320, 0}, {256, 256}, Color::White());
  if (!row.empty() && row.front()->PaintPrefab != nullptr)
    cover.sprite = SpriteSource::Get(scene, row.front()->PaintPrefab->main());
  meta_ui::Localized(scene, t, CategoryName(info.category), {60, -100}, {420, 80}, 54, ui::kInk, 0)
      .wrap = false;
  cell.Slider = &meta_ui::ProgressBar(scene, t, {60, 0}, {400, 44}, 10);
  engine::Text& amount = ui::Label(scene, t, "0/0", {60, 0}, {300, 44}, 34);
  cell.AmountText = engine::Handle<engine::Text>(&amount);
  // The click handlers outlive this function, so they copy this pointer; the cell must stay alive
  // at the same address as long as its buttons can be pressed.
  GalleryCell* c = &cell;
  cell.chest = &ChestIcon(scene, t, {-40, 100}, [c] { c->ClaimChest(); });
  cell.easel = &EaselIcon(scene, t, {160, 100}, gallery.starsIcon, [c] { c->ClaimEasel(); });
  // The tooltip gets the same position as its icon, since Tooltip itself lifts the plate 160 above
  // it. The contents are worked out once, here, from the catalogue's chest.
  cell.chest->RewardHandler =
      &Tooltip(scene, t, {-40, 100}, "Half the category", ChestItems(info.chest));
  cell.easel->RewardHandler =
      &Tooltip(scene, t, {160, 100}, "The whole category", {{"ui/star", 1}});
  meta_ui::Button(
      scene, t, "Open", "ui/button_green", "Open", {360, 100}, {200, 110},
      [c] { c->OpenCategory(false); }, 44);
  // The lock: the whole tile dimmed, the star price on a button.
  engine::Image& lock = ui::Box(scene, t, "Lock", {0, 0}, {960, 340}, Color::Hex(0x5B4A7A), 48);
  // The lock has to take the taps itself, otherwise they could reach the chest, the easel and the
  // Open button lying under it.
  lock.raycastTarget = true;
  Transform* l = &lock.gameObject().transform();
  ui::Box(scene, l, "CoverFrame", {-320, 0}, {280, 280}, Color::Hex(0x6E4529), 18);
  // The same place and size as the open tile's cover, but with the monochrome sprite, so the
  // picture turns from grey to coloured in place when the lock goes away.
  engine::Image& grey = ui::Box(scene, l, "Cover", {-320, 0}, {256, 256}, Color::White());
  if (!row.empty() && row.front()->PaintPrefab != nullptr)
    grey.sprite = SpriteSource::Get(scene, row.front()->PaintPrefab->monochromesprite());
  meta_ui::Localized(scene, l, CategoryName(info.category), {60, -90}, {420, 80}, 54).wrap = false;
  GameObject& open = meta_ui::Button(
      scene, l, "OpenForStar", "ui/button_purple", "Open for", {60, 60}, {420, 130},
      [c] { c->Click(); }, 46);
  cell.MainButtonStar = AddStar(scene, open, 420).handle();
  // Passes true where the open tile's button passes false; this is the way into a category that is
  // still locked, while the star button beside it goes through Click.
  meta_ui::Button(
      scene, l, "Look", "ui/button_green", "Look inside", {-320, 100}, {250, 100},
      [c] { c->OpenCategory(true); }, 38);
  // The lock is left active here; the cell holds its handle to switch it.
  cell.BlockScreen = lock.gameObject().handle();
  return cell;
}

// Here `at` marks the top of the card and not its centre: with a card size of 400 the plate is 440
// by 500 and centred 240 lower, so its upper edge lies 10 above `at`. The caller that lays out the
// cards has to count from there.
Picture& BuildCard(Scene& scene, Transform* parent, Vec2 at, GalleryCategories& view) {
  const float size = view.cardSize;
  engine::Image& plate = ui::Picture(scene, parent, "Card", "ui/panel", at + Vec2{0, size / 2 + 40},
                                     {size + 40, size + 100}, Color::White(), 36);
  // The plate itself is the card's button, so it must receive taps across its whole area.
  plate.raycastTarget = true;
  Transform* p = &plate.gameObject().transform();
  auto& card = plate.gameObject().AddComponent<Picture>();
  engine::Image& main = ui::Box(scene, p, "Main", {0, -24}, {size, size}, Color::White());
  card.mainImage = engine::Handle<engine::Image>(&main);
  // An empty parent with the same centre as the main image, so covers placed around its origin
  // line up with the picture. It is made between the main and the black image, and the picture
  // popup keeps that same order.
  GameObject& covers = scene.CreateObject("Covers", p);
  covers.transform().localPosition = {0, -24};
  card.covers = covers.handle();
  engine::Image& black = ui::Box(scene, p, "Black", {0, -24}, {size, size}, Color::White());
  card.blackImage = engine::Handle<engine::Image>(&black);
  engine::Text& text = ui::Label(scene, p, "0/0", {0, size / 2 + 8}, {300, 50}, 38, ui::kInk, 0);
  card.ProgressBarText = engine::Handle<engine::Text>(&text);
  engine::Image& ribbon =
      ui::Picture(scene, p, "Lenta", "ui/ribbon", {0, size / 2 - 40}, {size, 90}, ui::kGreen, 30);
  meta_ui::Localized(scene, &ribbon.gameObject().transform(), "Picture complete!", {0, -6},
                     {size - 120, 60}, 34)
      .wrap = false;
  card.Lenta = ribbon.gameObject().handle();
  engine::Image& check = ui::Box(scene, p, "Check", {size / 2 - 20, -size / 2 - 10}, {70, 70},
                                 Color::Hex(0x43B581), 35);
  ui::Label(scene, &check.gameObject().transform(), "\xE2\x9C\x93", {0, 0}, {70, 70}, 44);
  card.CheckMark = check.gameObject().handle();
  engine::Image& lock = ui::Picture(scene, p, "Lock", "ui/booster_lock", {0, -24}, {120, 120});
  card.lockIcon = lock.gameObject().handle();
  Picture* c = &card;
  plate.gameObject().AddComponent<engine::Button>().onClick.Subscribe([c] { c->ShowPicture(); });
  return card;
}

// The view and its two popups share one component, but the popups hang under `windows`. Hiding the
// view therefore does not hide them, and each has its own closing call.
GalleryCategories& BuildView(Scene& scene, Transform* root, Transform* windows, Gallery& gallery) {
  GameObject& view = scene.CreateObject("Category", root);
  Transform* v = &view.transform();
  auto& categories = view.AddComponent<GalleryCategories>();
  categories.gallery = &gallery;
  GalleryCategories* g = &categories;
  // The cards scroll under the header and the bar.
  Transform& cards = meta_ui::ScrollList(scene, v, "Cards", {540, 1150}, {1080, 1540}, 0.5f);
  categories.handler = cards.gameObject().handle();
  categories.bottomRoom = meta_ui::kBarClearance;
  // The view keeps this function and calls it after the build is over, so the scene, held by
  // reference, and the view, held by pointer, must both outlive it. BuildCard reads cardSize on
  // each call, so a new size applies to the next card made.
  categories.makeCard = [&scene, g](Transform* parent, Vec2 at) -> Picture& {
    return BuildCard(scene, parent, at, *g);
  };

  // The category's name is set when it opens; the cross goes back to the tiles.
  categories.HeaderText =
      engine::Handle<engine::Text>(&meta_ui::Header(scene, v, "", [g] { g->Back(); }));
  const meta_ui::Counter stars =
      meta_ui::HeaderCounter(scene, v, "StarsChip", "StarsIcon", "ui/star", 76);
  // Must be set before the easel icon below is built, because EaselIcon copies this handle as the
  // end of the easel's flight.
  categories.StarsIcon = stars.icon->handle();
  categories.StarsAmount = engine::Handle<engine::Text>(stars.amount);
  // Progress, chest and easel; in a preview the price instead.
  ui::Box(scene, v, "RewardsBand", {540, 300}, {1080, 200}, Color::White().WithAlpha(0.85f));
  // The bar, its text and both rewards share one parent so they can be switched as a single row.
  // The price button is put on the same band: it covers 280 to 800 across while the bar covers 100
  // to 620, so the two must not be shown together.
  GameObject& rewards = scene.CreateObject("Rewards", v);
  Transform* r = &rewards.transform();
  categories.prettyFiller = &meta_ui::ProgressBar(scene, r, {360, 300}, {520, 44}, 10);
  engine::Text& progress = ui::Label(scene, r, "0/0", {360, 300}, {300, 44}, 34);
  categories.progressText = engine::Handle<engine::Text>(&progress);
  categories.chestReward = &ChestIcon(scene, r, {760, 300}, [g] { g->ClaimChest(); });
  categories.easelReward =
      &EaselIcon(scene, r, {940, 300}, categories.StarsIcon, [g] { g->ClaimEasel(); });
  categories.rewardsRow = rewards.handle();
  GameObject& buy = meta_ui::Button(scene, v, "OpenForStar", "ui/button_green", "Open for",
                                    {540, 300}, {520, 140}, [g] { g->OpenPopupStars(); });
  AddStar(scene, buy, 520);
  categories.OpenStarsButton = buy.handle();

  // The picture popup.
  meta_ui::Popup draw =
      meta_ui::MakePopup(scene, windows, "DrawPicturePopup", "", {540, 960}, {900, 1100});
  categories.DrawPicturePopup = draw.root->handle();
  categories.DrawPicturePanel = draw.panel->handle();
  // The popup is made with an empty title, and this ribbon carries the picture's name instead. At
  // -550 it is centred on the upper edge of the 1100 high panel.
  engine::Image& ribbon = ui::Picture(scene, draw.body, "Ribbon", "ui/ribbon", {-40, -550},
                                      {640, 150}, ui::kHeader, 40);
  engine::Text& name =
      ui::Label(scene, &ribbon.gameObject().transform(), "", {0, -8}, {480, 110}, 68);
  // Kept on one line, so a long name is made to fit by a smaller font and not by a second line.
  name.wrap = false;
  // The base size has to equal the label's own 68, because FitText resets the font to it before
  // shrinking. The name is empty now; FitText notices the text set later and fits it then.
  name.gameObject().AddComponent<FitText>(68.0f);
  categories.DrawPictureText = engine::Handle<engine::Text>(&name);
  // Must match the side of the Main and Black boxes below; change all three together.
  categories.drawPictureSize = 640;
  engine::Image& main = ui::Box(scene, draw.body, "Main", {0, -130}, {640, 640}, Color::White());
  categories.DrawPictureMainImage = engine::Handle<engine::Image>(&main);
  GameObject& covers = scene.CreateObject("Covers", draw.body);
  covers.transform().localPosition = {0, -130};
  categories.DrawPictureCovers = covers.handle();
  engine::Image& black = ui::Box(scene, draw.body, "Black", {0, -130}, {640, 640}, Color::White());
  categories.DrawPictureBlackImage = engine::Handle<engine::Image>(&black);
  engine::Text& message =
      meta_ui::Localized(scene, draw.body, "Finish the picture you started first", {0, 265},
                         {780, 100}, 40, ui::kInk, 0);
  categories.DrawPictureMessageText = message.gameObject().handle();
  // Paint and Buy stand at the same spot, {0, 420}, so only one of them should be active at a
  // time; the view holds both handles to choose.
  categories.DrawPictureButton = meta_ui::Button(scene, draw.body, "Paint", "ui/button_green",
                                                 "Paint", {0, 420}, {520, 150}, [g] { g->Draw(); })
                                     .handle();
  categories.BuyPictureButton =
      meta_ui::Button(scene, draw.body, "Buy", "ui/button_purple", "Open the category", {0, 420},
                      {600, 150}, [g] { g->BuyCategory(); })
          .handle();
  meta_ui::IconButton(scene, draw.body, "Close", "ui/close", {390, -490}, 100,
                      [g] { g->CloseDraw(); });

  // Unlike the picture popup, this one has a fixed title, so only its image changes from one
  // picture to the next.
  meta_ui::Popup done = meta_ui::MakePopup(scene, windows, "CompletedPicturePopup",
                                           "Picture complete!", {540, 960}, {900, 960});
  categories.CompletedPicturePopup = done.root->handle();
  categories.CompletedPicturePanel = done.panel->handle();
  engine::Image& finished = ui::Box(scene, done.body, "Main", {0, 20}, {700, 700}, Color::White());
  categories.CompletedPictureMainImage = engine::Handle<engine::Image>(&finished);
  meta_ui::IconButton(scene, done.body, "Close", "ui/close", {390, -420}, 100,
                      [g] { g->CloseCompleted(); });
  // Hidden only after the handles are stored; the view starts closed and the tiles are what the
  // gallery shows first.
  view.SetActive(false);
  return categories;
}

// The component sits on the popup's root while `window` points to the inner panel, so the two can
// be handled apart. The name and cover are blank here and belong to whichever category is being
// offered, which lets one popup serve the tiles and the category view alike.
GalleryPopup& BuildUnlockPopup(Scene& scene, Transform* windows) {
  meta_ui::Popup popup = meta_ui::MakePopup(scene, windows, "GalleryPopup", "Open the category",
                                            {540, 960}, {900, 1040});
  auto& unlock = popup.root->AddComponent<GalleryPopup>();
  unlock.window = popup.panel->handle();
  engine::Text& name = ui::Label(scene, popup.body, "", {0, -380}, {700, 80}, 56, ui::kInk, 0);
  unlock.name = engine::Handle<engine::Text>(&name);
  engine::Image& image = ui::Box(scene, popup.body, "Cover", {0, -60}, {480, 480}, Color::White());
  unlock.image = engine::Handle<engine::Image>(&image);
  GalleryPopup* u = &unlock;
  GameObject& accept = meta_ui::Button(scene, popup.body, "Accept", "ui/button_green", "Open for",
                                       {0, 300}, {520, 140}, [u] { u->Accept(); });
  AddStar(scene, accept, 520);
  unlock.lookIn = meta_ui::Button(
                      scene, popup.body, "LookIn", "ui/button_purple", "Look inside", {0, 440},
                      {520, 120}, [u] { u->LookIn(); }, 44)
                      .handle();
  meta_ui::IconButton(scene, popup.body, "Close", "ui/close", {390, -460}, 100,
                      [u] { u->Cancel(); });
  return unlock;
}

}  // namespace

// The order of the steps matters: the star counter comes before the cells, whose easels copy its
// handle, and the popup has to exist before the view is given a pointer to it. The gallery keeps
// plain pointers to the cells, the view and the popup, so these must live as long as it does.
Gallery& BuildGalleryScreen(Scene& scene, Transform* canvas, Transform* windows) {
  const meta_ui::Screen screen = meta_ui::MakeScreen(scene, canvas, "GalleryScreen");
  GameObject& root = *screen.root;
  Transform* c = screen.content;
  auto& gallery = root.AddComponent<Gallery>();
  GameObject& list = scene.CreateObject("List", c);
  gallery.list = list.handle();
  Transform* l = &list.transform();
  engine::Text& heading =
      meta_ui::Header(scene, l, "Gallery", [] { SectionLinks::Call(SectionLinks::OpenMain); });
  engine::Image& easel = ui::Picture(scene, l, "HeaderEasel", "ui/easel", {858, 106}, {86, 86});
  // The header component is put on the heading label's own object, and the small easel beside it
  // is handed over as its animated part.
  auto& header = heading.gameObject().AddComponent<GalleryHeader>();
  header.text = engine::Handle<engine::Text>(&heading);
  header.animation = easel.gameObject().handle();
  gallery.header = &header;
  const meta_ui::Counter stars =
      meta_ui::HeaderCounter(scene, l, "StarsChip", "StarsIcon", "ui/star", 76);
  gallery.starsIcon = stars.icon->handle();
  gallery.starsText = engine::Handle<engine::Text>(stars.amount);
  Transform& tiles = meta_ui::ScrollList(scene, l, "Tiles", {540, 1060}, {1080, 1720});
  const auto& categories = PictureCatalogue::Instance().categories();
  // Tiles are 340 high and 370 apart: the first is centred at 200, the second at 570, which leaves
  // 30 between them. The place in the list follows the catalogue order, whereas the cell's index
  // comes from info.tile.
  for (size_t i = 0; i < categories.size(); ++i)
    gallery.cells.push_back(
        &BuildCell(scene, &tiles, categories[i], {540, 200 + 370.0f * float(i)}, gallery));
  // 370 per category ends exactly at the lower edge of the last tile: with four, the last is
  // centred at 1310 and ends at 1480. The bar clearance is added so that the last tile can be
  // scrolled clear of the bar. With no categories only the clearance is left.
  tiles.size = {1080, 370.0f * float(categories.size()) + meta_ui::kBarClearance};
  gallery.category = &BuildView(scene, c, windows, gallery);
  gallery.popup = &BuildUnlockPopup(scene, windows);
  gallery.category->galleryPopup = gallery.popup;  // the view opens its category with it too
  // The screen is handed over inactive, so whoever opens the gallery has to activate its root.
  root.SetActive(false);
  return gallery;
}

}  // namespace triptych
