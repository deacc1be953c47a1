#pragma once
// Executes a DrawList on an SDL renderer: the window's, or a software renderer drawing into
// a 1080x1920 image that can be saved as PNG (screenshots, headless runs, benchmarks).
// On a GPU renderer the list goes out batched: images live in shared texture pages, and
// every run of commands on one page under one clip is a single geometry call. The software
// renderer draws command by command, which is what its own fast blitters are made for.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// What the last frame cost the renderer.
struct FrameStats {
  int commands = 0;         // draw commands in the list
  int drawCalls = 0;        // calls into the renderer that draw
  int textureSwitches = 0;  // times the texture changed between two draw calls
  int uploads = 0;          // textures copied to the renderer for this frame
};

class TexturePages;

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
  const FrameStats& stats() const { return stats_; }
  // Batched drawing is on for GPU renderers and off for the software one; benchmarks
  // switch it to compare.
  bool batching() const { return batching_; }
  void SetBatching(bool on);
  // The texture pages of a batching device (null otherwise).
  const TexturePages* pages() const { return pages_.get(); }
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
  void PlaceNew(const DrawList& list);
  void ReleaseWholeImages();
  void RenderBatched(const DrawList& list);
  int RegionOf(const DrawList& list, const DrawCommand& c) const;
  void Count(SDL_Texture* texture);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* target_ = nullptr;  // owned when software
  bool owns_renderer_ = false;
  std::unordered_map<std::uint64_t, CachedTexture> textures_;
  int frames_since_sweep_ = 0;
  std::unique_ptr<TexturePages> pages_;
  bool batching_ = false;
  FrameStats stats_;
  SDL_Texture* lastTexture_ = nullptr;
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndices_;
  std::vector<int> regions_;  // of each command of the frame being drawn
  // Images decoded whole with frames copied lately, and the frame of the last copy.
  struct WholeImage {
    std::weak_ptr<const Texture> alive;
    long frame = 0;
  };
  std::unordered_map<std::uint64_t, WholeImage> wholeSince_;
  long frames_ = 0;
  static constexpr long kKeepWholeFrames = 30;
};

}  // namespace engine
