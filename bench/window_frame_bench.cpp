// What one frame of the game costs a GPU renderer, against bare SDL drawing the same quads
// from one texture in one call, in the same run: a recorded frame of the game (level 260,
// `triptych play --record-frame`) is replayed in a window at 540 x 960 and 1080 x 1920,
// batched (as the game draws) and command by command (as it drew before batching).
// Needs a display (Xvfb will do); prints ms a frame, draw calls, texture switches and the
// ratios. `window_frame_bench --bare-loop` is the bare-SDL 60 Hz loop the idle CPU script
// (bench/idle_cpu.sh) measures the game against.
//
// `--first-frame` prints how long a bare SDL GL window takes from the program's start to
// its first drawn frame, the baseline of bench/startup_time.sh.
//
// `--first-frame-headless` does the same on SDL's software renderer without a display.
//
// Usage: window_frame_bench [--frame DIR] [--rounds N] | --bare-loop [--frame DIR] |
//        --first-frame | --first-frame-headless

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/frame_record.h"
#include "platform/render/render_device.h"

namespace {

const auto kProgramStart = std::chrono::steady_clock::now();

// One textured quad drawn by the renderer, and the ms since the start once it is out.
void DrawOneQuad(SDL_Renderer* renderer, const char* what) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
  std::vector<Uint32> px(64 * 64, 0xFFF0E8E0u);
  SDL_UpdateTexture(texture, nullptr, px.data(), 64 * 4);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  std::printf(
      "bare SDL %s first drawn %.1f ms after the start\n", what,
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProgramStart)
          .count());
  SDL_DestroyTexture(texture);
}

// A window, a renderer, one textured quad drawn and presented: what any SDL game pays.
int FirstFrame() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        540, 960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
             : nullptr;
  if (renderer == nullptr) return 1;
  DrawOneQuad(renderer, "window");
  SDL_Quit();
  return 0;
}

// The same without a display: SDL's software renderer drawing one quad into a 1080 x 1920
// image, what a headless run of any SDL game pays (the baseline of its peak memory).
int FirstFrameHeadless() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_Init(0) != 0) return 1;
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = canvas ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
  if (renderer == nullptr) return 1;
  DrawOneQuad(renderer, "headless frame");
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(canvas);
  SDL_Quit();
  return 0;
}

std::string DefaultFrame() { return std::string(TRIPTYCH_BINARY_DIR) + "/bench/frame_260"; }

