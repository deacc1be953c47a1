#pragma once
// The completion window: the finished picture, what it paid, the tile faces it unlocked
// and how far the row's face collection has come. Its claim counts the picture and leads
// on to the next picture or the gallery.

#include <string>
#include <vector>

#include "painting/reward_flights.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/task.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace triptych {

class CardReward;
class Draw;
class GalleryReward;
class PrettyFiller;
struct PictureScriptable;

class PaintComplete : public engine::Component {
 public:
  engine::Handle<engine::GameObject> window;  // the panel that scales in
  engine::Handle<engine::GameObject> BG;
  engine::Handle<engine::Image> mainImage;
  CardReward* cardReward = nullptr;  // the unlocked faces
  PrettyFiller* prettyFiller = nullptr;
  engine::Handle<engine::Text> progressText;
  engine::Handle<engine::Image> FillerImage;
  engine::Handle<engine::Button> claimButton;
  GalleryReward* galleryReward = nullptr;
  engine::Handle<engine::Text> starsText;
  // The coins fly from the reward to the screen's coin counter, the faces from the window
  // to the category badge and, once a style opens, on to the customization button.
  engine::Handle<engine::GameObject> coinStartPos, coinEndPos, customisePos;
  engine::Handle<engine::Text> CoinsText;  // the player's coins, counting the flown ones last
  int pendingCoins = 0;                    // paid by this completion, not yet shown
  Draw* draw = nullptr;
  bool claimed = false;

  static int CompletedCount();

  void Open(Draw* owner);
  void ClaimReward();
  void Close();
  void CloseInstantly();
  void InitProgress(int plus);
  void CheckRow();
  void Log();

 private:
  engine::Task<> Claim();
  void ShowCoins(int amount);
  engine::Task<> FlyCoins(int coins);
  engine::Task<> FlyFaces(const PictureScriptable& p);
  RewardFlights::Sprites Faces(const std::vector<std::string>& names) const;
};

}  // namespace triptych
