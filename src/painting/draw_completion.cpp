// The painting screen's completion: rewards paid once, the sweep, then the window.

#include "economy/resources_manager.h"
#include "painting/current_paint.h"
#include "painting/draw.h"
#include "painting/face_unlocks.h"
#include "painting/paint_complete.h"
#include "painting/paint_with_shapes.h"
#include "painting/picture_scriptable.h"
#include "painting/picture_template.h"
#include "painting/section_links.h"
#include "platform/core/game_object.h"
#include "services/music.h"
#include "services/platform_access.h"

namespace triptych {

engine::Task<> Draw::WhenWin() {
  PictureScriptable* current = CurrentPaint::pictureScriptable;
  if (current == nullptr) co_return;
  if (!current->Claimed()) {
    // The rewards and the claimed mark are stored together: never paid twice, never lost.
    auto batch = platform_access::Batch();
    ResourcesManager& r = ResourcesManager::Instance();
    r.AddCoins(current->coinsReward, false);
    r.AddRelease(current->releaseReward);
    r.AddReleaseLast(current->returnReward);
    r.AddRefresh(current->refreshReward);
    const PictureCategory category = CurrentPaint::currentPaint != nullptr
                                         ? CurrentPaint::currentPaint->Category
                                         : current->category;
    FaceUnlocks::Add(category, int(current->customSprites.size()));
    current->SetClaimed(true);
    batch.Commit();
    if (paintComplete != nullptr) paintComplete->pendingCoins = current->coinsReward;
  }
  // The completion can start from inside Init, before the picture is stored in `paint`.
  co_await engine::Delay(10);
  Music::Play("paint_complete");
  SectionLinks::Call(SectionLinks::CheckAlerts);
  if (paint == nullptr) co_return;
  engine::Handle<engine::Component> self = handle();
  paint->PlayWinAnimation([self] {
    auto* draw = static_cast<Draw*>(self.get());
    if (draw != nullptr && draw->paintComplete != nullptr) draw->paintComplete->Open(draw);
  });
}

}  // namespace triptych
