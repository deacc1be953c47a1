#pragma once
// An immutable RGBA image in memory. Devices upload it on first use and drop their copy
// once the texture is gone, so code only ever holds std::shared_ptr<Texture>.
// A texture opened from a PNG knows its size at once but decodes its pixels only when
// someone first needs them (a device drawing it, a pixel read), or in the background
// after Prefetch: a run that never draws an atlas never pays for decoding it.

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Loads a PNG (or any format SDL_image reads). Null, with a warning, when it fails.
  static std::shared_ptr<Texture> Load(const std::string& path);
  // A PNG whose pixels are decoded on first use; null, with a warning, when the file is
  // not a readable PNG. Other formats load at once.
  static std::shared_ptr<Texture> Open(const std::string& path);
  // Starts decoding on a worker thread (no-op once decoded or started).
  void Prefetch();
  // A texture opened from a file may let its decoded pixels go once a GPU holds a copy;
  // they are decoded again if anyone asks for them later. No-op for other textures.
  void ReleasePixels() const;
  // Pixels are row-major RGBA, 4 bytes each, width*height*4 bytes in all.
  static std::shared_ptr<Texture> FromPixels(int width, int height,
                                             const std::vector<std::uint8_t>& rgba);
  static std::shared_ptr<Texture> Solid(int width, int height, std::uint8_t r, std::uint8_t g,
                                        std::uint8_t b, std::uint8_t a);
  // Takes ownership of the surface, converting it to RGBA32 when needed.
  static std::shared_ptr<Texture> Adopt(SDL_Surface* surface);

  // Writes the texture as PNG; false, with a warning, when it cannot.
  bool SavePng(const std::string& path) const;
  // RGBA of one pixel packed as 0xRRGGBBAA (0 outside).
  std::uint32_t PixelAt(int x, int y) const;

  int width() const { return width_; }
  int height() const { return height_; }
  std::uint64_t id() const { return id_; }
  // The pixels (decoded now if they were not yet). Never null.
  SDL_Surface* surface() const;
  bool decoded() const;

 private:
  explicit Texture(SDL_Surface* surface);
  Texture(std::string path, int width, int height);
  void Decode() const;
  mutable SDL_Surface* surface_ = nullptr;
  std::string path_;  // the file of a texture opened undecoded
  mutable std::mutex decodeLock_;
  mutable std::atomic<bool> decoded_{false};
  std::future<void> prefetch_;
  int width_ = 0;
  int height_ = 0;
  std::uint64_t id_ = 0;
};

}  // namespace engine
