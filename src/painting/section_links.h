#pragma once
// How the painting, gallery and customization screens move between each other and to the
// home screen. The scene sets these when it builds the screens; an unset link does nothing.

#include <functional>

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

  static void Call(const std::function<void()>& f) {
    if (f) f();
  }
  static void Reset() {
    OpenCreate = OpenGallery = OpenCustomise = OpenMain = CheckAlerts = nullptr;
    OpenCertain = nullptr;
  }
};

}  // namespace triptych
