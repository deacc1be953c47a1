#pragma once
// Response headers of a web request, looked up by name without regard to case.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class WebHeaders {
 public:
  void Add(std::string name, std::string value);
  void Clear() { entries_.clear(); }

  // The value of the first header with this name ("date", "Content-Type", ...).
  std::optional<std::string> Get(std::string_view name) const;
  bool Has(std::string_view name) const { return Get(name).has_value(); }

  const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace engine
