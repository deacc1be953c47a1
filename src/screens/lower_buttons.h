#pragma once
// The main screen's bar of four sections: the easel (CREATE), the home view with the level
// path (HOME), the tile styles (CUSTOMISE) and the gallery (GALLERY). One section is shown
// at a time; its button is enlarged, and its window (if it has one) is open. The bar also
// tells of news in a section (alerts), keeps sections shut until their lesson (blocking)
// and can be made unusable as a whole while a lesson leads the player (locking).

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "screens/current_section.h"

namespace engine {
class GameObject;
}

namespace triptych {

class Gallery;
class LowerButton;
class UIManager;

class LowerButtons : public engine::Component {
 public:
  // A style with this many unseen faces announces itself on the CUSTOMISE button.
  static constexpr int CUSTOM_ALERT_MAX = 24;

  static LowerButtons* Instance() { return instance_; }

  // Indexed by CurrentSection (entry 0 is unused).
  std::array<engine::Handle<LowerButton>, 5> lowerButtons;
  CurrentSection currentSection = CurrentSection::HOME;
  engine::Handle<UIManager> uiManager;
  engine::Handle<engine::GameObject> SettingsButton;
  engine::Handle<Gallery> gallery;

  void Awake() override { instance_ = this; }
  void Start() override;
  void OnDestroy() override;

  // The bar's buttons.
  void OpenCreateByButton();
  void OpenMain();
  void OpenCustomize();
  void OpenGallery();

  // What other screens call.
  void OpenCreate();
  void OpenCurrentCertain();
  void HideDraw();
  bool CheckGalleryAlert();
  bool CheckCustomizeAlert();
  void CheckCustom();
  void BlockAllExcept(const std::vector<int>& indexes);
  void LockAll();
  void UnlockAll();
  // Where the section's button is on the screen: reward flights land there.
  engine::Vec2 GetPos(CurrentSection section) const;

  LowerButton* Button(CurrentSection section) const;
  // The window of a section other than HOME is being shown.
  bool SectionOpen() const;

 private:
  void ChoseCurrent(CurrentSection section);
  void CloseCurrent();

  static inline LowerButtons* instance_ = nullptr;
};

}  // namespace triptych
