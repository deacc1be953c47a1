#pragma once
// Several changes of stored amounts that belong together (a claim, a chest): gathered
// first, then written in one batch of the settings store, so a crash never leaves half of
// them.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/prefs_names.h"

namespace triptych {

class StoreBatch {
 public:
  // Adds to an amount (saturating; the amount is read when the batch commits).
  void Add(PrefsNames amount, int delta);
  void Set(std::string_view key, int value);
  void Set(PrefsNames amount, int value);
  // False (nothing written) when the store refused the commit.
  bool Commit();

 private:
  struct Change {
    std::string key;
    int value;
    bool add;
    int fallback;
  };
  std::vector<Change> changes_;
};

}  // namespace triptych
