// Local-date arithmetic of the endless mode on the trusted clock.

#include "endless/endless_time.h"

#include <cstdio>
#include <ctime>

#include "economy/date_text.h"

namespace triptych {

EndlessTime::TimePoint EndlessTime::NextSixAm(TimePoint now) { return date_text::NextSixAm(now); }

std::string EndlessTime::Duration(std::chrono::seconds span) {
  long long total = span.count() < 0 ? 0 : span.count();
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                total % 60);
  return text;
}

}  // namespace triptych
