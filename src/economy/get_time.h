#pragma once
// The game clock every timed feature reads. It prefers the time a web server announces in
// the "date" header of its answer (the `time_source_url` setting; certificates checked)
// over the device clock, which a player can set freely. Until a server has answered since
// the game last came back into focus, and whenever no server is configured or reachable,
// the device clock serves. Process-wide: the state outlives every scene.

#include <chrono>
#include <optional>
#include <string_view>

#include "services/service_event.h"

namespace triptych {

class GetTime {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // The trusted time when a server answered, else the device clock now.
  static TimePoint CurrentTime();
  // The device clock alone (the ad lock and the focus catch-up count on it).
  static TimePoint DeviceTime();
  static bool loaded() { return state().loaded; }

  // Asks the configured server, unless its time is already trusted or a request runs.
  static void CheckTime();
  // The game lost / regained focus: the server time is no longer trusted until it answers
  // again; "out" keeps the device time of the loss. FocusOn raises AddAfterOut with the
  // whole seconds the game was away.
  static void FocusOff();
  static void FocusOn();

  // A "date" header ("Thu, 24 Dec 2026 05:21:28 GMT"; English names, always GMT).
  static std::optional<TimePoint> ParseHttpDate(std::string_view header);
  // Takes a server's answer: true when the header was a date and the time is now trusted.
  static bool Accept(std::string_view dateHeader);
  // Forgets the trusted time (tests; a new game process starts this way).
  static void Reset();

  static inline ServiceEvent<int> AddAfterOut;

 private:
  struct State {
    bool loaded = false;
    bool asking = false;
    TimePoint serverTime{};
    double realAtAnswer = 0;
    int request = 0;  // answers of an older request (before a focus loss) are ignored
  };
  static State& state();
};

}  // namespace triptych
