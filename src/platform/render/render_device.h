#pragma once
// Executes a DrawList on an SDL renderer: the window's, or a software renderer drawing into
// a 1080x1920 image that can be saved as PNG (screenshots, headless runs, benchmarks).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class RenderDevice {
 public:
  // Draws onto an existing renderer (not owned; the window owns it).
  explicit RenderDevice(SDL_Renderer* renderer);
  // A software renderer on its own RGBA image of the given size.
  static std::unique_ptr<RenderDevice> CreateSoftware(int width = kCanvasWidth,
                                                      int height = kCanvasHeight);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  void Render(const DrawList& list);
  // Software devices only: the image drawn so far.
  bool SavePng(const std::string& path) const;
  // Software devices only: RGBA of one pixel (0 when outside or not software).
  std::uint32_t PixelAt(int x, int y) const;
  SDL_Surface* target() const { return target_; }

 private:
  struct CachedTexture {
    std::weak_ptr<const Texture> alive;
    SDL_Texture* texture = nullptr;
  };
  SDL_Texture* Upload(const Texture* texture);
  void SweepTextures();
  void SetClip(const DrawCommand& c);
  void DrawQuad(const DrawCommand& c);
  void DrawTriangles(const DrawList& list, const DrawCommand& c);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* target_ = nullptr;  // owned when software
  bool owns_renderer_ = false;
  std::unordered_map<std::uint64_t, CachedTexture> textures_;
  int frames_since_sweep_ = 0;
};

}  // namespace engine
