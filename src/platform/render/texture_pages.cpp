// TexturePages: shelf-packed atlas pages on the renderer, grown and repacked on demand.
#include "platform/render/texture_pages.h"

#include <SDL.h>

#include <algorithm>

#include "platform/log.h"

namespace engine {
namespace {

constexpr int kWhiteSize = 4;
constexpr int kFirstHeight = 1024;
constexpr int kGrowth = 512;  // rows a full page grows by

}  // namespace

TexturePages::TexturePages(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_height > 0) {
    maxHeight_ = std::min(maxHeight_, info.max_texture_height);
  }
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
      info.max_texture_width < kPageWidth) {
    maxHeight_ = 0;  // too small a renderer to bother: every texture stays on its own
  }
}

TexturePages::~TexturePages() {
  for (Page& p : pages_) SDL_DestroyTexture(p.texture);
}

bool TexturePages::Fits(const Texture& texture, int region) const {
  // Large pictures (full-screen backgrounds) are drawn once a frame; they keep their own
  // upload rather than crowd out the many small images.
  const Texture::Region r = texture.region(region);
  return r.w + 2 * kPadding <= kPageWidth && r.h + 2 * kPadding <= maxHeight_ / 2;
}

bool TexturePages::Allocate(Page& page, int w, int h, int& x, int& y) {
  w += 2 * kPadding;
  h += 2 * kPadding;
  if (w > page.width) return false;
  // The shelf wasting the least height, else a new shelf below.
  Shelf* best = nullptr;
  for (Shelf& s : page.shelves) {
    if (s.height >= h && s.x + w <= page.width && (best == nullptr || s.height < best->height))
      best = &s;
  }
  if (best != nullptr && best->height <= h + h / 2 + 8) {
    x = best->x + kPadding;
    y = best->y + kPadding;
    best->x += w;
    return true;
  }
  if (page.bottom + h > page.height) {
    if (best == nullptr) return false;
    x = best->x + kPadding;
    y = best->y + kPadding;
    best->x += w;
    return true;
  }
  page.shelves.push_back(Shelf{page.bottom, h, w});
  x = kPadding;
  y = page.bottom + kPadding;
  page.bottom += h;
  return true;
}

void TexturePages::Clear(Page& page) {
  std::vector<std::uint8_t> zeros(static_cast<std::size_t>(page.width) * 64 * 4, 0);
  for (int y = 0; y < page.height; y += 64) {
    SDL_Rect r{0, y, page.width, std::min(64, page.height - y)};
    SDL_UpdateTexture(page.texture, &r, zeros.data(), page.width * 4);
  }
  std::vector<std::uint32_t> white(kWhiteSize * kWhiteSize, 0xFFFFFFFFu);
  SDL_Rect w{kPadding, kPadding, kWhiteSize, kWhiteSize};
  SDL_UpdateTexture(page.texture, &w, white.data(), kWhiteSize * 4);
}

void TexturePages::Upload(Page& page, const Texture& texture, int region, int x, int y) {
  // Pages hold RGBA32 like the textures themselves: the pixels go up as they are.
  const SDL_Surface* pixels = texture.surface();
  if (pixels == nullptr) return;
  const Texture::Region from = texture.region(region);
  const auto* first =
      static_cast<const std::uint8_t*>(pixels->pixels) + from.y * pixels->pitch + from.x * 4;
  SDL_Rect r{x, y, from.w, from.h};
  SDL_UpdateTexture(page.texture, &r, first, pixels->pitch);
}

