#pragma once
// The game's settings that are not player state: service addresses, ad identifiers,
// analytics endpoint. Read from a JSON file with "key=value" command-line overrides. No
// address is built in: an empty address means the game runs offline with shipped content.
// A file looks like (comments allowed):
//   { "time_source_url": "https://example.org/", "cloud_store_root": "https://cdn.example.org/t",
//     "connectivity_check_url": "https://example.org/", "cloud_store_check": true }

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Config {
 public:
  // Keys of the file (a flat JSON object) and of the overrides.
  static constexpr const char* kTimeSourceUrl = "time_source_url";
  static constexpr const char* kConnectivityCheckUrl = "connectivity_check_url";
  static constexpr const char* kCloudStoreRoot = "cloud_store_root";
  // Bool, default true: confirm each download address with a HEAD request first.
  static constexpr const char* kCloudStoreCheck = "cloud_store_check";
  // Bool, default false: download new level files at start without asking the player.
  static constexpr const char* kCloudAutoDownload = "cloud_auto_download";
  static constexpr const char* kSupportUrl = "support_url";
  static constexpr const char* kPrivacyUrl = "privacy_url";
  static constexpr const char* kAdAppId = "ad_app_id";
  static constexpr const char* kAdRewardedUnitId = "ad_rewarded_unit_id";
  static constexpr const char* kAnalyticsEndpoint = "analytics_endpoint";

  // Offline defaults: every address empty.
  Config() = default;

  // Reads `file` (empty: DefaultPath()), then applies `overrides` ("key=value"; the value
  // is taken as text and converted by the typed getters). A missing or broken file, or a
  // malformed override, gives a warning and is left out.
  static Config Load(const std::filesystem::path& file,
                     const std::vector<std::string>& overrides = {});
  // $XDG_CONFIG_HOME/triptych/config.json when that is absolute, else
  // ~/.config/triptych/config.json.
  static std::filesystem::path DefaultPath();

  // Typed getters: the default when the key is absent or its value does not convert.
  // Texts "42", "2.5", "true"/"false"/"1"/"0" convert to the matching types.
  std::string GetString(std::string_view key, std::string_view def = {}) const;
  int GetInt(std::string_view key, int def = 0) const;
  double GetDouble(std::string_view key, double def = 0.0) const;
  bool GetBool(std::string_view key, bool def = false) const;
  bool Has(std::string_view key) const;

  // Sets one value as text, as an override would.
  void Set(std::string_view key, std::string_view value);
  // Applies one "key=value" override; false (with a warning) when it has no '=' or no key.
  bool ApplyOverride(std::string_view assignment);

  std::string TimeSourceUrl() const { return GetString(kTimeSourceUrl); }
  std::string ConnectivityCheckUrl() const { return GetString(kConnectivityCheckUrl); }
  std::string CloudStoreRoot() const { return GetString(kCloudStoreRoot); }
  std::string SupportUrl() const { return GetString(kSupportUrl); }
  std::string PrivacyUrl() const { return GetString(kPrivacyUrl); }
  std::string AdAppId() const { return GetString(kAdAppId); }
  std::string AdRewardedUnitId() const { return GetString(kAdRewardedUnitId); }
  std::string AnalyticsEndpoint() const { return GetString(kAnalyticsEndpoint); }

  // The file that was read, if one was.
  const std::optional<std::filesystem::path>& Source() const { return source_; }

 private:
  const nlohmann::json* Find(std::string_view key) const;

  nlohmann::json values_ = nlohmann::json::object();
  std::optional<std::filesystem::path> source_;
};

}  // namespace engine
