// RenderDevice: DrawList -> SDL_Renderer, with a cache of uploaded textures.
#include "platform/render/render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "platform/log.h"

namespace engine {

RenderDevice::RenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {}

std::unique_ptr<RenderDevice> RenderDevice::CreateSoftware(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    log::Warning(std::string("cannot create the software canvas: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    log::Warning(std::string("cannot create the software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  auto device = std::make_unique<RenderDevice>(renderer);
  device->target_ = surface;
  device->owns_renderer_ = true;
  return device;
}

RenderDevice::~RenderDevice() {
  for (auto& [id, cached] : textures_) SDL_DestroyTexture(cached.texture);
  if (owns_renderer_) SDL_DestroyRenderer(renderer_);
  if (target_ != nullptr) SDL_FreeSurface(target_);
}

SDL_Texture* RenderDevice::Upload(const Texture* texture) {
  auto it = textures_.find(texture->id());
  if (it != textures_.end()) return it->second.texture;
  // ARGB8888 has SDL's fast blending and scaling paths in the software renderer.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(texture->surface(), SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Texture* uploaded = argb != nullptr ? SDL_CreateTextureFromSurface(renderer_, argb) : nullptr;
  SDL_FreeSurface(argb);
  if (uploaded == nullptr) {
    log::Warning(std::string("cannot upload a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
  textures_[texture->id()] = CachedTexture{texture->weak_from_this(), uploaded};
  return uploaded;
}

// Textures die with their last owner; their uploaded copies go a little later.
void RenderDevice::SweepTextures() {
  if (++frames_since_sweep_ < 60) return;
  frames_since_sweep_ = 0;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.alive.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void RenderDevice::SetClip(const DrawCommand& c) {
  if (!c.clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{static_cast<int>(c.clip->x), static_cast<int>(c.clip->y),
             static_cast<int>(c.clip->w + 0.5f), static_cast<int>(c.clip->h + 0.5f)};
  if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-10, -10, 1, 1};  // nothing visible
  SDL_RenderSetClipRect(renderer_, &r);
}

void RenderDevice::DrawQuad(const DrawCommand& c) {
  SDL_FRect dst{c.dest.x, c.dest.y, c.dest.w, c.dest.h};
  int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
  if (dst.w < 0) {
    dst.x += dst.w;
    dst.w = -dst.w;
    flip ^= SDL_FLIP_HORIZONTAL;
  }
  if (dst.h < 0) {
    dst.y += dst.h;
    dst.h = -dst.h;
    flip ^= SDL_FLIP_VERTICAL;
  }
  if (c.texture == nullptr) {
    if (c.angle == 0) {
      SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
      SDL_RenderFillRectF(renderer_, &dst);
      return;
    }
  }
  SDL_Texture* tex = c.texture != nullptr ? Upload(c.texture) : nullptr;
  if (tex == nullptr) {
    SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  SDL_SetTextureColorMod(tex, c.color.r, c.color.g, c.color.b);
  SDL_SetTextureAlphaMod(tex, c.color.a);
  SDL_Rect src{static_cast<int>(c.source.x), static_cast<int>(c.source.y),
               static_cast<int>(c.source.w), static_cast<int>(c.source.h)};
  if (src.w <= 0 || src.h <= 0) return;
  if (c.angle == 0 && flip == 0) {
    SDL_RenderCopyF(renderer_, tex, &src, &dst);
  } else {
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, c.angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

void RenderDevice::DrawTriangles(const DrawList& list, const DrawCommand& c) {
  SDL_Texture* tex = c.texture != nullptr ? Upload(c.texture) : nullptr;
  const auto& verts = list.vertices();
  const auto& idx = list.indices();
  std::vector<SDL_Vertex> out;
  out.reserve(c.indexCount);
  for (int i = 0; i < c.indexCount; ++i) {
    const Vertex& v = verts[idx[c.firstIndex + i]];
    out.push_back(SDL_Vertex{SDL_FPoint{v.x, v.y}, SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                             SDL_FPoint{v.u, v.v}});
  }
  SDL_RenderGeometry(renderer_, tex, out.data(), static_cast<int>(out.size()), nullptr, 0);
}

void RenderDevice::Render(const DrawList& list) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  Rgba8 bg = list.background();
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const DrawCommand& c : list.commands()) {
    SetClip(c);
    if (c.kind == DrawCommand::Kind::Quad) {
      DrawQuad(c);
    } else {
      DrawTriangles(list, c);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (target_ != nullptr) SDL_RenderFlush(renderer_);
  SweepTextures();
}

bool RenderDevice::SavePng(const std::string& path) const {
  if (target_ == nullptr) return false;
  if (IMG_SavePNG(target_, path.c_str()) != 0) {
    log::Warning("cannot write the screenshot " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

std::uint32_t RenderDevice::PixelAt(int x, int y) const {
  if (target_ == nullptr || x < 0 || y < 0 || x >= target_->w || y >= target_->h) return 0;
  const auto* row = static_cast<const std::uint8_t*>(target_->pixels) + y * target_->pitch;
  Uint32 raw = *reinterpret_cast<const Uint32*>(row + x * 4);
  Uint8 r, g, b, a;
  SDL_GetRGBA(raw, target_->format, &r, &g, &b, &a);
  return (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | a;
}

}  // namespace engine
