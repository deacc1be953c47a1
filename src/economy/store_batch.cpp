// Grouped writes of stored amounts.

#include "economy/store_batch.h"

#include <climits>

#include "services/platform_access.h"

namespace triptych {

void StoreBatch::Add(PrefsNames amount, int delta) {
  // A zero delta is dropped, so a reward without a booster doesn't write that booster's key.
  if (delta == 0) return;
  changes_.push_back({std::string(PrefsKey(amount)), delta, true, PrefsDefault(amount)});
}

void StoreBatch::Set(std::string_view key, int value) {
  changes_.push_back({std::string(key), value, false, 0});
}

void StoreBatch::Set(PrefsNames amount, int value) { Set(PrefsKey(amount), value); }

// Works out the final values first, in the order the changes were gathered, and only then writes
// them all in one store batch.
bool StoreBatch::Commit() {
  std::vector<std::pair<std::string, int>> writes;
  for (const Change& c : changes_) {
    int value = c.value;
    if (c.add) {
      int base = platform_access::GetInt(c.key, c.fallback);
      // An earlier change to the same key in this batch replaces the stored base, so adds pile up:
      // with 10 stored, two adds of 5 give 15, then 20.
      for (const auto& w : writes)
        if (w.first == c.key) base = w.second;
      if (__builtin_add_overflow(base, c.value, &value)) value = c.value > 0 ? INT_MAX : INT_MIN;
    }
    writes.emplace_back(c.key, value);
  }
  auto batch = platform_access::Batch();
  for (const auto& [key, value] : writes) platform_access::SetInt(key, value);
  // The list is emptied whether or not the store accepts the commit, so a retry must gather its
  // changes again.
  changes_.clear();
  return batch.Commit();
}

}  // namespace triptych
