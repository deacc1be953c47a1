// The lesson limits of the first levels.

#include "core/levelgen/lesson_limits.h"

#include <algorithm>
#include <unordered_set>

namespace triptych::levelgen {

Lesson LessonOf(int level) {
  switch (level) {
    case kGuidedLevel:
      return Lesson::Guided;
    case kReleaseLessonLevel:
      return Lesson::Release;
    case kReturnLessonLevel:
      return Lesson::Return;
    case kRefreshLessonLevel:
      return Lesson::Refresh;
    default:
      return Lesson::None;
  }
}

namespace {

// The faces a stage can show: its colour list's faces, or its fixed faces.
std::vector<FaceValue> StageFaces(const FullInfo& stage, const BoardLayout& layout) {
  std::vector<FaceValue> faces;
  if (stage.cardsType == 2) {
    for (const FaceValue& f : FixedFaces(stage, layout)) {
      if (std::find(faces.begin(), faces.end(), f) == faces.end()) faces.push_back(f);
    }
    return faces;
  }
  for (const CardAmount& a : stage.cardColors) {
    for (int k = 0; k < a.amount; ++k) {
      const FaceValue f{a.card, k};
      if (std::find(faces.begin(), faces.end(), f) == faces.end()) faces.push_back(f);
    }
  }
  return faces;
}

// Every way to make `left` more taps keeps the stage alive and ends with a tile in the tray
// that is not part of a triple (with `needTray`), or with tiles left on the board.
class SixTaps {
 public:
  SixTaps(const BoardModel& m, bool needTray)
      : m_(m), L_(*m.layout), needTray_(needTray), tray_(m.FaceCount(), 0) {}

  bool AllFine(int left) {
    if (left == 0) return !needTray_ || size_ > 0;
    if (seen_.count(removed_)) return true;
    seen_.insert(removed_);
    for (int t = 0; t < L_.Size(); ++t) {
      if (removed_.Test(t) || !L_.OpenAfter(t, removed_)) continue;
      const int f = m_.face[t];
      const int before = tray_[f];
      const bool lost = before != 2 && size_ + 1 >= L_.capacity;
      if (lost) return false;
      removed_.Set(t);
      tray_[f] = before == 2 ? 0 : before + 1;
      size_ += before == 2 ? -2 : 1;
      const bool ok = AllFine(left - 1);
      removed_.Reset(t);
      tray_[f] = before;
      size_ -= before == 2 ? -2 : 1;
      if (!ok) return false;
    }
    return true;
  }

 private:
  const BoardModel& m_;
  const BoardLayout& L_;
  bool needTray_;
  std::vector<int> tray_;
  int size_ = 0;
  TileSet removed_;
  std::unordered_set<TileSet, TileSetHash> seen_;
};

// The return lesson as the tutorial runs it: every stack is given one face (two tiles of the
// first two stacks exchanged), and each tap before the lesson gives the tile it uncovers a
// face that has at most one copy in sight. The lesson's return needs a tile in the tray after
// the sixth tap; with an empty tray the button cannot fire and the blocked board never frees.
class ReturnLessonScript {
 public:
  explicit ReturnLessonScript(const BoardLayout& layout) : L_(layout), face_(layout.Size(), 0) {
    const auto groups = L_.TilesByPosition();
    for (std::size_t d = 0; d < groups.size(); ++d) {
      for (int t : groups[d]) face_[t] = static_cast<int>(d);
    }
    if (groups.size() >= 2 && groups[1].size() >= 2)
      std::swap(face_[groups[0][0]], face_[groups[1][1]]);
    tray_.assign(groups.size() + 1, 0);
  }

  bool AllFine(int left) {
    if (left == 0) return size_ > 0;
    for (int x = 0; x < L_.Size(); ++x) {
      if (removed_.Test(x) || !L_.OpenAfter(x, removed_)) continue;
      const std::vector<int> faces = face_;
      const int traySize = size_;
      const std::vector<int> tray = tray_;
      Rig(x);
      const int f = face_[x];
      if (tray_[f] != 2 && size_ + 1 >= L_.capacity) return false;  // lost before the lesson
      removed_.Set(x);
      size_ += tray_[f] == 2 ? -2 : 1;
      tray_[f] = (tray_[f] + 1) % 3;
      const bool ok = AllFine(left - 1);
      removed_.Reset(x);
      face_ = faces;
      size_ = traySize;
      tray_ = tray;
      if (!ok) return false;
    }
    return true;
  }

 private:
  bool Open(int t) const { return !removed_.Test(t) && L_.OpenAfter(t, removed_); }

