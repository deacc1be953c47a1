#pragma once
// A reference to a file or folder in the cloud file store: a path below the store's root.

#include <string>
#include <string_view>

namespace engine {

class CloudRef {
 public:
  CloudRef() = default;  // the root
  // A reference below this one ("Version/version.json", "Data/base1.level"). Empty and
  // "." parts are dropped; a ".." part makes the reference invalid (it cannot climb out).
  CloudRef Child(std::string_view relative) const;

  // Parts joined with '/', empty for the root.
  const std::string& Path() const { return path_; }
  bool Valid() const { return valid_; }
  bool IsRoot() const { return valid_ && path_.empty(); }

 private:
  std::string path_;
  bool valid_ = true;
};

}  // namespace engine
