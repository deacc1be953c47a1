#pragma once
// Random: a seedable uniform source. The engine has one (engine.random()); independent
// generators can be made wherever a freshly seeded one is wanted.

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace engine {

class Random {
 public:
  // Seeded from the system's entropy source.
  Random();
  explicit Random(uint32_t seed) : gen_(seed) {}

  void Seed(uint32_t seed) { gen_.seed(seed); }
  uint32_t NextUInt() { return uint32_t(gen_()); }
  // min <= n < maxExclusive; min when the range is empty.
  int Range(int min, int maxExclusive);
  // min <= x <= max.
  float Range(float min, float max);
  // 0 <= x <= 1.
  float Value01();
  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (int i = int(items.size()) - 1; i > 0; --i) std::swap(items[i], items[Range(0, i + 1)]);
  }

 private:
  std::mt19937 gen_;
};

}  // namespace engine
