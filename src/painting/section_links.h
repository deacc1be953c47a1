#pragma once
// How the painting, gallery and customization screens move between each other and to the
// home screen. The scene sets these when it builds the screens; an unset link does nothing.

#include <functional>
#include <vector>

#include "formats/picture_records.h"

namespace triptych {

struct SectionLinks {
  static inline std::function<void()> OpenCreate;                  // the easel
  static inline std::function<void()> OpenGallery;                 // the category tiles
  static inline std::function<void(PictureCategory)> OpenCertain;  // one category's view
  static inline std::function<void()> OpenCustomise;
  static inline std::function<void()> OpenMain;  // back home
  // Raised when a picture's completion or a claim changed what the gallery and the
  // customization sections should announce.
  static inline std::function<void()> CheckAlerts;
  // The lessons keep the bar to what they teach: only the sections listed stay usable (their
  // numbers: CREATE, HOME, CUSTOMISE, GALLERY from 1), and CUSTOMISE follows the gallery
  // lesson.
  static constexpr int CREATE = 1, HOME = 2, CUSTOMISE = 3, GALLERY = 4;
  static inline std::function<void(const std::vector<int>&)> BlockAllExcept;
  static inline std::function<void()> CheckCustom;

  static void Call(const std::function<void()>& f) {
    if (f) f();
  }
  static void Reset() {
    OpenCreate = OpenGallery = OpenCustomise = OpenMain = CheckAlerts = CheckCustom = nullptr;
    OpenCertain = nullptr;
    BlockAllExcept = nullptr;
  }
};

}  // namespace triptych
