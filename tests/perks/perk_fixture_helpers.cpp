// The perk fixture.

#include <date/date.h>
#include <stdlib.h>

#include <cstdio>
#include <ctime>
#include <memory>

#include "economy/get_time.h"
#include "economy/resources_manager.h"
#include "perk_fixture.h"
#include "perks/perk_rules.h"
#include "perks/premium_controller.h"
#include "platform/core/clock.h"
#include "platform/io/config.h"

namespace triptych::testing {

// Runs the perk code in UTC from a known moment and clears the static state it keeps between
// tests: the trusted time, the active perks, the loaded record and the GoldPaid subscribers. Tests
// then steer two separate clocks, the device's through SetDevice and the server's through Serve.
// Restart imitates a new process by dropping only what is in memory; files, resources and the
// device clock stay.
void PerkFixture::SetUp() {
  setenv("TZ", "UTC", 1);
  tzset();
  PaintingFixture::SetUp();
  GetTime::Reset();
  PerkRules::ActivateAll();
  PremiumController::loaded = false;
  PremiumController::GoldPaid.Clear();
  // Uses the engine's clock, so it has to follow PaintingFixture::SetUp.
  SetDevice(At("2026-12-24 12:00"));
}

void PerkFixture::TearDown() {
  PremiumController::loaded = false;
  PremiumController::GoldPaid.Clear();
  PerkRules::ActivateAll();
  GetTime::Reset();
  // A cap installed by one test would otherwise carry over into the next.
  ResourcesManager::SetHeartsCapSource(nullptr);
  PaintingFixture::TearDown();
}

PerkFixture::TimePoint PerkFixture::At(const std::string& text) {
  int y = 0, m = 0, d = 0, h = 0, mi = 0;
  EXPECT_EQ(std::sscanf(text.c_str(), "%d-%d-%d %d:%d", &y, &m, &d, &h, &mi), 5) << text;
  const date::sys_days day = date::year{y} / static_cast<unsigned>(m) / static_cast<unsigned>(d);
  return TimePoint(day) + std::chrono::hours(h) + std::chrono::minutes(mi);
}

void PerkFixture::SetDevice(TimePoint t) {
  engine().virtualClock()->SetUnixMillis(
      std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count());
}

void PerkFixture::ConfigureServer() {
  auto config = std::make_unique<engine::Config>();
  // Names under .invalid never resolve, so no real answer can arrive.
  config->Set(engine::Config::kTimeSourceUrl, "https://time.invalid/");
  engine().SetService<engine::Config>(std::move(config));
}

void PerkFixture::Serve(TimePoint t) {
  // Without the floor to whole seconds, %S would print a fraction, which the HTTP date form does
  // not have.
  ASSERT_TRUE(GetTime::Accept(
      date::format("%a, %d %b %Y %H:%M:%S GMT", std::chrono::floor<std::chrono::seconds>(t))));
}

void PerkFixture::Restart() {
  GetTime::Reset();
  PremiumController::loaded = false;
}

int PerkFixture::Coins() const { return ResourcesManager::Instance().Coins(); }

}  // namespace triptych::testing
