// Dealing faces to a stage's tiles the way a level start does.

#include "core/levelgen/face_deal.h"

#include <numeric>

namespace triptych::levelgen {

std::vector<FaceValue> DealColourList(const std::vector<CardAmount>& colours, int tileCount,
                                      Rng& rng) {
  std::vector<FaceValue> faces(tileCount, FaceValue{CardColor::NULL_, 0});
  bool any = false;
  for (const CardAmount& a : colours) any = any || a.amount > 0;
  // Without a positive amount the skipping loop below would never end, so the tiles keep the NULL_
  // face.
  if (tileCount == 0 || !any) return faces;
  std::vector<int> order(tileCount);
  std::iota(order.begin(), order.end(), 0);
  rng.Shuffle(order);
  std::size_t e = 0;
  int k = 0;
  // Here e is the list entry and k the face within it. Amounts {2, 1} over 12 tiles deal faces 0
  // and 1 of the first entry, face 0 of the second, then face 0 of the first again. The last group
  // is shorter when the tile count is no multiple of three.
  for (int start = 0; start < tileCount; start += 3) {
    while (colours[e].amount <= 0) {
      e = (e + 1) % colours.size();
      k = 0;
    }
    for (int j = start; j < std::min(start + 3, tileCount); ++j)
      faces[order[j]] = {colours[e].card, k};
    if (k == colours[e].amount - 1) {
      e = (e + 1) % colours.size();
      k = 0;
    } else {
      ++k;
    }
  }
  return faces;
}

std::vector<FaceValue> Reshuffle(std::vector<FaceValue> faces, Rng& rng) {
  rng.Shuffle(faces);
  return faces;
}

std::vector<FaceValue> DealStage(const FullInfo& stage, const BoardLayout& layout, Rng& rng) {
  if (stage.cardsType != 2) return DealColourList(stage.cardColors, layout.Size(), rng);
  std::vector<FaceValue> faces = FixedFaces(stage, layout);
  // A probability of 0 never reshuffles and 100 always does.
  if (static_cast<int>(rng.Below(100)) < stage.shuffleProbability)
    faces = Reshuffle(std::move(faces), rng);
  return faces;
}

}  // namespace triptych::levelgen
