#pragma once
// Atlas pages built at run time on one GPU renderer: every image small enough (the frames
// of baked atlases that are drawn, rasterised texts, sprites made in code) is copied into a
// shared page, so that draws of different images can go out in one geometry call with no
// texture switch. Of an atlas only the frames drawn are copied, each on its own: a page holds
// what the screens show, not every frame of every atlas they touch.
// The new images of a frame are placed together, tallest first, so a page is made as high as
// they need (in steps of 128 rows) rather than grown one image at a time. When a page is
// full it is repacked on the GPU, copy by copy from the old page into a new one of the height
// now needed: the images themselves need not be decoded again, and the copies of images that
// are gone or were not drawn for a while are left out (drawn again, they are copied anew).
// Past the last page a texture simply keeps an upload of its own. Each page has a small white
// block that solid colours are drawn from, so they batch with images too.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TexturePages {
 public:
  // Where a texture's pixels lie: its page and the top-left corner of its copy.
  struct Placement {
    SDL_Texture* page = nullptr;
    float x = 0, y = 0;
    float pageWidth = 1, pageHeight = 1;
  };
  struct Item {  // a region of a texture (-1: the whole texture)
    const Texture* texture = nullptr;
    int region = -1;
  };

  explicit TexturePages(SDL_Renderer* renderer);
  ~TexturePages();
  TexturePages(const TexturePages&) = delete;
  TexturePages& operator=(const TexturePages&) = delete;

  // Copies the regions not yet in a page into the pages (their pixels are read from the
  // textures now); the ones that find no room, or are too big for a page, are left out.
  // Placements found earlier may move when a page is repacked, so look them up again with
  // Find before drawing. Returns how many were copied.
  int Place(std::vector<Item> items);
  bool Place(const Texture& texture, int region = -1);
  // Also marks the copy as drawn in this frame.
  std::optional<Placement> Find(const Texture& texture, int region = -1) const;
  // Whether the region is small enough to go into a page at all.
  bool Fits(const Texture& texture, int region) const;
  // The centre of the white block of the first page (for solid colours); nullopt while
  // there is no page.
  std::optional<Placement> White() const;
  // Counts a frame (copies not drawn for a while are dropped at the next repack).
  void NextFrame() { ++frame_; }
  // Drops the copies of textures that are gone (their space is reused at the next repack).
  void Sweep();

  int pageCount() const { return static_cast<int>(pages_.size()); }
  int repackCount() const { return repacks_; }
  // Pixels the pages hold, in bytes.
  std::size_t bytes() const;

  static constexpr int kPadding = 2;  // transparent pixels around every copy
  static constexpr int kPageWidth = 2048;
  static constexpr int kStep = 128;  // page heights are multiples of this
  static constexpr int kMaxPages = 3;
  static constexpr long kKeepUndrawnFrames = 0;

 private:
  struct Segment {  // a stretch of the skyline: the lowest free row above [x, x + width)
    int x = 0, y = 0, width = 0;
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::vector<Segment> skyline;  // left to right, covering the whole width
  };
  struct Entry {
    std::weak_ptr<const Texture> alive;
    int region = -1;
    int page = 0;
    int x = 0, y = 0;
    int w = 0, h = 0;
    mutable long drawn = 0;  // the frame it was last looked up in
  };
  struct Spot {  // a packed rectangle: its size and where it goes
    int w = 0, h = 0;
    int x = -1, y = -1;
  };
  static std::uint64_t Key(const Texture& texture, int region) {
    return (texture.id() << 16) | static_cast<std::uint64_t>(region + 1);
  }
  static bool Allocate(Page& page, int w, int h, int& x, int& y);
  // A page of this height with the white block and the spots (tallest first) packed in;
  // false when not all of them fit.
  static bool Plan(Page& plan, int height, std::vector<Spot>& spots);
  // The height of a new page for the spots, planned into `plan`: the lowest that holds
  // them and some room more; 0 when not even the highest does.
  int RoomyHeight(Page& plan, std::vector<Spot>& spots) const;
  SDL_Texture* NewPageTexture(int height);
  void Upload(SDL_Texture* page, const Texture& texture, int region, int x, int y);
  void Record(const Item& item, int page, const Spot& spot);
  // Repacks page `index` with `extra` in, into the lowest height that holds what stays;
  // false (nothing changed) when that is more than the renderer allows.
  bool Repack(int index, const std::vector<Item>& extra);
  bool NewPage(const std::vector<Item>& items);

  SDL_Renderer* renderer_;
  int maxHeight_ = 4096;
  std::vector<Page> pages_;
  std::unordered_map<std::uint64_t, Entry> entries_;
  int repacks_ = 0;
  long frame_ = 0;
};

}  // namespace engine
