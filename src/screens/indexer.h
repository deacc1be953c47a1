#pragma once
// Moves one entry of the level path's node list to its front or its end, keeping the order
// of the others.

#include <algorithm>
#include <vector>

namespace triptych {

struct Indexer {
  // The position of elem (the same object), or the list's length when it is absent.
  template <class T>
  static int Index(const std::vector<T*>& arr, const T* elem) {
    auto it = std::find(arr.begin(), arr.end(), elem);
    return static_cast<int>(it - arr.begin());
  }
  // The entries before elem move one place towards the end; elem becomes the first.
  template <class T>
  static void SetFirst(std::vector<T*>& arr, T* elem) {
    auto it = std::find(arr.begin(), arr.end(), elem);
    if (it != arr.end()) std::rotate(arr.begin(), it, it + 1);
  }
  // The entries after elem move one place towards the front; elem becomes the last.
  template <class T>
  static void SetLast(std::vector<T*>& arr, T* elem) {
    auto it = std::find(arr.begin(), arr.end(), elem);
    if (it != arr.end()) std::rotate(it, it + 1, arr.end());
  }
};

}  // namespace triptych
