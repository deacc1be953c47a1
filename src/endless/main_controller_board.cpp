// The endless board's geometry, its tiles and columns, and the closing of gaps.

#include <algorithm>

#include "endless/endless_card.h"
#include "endless/endless_effect.h"
#include "endless/endless_lesson.h"
#include "endless/main_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/tween_runner.h"
#include "platform/render/camera.h"

namespace triptych {

// Lays out the board, fills it with tiles and closes the gaps that triples leave. CreateCells
// turns the screen markers into a tile size and fixed spawn points, so it has to run before
// CreateRow is used. New tiles are appended to CardsColumns, whose element 0 is the lowest, and
// join cardsHandler, which carries them down. After a triple, Layout takes the vanished tiles out
// of those lists and pulls the ones below back up.
engine::Vec2 MainController::ScreenToWorld(const engine::Transform* marker) const {
  if (marker == nullptr || camera_ == nullptr) return {};
  return camera_->ScreenToWorldPoint(marker->position());
}

float MainController::redLineY() const {
  // Without a marker the line lies far below the board, so no tile gets there.
  return RedLine != nullptr ? RedLine->position().y : -1e9f;
}

float MainController::topBorderY() const { return ScreenToWorld(topBorder).y; }

int MainController::rowCount() const {
  int n = 0;
  // Counts tiles, not rows, and includes vanishing ones until LayoutTask removes them.
  for (const auto& column : CardsColumns) n += static_cast<int>(column.size());
  return n;
}

void MainController::CreateCells(int count) {
  const float left = ScreenToWorld(LeftConstraint).x;
  const float right = ScreenToWorld(RightConstraint).x;
  Scale = count > 0 ? (right - left) / static_cast<float>(count) : 1.0f;
  if (effecter != nullptr) effecter->effectSize = columnPitch();
  const float w = columnPitch();
  const float h = tileHeight();
  // Centres the columns on x = 0. Seven give a shift of 3w, so they run from -3w to 3w; four would
  // give 1.5w.
  const float centreShift = w * static_cast<float>(count / 2) - (count % 2 == 0 ? w / 2 : 0);
  const float spawnY = topBorderY() + 2 * h;
  for (int i = 0; i < count && i < COLUMNS; ++i) {
    Cells[static_cast<std::size_t>(i)] = {i, {w * static_cast<float>(i) - centreShift, spawnY}};
  }
  // Lowest row first, because CreateCard appends and element 0 must be the lowest tile. Depths 4
  // to 1 land at 2h and 1h below the border, on it, and 1h above. The first two are past it
  // already and count as waves at once.
  for (int depth = START_ROWS; depth >= 1; --depth) CreateRow(depth);
  if (tutoriual != nullptr) tutoriual->InitFirstRow();
}

void MainController::CreateRow(int depth) {
  for (int column = 0; column < COLUMNS; ++column) CreateCard(column, depth);
  // The row's height inside the moving parent decides when it has sunk past the border.
  const float h = tileHeight();
  const float worldY = Cells[0].transformPosition.y - static_cast<float>(depth) * h;
  const float handlerY = cardsHandler != nullptr ? cardsHandler->position().y : 0;
  // With spawn height 10, tile height 1 and the handler at -3, a depth 0 row is stored as 13. If
  // the border is at 8, it passes once the handler drops below -5, two tile heights later.
  WatchWave(worldY - handlerY);
}

EndlessCard& MainController::CreateCard(int column, int depth) {
  const EndlessCell& cell = Cells[static_cast<std::size_t>(column)];
  EndlessCard& card = EndlessCard::Create(gameObject().scene(), nullptr);
  engine::Transform& t = card.transform();
  t.SetPosition({cell.transformPosition.x,
                 cell.transformPosition.y - static_cast<float>(depth) * tileHeight()});
  const EndlessFace face = initer.GetRandom();
  card.Init(this, face.index, face.sprite, {column, 0});
  auto& list = CardsColumns[static_cast<std::size_t>(column)];
  list.push_back(&card);
  // The newcomer shifts the place of the others, so the whole column is renumbered.
  CheckColumn(column);
  t.localScale = {templateScale.x * Scale, templateScale.y * Scale};
  if (cardsHandler != nullptr) t.SetParent(cardsHandler, true);
  return card;
}

void MainController::CheckColumn(int column) {
  auto& list = CardsColumns[static_cast<std::size_t>(column)];
  const int n = static_cast<int>(list.size());
  // Places count from the top: in a column of five, element 0 gets 4 and the newest tile gets 0.
  for (int k = 0; k < n; ++k) list[static_cast<std::size_t>(k)]->ChangePos(n - 1 - k);
}

void MainController::BlockAll() {
  for (auto& column : CardsColumns)
    for (EndlessCard* card : column) card->Block();
}

void MainController::UnlockAll() {
  for (auto& column : CardsColumns)
    for (EndlessCard* card : column) card->Unlock();
}

std::array<EndlessCard*, MainController::COLUMNS> MainController::GetLastRow() const {
  std::array<EndlessCard*, COLUMNS> row{};
  for (int i = 0; i < COLUMNS; ++i) {
    const auto& column = CardsColumns[static_cast<std::size_t>(i)];
    row[static_cast<std::size_t>(i)] = column.empty() ? nullptr : column.front();
  }
  return row;
}

void MainController::Layout(const std::vector<EndlessCard*>& cards, float time, float delay) {
  // The routine resumes after a delay, when some tiles may no longer exist; handles let it notice.
  std::vector<engine::Handle<EndlessCard>> handles;
  for (EndlessCard* c : cards) handles.emplace_back(c);
  if (isActiveAndEnabled()) StartRoutine(LayoutTask(std::move(handles), time, delay));
}

engine::Task<> MainController::LayoutTask(std::vector<engine::Handle<EndlessCard>> cards,
                                          float time, float delay) {
  co_await engine::WaitForSeconds(delay);
  const float h = tileHeight();
  for (int column = 0; column < COLUMNS; ++column) {
    auto& list = CardsColumns[static_cast<std::size_t>(column)];
    int kept = -1;
    for (const auto& handle : cards) {
      EndlessCard* card = handle.get();
      auto it = std::find(list.begin(), list.end(), card);
      if (card == nullptr || it == list.end()) continue;
      // Ends up at least as large as the number of remaining tiles below the highest gap, which
      // are the ones that must move. Any tile above the gap that is also included is sent to the
      // place it already holds.
      kept = std::max(kept, static_cast<int>(it - list.begin()));
      list.erase(it);
      card->TakenOut();
    }
    if (kept < 0) continue;
    CheckColumn(column);
    const int n = static_cast<int>(list.size());
    // An emptied column has no top tile to measure from, and back() on an empty list is undefined.
    if (n == 0) continue;
    EndlessCard* top = list.back();
    const engine::Vec2 topAt = top->transform().position();
    const float v = h / lerpTime;
    for (int k = 0; k < n && k < kept; ++k) {
      EndlessCard* card = list[static_cast<std::size_t>(k)];
      if (card == top) continue;
      // Places are measured from the top tile, which keeps sinking during the tween, so the target
      // is lowered by that distance. With h = 1, lerpTime 4 and time 0.4 it is 0.1. If element 2
      // of six tiles vanished, elements 0 and 1 go to 4h and 3h below the top.
      const engine::Vec2 target{topAt.x, topAt.y - static_cast<float>(n - 1 - k) * h - v * time};
      // A tile may still be moving from an earlier triple, and two moves would pull it to
      // different targets.
      engine().tweens().KillTweens(card->transform());
      engine().tweens().Move(card->transform(), target, time);
    }
  }
}

}  // namespace triptych
