// Analytics: text forms of values, every event's name and parameters, the forwarding to
// sinks (a failing sink changes nothing for the others), the JSON-lines file and the HTTP
// endpoint on a loopback server.

#include "services/metric.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "platform/io/files.h"
#include "services/file_metric_sink.h"
#include "services/http_metric_sink.h"
#include "services/log_metric_sink.h"
#include "services/service_fixture.h"

namespace triptych {
namespace {

using namespace std::chrono_literals;
using Texts = std::vector<std::pair<std::string, std::string>>;

// Sends analytics events through the static Metric calls and checks what reaches each kind of
// sink: a recorder, a log line, a JSON-lines file and an HTTP endpoint. An event becomes one
// record with typed values and their text forms, which is passed to every registered sink. The
// file holds the text forms, while the HTTP sink posts the typed values from a worker of its own,
// so those tests wait for arrival and remove the sink before the objects it uses go away.
class MetricTest : public testing::ServiceFixture {};

TEST(MetricValueTest, TextForms) {
  const std::pair<MetricValue, const char*> cases[] = {
      {MetricValue(5), "5"},
      {MetricValue(-12), "-12"},
      {MetricValue(0.25), "0.25"},
      {MetricValue(1.0), "1"},
      {MetricValue(0.1f), "0.1"},
      {MetricValue(true), "True"},
      {MetricValue(false), "False"},
      {MetricValue("win"), "win"},
      {MetricValue(MetricEnum{"LANDSCAPES", 1}), "LANDSCAPES"},
      {MetricValue(0s), "00:00:00"},
      {MetricValue(90500ms), "00:01:30.5000000"},
      {MetricValue(26h + 3min + 4s), "1.02:03:04"},
      {MetricValue(std::chrono::nanoseconds(1500)), "00:00:00.0000015"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(value.ToText(), text);
}

struct EventCase {
  std::function<void()> send;
  const char* name;
  // A list of pairs rather than a map, so comparing it also checks the order of the parameters.
  Texts texts;
};

TEST_F(MetricTest, EveryEventCarriesItsNameAndParametersInOrder) {
  // Only the name of an enum value appears in the texts; the number beside it does not.
  const MetricEnum animals{"ANIMALS", 2};
  const MetricEnum space{"SPACE", 6};
  const EventCase cases[] = {
      {[] { Metric::StartEvent(3); }, "lvl_start", {{"level", "3"}}},
      {[] { Metric::LevelFinishEvent(5, "win", 2, 41, 4, 120, true); },
       "lvl_finish",
       {{"level", "5"},
        {"result", "win"},
        {"step", "2"},
        {"time", "41"},
        {"lifes", "4"},
        {"gold", "120"},
        {"booster_use", "True"}}},
      {[] { Metric::LevelSkipEvent(5, 1, 12); },
       "lvl_skip",
       {{"level", "5"}, {"step", "1"}, {"time", "12"}}},
      {[] { Metric::MoneySpendEvent(80, "reborn", 9); },
       "money_spend",
       {{"gold", "80"}, {"type", "reborn"}, {"level", "9"}}},
      {[] { Metric::ContinueEvent(4); }, "continue", {{"level", "4"}}},
      {[] { Metric::BoosterCleanEvent(4); }, "booster_clean", {{"level", "4"}}},
      {[] { Metric::BoosterMixEvent(4); }, "booster_mix", {{"level", "4"}}},
      {[] { Metric::BoosterBackEvent(4); }, "booster_back", {{"level", "4"}}},
      {[] { Metric::HeartEnterEvent(4); }, "heart_enter", {{"level", "4"}}},
      {[] { Metric::AdsRwEvent(4, 10, 0); },
       "ads_rw",
       {{"level", "4"}, {"gold", "10"}, {"lifes", "0"}}},
      {[] { Metric::tutor_enter(); }, "tutor_enter", {}},
      {[] { Metric::tutor_finish(); }, "tutor_finish", {}},
      {[] { Metric::t_paintscene1(); }, "t_paintscene1", {}},
      {[] { Metric::t_paintscene2(); }, "t_paintscene2", {}},
      {[] { Metric::t_paintscene3(); }, "t_paintscene3", {}},
      {[] { Metric::t_pic_finish(); }, "t_pic_finish", {}},
      {[] { Metric::t_gallery_open(); }, "t_gallery_open", {}},
      {[] { Metric::t_pic_shift(); }, "t_pic_shift", {}},
      {[] { Metric::t_pic2_finish(6); }, "t_pic2_finish", {{"level", "6"}}},
      {[&] { Metric::pic_shift(6, animals, space); },
       "pic_shift",
       {{"level", "6"}, {"exgenre", "ANIMALS"}, {"genre", "SPACE"}}},
      {[&] { Metric::pic_finish(6, 3, animals); },
       "pic_finish",
       {{"level", "6"}, {"score", "3"}, {"genre", "ANIMALS"}}},
      {[&] { Metric::set_finish(6, space); }, "set_finish", {{"level", "6"}, {"genre", "SPACE"}}},
      {[&] { Metric::paint(6, animals, 0.5); },
       "paint",
       {{"level", "6"}, {"genre", "ANIMALS"}, {"progress", "0.5"}}},
      {[] { Metric::progress_open(); }, "progress_open", {}},
      {[] { Metric::create_open(6, 12.5); }, "create_open", {{"level", "6"}, {"time", "12.5"}}},
      {[] { Metric::gallery_open(6, 3.25); }, "gallery_open", {{"level", "6"}, {"time", "3.25"}}},
      {[] { Metric::customise_open(6, 8); }, "customise_open", {{"level", "6"}, {"time", "8"}}},
      {[] {
         Metric::tile_shift(6, {"LANDSCAPES", 1});
       },
       "tile_shift",
       {{"level", "6"}, {"style", "LANDSCAPES"}}},
      {[] { Metric::endless_mode(-1, -1, 75s); },
       "endless_mode",
       {{"score", "-1"}, {"waves", "-1"}, {"time", "00:01:15"}}},
      {[] { Metric::dwl_resource(true, 3); },
       "dwl_resource",
       {{"completed", "True"}, {"time", "3"}}},
      {[] { Metric::dwl_check(false, 0); }, "dwl_check", {{"completed", "False"}, {"time", "0"}}},
  };
  for (const auto& c : cases) {
    // The recorder is emptied before each case, so exactly one event must be there afterwards;
    // ASSERT stops the test before an empty list is indexed.
    metrics().Clear();
    c.send();
    ASSERT_EQ(metrics().events().size(), 1u) << c.name;
    EXPECT_EQ(metrics().events()[0].name, c.name);
    EXPECT_EQ(metrics().events()[0].texts, c.texts) << c.name;
  }
}

TEST_F(MetricTest, TheLogLineStartsWithTheUserIdEvenWithoutParameters) {
  Metric::tutor_enter();
  const MetricRecord* sent = metrics().Last("tutor_enter");
  ASSERT_NE(sent, nullptr);
  EXPECT_FALSE(Metric::UserID().empty());
  // Two calls have to agree, as the id is part of every line and ties the events of one user
  // together.
  EXPECT_EQ(Metric::UserID(), Metric::UserID());  // made once, then kept
  EXPECT_EQ(LogMetricSink::Line(*sent), "analytics tutor_enter userID=" + Metric::UserID());
  Metric::StartEvent(7);
  EXPECT_EQ(LogMetricSink::Line(*metrics().Last("lvl_start")),
            "analytics lvl_start userID=" + Metric::UserID() + " level=7");
}

class ThrowingSink : public MetricSink {
 public:
  // Throws when sending and when flushing, so both calls into a sink must be guarded.
  void Send(const MetricRecord&) override { throw std::runtime_error("service down"); }
  void Flush() override { throw std::runtime_error("still down"); }
};

TEST_F(MetricTest, AFailingSinkIsSwallowedAndTheOthersStillGetEveryEventFlushed) {
  // AddSink takes ownership; the returned pointer only serves to name the sink when it is removed.
  MetricSink* bad = Metric::AddSink(std::make_unique<ThrowingSink>());
  // One recorder was registered before the failing sink and this one after it, so whichever way
  // the sinks are visited, one of them comes behind the failure.
  MetricRecorder after;
  EXPECT_NO_THROW(Metric::ContinueEvent(2));
  Metric::RemoveSink(bad);
  EXPECT_EQ(metrics().Count("continue"), 1);
  EXPECT_EQ(after->Count("continue"), 1);
  EXPECT_GE(after->flushes(), 1);
}

// The process id keeps test runs in parallel processes apart. Anything left under the same name by
// an earlier run is deleted first, since the sink appends to its file.
std::filesystem::path TempFolder(const std::string& name) {
  auto path = std::filesystem::temp_directory_path() /
              ("triptych_metric_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

TEST_F(MetricTest, FileSinkAppendsOneJsonObjectPerEvent) {
  const auto folder = TempFolder("file");
  Metric::UseStandardSinks(folder.string(), "");
  Metric::LevelFinishEvent(5, "lose", 1, 30, 3, 0, false);
  Metric::tile_shift(5, {"LANDSCAPES", 1});
  // The sinks are dropped before the file is read, so nothing is still held back in an open
  // stream.
  Metric::ClearSinks();

  std::ifstream in(folder / "analytics.jsonl");
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "lvl_finish");
  // The file stores the text forms, the string 5 and the word False, unlike the HTTP sink, which
  // sends numbers and booleans.
  EXPECT_EQ(lines[0]["params"]["level"], "5");
  EXPECT_EQ(lines[0]["params"]["booster_use"], "False");
  EXPECT_EQ(lines[1]["event"], "tile_shift");
  EXPECT_EQ(lines[1]["params"]["style"], "LANDSCAPES");
  EXPECT_EQ(lines[1]["user"], Metric::UserID());
  std::filesystem::remove_all(folder);
}

TEST_F(MetricTest, StandardSinksFollowTheEnginesDataFolder) {
  const auto first = TempFolder("first");
  const auto second = TempFolder("second");
  // The file to write is chosen by the engine's current data folder, not fixed at this call: event
  // 1 has no folder, event 2 goes to the first and event 3 to the second.
  Metric::UseEngineSinks();
  Metric::StartEvent(1);  // no data folder yet: the log only
  engine().SetService<engine::Files>(std::make_unique<engine::Files>(first, first));
  Metric::StartEvent(2);
  engine().SetService<engine::Files>(std::make_unique<engine::Files>(second, second));
  Metric::StartEvent(3);
  Metric::ClearSinks();
  auto lines = [](const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  const auto a = lines(first / "analytics.jsonl");
  const auto b = lines(second / "analytics.jsonl");
  // One line in each file shows that event 1 was not written later and that no event went to both.
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_NE(a[0].find("\"level\":\"2\""), std::string::npos);
  EXPECT_NE(b[0].find("\"level\":\"3\""), std::string::npos);
  std::filesystem::remove_all(first);
  std::filesystem::remove_all(second);
}

TEST_F(MetricTest, FileSinkThatCannotWriteGivesUpQuietly) {
  const auto folder = TempFolder("nofile");
  // The parent folder does not exist, and the sink must neither create it nor throw when the file
  // cannot be opened.
  FileMetricSink sink((folder / "missing" / "analytics.jsonl").string());
  MetricRecord record{"lvl_start", {{"level", 1}}, {{"level", "1"}}, "u", 0};
  EXPECT_NO_THROW(sink.Send(record));
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
  std::filesystem::remove_all(folder);
}

// A loopback endpoint that keeps every event it is posted.
class Endpoint {
 public:
  Endpoint() {
    server_.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
      // With exceptions off, a body that is not JSON gives a discarded value, so a bad post is
      // counted and answered but adds no events.
      auto body = nlohmann::json::parse(req.body, nullptr, false);
      // The handler runs on the server's threads while the test reads events_, so both sides take
      // the mutex.
      std::lock_guard lock(mutex_);
      ++posts_;
      if (!body.is_discarded()) {
        for (auto& e : body["events"]) events_.push_back(e);
      }
      res.set_content("{}", "application/json");
    });
    // The port is bound before the thread starts, so url() is complete once the constructor
    // returns; the constructor also waits until the server is running, so a first post finds it
    // ready.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~Endpoint() {
    // Stopping comes first: the thread sits in the listen call, and joining it before would wait
    // for ever.
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
  // Waits (bounded) until `count` events arrived; returns what arrived.
  std::vector<nlohmann::json> WaitFor(std::size_t count) {
    // 500 rounds of 10 ms make about 5 s at most. On a timeout the shorter list is returned and
    // the caller's size check fails.
    for (int i = 0; i < 500; ++i) {
      {
        // The lock ends with the inner block, before the sleep, so the handler can add events
        // between two looks.
        std::lock_guard lock(mutex_);
        if (events_.size() >= count) return events_;
      }
      std::this_thread::sleep_for(10ms);
    }
    std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<nlohmann::json> events_;
  int posts_ = 0;
};

TEST_F(MetricTest, HttpSinkPostsEveryEventWithTypedValues) {
  Endpoint endpoint;
  Metric::AddSink(std::make_unique<HttpMetricSink>(endpoint.url()));
  Metric::LevelFinishEvent(5, "win", 2, 41, 4, 120, true);
  Metric::paint(5, {"ANIMALS", 2}, 0.5);
  Metric::endless_mode(10, 2, 90s);
  const auto events = endpoint.WaitFor(3);
  // Removed while the endpoint still exists, so the worker has no post under way when the server
  // stops.
  Metric::ClearSinks();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["event"], "lvl_finish");
  EXPECT_EQ(events[0]["params"]["level"], 5);
  EXPECT_EQ(events[0]["params"]["booster_use"], true);
  EXPECT_EQ(events[0]["params"]["result"], "win");
  EXPECT_EQ(events[1]["params"]["genre"], "ANIMALS");
  EXPECT_EQ(events[1]["params"]["progress"], 0.5);
  // A duration is sent as a number of seconds, so 90 s arrive as 90.0 and not as the text
  // 00:01:30.
  EXPECT_EQ(events[2]["params"]["time"], 90.0);
}

// A loopback port that was free a moment ago and has no listener.
int UnusedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // All fields start at zero, and port 0 makes the system pick a free one; getsockname then reads
  // which, and closing the socket leaves it without a listener.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  // The port is kept in network byte order and has to be turned round before it is put in an
  // address.
  return ntohs(addr.sin_port);
}

// The three addresses fail in different ways: nothing listens, the scheme is not HTTP, and the
// text is no address at all. Each has to end in false with an error text, and through the sink
// without an exception.
TEST_F(MetricTest, HttpSinkWithoutListenerOrWithBadAddressSwallowsTheFailure) {
  const int freePort = UnusedPort();
  for (const std::string& url : {"http://127.0.0.1:" + std::to_string(freePort) + "/events",
                                 std::string("file:///etc/passwd"), std::string("not a url")}) {
    SCOPED_TRACE(url);
    // Stays false, so the failure comes from the address and not from a request to stop.
    std::atomic<bool> stop{false};
    std::string error;
    EXPECT_FALSE(HttpMetricSink::CurlPost(url, "{}", stop, error));
    EXPECT_FALSE(error.empty());
    auto* sink = Metric::AddSink(std::make_unique<HttpMetricSink>(url));
    EXPECT_NO_THROW(Metric::StartEvent(1));
    Metric::RemoveSink(sink);  // joins its worker
  }
  // One event was sent for each of the three addresses, and the recorder received them all despite
  // the failing sink beside it.
  EXPECT_EQ(metrics().Count("lvl_start"), 3);
}

// A transport the test controls: it blocks until released, and fails the first post.
struct GatedTransport {
  std::mutex mutex;
  std::condition_variable cv;
  bool open = false;
  // Counted only once the gate lets a call through, so a count of 1 means that the first post has
  // already failed.
  int calls = 0;
  std::vector<std::string> delivered;
  HttpMetricSink::Transport Make() {
    // The transport keeps a pointer to this object, which therefore has to outlive the sink; the
    // test declares the gate first and removes the sink before it ends.
    return [this](const std::string&, const std::string& body, const std::atomic<bool>& stop,
                  std::string& error) {
      std::unique_lock lock(mutex);
      cv.wait(lock, [&] { return open || stop.load(); });
      if (++calls == 1) {
        error = "refused";
        // Notified after a failed call too, since WaitForCalls counts failures as well as
        // deliveries.
        cv.notify_all();
        return false;
      }
      delivered.push_back(body);
      cv.notify_all();
      return true;
    };
  }
  void Open() {
    std::lock_guard lock(mutex);
    open = true;
    cv.notify_all();
  }
  void WaitForCalls(int n) {
    std::unique_lock lock(mutex);
    // Limited to 5 s so that a worker that never calls makes the test go on and fail instead of
    // hanging.
    cv.wait_for(lock, 5s, [&] { return calls >= n; });
  }
  bool WaitForDelivery(const std::string& part) {
    std::unique_lock lock(mutex);
    return cv.wait_for(lock, 5s, [&] {
      // Looks for a part of the text in any body, because one post may carry several events.
      for (const auto& body : delivered) {
        if (body.find(part) != std::string::npos) return true;
      }
      return false;
    });
  }
};

TEST_F(MetricTest, PlayNeverWaitsForTheEndpointAndAFailedPostDoesNotStopLaterOnes) {
  GatedTransport gate;
  auto* sink =
      Metric::AddSink(std::make_unique<HttpMetricSink>("http://example.invalid/", gate.Make()));
  Metric::StartEvent(1);  // the worker takes it and blocks in the transport
  Metric::StartEvent(2);  // returns although the endpoint has not answered
  gate.Open();
  // Event 3 is sent only after the first post has failed, so it cannot have been part of that
  // post; its delivery proves that the worker carried on.
  gate.WaitForCalls(1);
  Metric::StartEvent(3);
  EXPECT_TRUE(gate.WaitForDelivery("\"level\":3"));
  Metric::RemoveSink(sink);
  EXPECT_EQ(metrics().Count("lvl_start"), 3);
}

}  // namespace
}  // namespace triptych
