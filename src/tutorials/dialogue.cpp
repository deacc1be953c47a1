// The typewriter of the dialogue box.

#include "tutorials/dialogue.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace triptych {

namespace {
// Bytes of the UTF-8 character that starts with `lead`.
std::size_t CharLength(unsigned char lead) {
  // Tested from the highest lead byte down; ASCII, and a stray continuation byte, count as one.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}
}  // namespace

void Dialogue::Show(const std::string& phrase) {
  gameObject().SetActive(true);
  phrase_ = phrase;
  typed_ = 0;
  wait_ = 0;
  if (auto* t = text.get()) t->text.clear();
  // The first piece appears at once instead of after a STEP.
  TypeNext();
}

void Dialogue::Finish() {
  typed_ = phrase_.size();
  if (auto* t = text.get()) t->text = phrase_;
}

void Dialogue::Close() {
  Finish();
  gameObject().SetActive(false);
}

void Dialogue::TypeNext() {
  if (!typing()) return;
  // "Hi <b>you</b>" is typed as "H", "i", " " and then everything from the "<". The min keeps
  // typed_ within the phrase when its last character is cut short.
  const std::size_t piece = phrase_[typed_] == '<'
                                ? phrase_.size() - typed_
                                : std::min(CharLength(static_cast<unsigned char>(phrase_[typed_])),
                                           phrase_.size() - typed_);
  typed_ += piece;
  if (auto* t = text.get()) t->text = phrase_.substr(0, typed_);
}

void Dialogue::Update() {
  if (!typing()) return;
  wait_ += time().deltaTime();
  // A long frame types several pieces: 0.05 s gives two, and about 0.01 s carries over.
  while (wait_ >= STEP && typing()) {
    wait_ -= STEP;
    TypeNext();
  }
}

}  // namespace triptych
