// Case-insensitive header lookup.

#include "platform/io/web_headers.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// The sizes are compared first, so std::equal cannot read past the end of b.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// A repeated name is kept as a further entry, in order of arrival, and does not replace the
// earlier one.
void WebHeaders::Add(std::string name, std::string value) {
  entries_.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> WebHeaders::Get(std::string_view name) const {
  for (const auto& [key, value] : entries_) {
    if (SameName(key, name)) return value;
  }
  // Differs from a header that is present with an empty value.
  return std::nullopt;
}

}  // namespace engine
