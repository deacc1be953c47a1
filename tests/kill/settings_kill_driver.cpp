// The settings store under kill -9, driven by scripts/kill-test.sh:
//   settings_kill_driver write DB   writes multi-key updates for ever, printing the step of
//                                   each one after its commit returned
//   settings_kill_driver check DB N the store passes SQLite's integrity check, no update is
//                                   split, and step N (the last one printed) is there
// Each step is a batch: the pair "Hearts"/"BoughtHearts" moves in opposite directions with
// a sum that never changes, a reward pays "Coins" and "Boosters" together, and "Step" says
// which step it was.

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/io/settings_store.h"
#include "platform/log.h"

namespace {

constexpr int kPairSum = 1000;

int Write(const std::string& path) {
  auto store = engine::SettingsStore::Open(path);
  if (store->ProgressUnsaved()) return 2;
  for (int step = store->GetInt("Step") + 1;; ++step) {
    auto batch = store->Batch();
    batch.SetInt("Hearts", step % kPairSum);
    batch.SetInt("BoughtHearts", kPairSum - step % kPairSum);
    // A helper's plain writes inside an open batch are part of it.
    store->SetInt("Coins", step * 10);
    store->SetInt("Boosters", step * 3);
    batch.SetString("Step text", "step " + std::to_string(step));
    batch.SetInt("Step", step);
    if (!batch.Commit()) return 3;
    std::printf("%d\n", step);
    std::fflush(stdout);
  }
}

int Check(const std::string& path, int acknowledged) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return 1;
  }
  std::string verdict = "?";
  sqlite3_exec(
      db, "PRAGMA integrity_check",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0] ? values[0] : "null";
        return 0;
      },
      &verdict, nullptr);
  sqlite3_close(db);
  if (verdict != "ok") {
    std::fprintf(stderr, "integrity_check: %s\n", verdict.c_str());
    return 1;
  }
  auto store = engine::SettingsStore::Open(path);
  const int step = store->GetInt("Step");
  if (step == 0 && !store->HasKey("Hearts")) {  // killed before the first commit
    std::printf("0\n");
    return acknowledged == 0 ? 0 : 1;
  }
  const int hearts = store->GetInt("Hearts"), bought = store->GetInt("BoughtHearts");
  const bool whole =
      hearts + bought == kPairSum && hearts == step % kPairSum &&
      store->GetInt("Coins") == step * 10 && store->GetInt("Boosters") == step * 3 &&
      store->GetString("Step text") == (step == 0 ? "" : "step " + std::to_string(step));
  if (!whole) {
    std::fprintf(stderr, "split update at step %d: hearts %d, bought %d, coins %d, boosters %d\n",
                 step, hearts, bought, store->GetInt("Coins"), store->GetInt("Boosters"));
    return 1;
  }
  if (step < acknowledged) {
    std::fprintf(stderr, "step %d was acknowledged, the store holds step %d\n", acknowledged, step);
    return 1;
  }
  std::printf("%d\n", step);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  engine::log::SetQuiet(true);
  if (argc >= 3 && std::strcmp(argv[1], "write") == 0) return Write(argv[2]);
  if (argc >= 4 && std::strcmp(argv[1], "check") == 0) return Check(argv[2], std::atoi(argv[3]));
  std::fprintf(stderr, "usage: %s write DB | check DB ACKNOWLEDGED_STEP\n", argv[0]);
  return 2;
}
