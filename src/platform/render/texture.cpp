// Texture: SDL surfaces behind an engine-only handle.
#include "platform/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>

#include "platform/log.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> next_texture_id{1};
}

Texture::Texture(SDL_Surface* surface)
    : surface_(surface), width_(surface->w), height_(surface->h), id_(next_texture_id++) {}

Texture::~Texture() { SDL_FreeSurface(surface_); }

std::shared_ptr<Texture> Texture::Adopt(SDL_Surface* surface) {
  if (surface == nullptr) return nullptr;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (converted == nullptr) return nullptr;
    surface = converted;
  }
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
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
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    log::Warning("texture pixels do not match the given size");
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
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

bool Texture::SavePng(const std::string& path) const {
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    log::Warning("cannot write " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

std::uint32_t Texture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace engine