  // The tile below the tapped one takes the face of a covered tile that has at most one
  // copy in sight.
  void Rig(int x) {
    int below = -1;
    for (int t = 0; t < L_.Size() && below < 0; ++t) {
      if (!removed_.Test(t) && L_.tiles[t].x == L_.tiles[x].x && L_.tiles[t].y == L_.tiles[x].y &&
          L_.tiles[t].layer == L_.tiles[x].layer - 3) {
        below = t;
      }
    }
    if (below < 0) return;
    for (int c = 0; c < L_.Size(); ++c) {
      if (c == x || c == below || removed_.Test(c) || Open(c)) continue;
      int n = tray_[face_[c]] + (face_[x] == face_[c] ? 1 : 0);
      for (int o = 0; o < L_.Size(); ++o) n += o != x && Open(o) && face_[o] == face_[c];
      if (n > 1) continue;
      if (face_[c] != face_[below]) {
        std::swap(face_[c], face_[below]);
        return;
      }
    }
  }

  const BoardLayout& L_;
  std::vector<int> face_;
  std::vector<int> tray_;
  int size_ = 0;
  TileSet removed_;
};

}  // namespace

std::vector<std::string> CheckLessonShape(Lesson lesson, const FullInfo& stage,
                                          const BoardLayout& layout) {
  std::vector<std::string> errors;
  if (lesson == Lesson::None) return errors;
  if (lesson != Lesson::Guided) {
    if (layout.Size() <= kTapsBeforeLesson)
      errors.push_back("too few tiles for the taps before the lesson");
    if (layout.capacity <= kTapsBeforeLesson)
      errors.push_back("tray too small for the taps before the lesson");
  }
  if (lesson == Lesson::Guided) {
    TileSet none;
    for (int t = 0; t < layout.Size(); ++t) {
      if (!layout.OpenAfter(t, none)) {
        errors.push_back("guided level has a covered tile");
        break;
      }
    }
  }
  if (lesson == Lesson::Return) {
    const std::vector<FaceValue> faces = StageFaces(stage, layout);
    const auto groups = layout.TilesByPosition();
    if (static_cast<int>(faces.size()) > kReturnLessonMaxFaces)
      errors.push_back("more than six distinct faces");
    if (faces.size() < groups.size()) errors.push_back("fewer faces than grid positions");
    if (static_cast<int>(groups.size()) > kReturnLessonMaxPositions)
      errors.push_back("more than six positions");
    if (groups.size() < 2 || groups[1].size() < 2)
      errors.push_back("second position holds fewer than two tiles");
    if (std::find(faces.begin(), faces.end(), FaceValue{CardColor::COLORFUL, 0}) != faces.end()) {
      errors.push_back("uses the face (COLORFUL, 0)");
    }
    if (errors.empty() && !ReturnLessonScript(layout).AllFine(kTapsBeforeLesson)) {
      errors.push_back("some six taps of the lesson leave nothing to return");
    }
  }
  return errors;
}

std::vector<std::string> CheckLessonDeal(Lesson lesson, const BoardModel& model) {
  std::vector<std::string> errors;
  const BoardLayout& L = *model.layout;
  if (lesson == Lesson::Guided) {
    // The guide leads through the first tile's face, then every tile of another colour.
    if (L.Size() == 0) return errors;
    const FaceValue first = model.faceOf[model.face[0]];
    std::vector<int> order;
    for (int t = 0; t < L.Size(); ++t) {
      if (model.faceOf[model.face[t]] == first) order.push_back(t);
    }
    for (int t = 0; t < L.Size(); ++t) {
      if (model.faceOf[model.face[t]].color != first.color) order.push_back(t);
    }
    std::vector<int> tray(model.FaceCount(), 0);
    int size = 0;
    for (int t : order) {
      const int f = model.face[t];
      if (tray[f] != 2 && size + 1 >= L.capacity) {
        errors.push_back("the guided order fills the tray");
        return errors;
      }
      size += tray[f] == 2 ? -2 : 1;
      tray[f] = (tray[f] + 1) % 3;
    }
    if (static_cast<int>(order.size()) != L.Size() || size != 0)
      errors.push_back("the guided order leaves tiles");
  }
  if (lesson == Lesson::Release || lesson == Lesson::Return || lesson == Lesson::Refresh) {
    // Release needs a tile in the tray to release. (The return lesson rigs the faces of the
    // tiles it uncovers so that the tray fills, so its stored faces need only survive.)
    const bool needTray = lesson == Lesson::Release;
    if (!SixTaps(model, needTray).AllFine(kTapsBeforeLesson)) {
      errors.push_back(needTray ? "some six taps leave nothing in the tray for the lesson"
                                : "some six taps end the stage before the lesson");
    }
  }
  return errors;
}

}  // namespace triptych::levelgen
