// SpriteLibrary: atlas and loose-file lookup with a visible placeholder for what is missing.
#include "platform/render/sprite_library.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/io/file_io.h"
#include "platform/log.h"

namespace engine {

// Resolves sprite names to Sprite pointers and loads atlases on first demand. Get asks Find, which
// looks at what is already registered, then loads the atlas named by the part before the first
// slash, then tries a loose image; if all of that fails, Get hands out a placeholder kept under
// the name. Sprites from atlases, loose files and Add share one map, so a later lookup of a found
// name ends at the first step.
SpriteLibrary::SpriteLibrary(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

std::shared_ptr<Texture> SpriteLibrary::PlaceholderTexture() {
  static std::shared_ptr<Texture> texture = Texture::Solid(4, 4, 255, 0, 255, 255);
  return texture;
}

// The path must be built just as LoadGroup builds it, because a warmed texture is found again by
// its path string.
void SpriteLibrary::Warm(const std::string& assetsDir, const std::string& group) {
  const std::filesystem::path png = std::filesystem::path(assetsDir) / "sprites" / (group + ".png");
  std::error_code ec;
  if (std::filesystem::exists(png, ec)) Texture::Warm(png.string());
}

void SpriteLibrary::LoadGroup(const std::string& group) {
  Group& g = groups_[group];
  if (g.loaded) return;
  // Set before any work, so a missing or broken atlas is not probed and warned about again on each
  // lookup.
  g.loaded = true;
  namespace fs = std::filesystem;
  fs::path base = fs::path(assetsDir_) / "sprites";
  fs::path json = base / (group + ".json");
  fs::path png = base / (group + ".png");
  std::error_code ec;
  // No warning here, since the name may still be found as a loose image.
  if (!fs::exists(json, ec) || !fs::exists(png, ec)) return;
  nlohmann::json doc;
  try {
    const FileRead read = ReadFile(json);
    if (!read) {
      log::Warning("sprite atlas " + read.error);
      return;
    }
    doc = nlohmann::json::parse(read.bytes);
  } catch (const std::exception& e) {
    log::Warning("sprite atlas " + json.string() + " is not valid JSON: " + e.what());
    return;
  }
  g.atlas = Texture::Open(png.string());
  if (!g.atlas) return;
  if (prefetch_) g.atlas->Prefetch();
  if (!doc.is_object() || !doc.contains("frames") || !doc["frames"].is_object()) {
    log::Warning("sprite atlas " + json.string() + " has no frames");
    return;
  }
  std::vector<Texture::Region> regions;
  for (auto& frame : doc["frames"].items()) {
    const std::string& name = frame.key();
    auto& f = frame.value();  // a plain reference: lambdas may take it (not so a binding)
    // A missing or non-numeric field reads as -1. The check below rejects that for all four
    // fields, so one bad frame is skipped with a warning while the others load.
    auto num = [&](const char* k) {
      return f.is_object() && f.contains(k) && f[k].is_number() ? f[k].get<float>() : -1.f;
    };
    RectF r{num("x"), num("y"), num("w"), num("h")};
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 ||
        r.x + r.w > static_cast<float>(g.atlas->width()) ||
        r.y + r.h > static_cast<float>(g.atlas->height())) {
      log::Warning("sprite atlas " + json.string() + ": frame " + name + " lies outside the image");
      continue;
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->name = group + "/" + name;
    sprite->texture = g.atlas;
    sprite->rect = r;
    // By now f is known to be an object, as otherwise its fields would have read -1 and the frame
    // been skipped.
    if (f.contains("border") && f["border"].is_array() && f["border"].size() == 4) {
      auto b = [&](int i) {
        return f["border"][i].is_number() ? std::max(0.f, f["border"][i].get<float>()) : 0.f;
      };
      sprite->borderLeft = b(0);
      sprite->borderTop = b(1);
      sprite->borderRight = b(2);
      sprite->borderBottom = b(3);
    }
    // A region is the whole-pixel box around a possibly fractional frame: the start is cut down
    // and the end rounded up. With x 10.5 and w 4 the end is 14.5, so the region starts at 10 and
    // is 15 - 10 = 5 wide.
    regions.push_back(
        Texture::Region{static_cast<int>(r.x), static_cast<int>(r.y),
                        static_cast<int>(std::ceil(r.x + r.w)) - static_cast<int>(r.x),
                        static_cast<int>(std::ceil(r.y + r.h)) - static_cast<int>(r.y)});
    sprites_[sprite->name] = std::move(sprite);
  }
  g.atlas->SetRegions(std::move(regions));
}

const Sprite* SpriteLibrary::Find(const std::string& name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
  // The first slash alone splits the name: "a/b/c" means frame "b/c" in group "a". A name without
  // a slash goes straight to the loose file.
  std::size_t slash = name.find('/');
  std::string group = slash == std::string::npos ? std::string() : name.substr(0, slash);
  if (!group.empty()) {
    LoadGroup(group);
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
  }
  // Names come from our own code and data, but keep them inside the sprites folder.
  if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return nullptr;
  namespace fs = std::filesystem;
  fs::path loose = fs::path(assetsDir_) / "sprites" / (name + ".png");
  std::error_code ec;
  if (!fs::exists(loose, ec)) return nullptr;
  auto texture = Texture::Open(loose.string());
  if (!texture) return nullptr;
  // The whole image becomes the sprite, and registering it through Add means the file is opened
  // once.
  RectF full{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return Add(name, std::move(texture), full);
}

bool SpriteLibrary::Has(const std::string& name) { return Find(name) != nullptr; }

const Sprite* SpriteLibrary::Get(const std::string& name) {
  if (const Sprite* found = Find(name)) return found;
  // The slot stays under the requested name, so the warning and the count happen once per name. A
  // sprite added later under that name still wins, because Find runs first.
  auto& slot = placeholders_[name];
  if (!slot) {
    log::Warning("missing sprite \"" + name + "\"; drawing a placeholder");
    ++missing_;
    slot = std::make_unique<Sprite>();
    slot->name = name;
    slot->texture = PlaceholderTexture();
    slot->rect = RectF{0, 0, 4, 4};
    slot->placeholder = true;
  }
  return slot.get();
}

// Adding an existing name resets its borders and placeholder flag too, and holders of the old
// pointer see the new sprite.
const Sprite* SpriteLibrary::Add(const std::string& name, std::shared_ptr<Texture> texture,
                                 RectF rect) {
  auto& slot = sprites_[name];  // replaced in place so earlier pointers stay valid
  if (!slot) slot = std::make_unique<Sprite>();
  *slot = Sprite{};
  slot->name = name;
  slot->texture = std::move(texture);
  slot->rect = rect;
  return slot.get();
}

}  // namespace engine
