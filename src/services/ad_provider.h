#pragma once
// What stands behind the rewarded ads: an ad service with the usual three steps
// (initialise with the game's id, load a unit, show a unit) whose answers come back on the
// main thread through a listener. AdWatcher is the only caller.

#include <string>

namespace triptych {

enum class AdType { Rewarded = 0 };

// How a shown ad ended.
enum class AdCompletion { COMPLETED, SKIPPED, UNKNOWN };

class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(const std::string& message) = 0;
  virtual void OnAdLoaded(const std::string& unit) = 0;
  virtual void OnAdFailedToLoad(const std::string& unit, const std::string& message) = 0;
  virtual void OnShowStart(const std::string& unit) = 0;
  virtual void OnShowClick(const std::string& unit) = 0;
  virtual void OnShowComplete(const std::string& unit, AdCompletion state) = 0;
  virtual void OnShowFailure(const std::string& unit, const std::string& message) = 0;
};

class AdProvider {
 public:
  virtual ~AdProvider() = default;
  // Answers through OnInitializationComplete / OnInitializationFailed.
  virtual void Initialize(const std::string& gameId, bool testMode, AdListener& listener) = 0;
  // Answers through OnAdLoaded / OnAdFailedToLoad.
  virtual void Load(const std::string& unit, AdListener& listener) = 0;
  // Answers through OnShowStart, then OnShowComplete or OnShowFailure.
  virtual void Show(const std::string& unit, AdListener& listener) = 0;
  // A name for the log.
  virtual std::string Name() const = 0;
};

}  // namespace triptych
