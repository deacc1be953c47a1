// The bot command end to end: the same statistics for one and four worker processes, the
// report's charts as a browser reads them, its lines and bad ranges.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "bot/bot_report.h"
#include "formats/json_records.h"

namespace triptych {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so a missing Stats.json shows up as a failed
// parse in Stats.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs a shell command; its exit status, and its standard output in `out`.
int Shell(const std::string& command, std::string* out = nullptr) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char buf[4096];
  std::size_t n;
  std::string text;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) text.append(buf, n);
  // The pipe has been read to its end by now. Closing it earlier could cut off a command that is
  // still writing.
  const int status = ::pclose(pipe);
  if (out != nullptr) *out = text;
  // A command ended by a signal has no exit status and gives -1, which no normal exit can produce.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The folder name holds the process id and the test name, so tests running side by side do not
// touch each other's files. It is cleared before use as well, in case an earlier run left one
// behind.
class BotRun : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("triptych_botrun_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  // The shell splits `args` into options, so a path inside them must not contain spaces. Error
  // output joins the standard output, which Shell reads and drops here.
  int Bot(const std::string& args, const std::string& data) {
    return Shell(std::string(TRIPTYCH_BINARY_DIR) + "/src/triptych bot --quiet --data-dir " +
                 (folder / data).string() + " " + args + " 2>&1");
  }
  Statistic Stats(const std::string& data) {
    Statistic s;
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(ParseJsonRecord(Slurp(folder / data / "Stats.json"), s));
    return s;
  }
  fs::path folder;
};

TEST_F(BotRun, SameStatisticsForOneAndFourJobsAndAReportWithAPointPerLevel) {
  const std::string report = (folder / "r.html").string();
  const std::string args = "--levels 1-12 --attempts 4 --continue-on-lose --seed 7";
  ASSERT_EQ(Bot(args + " --jobs 1", "one"), 0);
  ASSERT_EQ(Bot(args + " --jobs 4 --report " + report, "four"), 0);
  const Statistic one = Stats("one");
  ASSERT_EQ(one.Stats.size(), 12u);
  for (const LevelStatistic& s : one.Stats) {
    EXPECT_EQ(s.Attempts, 4) << "level " << s.Name;
    EXPECT_EQ(s.Wins + s.Loses, s.Attempts) << "level " << s.Name;
  }
  // With the same seed the whole books must match, including the order of the levels, however the
  // work was shared out among the processes.
  EXPECT_EQ(one, Stats("four"));
  EXPECT_GT(one.Stats[0].Wins, 0) << "the first level is won";

  // The page as the browser builds it: one point per level in the win-rate chart, each
  // with the plan's target beside it.
  std::string dom;
  ASSERT_EQ(Shell("chromium-headless-shell --no-sandbox --disable-gpu --dump-dom file://" + report +
                      " 2>/dev/null",
                  &dom),
            0)
      << "chromium-headless-shell is installed by scripts/install-deps.sh";
  // The literal needs its own delimiter: the pattern contains a closing bracket followed by a
  // quote, which would end a plain raw string early. The second group is the level number
  // collected below.
  const std::regex point(R"re(<circle class="rate (EASY|MIDDLE|HARD)" data-level="(\d+)")re");
  std::vector<int> levels;
  for (auto it = std::sregex_iterator(dom.begin(), dom.end(), point); it != std::sregex_iterator();
       ++it)
    levels.push_back(std::stoi((*it)[2]));
  EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_NE(dom.find(R"(<circle class="rate MIDDLE" data-level="12")"), std::string::npos);
  const std::regex target(R"(<line class="target" data-level="\d+")");
  EXPECT_EQ(
      std::distance(std::sregex_iterator(dom.begin(), dom.end(), target), std::sregex_iterator()),
      12);
  EXPECT_EQ(dom.find("http"), std::string::npos) << "the page needs nothing from elsewhere";
}

TEST_F(BotRun, RefusesWhatIsNotARangeOrAPolicy) {
  // A reversed range, a word, a range starting at zero, a stray letter after the number, and a
  // good range with an unknown policy. None may leave a statistics file behind.
  for (const char* args : {"--levels 5-2", "--levels abc", "--levels 0-3", "--levels 1-2x",
                           "--levels 1-2 --policy clever"}) {
    EXPECT_NE(Bot(args, "bad"), 0) << args;
    EXPECT_FALSE(fs::exists(folder / "bad" / "Stats.json")) << args;
  }
}

TEST(BotReport, LinesRoundTripAndTextIsEscaped) {
  BotLevelResult r{30, LevelDifficulty::HARD, 0.27, 10, 1, 9, 4, 440, 35, false};
  BotLevelResult back;
  ASSERT_TRUE(BotReport::ParseLine(BotReport::Line(r), back));
  r.target = -1;  // not carried by the line: the parent adds the plan's
  EXPECT_EQ(back, r);
  EXPECT_FALSE(BotReport::ParseLine("30 HARD ten", back));

  BotRunSummary run;
  run.command = "bot <script>";
  const std::string html = BotReport::Html({r}, run);
  // The search covers the whole page, so the page's own markup must not contain a bare `<script>`
  // tag either.
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_NE(html.find("bot &lt;script&gt;"), std::string::npos);
  EXPECT_NE(html.find("30 (stopped)"), std::string::npos);
}

}  // namespace
}  // namespace triptych
