// Level file reading, variant choice and the stage sequence.

#include "core/loader.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "core/cards_creator.h"
#include "core/core_random.h"
#include "core/game_manager.h"
#include "core/level_files.h"
#include "core/level_services.h"
#include "core/map_creator.h"
#include "formats/format.h"
#include "platform/io/file_io.h"
#include "platform/log.h"

namespace triptych {

Loader::Loader(LevelContext& context, LevelServices* services, MapCreator* mapCreator,
               CardsCreator* cardsCreator, GameManager* gameManager)
    : context_(context),
      services_(services),
      mapCreator_(mapCreator),
      cardsCreator_(cardsCreator),
      gameManager_(gameManager) {
  wonSubscription_ = context_.Won.Subscribe(ListenerSlot::Rules, [this] { LoadNext(); });
}

Loader::~Loader() = default;

std::string Loader::LevelPath(const std::string& dataFolder, int level) {
  return (std::filesystem::path(dataFolder) / "Data" / ("base" + std::to_string(level) + ".level"))
      .string();
}

int Loader::LevelsCount(const std::string& dataFolder) {
  std::error_code ec;
  int count = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(dataFolder) / "Data", ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".level") ++count;
  }
  return count;
}

int Loader::ChooseVariant(const ExportInfo& level, int attempts) {
  const int n = static_cast<int>(level.FinalInfos.size());
  int i = 0;
  long long sum = 0;
  while (i < n && sum < attempts) {
    sum += level.FinalInfos[static_cast<std::size_t>(i)].attempts;
    ++i;
  }
  return std::clamp(i, 0, std::max(0, n - 1));
}

bool Loader::Choose(const ExportInfo& level) {
  exportLevelCount = static_cast<int>(level.FinalInfos.size());
  if (level.FinalInfos.empty()) {
    engine::log::Warning("level " + std::to_string(gameManager_->LevelNumber()) +
                         " has no variants");
    return false;
  }
  const int attempts =
      context_.Settings().GetInt("LevelAttempt" + std::to_string(gameManager_->LevelNumber()), 0);
  LevelInfo = level.FinalInfos[static_cast<std::size_t>(ChooseVariant(level, attempts))];
  return true;
}

namespace {

// The level in a file, or nothing with the reason in *problem.
std::optional<ExportInfo> ReadLevel(const std::string& path, std::string* problem) {
  engine::FileRead read = engine::ReadFile(path);
  if (!read) {
    *problem = read.error;
    return std::nullopt;
  }
  ExportInfo level;
  std::string error;
  if (!Format::TryFromByteArray<ExportInfo>(read.bytes, level, &error)) {
    *problem = "level file " + path + " is unreadable: " + error;
    return std::nullopt;
  }
  return level;
}

}  // namespace

bool Loader::Load() {
  const std::string folder = services_ != nullptr ? services_->DataFolder() : ".";
  const int number = gameManager_->LevelNumber();
  const std::string path = LevelPath(folder, number);
  std::string problem;
  if (std::optional<ExportInfo> level = ReadLevel(path, &problem)) return Choose(*level);
  engine::log::Warning(problem);
  // A player's level file that broke (cut short, damaged, a folder or a pipe in its place)
  // gives way to the packaged one, which is also put back for the next time.
  const std::string content = services_ != nullptr ? services_->ContentFolder() : "";
  if (content.empty()) return false;
  std::string packagedProblem;
  std::optional<std::vector<std::uint8_t>> bytes =
      LevelFiles::ReadOne(std::filesystem::path(content) / "Data", number, &packagedProblem);
  std::optional<ExportInfo> level;
  if (bytes) {
    level.emplace();
    if (!Format::TryFromByteArray<ExportInfo>(*bytes, *level, &packagedProblem)) level.reset();
  }
  if (!level) {
    // No such level shipped either, or it is broken too.
    engine::log::Warning("no packaged level " + std::to_string(number) + ": " + packagedProblem);
    return false;
  }
  std::string error;
  if (engine::WriteFileAtomic(path, *bytes, &error)) {
    engine::log::Warning("level file " + path + " replaced with the packaged level " +
                         std::to_string(number));
  } else {
    engine::log::Warning("playing the packaged level " + std::to_string(number) +
                         "; the player's copy stays as it is: " + error);
  }
  return Choose(*level);
}

