#pragma once
// A fresh player folder for the perk tests, in a fixed time zone (UTC) so that "06:00"
// means the same moment everywhere, with the device clock at a given moment.

#include <chrono>
#include <string>

#include "painting_fixture.h"

namespace triptych::testing {

class PerkFixture : public PaintingFixture {
 protected:
  using TimePoint = std::chrono::system_clock::time_point;

  void SetUp() override;
  void TearDown() override;

  // "2026-12-24 05:30" (UTC).
  static TimePoint At(const std::string& text);
  void SetDevice(TimePoint t);
  // A time server is configured (it answers only through Serve).
  void ConfigureServer();
  // The server's answer: the trusted time is `t` from now on.
  void Serve(TimePoint t);
  // A new start of the game: the trusted time is forgotten, the record is read again.
  void Restart();
  int Coins() const;
};

}  // namespace triptych::testing
