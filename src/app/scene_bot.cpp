// The scene bot: worker processes, one headless game per level, progress and results.

#include "app/scene_bot.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <thread>

#include "bot/dummy_machine.h"
#include "bot/statistic_book.h"
#include "core/core_random.h"
#include "core/game_manager.h"
#include "core/level_files.h"
#include "core/levelgen/level_generator.h"
#include "core/levelgen/level_plan.h"
#include "economy/get_time.h"
#include "economy/pending_claim.h"
#include "economy/resources_manager.h"
#include "platform/backend/platform_services.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"
#include "platform/io/file_io.h"
#include "platform/io/files.h"
#include "platform/io/settings_store.h"
#include "platform/log.h"
#include "scenes/app_context.h"
#include "screens/ui_manager.h"
#include "services/metric.h"

namespace triptych::app {

// Plays a range of levels in headless games spread over forked worker processes and merges the
// outcome into one summary, the stored statistics and an optional report. The workers draw level
// numbers from a counter in shared memory and send one text line per level through a pipe of their
// own. The parent polls the pipes until all are closed, then reaps the workers and puts the
// results in level order. Within a worker, a level is driven by callbacks set on DummyMachine,
// whose static state is set up before the scenes load and cleared before the next level.
void MarkFirstStartDone(engine::SettingsStore& store);  // bot_first_start.cpp

namespace {

namespace fs = std::filesystem;

// The result depends only on the run's seed and the level, so a level gets the same stream
// whichever worker draws it. The unsigned arithmetic wraps on purpose.
std::uint64_t LevelSeed(std::uint64_t seed, int level) {
  // splitmix64 of the pair: neighbouring levels get unrelated streams.
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(level + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // Zero is replaced by 1, so callers never get a zero 64-bit seed.
  return z != 0 ? z : 1;
}

// A player folder with the level files, as the first start leaves it (a plain copy: the
// folder is the bot's own scratch, no crash can hurt a player there).
bool PrepareFolder(const fs::path& folder, const std::string& assets) {
  std::error_code ec;
  // Each of these calls sets ec anew, so the test below speaks for the copy. A Data folder that
  // could not be made shows up later, when a level file cannot be opened.
  fs::remove_all(folder, ec);
  fs::create_directories(folder / "Data", ec);
  fs::copy(fs::path(assets) / "Version", folder / "Version",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  if (ec) {
    engine::log::Warning("bot: cannot copy " + (fs::path(assets) / "Version").string() + ": " +
                         ec.message());
    return false;
  }
  LevelFiles::Set set = LevelFiles::ReadAll(LevelFiles::DataOf(assets));
  for (const std::string& e : set.errors) engine::log::Warning("bot: " + e);
  if (!set.errors.empty()) return false;
  for (std::size_t i = 0; i < set.files.size(); ++i) {
    // File numbers start at 1 while the index starts at 0: files[0] goes to FileName(1).
    std::ofstream out(folder / "Data" / LevelFiles::FileName(static_cast<int>(i) + 1),
                      std::ios::binary);
    out.write(reinterpret_cast<const char*>(set.files[i].bytes.data()),
              static_cast<std::streamsize>(set.files[i].bytes.size()));
    // A failed open leaves the stream in a failed state, so this test catches that too.
    if (!out) {
      engine::log::Warning("bot: cannot write the level files into " + folder.string());
      return false;
    }
  }
  return true;
}

// One level played `attempts` times through the main scene, in a game of its own.
BotLevelResult PlayLevel(int level, const SceneBotOptions& o, const fs::path& folder) {
  BotLevelResult result;
  result.level = level;
  result.difficulty = GameManager::DifficultyOf(level);
  const std::uint64_t seed = LevelSeed(o.seed, level);

  auto game = engine::Engine::Headless(o.frameSeconds);
  engine::PlatformOptions platform;
  platform.assetsDir = o.assets;
  engine::AttachPlatformServices(*game, platform);
  // Settings live in memory only, so a level starts without stored values and leaves none behind
  // for the next.
  engine::SettingsStore& store =
      game->SetService<engine::SettingsStore>(engine::SettingsStore::OpenInMemory());
  game->SetService<engine::Files>(std::make_unique<engine::Files>(folder, o.assets));
  // The engine's generator takes the low 32 bits of the level's seed, while the core one is handed
  // the whole value.
  game->random().Seed(static_cast<std::uint32_t>(seed));
  SeedCoreRandom(seed);
  // What outlives a scene load but not the process starts as in a new process.
  Metric::ClearSinks();
  UIManager::SetNewIn(false);
  UIManager::NeedShowEndless = false;
  GameManager::PlayOnce(0);
  GetTime::Reset();

  // A fresh visit of the level: the same purse, full hearts, no failed attempts yet.
  const std::string attemptsKey = "LevelAttempt" + std::to_string(level);
  long spentBefore = 0;
  auto freshVisit = [&] {
    store.SetInt(attemptsKey, 0);
    ResourcesManager::Instance().SetCoins(o.coins);
    spentBefore = DummyMachine::counters.continueCoins;
  };
  // Coins paid for continues are added back, so the sum is what play brought in. Starting with
  // 1000, paying 200 and ending with 900 gives 900 + 200 - 1000 = 100 earned. It must run before
  // freshVisit, which resets both the purse and spentBefore.
  auto settleVisit = [&] {
    PendingClaim::Complete();
    const long spent = DummyMachine::counters.continueCoins - spentBefore;
    result.coinsEarned += ResourcesManager::Instance().Coins() + spent - o.coins;
  };
  MarkFirstStartDone(store);
  store.SetInt("level", level);
  // Cleared before the first freshVisit, which takes its starting mark from these counters. The
  // totals read at the end therefore cover this level alone.
  DummyMachine::counters = {};
  freshVisit();

  Statistic stats;
  bool done = false;
  DummyMachine::Active = true;
  DummyMachine::WithReturnOnLose = o.continueOnLose;
  DummyMachine::MaxAttempts = o.maxAttempts;
  DummyMachine::CurrentAttempt = 0;
  DummyMachine::policy = o.randomPolicy ? DummyMachine::Policy::Random : DummyMachine::Policy::Best;
  DummyMachine::driver.statistics = &stats;
  // Ends the level once the attempts summed over all statistics rows reach the requested number.
  // Setting done stops the stepping loop below, and clearing Active switches the bot off at once.
  DummyMachine::driver.recorded = [&](int, bool) {
    int played = 0;
    for (const LevelStatistic& s : stats.Stats) played += s.Attempts;
    if (played >= o.attempts) {
      done = true;
      DummyMachine::Active = false;
    }
  };
  DummyMachine::driver.beforeLoad = [&] {
    // Hearts are not what is measured: every start has one.
    ResourcesManager::Instance().SetHearts(ResourcesManager::HEARTS_THRESHOLD);
  };
  // Closes the accounts of the visit just ended, opens new ones and returns the same level, so the
  // game stays on it until enough attempts are recorded.
  DummyMachine::driver.nextLevel = [&](int, bool) {
    settleVisit();
    freshVisit();
    return level;
  };
  // Called by hand once, so that the hearts are in place before the first scene loads.
  DummyMachine::driver.beforeLoad();

  AppContext context;
  context.assetsDir = o.assets;
  context.headless = true;
  context.bot = true;
  context.seed = static_cast<unsigned>(seed);
  RegisterScenes(*game, context);
  game->scenes().LoadSceneImmediate(0);
  // A generous bound: minutes of virtual time per attempt.
  const int maxFrames = static_cast<int>((o.attempts + 2) * 600 / o.frameSeconds);
  if (!game->StepUntil([&] { return done; }, maxFrames)) {
    // Running out of frames is not fatal: the attempts recorded so far are still returned, with
    // the level marked as unfinished.
    result.finished = false;
    UIManager* ui = UIManager::Instance();
    engine::log::Warning("bot: level " + std::to_string(level) + " stopped after " +
                         std::to_string(maxFrames) + " frames (scene " +
                         std::to_string(game->scenes().activeSceneIndex()) + ", level " +
                         (ui != nullptr && ui->started ? "started" : "not started") + ")");
  }
  settleVisit();
  DummyMachine::Active = false;
  // The callbacks refer to locals of this function, so they are dropped before the game is torn
  // down and before those locals go away.
  DummyMachine::driver = {};
  game.reset();
  for (const LevelStatistic& s : stats.Stats) {
    if (s.Name != level) continue;
    result.attempts += s.Attempts;
    result.wins += s.Wins;
    result.loses += s.Loses;
  }
  result.continues = DummyMachine::counters.continues;
  result.continueCoins = DummyMachine::counters.continueCoins;
  return result;
}

// A worker: takes the next level not yet taken by any worker until none is left, and
// writes one result line per level to `out`.
[[noreturn]] void Worker(std::atomic<int>* next, const SceneBotOptions& o, int out, int index) {
  engine::log::SetQuiet(std::getenv("TRIPTYCH_BOT_LOG") == nullptr);
  // The process id and worker index keep parallel workers, and parallel runs, out of each other's
  // folders.
  const fs::path folder =
      fs::temp_directory_path() /
      ("triptych_bot_" + std::to_string(::getpid()) + "_" + std::to_string(index));
  int status = 0;
  if (!PrepareFolder(folder, o.assets)) {
    // This worker takes no level, so the others can still play them all, but its exit status makes
    // the run count as failed.
    status = 1;
  } else {
    // The atomic add gives a level to exactly one worker, and a number past the end tells a worker
    // to stop. For levels 1 to 3 and two workers the numbers handed out are 1 to 5, the last two
    // being the stop signs.
    for (int level = next->fetch_add(1); level <= o.to; level = next->fetch_add(1)) {
      const std::string line = BotReport::Line(PlayLevel(level, o, folder)) + "\n";
      std::size_t sent = 0;
      // A write may take only part of the line, so the rest is sent until the newline, which the
      // parent needs to recognise a full result, is through.
      while (sent < line.size()) {
        const ssize_t n = ::write(out, line.data() + sent, line.size() - sent);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
    }
  }
  ::close(out);
  std::error_code ec;
  fs::remove_all(folder, ec);
  // _exit skips the stdio flush and the exit handlers inherited from the parent, so buffered
  // output is flushed by hand first.
  std::fflush(nullptr);
  ::_exit(status);
}

// Rounds to whole seconds before splitting, so 59.6 becomes "1 min 00 s" and never "60 s".
std::string Duration(double seconds) {
  const int s = static_cast<int>(seconds + 0.5);
  char buf[32];
  if (s >= 60) {
    std::snprintf(buf, sizeof buf, "%d min %02d s", s / 60, s % 60);
  } else {
    std::snprintf(buf, sizeof buf, "%d s", s);
  }
  return buf;
}

// Targets are optional: without a usable plan the rows stay as they are, and levels beyond the
// plan's last one are left untouched.
void Targets(const SceneBotOptions& o, std::vector<BotLevelResult>& results) {
  if (o.plan.empty()) return;
  engine::FileRead read = engine::ReadFile(o.plan);
  levelgen::LevelPlan plan;
  std::string error;
  if (!read || !levelgen::ParseLevelPlan(read.Text(), plan, &error)) {
    engine::log::Warning("bot: the plan " + o.plan + " is not at hand (" + read.error + error +
                         "); the report goes without targets");
    return;
  }
  for (BotLevelResult& r : results) {
    if (r.level <= plan.levels) r.target = levelgen::TargetRate(plan, r.level);
  }
}

}  // namespace

bool ParseLevelRange(const std::string& text, int& from, int& to) {
  int a = 0, b = 0;
  char dash = 0, rest = 0;
  // The count of matched fields tells the forms apart: "7" gives 1, "3-12" gives 3, "3-" gives 2
  // and "3-12x" gives 4, because the last field catches trailing text. Only the first two are
  // accepted, and from and to change only on success.
  const int n = std::sscanf(text.c_str(), "%d%c%d%c", &a, &dash, &b, &rest);
  if (n == 1)
    b = a;
  else if (n != 3 || dash != '-')
    return false;
  if (a < 1 || b < a) return false;
  from = a;
  to = b;
  return true;
}

int RunSceneBot(const SceneBotOptions& options) {
  SceneBotOptions o = options;
  const int count = o.to - o.from + 1;
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // The range must hold at least one level, since clamp needs an upper bound of 1 or more. With no
  // job count given, 8 cores and 5 levels make 5 workers.
  o.jobs = std::clamp(o.jobs > 0 ? o.jobs : cores, 1, count);
  const auto start = std::chrono::steady_clock::now();

  // The workers take levels one by one from a shared counter, so a worker that drew long
  // levels does not hold the others up; what a level plays does not depend on who plays it.
  void* shared = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) {
    engine::log::Error("bot: cannot share the level counter with the workers");
    return 1;
  }
  // Built before the forks in a shared mapping, so all processes work on one counter. An ordinary
  // variable would be copied into each child, and every worker would play all levels.
  auto* next = new (shared) std::atomic<int>(o.from);
  struct Child {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
  };
  std::vector<Child> children(static_cast<std::size_t>(o.jobs));
  // Text still buffered here would be copied into every child and printed again when the child
  // flushes.
  std::fflush(nullptr);
  for (int k = 0; k < o.jobs; ++k) {
    int fds[2];
    if (::pipe(fds) != 0) {
      engine::log::Error("bot: cannot make a pipe for a worker");
      return 1;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
      engine::log::Error("bot: cannot start a worker process");
      return 1;
    }
    if (pid == 0) {
      ::close(fds[0]);
      // A child inherits the read ends of the pipes made before its own and has no use for them.
      for (int j = 0; j < k; ++j) ::close(children[static_cast<std::size_t>(j)].fd);
      // Worker never returns, so a child cannot go on with this loop and fork workers itself.
      Worker(next, o, fds[1], k);
    }
    ::close(fds[1]);
    // The parent has closed its copy of the write end by now. Otherwise the pipe would never
    // report end of file, and later children would inherit that end too.
    children[static_cast<std::size_t>(k)] = {pid, fds[0], {}};
  }

  std::map<int, BotLevelResult> results;
  long attemptsDone = 0;
  int open = o.jobs;
  const bool tty = ::isatty(2) == 1;
  // Far enough in the past that the first progress line is shown without a wait.
  double shown = -1e9;
  while (open > 0) {
    // Both lists are rebuilt every round from the pipes still open, so polls[i] and polled[i]
    // belong together. The pointers hold because children is not resized after the forks.
    std::vector<pollfd> polls;
    std::vector<Child*> polled;
    for (Child& c : children) {
      if (c.fd < 0) continue;
      polls.push_back({c.fd, POLLIN, 0});
      polled.push_back(&c);
    }
    if (::poll(polls.data(), polls.size(), 1000) <= 0) continue;
    for (std::size_t i = 0; i < polls.size(); ++i) {
      // A hang-up without data also sets revents, and the read then returns 0, which closes the
      // pipe below.
      if (polls[i].revents == 0) continue;
      Child& c = *polled[i];
      char buf[4096];
      const ssize_t n = ::read(c.fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ::close(c.fd);
        c.fd = -1;
        --open;
        continue;
      }
      // A read can end in the middle of a line or bring several at once. Full lines are taken off
      // the front, and the remainder waits for the next read.
      c.pending.append(buf, static_cast<std::size_t>(n));
      std::size_t eol;
      while ((eol = c.pending.find('\n')) != std::string::npos) {
        BotLevelResult r;
        if (BotReport::ParseLine(c.pending.substr(0, eol), r)) {
          // Results arrive in the order the levels finish; keying them by level lets the loop
          // below walk the range in order.
          results[r.level] = r;
          attemptsDone += r.attempts;
        }
        c.pending.erase(0, eol + 1);
      }
    }
    if (o.progress) {
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      // A terminal gets one line updated in place; a log file a line every few seconds.
      if (seconds - shown >= (tty ? 0.2 : 5.0) || open == 0) {
        shown = seconds;
        const int done = static_cast<int>(results.size());
        const double rate = seconds > 0 ? static_cast<double>(attemptsDone) / seconds : 0;
        // Assumes the remaining levels take as long as the finished ones on average: 20 of 100
        // done in 30 s leaves 30 * 80 / 20 = 120 s.
        const double left = done > 0 ? seconds * static_cast<double>(count - done) / done : 0;
        std::fprintf(stderr, "%slevels %d/%d, %.0f attempts/s, about %s left%s", tty ? "\r" : "",
                     done, count, rate, Duration(left).c_str(), tty ? "   " : "\n");
        std::fflush(stderr);
      }
    }
  }
  ::munmap(shared, sizeof(std::atomic<int>));
  int failed = 0;
  for (const Child& c : children) {
    int status = 0;
    ::waitpid(c.pid, &status, 0);
    // A worker killed by a signal counts as failed, just like one with a non-zero status.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (o.progress && tty) std::fprintf(stderr, "\n");

  std::vector<BotLevelResult> rows;
  Statistic stats;
  for (int level = o.from; level <= o.to; ++level) {
    auto it = results.find(level);
    if (it == results.end()) {
      engine::log::Warning("bot: no result for level " + std::to_string(level));
      // A level without a result makes the run fail, but the others are still summed up, stored
      // and reported.
      ++failed;
      continue;
    }
    rows.push_back(it->second);
    stats.Stats.push_back({level, it->second.attempts, it->second.wins, it->second.loses});
  }
  Targets(o, rows);

  long attempts = 0, wins = 0;
  for (const BotLevelResult& r : rows) {
    attempts += r.attempts;
    wins += r.wins;
  }
  std::printf("%d levels, %ld attempts, %ld wins (%.1f%%), %d jobs, %.1f s, %.0f attempts/s\n",
              static_cast<int>(rows.size()), attempts, wins,
              attempts > 0 ? 100.0 * static_cast<double>(wins) / static_cast<double>(attempts) : 0,
              o.jobs, seconds, seconds > 0 ? static_cast<double>(attempts) / seconds : 0);

  // The statistics join what the data folder holds: these levels' records are replaced.
  const fs::path data = engine::Files::DefaultDataDir(o.dataDir);
  std::error_code ec;
  fs::create_directories(data, ec);
  Statistic merged = StatisticBook::Load(data, 0);
  // A run of levels 3-4 over a book of levels 1-10 replaces two records and keeps the other eight.
  // A level without a result keeps its earlier record.
  for (const LevelStatistic& s : stats.Stats) {
    auto it = std::find_if(merged.Stats.begin(), merged.Stats.end(),
                           [&](const LevelStatistic& m) { return m.Name == s.Name; });
    if (it != merged.Stats.end()) {
      *it = s;
    } else {
      merged.Stats.push_back(s);
    }
  }
  // New levels were appended at the end, so the order is restored before saving.
  StatisticBook::SortByName(merged);
  if (!StatisticBook::Save(data, merged)) ++failed;

  if (!o.report.empty()) {
    BotRunSummary run;
    run.command = o.command;
    run.attemptsPerLevel = o.attempts;
    run.maxAttempts = o.maxAttempts;
    run.continueOnLose = o.continueOnLose;
    run.policy = o.randomPolicy ? "random" : "best";
    run.seed = o.seed;
    run.jobs = o.jobs;
    run.seconds = seconds;
    std::string failure;
    if (!engine::WriteTextFileAtomic(o.report, BotReport::Html(rows, run), &failure)) {
      engine::log::Warning("bot: " + failure);
      ++failed;
    }
  }
  // Worker, missing-result, statistics and report failures all end in status 1. A level that ran
  // out of frames has only been warned about and does not count here.
  return failed == 0 ? 0 : 1;
}

}  // namespace triptych::app
