// Building child references: normalised paths that never climb above the root.

#include "platform/io/cloud_ref.h"

namespace engine {

CloudRef CloudRef::Child(std::string_view relative) const {
  CloudRef child = *this;
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view part = relative.substr(start, end - start);
    if (part == "..") {
      child.valid_ = false;
    } else if (!part.empty() && part != ".") {
      if (!child.path_.empty()) child.path_ += '/';
      child.path_ += part;
    }
    start = end + 1;
  }
  return child;
}

}  // namespace engine
