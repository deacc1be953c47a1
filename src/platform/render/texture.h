#pragma once
// An immutable RGBA image in memory. Devices upload it on first use and drop their copy
// once the texture is gone, so code only ever holds std::shared_ptr<Texture>.
// A texture opened from a PNG knows its size at once but decodes its pixels only when
// someone first needs them (a device drawing it, a pixel read), or in the background
// after Prefetch: a run that never draws an atlas never pays for decoding it.
// An atlas knows the rectangles of its frames (regions), so a device can copy only the
// frames it draws rather than the whole image, and decode only those: the rows below the
// lowest of them are not even inflated, and only their own pixels are kept.

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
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
  // Opens the PNG now and starts decoding it in the background, for a first screen that
  // will surely draw it: the Open of the same path that comes next takes this texture.
  // Call it before slow work that does not need it (opening the window).
  static void Warm(const std::string& path);
  // Starts decoding on a worker thread (no-op once decoded or started).
  void Prefetch() const;
  // Starts decoding only these regions on a worker thread (the whole image if it has no
  // regions); no-op once decoded or started.
  void PrefetchRegions(std::vector<int> regions) const;
  // A texture opened from a file may let its decoded pixels (whole or regions) go once a
  // GPU holds a copy; they are decoded again if anyone asks for them later. No-op for
  // other textures.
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

  // The frames of an atlas, in texture pixels (set once, before drawing).
  struct Region {
    int x = 0, y = 0, w = 0, h = 0;
  };
  void SetRegions(std::vector<Region> regions) { regions_ = std::move(regions); }
  // The index of the region that holds the whole source rectangle; -1 when none does (the
  // texture is then used as a whole).
  int RegionOf(float x, float y, float w, float h) const;
  // Region `index`, or the whole texture for -1.
  Region region(int index) const;
  int regionCount() const { return static_cast<int>(regions_.size()); }

  int width() const { return width_; }
  int height() const { return height_; }
  std::uint64_t id() const { return id_; }
  // The pixels (decoded now if they were not yet). Never null.
  SDL_Surface* surface() const;
  // Where the pixels of a region lie (RGBA, rows `pitch` bytes apart): in the decoded image
  // when there is one, else in a decode of the region alone (the one under way, or one made
  // now). Valid until ReleasePixels.
  struct Pixels {
    const std::uint8_t* first = nullptr;
    int pitch = 0;
  };
  Pixels RegionPixels(int region) const;
  // Whether the whole image is decoded; and whether any of its pixels are held at all.
  bool decoded() const;
  bool holdsPixels() const;

 private:
  explicit Texture(SDL_Surface* surface);
  Texture(std::string path, int width, int height);
  void Decode() const;
  void DecodeRegions(const std::vector<int>& regions) const;  // under decodeLock_
  void Blank(const std::string& error) const;  // warns that the pixels are drawn blank
  mutable SDL_Surface* surface_ = nullptr;
  std::string path_;  // the file of a texture opened undecoded
  mutable std::mutex decodeLock_;
  mutable std::atomic<bool> decoded_{false};
  mutable std::future<void> prefetch_;
  mutable std::future<void> regionPrefetch_;
  mutable std::unordered_map<int, std::vector<std::uint8_t>> regionPixels_;  // by region
  std::vector<Region> regions_;
  mutable int lastRegion_ = 0;  // where the last lookup found its rectangle
  int width_ = 0;
  int height_ = 0;
  std::uint64_t id_ = 0;
};

}  // namespace engine
