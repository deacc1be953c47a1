#pragma once
// An immutable RGBA image in memory. Devices upload it on first use and drop their copy
// once the texture is gone, so code only ever holds std::shared_ptr<Texture>.

#include <cstdint>
#include <memory>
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
  SDL_Surface* surface() const { return surface_; }

 private:
  explicit Texture(SDL_Surface* surface);
  SDL_Surface* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::uint64_t id_ = 0;
};

}  // namespace engine
