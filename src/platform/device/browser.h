#pragma once
// Opening an address in the system browser.

#include <string>

namespace engine {

class Browser {
 public:
  virtual ~Browser() = default;
  // False when the address was refused or the browser could not be started.
  virtual bool Open(const std::string& url) = 0;
};

}  // namespace engine
