#pragma once
// What the level rules keep for one level screen: the stage, tap and booster events, the
// play state, the side buffer, the pre-level booster states, the measures of the stage
// being built, the settings store and the random source. Every level board owns one, so
// two boards alive at once (a scene swap, the bot's threads) never touch each other's
// state. The names the rest of the game uses (GameManager::Won, GameManager::GameState,
// MapCreator::GetBuffer() ...) reach the current context: the newest one in scope on this
// thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/core_types.h"
#include "core/face_values.h"
#include "core/level_services.h"
#include "core/listener_slot.h"

namespace triptych {

class BoardCamera;
class BoosterPolicy;
class Card;
class Cell;
class LessonHooks;
class LevelUI;

class LevelContext {
 public:
  // Nominal cell pitch; the tray and the side buffer use it whatever the stage.
  static constexpr float kDefaultCellScale = 0.4898245930671692f;

  // A context on a random source of its own (seed 0: from the system's entropy).
  struct OwnRandom {
    std::uint64_t seed = 0;
  };

  // Draws from the same random source as the current context: the running game hands its
  // stream from screen to screen, so a seeded game repeats as a whole.
  LevelContext();
  explicit LevelContext(OwnRandom random);
  ~LevelContext();
  LevelContext(const LevelContext&) = delete;
  LevelContext& operator=(const LevelContext&) = delete;

  // The newest context in scope on this thread; without one, the thread's base context.
  static LevelContext& Current();

  // Makes a context the current one while it lives. Scopes may close in any order (two
  // screens overlap during a scene swap): the newest scope still open is current.
  class Scope {
   public:
    explicit Scope(LevelContext& context);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    LevelContext* context_;
  };

  // A stage cleared, the last stage cleared, the tray full.
  engine::Event<> Won;
  engine::Event<> FinalWon;
  engine::Event<> Lost;
  // A full group has left the tray.
  engine::Event<> CardRemoved;
  // A tile was tapped.
  engine::Event<Card*> PressedOn;
  // Place the n-th further tile of a stack: face, placement record, offset of the head.
  engine::Event<ColorNumber, PosTypeLayerI, Vec3> Order;
  // The boosters (Release carries isFree: a continue after a loss is never charged).
  engine::Event<bool> Release;
  engine::Event<> ReleaseLast;
  engine::Event<> Refresh;

  State GameState = State::Animating;
  // Some booster was used during this level (reported with the level's result).
  bool UsedSomething = false;
  // The pre-level boosters (1: one extra tray slot, 2: hint glow, 3: one face removed).
  bool prebooster1_active = false;
  bool prebooster2_active = false;
  bool prebooster3_active = false;

  // Cell pitch and width of the stage's grid, set when the grid is built.
  float Scale = kDefaultCellScale;
  int Width = 0;

  // The three side-buffer cells under the board, made on first use; they stay while the
  // context does.
  std::vector<Cell*> SideBuffer();
  void DropSideBuffer();

  // Where the level number and attempts are stored; an in-memory store unless set.
  void UseSettings(LevelServices* settings) { settings_ = settings; }
  LevelServices& Settings() { return settings_ != nullptr ? *settings_ : memory_; }
  bool UsesSettings(const LevelServices* settings) const { return settings_ == settings; }

  // What the rules ask the rest of the game. Until the board's owner plugs in the real
  // ones: no widgets (NoLevelUI), no camera (NoCamera), no lessons (NoLessons), every
  // booster free (FreeBoosters).
  LevelUI& UI() const;
  BoardCamera& Camera() const;
  LessonHooks& Lessons() const;
  BoosterPolicy& Policy() const;
  void UseUI(LevelUI* ui) { ui_ = ui; }
  void UseCamera(BoardCamera* camera) { camera_ = camera; }
  void UseLessons(LessonHooks* lessons) { lessons_ = lessons; }
  void UsePolicy(BoosterPolicy* policy) { policy_ = policy; }

  // The random source of deals and reshuffles. Seed 0 seeds from the system's entropy.
  std::mt19937_64& Random() { return *random_; }
  void Seed(std::uint64_t seed);

 private:
  std::shared_ptr<std::mt19937_64> random_;
  std::vector<std::unique_ptr<Cell>> sideBuffer_;
  LevelServices* settings_ = nullptr;
  LevelServices memory_;
  LevelUI* ui_ = nullptr;
  BoardCamera* camera_ = nullptr;
  LessonHooks* lessons_ = nullptr;
  BoosterPolicy* policy_ = nullptr;
};

// A static name of the rules that stands for one member of the current context, so
// `GameManager::Won.Subscribe(...)` or `GameManager::GameState = State::Won` read as plain
// statics while each screen keeps its own.
template <auto Member>
class ContextEvent {
 public:
  auto& get() const { return LevelContext::Current().*Member; }
  template <class... A>
  auto Subscribe(A&&... a) const {
    return get().Subscribe(std::forward<A>(a)...);
  }
  template <class... A>
  void Unsubscribe(A&&... a) const {
    get().Unsubscribe(std::forward<A>(a)...);
  }
  template <class... A>
  void Clear(A&&... a) const {
    get().Clear(std::forward<A>(a)...);
  }
  template <class... A>
  void Invoke(A&&... a) const {
    get().Invoke(std::forward<A>(a)...);
  }
  std::size_t ListenerCount() const { return get().ListenerCount(); }
};

template <auto Member>
class ContextValue {
 public:
  using Value = std::remove_reference_t<decltype(std::declval<LevelContext&>().*Member)>;
  Value& get() const { return LevelContext::Current().*Member; }
  operator Value&() const { return get(); }
  const ContextValue& operator=(Value value) const {
    get() = value;
    return *this;
  }
};

}  // namespace triptych
