#pragma once
// The six rows of pictures in the main scene, the stored choice of the current picture and
// the start-up load of every picture's progress.

#include <vector>

#include "formats/picture_records.h"
#include "platform/core/component.h"

namespace triptych {

class PictureScriptable;
struct PictureTemplate;

class DrawSaver : public engine::Component {
 public:
  // Loads the progress file of every picture (CheckData) so progress is known at start.
  void Awake() override;

  static int Type();   // "SavedType", -1 when nothing was chosen
  static int Index();  // "SavedIndex", -1 when nothing was chosen
  static bool Chosen() { return Index() != -1; }
  static void Save(PictureCategory type, int index);

  static const std::vector<PictureScriptable*>& GetRow(PictureCategory category);
  static const std::vector<PictureScriptable*>& getRow(int type) {
    return GetRow(static_cast<PictureCategory>(type));
  }
  // The saved picture, or the first ANIMALS picture when the pair names none (null when
  // there are no ANIMALS pictures at all).
  static PictureScriptable* getInfo();
  // Makes the saved picture current.
  static void SetLast();
  // The main screen's start: the saved picture, or the first ANIMALS picture for a player
  // who has not chosen one (or is still in the painting lesson).
  static void SetStartPicture(bool paintingTutorialPassed);

  // Every template's progress from its file, into the template and its definition.
  static void CheckAll();
};

}  // namespace triptych