bool TexturePages::CreatePage(int height) {
  Page page;
  page.width = kPageWidth;
  page.height = height;
  page.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                   page.width, page.height);
  if (page.texture == nullptr) {
    log::Warning(std::string("cannot create a texture page: ") + SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
  Clear(page);
  int x, y;
  Allocate(page, kWhiteSize, kWhiteSize, x, y);
  pages_.push_back(std::move(page));
  return true;
}

bool TexturePages::Repack(int pageIndex, int height, Item extra) {
  std::vector<std::shared_ptr<const Texture>> keep;  // alive until the copies are made
  std::vector<Item> order;
  for (auto& [key, e] : entries_) {
    if (e.page != pageIndex) continue;
    if (auto t = e.alive.lock()) {
      order.push_back(Item{t.get(), e.region});
      keep.push_back(std::move(t));
    }
  }
  if (extra.texture != nullptr) order.push_back(extra);
  std::stable_sort(order.begin(), order.end(), [](const Item& a, const Item& b) {
    return a.texture->region(a.region).h > b.texture->region(b.region).h;
  });
  // Plan the whole page first: nothing changes unless everything fits.
  Page plan;
  plan.width = kPageWidth;
  plan.height = height;
  int x, y;
  Allocate(plan, kWhiteSize, kWhiteSize, x, y);
  std::vector<std::pair<int, int>> spots;
  for (const Item& item : order) {
    const Texture::Region r = item.texture->region(item.region);
    if (!Allocate(plan, r.w, r.h, x, y)) return false;
    spots.emplace_back(x, y);
  }
  Page& page = pages_[static_cast<std::size_t>(pageIndex)];
  if (height != page.height) {
    SDL_Texture* bigger = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                            SDL_TEXTUREACCESS_STATIC, page.width, height);
    if (bigger == nullptr) return false;
    SDL_DestroyTexture(page.texture);
    page.texture = bigger;
    SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
  }
  plan.texture = page.texture;
  page = std::move(plan);
  Clear(page);
  std::erase_if(entries_, [pageIndex](const auto& kv) { return kv.second.page == pageIndex; });
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Item& item = order[i];
    Upload(page, *item.texture, item.region, spots[i].first, spots[i].second);
    entries_[Key(*item.texture, item.region)] = Entry{item.texture->weak_from_this(), item.region,
                                                      pageIndex, spots[i].first, spots[i].second};
  }
  ++repacks_;
  return true;
}

bool TexturePages::Place(const Texture& texture, int region) {
  const std::uint64_t key = Key(texture, region);
  if (entries_.count(key) > 0) return true;
  if (!Fits(texture, region)) return false;
  const Texture::Region size = texture.region(region);
  auto placed = [&](int page, int x, int y) {
    Upload(pages_[static_cast<std::size_t>(page)], texture, region, x, y);
    entries_[key] = Entry{texture.weak_from_this(), region, page, x, y};
    return true;
  };
  int x, y;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (Allocate(pages_[i], size.w, size.h, x, y)) return placed(static_cast<int>(i), x, y);
  }
  // Full: reclaim the space of textures that are gone, then grow the newest page.
  const Item item{&texture, region};
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (Repack(static_cast<int>(i), pages_[i].height, item)) return true;
  }
  if (!pages_.empty()) {
    int last = static_cast<int>(pages_.size()) - 1;
    for (int h = pages_.back().height + kGrowth; h <= maxHeight_; h += kGrowth) {
      if (Repack(last, h, item)) return true;
    }
  }
  if (static_cast<int>(pages_.size()) >= kMaxPages) return false;
  int height = kFirstHeight;
  while (height < size.h + 2 * kPadding + kWhiteSize + 2 * kPadding) height += kGrowth;
  if (height > maxHeight_ || !CreatePage(height)) return false;
  if (!Allocate(pages_.back(), size.w, size.h, x, y)) return false;
  return placed(static_cast<int>(pages_.size()) - 1, x, y);
}

std::optional<TexturePages::Placement> TexturePages::Find(const Texture& texture,
                                                          int region) const {
  auto it = entries_.find(Key(texture, region));
  if (it == entries_.end()) return std::nullopt;
  const Page& p = pages_[static_cast<std::size_t>(it->second.page)];
  return Placement{p.texture, float(it->second.x), float(it->second.y), float(p.width),
                   float(p.height)};
}

std::optional<TexturePages::Placement> TexturePages::White() const {
  if (pages_.empty()) return std::nullopt;
  const Page& p = pages_.front();
  float c = kPadding + kWhiteSize / 2.f;
  return Placement{p.texture, c, c, float(p.width), float(p.height)};
}

void TexturePages::Sweep() {
  std::erase_if(entries_, [](const auto& kv) { return kv.second.alive.expired(); });
}

}  // namespace engine
