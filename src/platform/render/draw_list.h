#pragma once
// One frame's drawing, in order, in canvas pixels: textured or solid quads and triangle
// lists, each with an optional clip rectangle. Built by the renderer from the scene and
// executed by a RenderDevice (window or software).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/render_types.h"
#include "platform/render/texture.h"

namespace engine {

struct DrawCommand {
  enum class Kind { Quad, Triangles };
  Kind kind = Kind::Quad;
  const Texture* texture = nullptr;  // null: a solid colour
  std::uint64_t textureId = 0;       // the texture's id (0: solid), valid after it is gone
  RectF source;                      // texture pixels (Quad)
  RectF dest;                        // canvas pixels (Quad)
  float angle = 0;                   // degrees clockwise around the centre of dest (Quad)
  bool flipX = false;
  bool flipY = false;
  Rgba8 color;
  std::optional<RectF> clip;
  int firstIndex = 0;  // into DrawList::indices (Triangles)
  int indexCount = 0;
  bool ambient = false;  // drawn by an object whose motion is only decoration
};

// How a frame differs from another: not at all, only in the places, turns, colours or
// pictures of ambient drawing (same commands in the same order otherwise), or in any
// other way.
enum class FrameChange { None, AmbientOnly, Some };

class DrawList {
 public:
  void Clear(Rgba8 background);
  void AddQuad(const Texture* texture, RectF source, RectF dest, Rgba8 color, float angle = 0,
               bool flipX = false, bool flipY = false);
  void AddRect(RectF dest, Rgba8 color);
  // Triangles from vertices; indices are relative to the first vertex given.
  void AddTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                    const std::vector<int>& indices);
  // Clip everything added until PopClip to this rectangle (nested clips intersect).
  void PushClip(RectF rect);
  void PopClip();
  // Commands added from now on are ambient (or not).
  void SetAmbient(bool ambient) { ambient_ = ambient; }

  // True when both lists draw the same picture (same textures, places, colours, clips and
  // order, or ambient drawing that differs only where it is hidden), so a frame equal to
  // the one on screen need not be drawn again.
  bool SameAs(const DrawList& other) const { return ChangeFrom(other) == FrameChange::None; }
  // How this frame differs from `shown`. A change counts as ambient only when the command
  // is ambient in both frames; a command added, removed or reordered is a change of its own.
  // An ambient change hidden in both frames under a solid, opaque rectangle drawn later is
  // no change at all.
  FrameChange ChangeFrom(const DrawList& shown) const;

  Rgba8 background() const { return background_; }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  std::optional<RectF> CurrentClip() const;
  Rgba8 background_{0, 0, 0, 255};
  std::vector<DrawCommand> commands_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<RectF> clips_;
  bool ambient_ = false;
};

}  // namespace engine