// Records level 260 with the game binary of this build when there is no record yet.
bool EnsureFrame(const std::string& dir) {
  if (std::filesystem::exists(std::filesystem::path(dir) / "frame.json")) return true;
  const std::string data = dir + "_data";
  const std::string cmd = std::string("\"") + TRIPTYCH_BINARY +
                          "\" play --headless --level 260 --seed 7 " + "--seconds 4 --data-dir \"" +
                          data + "\" --record-frame \"" + dir + "\" >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// The same quads as the game's frame, from one texture, as one geometry call.
struct BareFrame {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  explicit BareFrame(const engine::DrawList& list) {
    for (const auto& c : list.commands()) {
      if (c.kind != engine::DrawCommand::Kind::Quad) continue;
      const int base = static_cast<int>(vertices.size());
      const SDL_Color col{c.color.r, c.color.g, c.color.b, c.color.a};
      const auto& d = c.dest;
      vertices.push_back({{d.x, d.y}, col, {0, 0}});
      vertices.push_back({{d.x + d.w, d.y}, col, {1, 0}});
      vertices.push_back({{d.x + d.w, d.y + d.h}, col, {1, 1}});
      vertices.push_back({{d.x, d.y + d.h}, col, {0, 1}});
      indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
  void Draw(SDL_Renderer* r, SDL_Texture* t) const {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderGeometry(r, t, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
  }
};

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;  // the bare loop's one texture
  Window(int w, int h, bool vsync) {
    window = SDL_CreateWindow("bench", 0, 0, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) return;
    renderer = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (renderer == nullptr) return;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // as the game's window
    SDL_RenderSetLogicalSize(renderer, engine::kCanvasWidth, engine::kCanvasHeight);
    texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 256, 256);
    std::vector<Uint32> px(256 * 256, 0xFFF0E8E0u);
    SDL_UpdateTexture(texture, nullptr, px.data(), 256 * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  ~Window() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
  // Waits for the frame to be finished, so the time is the whole frame's.
  void Finish() {
    Uint32 pixel;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    SDL_RenderPresent(renderer);
  }
};

double Now() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

template <class F>
double MsPerFrame(int frames, F&& f) {
  const double start = Now();
  for (int i = 0; i < frames; ++i) f();
  return (Now() - start) * 1000.0 / frames;
}

// The bare-SDL loop at 60 Hz, or (asGame) the game's frame drawn by the engine's device.
int BareLoop(const engine::DrawList& list, bool asGame) {
  Window w(540, 960, true);
  if (w.renderer == nullptr) return 1;
  BareFrame bare(list);
  engine::RenderDevice device(w.renderer);
  for (;;) {
    const double start = Now();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) return 0;
    if (asGame) {
      device.Render(list);
    } else {
      bare.Draw(w.renderer, w.texture);
    }
    SDL_RenderPresent(w.renderer);
    // Where the driver does not wait for the display (Xvfb), keep to 60 frames a second.
    const double left = 1.0 / 60.0 - (Now() - start);
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string frameDir = DefaultFrame();
  int rounds = 5;
  bool bareLoop = false, gameLoop = false;
  if (argc > 1 && std::string(argv[1]) == "--first-frame") return FirstFrame();
  if (argc > 1 && std::string(argv[1]) == "--first-frame-headless") return FirstFrameHeadless();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--frame" && i + 1 < argc)
      frameDir = argv[++i];
    else if (a == "--rounds" && i + 1 < argc)
      rounds = std::max(1, std::atoi(argv[++i]));
    else if (a == "--bare-loop")
      bareLoop = true;
    else if (a == "--game-frame-loop")
      gameLoop = true;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_GetCurrentVideoDriver() == nullptr ||
      std::string(SDL_GetCurrentVideoDriver()) == "offscreen" ||
      std::getenv("DISPLAY") == nullptr) {
    std::printf("window_frame_bench: no display; skipped (run it under Xvfb)\n");
    return 0;
  }
  if (!EnsureFrame(frameDir)) {
    std::fprintf(stderr, "window_frame_bench: cannot record a frame into %s\n", frameDir.c_str());
    return 1;
  }
  auto frame = engine::LoadFrameRecord(frameDir);
  if (!frame) return 1;
  if (bareLoop || gameLoop) return BareLoop(frame->list, gameLoop);

  std::printf("frame: %zu commands (level 260), %d rounds of 100 frames, vsync off\n",
              frame->list.commands().size(), rounds);
  std::printf("%-11s %-24s %9s %11s %16s\n", "window", "drawn by", "ms/frame", "draw calls",
              "texture switches");
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    Window win(w, h, false);
    if (win.renderer == nullptr) return 1;
    engine::RenderDevice device(win.renderer);
    BareFrame bare(frame->list);
    double best[3] = {1e9, 1e9, 1e9};
    engine::FrameStats stats[2];
    for (int r = 0; r < rounds; ++r) {  // interleaved, best of each, so load spikes cancel out
      for (int mode = 0; mode < 2; ++mode) {
        device.SetBatching(mode == 0);
        device.Render(frame->list);  // uploads outside the timing
        win.Finish();
        best[mode] = std::min(best[mode], MsPerFrame(100, [&] {
                                device.Render(frame->list);
                                win.Finish();
                              }));
        stats[mode] = device.stats();
      }
      best[2] = std::min(best[2], MsPerFrame(100, [&] {
                           bare.Draw(win.renderer, win.texture);
                           win.Finish();
                         }));
    }
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    std::printf("%-11s %-24s %9.3f %11d %16d\n", size.c_str(), "game, batched", best[0],
                stats[0].drawCalls, stats[0].textureSwitches);
    std::printf("%-11s %-24s %9.3f %11d %16d\n", size.c_str(), "game, command by command", best[1],
                stats[1].drawCalls, stats[1].textureSwitches);
    std::printf("%-11s %-24s %9.3f %11d %16d\n", size.c_str(), "bare SDL, one texture", best[2], 1,
                1);
    std::printf("%-11s ratio to bare SDL: batched %.2fx, command by command %.2fx\n", size.c_str(),
                best[0] / best[2], best[1] / best[2]);
  }
  SDL_Quit();
  return 0;
}