bool Loader::StageUsable(const FullInfo& info) {
  if (info.map.width <= 0 || info.map.height <= 0) {
    engine::log::Warning("stage has an empty grid (" + std::to_string(info.map.width) + " x " +
                         std::to_string(info.map.height) + ")");
    return false;
  }
  // Level files come from outside: a few bytes may ask for any size, so sizes far beyond
  // any playable board (9 x 11 cells, 9 slots, some 60 tiles) are refused before anything
  // is built for them.
  long long tiles = 0;
  long long lowest = info.cards.empty() ? 0 : info.cards.front().layer;
  long long highest = lowest;
  for (const CardInfo& card : info.cards) {
    tiles += std::max(1, card.count);
    lowest = std::min<long long>(lowest, card.layer);
    highest = std::max<long long>(highest, card.layer);
  }
  if (info.map.width > kMaxGridSide || info.map.height > kMaxGridSide ||
      info.map.maxRow > kMaxTraySlots || tiles > kMaxStageTiles ||
      highest - lowest > kMaxLayerSpread) {
    engine::log::Warning("stage is too large to build (" + std::to_string(info.map.width) + " x " +
                         std::to_string(info.map.height) + " cells, " +
                         std::to_string(info.map.maxRow) + " tray slots, " + std::to_string(tiles) +
                         " tiles, layers " + std::to_string(lowest) + " to " +
                         std::to_string(highest) + ")");
    return false;
  }
  return true;
}

bool Loader::Build() {
  if (LevelInfo.finalInfo.empty()) {
    engine::log::Warning("chosen variant has no stages");
    return false;
  }
  // Every stage is checked now, so a broken later stage cannot leave the player on an
  // empty board in the middle of the level.
  for (const FullInfo& stage : LevelInfo.finalInfo) {
    if (!StageUsable(stage)) return false;
  }
  LoadMap(LevelInfo.finalInfo[0]);
  LoadUI();
  return true;
}

void Loader::StartGame() {
  loaded_ = false;
  LevelInfo = {};
  if (!Load()) return;
  loaded_ = Build();
}

void Loader::StartGame(const ExportInfo& level) {
  loaded_ = false;
  LevelInfo = {};
  if (!Choose(level)) return;
  loaded_ = Build();
}

void Loader::LoadMap(const FullInfo& info) {
  if (!StageUsable(info)) return;
  // Only the random (0) and fixed (2) deals exist; anything else is dealt at random rather
  // than left with blank tiles.
  int cardsType = info.cardsType;
  if (cardsType != 0 && cardsType != 2) {
    engine::log::Warning("stage has unknown deal kind " + std::to_string(cardsType) +
                         "; dealing it at random");
    cardsType = 0;
  }
  auto cells = mapCreator_->CreateMap(info.map.width, info.map.height);
  gameManager_->InitLower(info.map.maxRow);
  cardsCreator_->Init(cardsType, info.cards, info.cardColors, std::move(cells), exportLevelCount);
  if (cardsType == 2) ShuffleCards(info.shuffleProbability);
}

void Loader::ShuffleCards(int prob) {
  if (RandomPercent(context_.Random()) < prob) gameManager_->Shuffle();
}

void Loader::LoadUI() {
  const int count = static_cast<int>(LevelInfo.finalInfo.size());
  gameManager_->InitUI(count);
  gameManager_->MaxLevel = count;
}

void Loader::LoadNext() {
  if (gameManager_->MaxLevel != gameManager_->CurrentLevel + 1) {
    gameManager_->CurrentLevel += 1;
    const auto stage = static_cast<std::size_t>(gameManager_->CurrentLevel);
    if (stage < LevelInfo.finalInfo.size()) LoadMap(LevelInfo.finalInfo[stage]);
  } else {
    context_.FinalWon.Invoke();
  }
}

}  // namespace triptych
