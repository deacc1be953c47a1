// The level controller's face operations for the lessons of levels 7 and 9: they only
// exchange faces between tiles, so every face keeps its number of tiles and the board stays
// solvable in triples.

#include <algorithm>

#include "core/game_manager.h"
#include "core/lower.h"

namespace triptych {

namespace {
bool Open(const Card* c) { return c->Active && !c->Hidden; }
bool Covered(const Card* c) { return c->Active && c->Hidden; }
}  // namespace

void GameManager::SwapFaces(Card& a, Card& b) {
  const CardInfoBuffer first = a.GetRefreshInfo();
  a.PasteInfo(b.GetRefreshInfo());
  b.PasteInfo(first);
}

int GameManager::LowerCardAmount(const Card* card, bool needPlus) const {
  int n = needPlus ? 1 : 0;
  if (lower == nullptr) return n;
  for (const Card* c : lower->Cards) {
    if (c->SameFace(*card)) ++n;
  }
  return n;
}

int GameManager::AtHeadAmount(const Card* targetCard, const Card* card) const {
  int n = 0;
  for (const Card* c : Cards) {
    if (c != card && Open(c) && c->SameFace(*targetCard)) ++n;
  }
  return n;
}

std::vector<Card*> GameManager::GetColumn(const Card* card) const {
  std::vector<Card*> column;
  for (Card* c : Cards) {
    if (c->pos == card->pos) column.push_back(c);
  }
  return column;
}

void GameManager::SetColumnsTutorial() {
  // Up to six distinct faces, in list order.
  std::vector<CardInfoBuffer> faces;
  for (const Card* c : Cards) {
    if (faces.size() == 6) break;
    const CardInfoBuffer face = c->GetRefreshInfo();
    const bool seen = std::any_of(faces.begin(), faces.end(), [&](const CardInfoBuffer& f) {
      return f.index == face.index && f.cardColor == face.cardColor;
    });
    if (!seen) faces.push_back(face);
  }
  // The stacks, in order of first appearance.
  std::vector<std::vector<Card*>> groups;
  for (Card* c : Cards) {
    auto it = std::find_if(groups.begin(), groups.end(),
                           [c](const std::vector<Card*>& g) { return g.front()->pos == c->pos; });
    if (it == groups.end()) {
      groups.push_back({c});
    } else {
      it->push_back(c);
    }
  }
  // A board outside the lesson's limits (more stacks than faces) keeps the faces of the
  // stacks that have none to take.
  for (std::size_t d = 0; d < groups.size() && d < faces.size(); ++d) {
    for (Card* c : groups[d]) c->PasteInfo(faces[d]);
  }
  if (groups.size() >= 2 && groups[1].size() >= 2) SwapFaces(*groups[0][0], *groups[1][1]);
}

void GameManager::FollowTutorialScript(Card* card) {
  for (Card* t : Cards) {
    if (t != card && t->pos == card->pos && t->layer == card->layer - 3) {
      FindAndSwap(t, card);
      return;
    }
  }
}

void GameManager::FindAndSwap(Card* targetCard, Card* card) {
  for (Card* c : Cards) {
    if (c == card || c == targetCard || !Covered(c)) continue;
    const int inSight = LowerCardAmount(c, c->SameFace(*card)) + AtHeadAmount(c, card);
    if (inSight > 1) continue;
    if (!c->SameFace(*targetCard)) {
      SwapFaces(*c, *targetCard);
      return;
    }
  }
}

void GameManager::SetNextRight(const Card* except, const Card* under) {
  if (except == under || under == nullptr) return;
  for (Card* u : Cards) {
    if (u == under || u->pos != under->pos || u->layer != under->layer - 3) continue;
    if (LowerCardAmount(u, false) == 2) return;
    for (Card* c : Cards) {
      if (c == under || c == u || !Covered(c)) continue;
      if (LowerCardAmount(c, false) == 2) SwapFaces(*u, *c);
    }
  }
}

void GameManager::TutorialRefresh() {
  std::vector<Card*> open;
  for (Card* c : Cards) {
    if (Open(c)) open.push_back(c);
  }
  Swap(open);
}

void GameManager::Swap(const std::vector<Card*>& cards) {
  for (Card* o : cards) {
    if (LowerCardAmount(o, false) == 2) continue;
    for (Card* c : Cards) {
      if (std::find(cards.begin(), cards.end(), c) != cards.end()) continue;
      if (LowerCardAmount(c, false) == 2) {
        SwapFaces(*o, *c);
        return;
      }
    }
  }
}

}  // namespace triptych
