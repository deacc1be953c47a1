// Only plain web addresses reach the system browser; everything else is refused before
// anything is started.
#include "platform/device/system_browser.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SystemBrowser, OpensOnlyHttpAddresses) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org/support?q=a b", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"", false},
      {"https://example.org/\nsecond", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SystemBrowser::Acceptable(c.url), c.ok) << c.url;
  SystemBrowser browser;
  EXPECT_FALSE(browser.Open("file:///etc/passwd")) << "refused, nothing started";
}

}  // namespace
}  // namespace engine
