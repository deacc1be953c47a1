#pragma once
// Finds sprites in the content folder: atlases sprites/<group>.png with sprites/<group>.json
// ({"frames": {"<name>": {"x":..,"y":..,"w":..,"h":.., "border":[l,t,r,b]?}}}), else a loose
// image sprites/<group>/<name>.png. A sprite that is nowhere is reported once and comes back
// as a magenta placeholder, so a missing piece of art is visible but never fatal.

#include <map>
#include <memory>
#include <string>

#include "platform/render/sprite.h"

namespace engine {

class SpriteLibrary {
 public:
  explicit SpriteLibrary(std::string assetsDir);

  // Never null; the pointer stays valid as long as the library.
  const Sprite* Get(const std::string& name);
  // True when the sprite exists (does not warn).
  bool Has(const std::string& name);
  // Adds a sprite made in code (tests, generated art).
  const Sprite* Add(const std::string& name, std::shared_ptr<Texture> texture, RectF rect);
  const std::string& assetsDir() const { return assetsDir_; }
  // Atlases are opened undecoded; with prefetching on (a window will draw them soon) each
  // starts decoding in the background as soon as its first sprite is asked for.
  void SetPrefetch(bool on) { prefetch_ = on; }
  int missingCount() const { return missing_; }
  // Starts decoding the atlas of a group the first screen draws, before the library exists
  // (see Texture::Warm).
  static void Warm(const std::string& assetsDir, const std::string& group);

  static std::shared_ptr<Texture> PlaceholderTexture();

 private:
  struct Group {
    bool loaded = false;
    std::shared_ptr<Texture> atlas;
  };
  const Sprite* Find(const std::string& name);
  void LoadGroup(const std::string& group);
  std::string assetsDir_;
  std::map<std::string, Group> groups_;
  std::map<std::string, std::unique_ptr<Sprite>> sprites_;
  std::map<std::string, std::unique_ptr<Sprite>> placeholders_;
  int missing_ = 0;
  bool prefetch_ = false;
};

}  // namespace engine
