// The trusted clock: a server's "date" header, advanced by the real seconds since.

#include "economy/get_time.h"

#include <date/date.h>

#include <cmath>
#include <sstream>
#include <string>

#include "economy/date_text.h"
#include "platform/log.h"
#include "services/platform_access.h"

namespace triptych {
namespace {
// Stores a server time with the running seconds read when it arrived, and gives the current time
// as that server time plus the seconds since. CheckTime sends the request, and its callback passes
// the header to Accept, which parses it and sets the loaded flag that CurrentTime tests. FocusOff
// clears the flag and FocusOn asks again; while it is clear, the device clock is used.
constexpr std::string_view kOutKey = "out";
constexpr std::string_view kTimeSourceKey = "time_source_url";
}  // namespace

// Built on the first call, so it is ready even for code that runs during static initialisation.
GetTime::State& GetTime::state() {
  static State s;
  return s;
}

GetTime::TimePoint GetTime::DeviceTime() {
  return TimePoint(std::chrono::milliseconds(platform_access::DeviceUnixMillis()));
}

GetTime::TimePoint GetTime::CurrentTime() {
  const State& s = state();
  if (!s.loaded) return DeviceTime();
  // An answer of 12:00:00 taken at second 100 gives 12:01:00 at second 160. Negative differences
  // count as 0, so the result does not fall before the server time.
  const double since = platform_access::RealSeconds() - s.realAtAnswer;
  return s.serverTime + std::chrono::duration_cast<TimePoint::duration>(
                            std::chrono::duration<double>(std::max(0.0, since)));
}

std::optional<GetTime::TimePoint> GetTime::ParseHttpDate(std::string_view header) {
  // The C++ parser would accept lower-case names and a missing zone; the header form is
  // exact: "Ddd, DD Mon YYYY HH:MM:SS GMT".
  if (header.size() != 29 || header.substr(3, 2) != ", " || header.substr(25) != " GMT")
    return std::nullopt;
  static constexpr std::string_view kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  bool dayOk = false;
  for (auto d : kDays) dayOk = dayOk || header.substr(0, 3) == d;
  bool monthOk = false;
  for (auto m : kMonths) monthOk = monthOk || header.substr(8, 3) == m;
  if (!dayOk || !monthOk) return std::nullopt;
  std::istringstream in{std::string(header)};
  // The names are English, so a global locale in another language must not change how %a and %b
  // are read.
  in.imbue(std::locale::classic());
  date::sys_seconds t;
  in >> date::parse("%a, %d %b %Y %H:%M:%S GMT", t);
  if (in.fail()) return std::nullopt;
  return TimePoint(t);
}

bool GetTime::Accept(std::string_view dateHeader) {
  auto t = ParseHttpDate(dateHeader);
  if (!t) {
    engine::log::Warning("time source: the \"date\" header \"" + std::string(dateHeader) +
                         "\" is not a date; the device clock stays in use");
    return false;
  }
  State& s = state();
  s.serverTime = *t;
  s.realAtAnswer = platform_access::RealSeconds();
  s.loaded = true;
  return true;
}

void GetTime::CheckTime() {
  State& s = state();
  if (s.loaded || s.asking) return;
  const std::string url = platform_access::ConfigString(kTimeSourceKey);
  if (url.empty()) return;  // offline by configuration: the device clock serves
  const int request = ++s.request;
  s.asking = platform_access::WebGetDate(url, [request](bool success, std::string date) {
    State& st = state();
    // If request 1 answers after FocusOff has raised the number to 2, it is dropped before it can
    // clear the asking flag of a newer request.
    if (request != st.request) return;
    st.asking = false;
    if (!success) {
      engine::log::Info("time source did not answer; the device clock serves");
      st.loaded = false;
      return;
    }
    if (date.empty()) {
      engine::log::Warning("time source answered without a \"date\" header");
      return;
    }
    Accept(date);
  });
}

void GetTime::FocusOff() {
  State& s = state();
  s.loaded = false;
  // Lets CheckTime send a new request on return even if the old one has not answered.
  s.asking = false;
  ++s.request;
  // FocusOn subtracts this from the device clock, so the same clock is stored; a server time would
  // add the gap between the two clocks to the absence.
  date_text::Write(kOutKey, DeviceTime());
}

void GetTime::FocusOn() {
  const TimePoint out = date_text::Read(kOutKey, DeviceTime());
  // Leaving at 10:00:00 and returning at 10:05:30 gives 330. A device clock set back meanwhile can
  // make the count negative, and listeners receive it as it is.
  const auto away = std::chrono::duration_cast<std::chrono::seconds>(DeviceTime() - out);
  AddAfterOut.Invoke(static_cast<int>(away.count()));
  CheckTime();
}

void GetTime::Reset() { state() = State{}; }

}  // namespace triptych
