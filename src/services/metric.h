#pragma once
// The single door through which the game reports what the player does: named events with a
// small dictionary of parameters, handed to every analytics sink. Failures never reach the
// caller and the game never waits for analytics.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "services/metric_sink.h"
#include "services/metric_value.h"

namespace triptych {

class Metric {
 public:
  // Sends one event to every sink, then flushes them. Swallows every failure.
  static void Log(std::string_view name, const MetricParams& parameters);
  // The player's analytics id: made once and kept in the settings store.
  static std::string UserID();

  // Sinks. Unless sinks are chosen by hand (any of the calls below), the standard set
  // follows the running engine's data folder and configured endpoint.
  static MetricSink* AddSink(std::unique_ptr<MetricSink> sink);
  static void RemoveSink(MetricSink* sink);
  static void ClearSinks();
  // The game's own set: "analytics.jsonl" in dataFolder, the HTTP endpoint when it is not
  // empty, and the diagnostic log.
  static void UseStandardSinks(const std::string& dataFolder, const std::string& endpoint);
  // Back to the default: the standard set, following the running engine.
  static void UseEngineSinks();

  // Level play.
  static void StartEvent(int level);
  static void LevelFinishEvent(int level, std::string_view result, int step, int time, int lifes,
                               int gold, bool booster_use);
  static void LevelSkipEvent(int level, int step, int time);
  static void MoneySpendEvent(int gold, std::string_view type, int level);
  static void ContinueEvent(int level);
  static void BoosterCleanEvent(int level);
  static void BoosterMixEvent(int level);
  static void BoosterBackEvent(int level);
  static void HeartEnterEvent(int level);
  static void AdsRwEvent(int level, int gold, int lifes);

  // Tutorials.
  static void tutor_enter();
  static void tutor_finish();
  static void t_paintscene1();
  static void t_paintscene2();
  static void t_paintscene3();
  static void t_pic_finish();
  static void t_gallery_open();
  static void t_pic_shift();
  static void t_pic2_finish(int level);

  // Painting, gallery and customization. Categories and styles go as enumeration values.
  static void pic_shift(int level, const MetricEnum& exgenre, const MetricEnum& genre);
  static void pic_finish(int level, int score, const MetricEnum& genre);
  static void set_finish(int level, const MetricEnum& genre);
  static void paint(int level, const MetricEnum& genre, double progress);
  static void progress_open();
  static void create_open(int level, double time);
  static void gallery_open(int level, double time);
  static void customise_open(int level, int time);
  static void tile_shift(int level, const MetricEnum& style);

  // Endless mode and content download.
  static void endless_mode(int score, int waves, std::chrono::nanoseconds time);
  static void dwl_resource(bool completed, int time);
  static void dwl_check(bool completed, int time);
};

}  // namespace triptych
