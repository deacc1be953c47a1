// Analytics: the forwarding rule and one method per event the game sends.

#include "services/metric.h"

#include <algorithm>
#include <exception>
#include <random>
#include <vector>

#include "platform/log.h"
#include "services/file_metric_sink.h"
#include "services/http_metric_sink.h"
#include "services/log_metric_sink.h"
#include "services/platform_access.h"

namespace triptych {
namespace {

// Builds a record for each game event and passes it to a shared set of sinks. The event methods
// funnel into Log, which stamps name, user and time through MakeRecord, sends the record to every
// sink and then flushes them. Sinks decides which set is in use: it follows the engine's data
// folder and endpoint until a call such as AddSink or ClearSinks sets byHand. The state sits in
// one function-local static and has no lock of its own.
constexpr std::string_view kUserIdKey = "analyticsUserID";

struct SinkSet {
  std::vector<std::unique_ptr<MetricSink>> sinks;
  bool byHand = false;     // sinks chosen by the game or a test: left alone from then on
  bool automatic = false;  // the standard set below is in place for autoFolder/autoEndpoint
  std::string autoFolder;
  std::string autoEndpoint;
};

SinkSet& Set() {
  static SinkSet set;
  return set;
}

// The file sink needs a folder and the HTTP sink an endpoint; the log sink needs neither, so the
// set is not empty.
std::vector<std::unique_ptr<MetricSink>> StandardSinks(const std::string& dataFolder,
                                                       const std::string& endpoint) {
  std::vector<std::unique_ptr<MetricSink>> sinks;
  if (!dataFolder.empty()) {
    sinks.push_back(std::make_unique<FileMetricSink>(dataFolder + "/analytics.jsonl"));
  }
  if (!endpoint.empty()) sinks.push_back(std::make_unique<HttpMetricSink>(endpoint));
  sinks.push_back(std::make_unique<LogMetricSink>());
  return sinks;
}

// Until sinks are chosen by hand, the standard set follows the running engine's data folder
// and endpoint (the diagnostic log alone while neither is known).
std::vector<std::unique_ptr<MetricSink>>& Sinks() {
  SinkSet& set = Set();
  if (!set.byHand) {
    std::string folder = platform_access::DataFolder();
    std::string endpoint = platform_access::AnalyticsEndpoint();
    // Rebuilding only on a change matters because replacing the set destroys the old sinks, and an
    // HTTP sink then joins its worker and loses what it had queued. The automatic flag forces the
    // first build even when both strings are empty and so equal the stored ones.
    if (!set.automatic || folder != set.autoFolder || endpoint != set.autoEndpoint) {
      set.sinks = StandardSinks(folder, endpoint);
      set.automatic = true;
      set.autoFolder = std::move(folder);
      set.autoEndpoint = std::move(endpoint);
    }
  }
  return set.sinks;
}

std::string NewUserId() {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id;
  // 32 hexadecimal digits of 4 bits each make a 128-bit id.
  for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[digit(device)];
  return id;
}

// Carries the parameters twice: typed values, which the HTTP sink turns into JSON types, and
// texts, which the file and log sinks write.
MetricRecord MakeRecord(std::string_view name, const MetricParams& parameters) {
  MetricRecord record;
  record.name = std::string(name);
  record.values = parameters;
  record.texts.reserve(parameters.size());
  for (const auto& [key, value] : parameters) record.texts.emplace_back(key, value.ToText());
  record.userId = Metric::UserID();
  record.unixMillis = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  return record;
}

}  // namespace

// An empty stored string counts as no id. The new one is stored at once, so later events carry the
// same user.
std::string Metric::UserID() {
  std::string id = platform_access::GetString(kUserIdKey, "");
  if (id.empty()) {
    id = NewUserId();
    platform_access::SetString(kUserIdKey, id);
  }
  return id;
}

// The inner handlers keep one failing sink from depriving the rest; the outer one covers building
// the record and choosing the sinks. Flushing after every event lets the HTTP sink post at once
// when idle, and events that arrive during a post go out together in the next batch.
void Metric::Log(std::string_view name, const MetricParams& parameters) {
  try {
    const MetricRecord record = MakeRecord(name, parameters);
    for (auto& sink : Sinks()) {
      try {
        sink->Send(record);
      } catch (const std::exception& e) {
        engine::log::Warning(std::string("analytics: a sink failed: ") + e.what());
      }
    }
    for (auto& sink : Sinks()) {
      try {
        sink->Flush();
      } catch (const std::exception& e) {
        engine::log::Warning(std::string("analytics: a flush failed: ") + e.what());
      }
    }
  } catch (...) {
    // Analytics never gets in the way of play.
  }
}

MetricSink* Metric::AddSink(std::unique_ptr<MetricSink> sink) {
  // Taken before the move below empties the pointer. The set owns the sink; the caller keeps this
  // address only to pass to RemoveSink. For a null sink nothing is added, but the set still stops
  // following the engine.
  MetricSink* raw = sink.get();
  Sinks();  // keeps whatever is in place, then stops following the engine
  // Has to follow the call to Sinks, which builds nothing once this is set: a first AddSink would
  // otherwise leave the new sink alone in the set.
  Set().byHand = true;
  if (sink) Set().sinks.push_back(std::move(sink));
  return raw;
}

// Destroys the matching sink, so the caller's pointer is dead afterwards. A pointer that is not in
// the set changes nothing.
void Metric::RemoveSink(MetricSink* sink) {
  auto& sinks = Set().sinks;
  sinks.erase(
      std::remove_if(sinks.begin(), sinks.end(), [sink](const auto& s) { return s.get() == sink; }),
      sinks.end());
}

// With byHand set the list stays empty, and events go nowhere until a sink is added or a standard
// set is chosen.
void Metric::ClearSinks() {
  Set().byHand = true;
  Set().sinks.clear();
}

void Metric::UseEngineSinks() {
  Set().byHand = false;
  // Makes the next call to Sinks rebuild the set even if folder and endpoint are the same as
  // before.
  Set().automatic = false;
  Set().sinks.clear();
}

void Metric::UseStandardSinks(const std::string& dataFolder, const std::string& endpoint) {
  // Fixes the set to the given folder and endpoint, whatever the engine reports later.
  Set().byHand = true;
  Set().sinks = StandardSinks(dataFolder, endpoint);
}

void Metric::StartEvent(int level) { Log("lvl_start", {{"level", level}}); }

// The "time" here does not clash with the record's own time, because the JSON sinks nest
// parameters under "params".
void Metric::LevelFinishEvent(int level, std::string_view result, int step, int time, int lifes,
                              int gold, bool booster_use) {
  Log("lvl_finish", {{"level", level},
                     {"result", result},
                     {"step", step},
                     {"time", time},
                     {"lifes", lifes},
                     {"gold", gold},
                     {"booster_use", booster_use}});
}

void Metric::LevelSkipEvent(int level, int step, int time) {
  Log("lvl_skip", {{"level", level}, {"step", step}, {"time", time}});
}

void Metric::MoneySpendEvent(int gold, std::string_view type, int level) {
  Log("money_spend", {{"gold", gold}, {"type", type}, {"level", level}});
}

void Metric::ContinueEvent(int level) { Log("continue", {{"level", level}}); }
void Metric::BoosterCleanEvent(int level) { Log("booster_clean", {{"level", level}}); }
void Metric::BoosterMixEvent(int level) { Log("booster_mix", {{"level", level}}); }
void Metric::BoosterBackEvent(int level) { Log("booster_back", {{"level", level}}); }
void Metric::HeartEnterEvent(int level) { Log("heart_enter", {{"level", level}}); }

void Metric::AdsRwEvent(int level, int gold, int lifes) {
  Log("ads_rw", {{"level", level}, {"gold", gold}, {"lifes", lifes}});
}

// With no parameters the JSON sinks still write "params" as an empty object, since they start from
// an object and not from null.
void Metric::tutor_enter() { Log("tutor_enter", {}); }
void Metric::tutor_finish() { Log("tutor_finish", {}); }
void Metric::t_paintscene1() { Log("t_paintscene1", {}); }
void Metric::t_paintscene2() { Log("t_paintscene2", {}); }
void Metric::t_paintscene3() { Log("t_paintscene3", {}); }
void Metric::t_pic_finish() { Log("t_pic_finish", {}); }
void Metric::t_gallery_open() { Log("t_gallery_open", {}); }
void Metric::t_pic_shift() { Log("t_pic_shift", {}); }
void Metric::t_pic2_finish(int level) { Log("t_pic2_finish", {{"level", level}}); }

// The HTTP sink sends both enumeration values by name, so renaming one changes the data it posts.
void Metric::pic_shift(int level, const MetricEnum& exgenre, const MetricEnum& genre) {
  Log("pic_shift", {{"level", level}, {"exgenre", exgenre}, {"genre", genre}});
}

void Metric::pic_finish(int level, int score, const MetricEnum& genre) {
  Log("pic_finish", {{"level", level}, {"score", score}, {"genre", genre}});
}

void Metric::set_finish(int level, const MetricEnum& genre) {
  Log("set_finish", {{"level", level}, {"genre", genre}});
}

void Metric::paint(int level, const MetricEnum& genre, double progress) {
  Log("paint", {{"level", level}, {"genre", genre}, {"progress", progress}});
}

void Metric::progress_open() { Log("progress_open", {}); }

void Metric::create_open(int level, double time) {
  Log("create_open", {{"level", level}, {"time", time}});
}

void Metric::gallery_open(int level, double time) {
  Log("gallery_open", {{"level", level}, {"time", time}});
}

void Metric::customise_open(int level, int time) {
  Log("customise_open", {{"level", level}, {"time", time}});
}

void Metric::tile_shift(int level, const MetricEnum& style) {
  Log("tile_shift", {{"level", level}, {"style", style}});
}

// Wrapped as a time span, the duration is posted over HTTP in seconds: 1,500,000,000 nanoseconds
// become 1.5.
void Metric::endless_mode(int score, int waves, std::chrono::nanoseconds time) {
  Log("endless_mode", {{"score", score}, {"waves", waves}, {"time", MetricTimeSpan{time}}});
}

// The flag goes out over HTTP as a JSON boolean, not as text.
void Metric::dwl_resource(bool completed, int time) {
  Log("dwl_resource", {{"completed", completed}, {"time", time}});
}

void Metric::dwl_check(bool completed, int time) {
  Log("dwl_check", {{"completed", completed}, {"time", time}});
}

}  // namespace triptych
