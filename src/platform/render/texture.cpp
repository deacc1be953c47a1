// Texture: SDL surfaces behind an engine-only handle.
#include "platform/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <map>

#include "platform/log.h"
#include "platform/render/png_rows.h"

namespace engine {
namespace {
// Holds images as RGBA surfaces and puts off decoding PNG files until their pixels are needed.
// Open reads just the header for the size; later surface() decodes the whole image, or
// RegionPixels the asked rectangle, and the prefetch calls do either ahead of time on another
// thread. Both ways fill their results under decodeLock_, and ReleasePixels drops them so the file
// can be decoded anew. Textures made from a surface have no path, start decoded and keep their
// pixels until destroyed.
std::atomic<std::uint64_t> next_texture_id{1};

// Width and height from a PNG's header, without decoding it.
bool PngSize(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (std::memcmp(h, kSignature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return false;
  // PNG stores its numbers big-endian: the bytes 0, 0, 2, 0 give 512.
  auto be32 = [&](int at) {
    return (std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) |
           (std::uint32_t{h[at + 2]} << 8) | h[at + 3];
  };
  const std::uint32_t w = be32(16), hh = be32(20);
  if (w == 0 || hh == 0 || w > 16384 || hh > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(hh);
  return true;
}

// Takes over the surface: it is either returned or freed after conversion, so the caller must go
// on with the result alone.
SDL_Surface* ToRgba32(SDL_Surface* surface) {
  if (surface == nullptr) return nullptr;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    surface = converted;
  }
  if (surface != nullptr) SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
  return surface;
}

}  // namespace

Texture::Texture(SDL_Surface* surface)
    : surface_(surface), width_(surface->w), height_(surface->h), id_(next_texture_id++) {
  decoded_ = true;
}

Texture::Texture(std::string path, int width, int height)
    : path_(std::move(path)), width_(width), height_(height), id_(next_texture_id++) {}

Texture::~Texture() {
  // Background jobs use this object, so they have to end before its surface is freed.
  if (prefetch_.valid()) prefetch_.wait();
  if (regionPrefetch_.valid()) regionPrefetch_.wait();
  SDL_FreeSurface(surface_);
}

// Runs with decodeLock_ held by surface().
void Texture::Decode() const {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (s == nullptr) {
    log::Warning("no memory to decode image " + path_ + "; drawing it blank");
  } else {
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    std::string error;
    int rows = 0;
    const bool ok = ReadPngRows(
        path_, width_, height_, height_ - 1,
        [&](int y, const std::uint8_t* rgba) {
          // Copied row by row, since the surface's pitch may be larger than width times 4.
          std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, rgba,
                      static_cast<std::size_t>(width_) * 4);
          ++rows;
        },
        error);
    // A file that breaks off midway is wiped as well, so it shows blank instead of half an image.
    if (!ok || rows != height_) {
      // Blank pixels of the promised size keep every user of the texture safe.
      Blank(error);
      std::memset(s->pixels, 0, static_cast<std::size_t>(s->pitch) * height_);
    }
  }
  // The surface has to be in place before the flag: surface() returns it without locking once
  // decoded_ reads true.
  surface_ = s;
  decoded_ = true;
}

void Texture::Blank(const std::string& error) const {
  log::Warning("cannot decode image " + path_ + ": " + error + "; drawing it blank");
}

// Runs with decodeLock_ held. One pass over the file serves all wanted regions and asks for rows
// no further than the lowest one needed: regions covering rows 10 to 19 and 40 to 49 read rows 0
// to 49.
void Texture::DecodeRegions(const std::vector<int>& wanted) const {
  struct Cut {
    Region r;
    std::uint8_t* out;
  };
  std::vector<Cut> cuts;
  int last = -1;
  for (int index : wanted) {
    // Skips regions cut earlier and also repeats within the list, as the first occurrence has
    // already made the entry.
    if (regionPixels_.count(index) != 0) continue;
    const Region r = region(index);
    std::vector<std::uint8_t>& px = regionPixels_[index];
    px.assign(static_cast<std::size_t>(r.w) * r.h * 4, 0);
    cuts.push_back(Cut{r, px.data()});
    last = std::max(last, r.y + r.h - 1);
  }
  if (cuts.empty()) return;
  std::string error;
  int rows = 0;
  const bool ok = ReadPngRows(
      path_, width_, height_, last,
      [&](int y, const std::uint8_t* rgba) {
        ++rows;
        for (const Cut& c : cuts) {
          if (y < c.r.y || y >= c.r.y + c.r.h) continue;
          // Cut rows are packed without padding. For a region at x 8, y 10 and 4 wide, image row
          // 12 is copied from byte 32 of the row to byte (12 - 10) * 4 * 4 = 32 of the cut, 16
          // bytes long.
          std::memcpy(c.out + static_cast<std::size_t>(y - c.r.y) * c.r.w * 4,
                      rgba + static_cast<std::size_t>(c.r.x) * 4,
                      static_cast<std::size_t>(c.r.w) * 4);
        }
      },
      error);
  if (!ok || rows != last + 1) {
    Blank(error);
    for (const Cut& c : cuts) std::memset(c.out, 0, static_cast<std::size_t>(c.r.w) * c.r.h * 4);
  }
}

SDL_Surface* Texture::surface() const {
  if (!decoded_) {
    std::lock_guard lock(decodeLock_);
    // Asked again under the lock, because another thread may have decoded while this one waited.
    if (!decoded_) Decode();
  }
  return surface_;
}

Texture::Pixels Texture::RegionPixels(int index) const {
  const Region r = region(index);
  // A decoded image is used directly; without regions, or with a negative index, the whole image
  // is needed anyway. The pointer then steps by the surface's pitch.
  if (decoded_ || regions_.empty() || index < 0) {
    const SDL_Surface* s = surface();
    return Pixels{static_cast<const std::uint8_t*>(s->pixels) + r.y * s->pitch + r.x * 4, s->pitch};
  }
  // Waiting comes before locking: the background job needs the same lock, so the other order would
  // deadlock.
  if (regionPrefetch_.valid()) regionPrefetch_.wait();
  std::lock_guard lock(decodeLock_);
  if (decoded_) {  // decoded whole meanwhile
    return Pixels{
        static_cast<const std::uint8_t*>(surface_->pixels) + r.y * surface_->pitch + r.x * 4,
        surface_->pitch};
  }
  // Returns at once if the region is already cut. The pointer holds until ReleasePixels clears the
  // cuts.
  DecodeRegions({index});
  return Pixels{regionPixels_[index].data(), r.w * 4};
}

void Texture::PrefetchRegions(std::vector<int> wanted) const {
  // A negative index means the whole image, so a single one turns the request into a full
  // prefetch.
  if (regions_.empty() || path_.empty() ||
      std::any_of(wanted.begin(), wanted.end(), [](int index) { return index < 0; })) {
    Prefetch();
    return;
  }
  // A future stays valid after its job has ended, so until ReleasePixels a second request starts
  // nothing, and regions it names are cut on demand.
  if (decoded_ || prefetch_.valid() || regionPrefetch_.valid()) return;
  std::erase_if(wanted, [this](int index) {
    return index >= regionCount() || regionPixels_.count(index) != 0;
  });
  if (wanted.empty()) return;
  regionPrefetch_ = std::async(std::launch::async, [this, wanted = std::move(wanted)] {
    std::lock_guard lock(decodeLock_);
    if (!decoded_) DecodeRegions(wanted);
  });
}

void Texture::ReleasePixels() const {
  // Without a path there is nothing to decode from again, so the pixels are kept.
  if (path_.empty()) return;
  for (std::future<void>* f : {&prefetch_, &regionPrefetch_}) {
    if (f->valid()) {
      // Waited for before the lock is taken, since the jobs lock it themselves.
      f->wait();
      *f = {};  // a later prefetch decodes anew
    }
  }
  std::lock_guard lock(decodeLock_);
  // Pointers handed out earlier by surface() and RegionPixels end here.
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
  decoded_ = false;
  regionPixels_.clear();
}

bool Texture::decoded() const { return decoded_; }

bool Texture::holdsPixels() const {
  if (decoded_) return true;
  std::lock_guard lock(decodeLock_);
  return !regionPixels_.empty();
}

// A region matches when it contains the whole rectangle. The -1 for no match can be passed on to
// RegionPixels, which reads it as the whole image.
int Texture::RegionOf(float x, float y, float w, float h) const {
  const int n = static_cast<int>(regions_.size());
  auto holds = [&](const Region& r) {
    return x >= static_cast<float>(r.x) && y >= static_cast<float>(r.y) &&
           x + w <= static_cast<float>(r.x + r.w) && y + h <= static_cast<float>(r.y + r.h);
  };
  // The last match is tried first, which spares the scan when draws keep using one sprite.
  if (lastRegion_ < n && holds(regions_[static_cast<std::size_t>(lastRegion_)])) return lastRegion_;
  for (int i = 0; i < n; ++i) {
    if (holds(regions_[static_cast<std::size_t>(i)])) {
      lastRegion_ = i;
      return i;
    }
  }
  return -1;
}

Texture::Region Texture::region(int index) const {
  if (index < 0 || index >= static_cast<int>(regions_.size())) return Region{0, 0, width_, height_};
  return regions_[static_cast<std::size_t>(index)];
}

void Texture::Prefetch() const {
  if (decoded_ || prefetch_.valid() || path_.empty()) return;
  // Called for its effect of decoding; the surface itself is fetched later.
  prefetch_ = std::async(std::launch::async, [this] { static_cast<void>(surface()); });
}

namespace {
// Textures warmed before anyone asked for them, by path (main thread only).
std::map<std::string, std::shared_ptr<Texture>>& Warmed() {
  static std::map<std::string, std::shared_ptr<Texture>> warmed;
  return warmed;
}
}  // namespace

void Texture::Warm(const std::string& path) {
  if (Warmed().count(path) != 0) return;
  std::shared_ptr<Texture> texture = Open(path);
  if (texture == nullptr) return;
  texture->Prefetch();
  Warmed()[path] = std::move(texture);
}

std::shared_ptr<Texture> Texture::Open(const std::string& path) {
  if (auto it = Warmed().find(path); it != Warmed().end()) {
    // A warmed texture is handed out once: it leaves the map, so a second Open of the same path
    // makes a new texture.
    std::shared_ptr<Texture> warmed = std::move(it->second);
    Warmed().erase(it);
    return warmed;
  }
  int w = 0, h = 0;
  // Without a usable PNG header the size is unknown, so the image is decoded right away.
  if (!PngSize(path, w, h)) return Load(path);
  return std::shared_ptr<Texture>(new Texture(path, w, h));
}

// Ownership of the surface passes to the texture, so the caller must not free it.
std::shared_ptr<Texture> Texture::Adopt(SDL_Surface* surface) {
  surface = ToRgba32(surface);
  if (surface == nullptr) return nullptr;
  return std::shared_ptr<Texture>(new Texture(surface));
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (surface == nullptr) {
    log::Warning("cannot load image " + path + ": " + IMG_GetError());
    return nullptr;
  }
  return Adopt(surface);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height,
                                             const std::vector<std::uint8_t>& rgba) {
  // Four bytes per pixel: 2 by 3 needs exactly 24. The product is formed in size_t so that large
  // sizes do not overflow int.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    log::Warning("texture pixels do not match the given size");
    return nullptr;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return nullptr;
  for (int y = 0; y < height; ++y) {
    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                rgba.data() + static_cast<std::size_t>(y) * width * 4,
                static_cast<std::size_t>(width) * 4);
  }
  return Adopt(surface);
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, std::uint8_t r, std::uint8_t g,
                                        std::uint8_t b, std::uint8_t a) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = a;
  }
  return FromPixels(width, height, px);
}

// Decodes the image first if that has not happened yet.
bool Texture::SavePng(const std::string& path) const {
  if (IMG_SavePNG(surface(), path.c_str()) != 0) {
    log::Warning("cannot write " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

std::uint32_t Texture::PixelAt(int x, int y) const {
  // Points outside read as 0 and do not trigger decoding.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  SDL_Surface* s = surface();
  if (s == nullptr) return 0;
  const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  // Packed with red in the top byte and alpha in the lowest: opaque red is 0xFF0000FF.
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

}  // namespace engine
