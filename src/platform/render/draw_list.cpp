// DrawList: recording of draw commands.
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// Records a frame as a flat run of commands, with triangle vertices and indices pooled in shared
// arrays, and compares two such recordings. Each added command is stamped with the innermost clip
// and the ambient flag in force at that moment, so later changes to either leave it alone.
// ChangeFrom walks two lists in step, with SameCommand deciding equality and HiddenLater
// discounting ambient changes that are covered up.
void DrawList::Clear(Rgba8 background) {
  background_ = background;
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  clips_.clear();
  ambient_ = false;
}

std::optional<RectF> DrawList::CurrentClip() const {
  if (clips_.empty()) return std::nullopt;
  return clips_.back();
}

void DrawList::AddQuad(const Texture* texture, RectF source, RectF dest, Rgba8 color, float angle,
                       bool flipX, bool flipY) {
  // A quad that would show nothing leaves no command. An ambient glow fading to alpha 0 therefore
  // shortens the list, and ChangeFrom reports Some for that frame.
  if (color.a == 0 || dest.w == 0 || dest.h == 0) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Quad;
  c.texture = texture;
  c.textureId = texture != nullptr ? texture->id() : 0;
  c.source = source;
  c.dest = dest;
  c.angle = angle;
  c.flipX = flipX;
  c.flipY = flipY;
  c.color = color;
  c.clip = CurrentClip();
  c.ambient = ambient_;
  commands_.push_back(c);
}

void DrawList::AddRect(RectF dest, Rgba8 color) { AddQuad(nullptr, {}, dest, color); }

void DrawList::AddTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                            const std::vector<int>& indices) {
  if (vertices.empty() || indices.empty()) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Triangles;
  c.texture = texture;
  c.textureId = texture != nullptr ? texture->id() : 0;
  c.clip = CurrentClip();
  // Both this offset and `base` below are read before anything is appended. With 10 vertices
  // already pooled, the caller's indices 0, 1, 2 are stored as 10, 11, 12.
  c.firstIndex = static_cast<int>(indices_.size());
  c.indexCount = static_cast<int>(indices.size());
  c.ambient = ambient_;
  int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (int i : indices) indices_.push_back(base + i);
  commands_.push_back(c);
}

namespace {

bool SameRect(const RectF& a, const RectF& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameVertex(const Vertex& a, const Vertex& b) {
  return a.x == b.x && a.y == b.y && a.color == b.color && a.u == b.u && a.v == b.v;
}

// Whether command i draws the same in both lists (whose index lists are equal).
bool SameCommand(const DrawCommand& a, const DrawCommand& b, const std::vector<Vertex>& av,
                 const std::vector<Vertex>& bv, const std::vector<int>& indices) {
  // Textures are compared by id, since the pointer in the older frame may no longer be valid.
  if (a.kind != b.kind || a.textureId != b.textureId || !(a.color == b.color)) return false;
  if (a.clip.has_value() != b.clip.has_value() || (a.clip && !SameRect(*a.clip, *b.clip)))
    return false;
  if (a.kind == DrawCommand::Kind::Triangles) {
    if (a.firstIndex != b.firstIndex || a.indexCount != b.indexCount) return false;
    for (int i = a.firstIndex; i < a.firstIndex + a.indexCount; ++i) {
      // One index serves both vertex arrays because ChangeFrom has already required them to be the
      // same length.
      const auto v = static_cast<std::size_t>(indices[static_cast<std::size_t>(i)]);
      if (!SameVertex(av[v], bv[v])) return false;
    }
    return true;
  }
  return SameRect(a.source, b.source) && SameRect(a.dest, b.dest) && a.angle == b.angle &&
         a.flipX == b.flipX && a.flipY == b.flipY;
}

// The canvas rectangle a command can touch (its clip left aside).
RectF Bounds(const DrawCommand& c, const std::vector<Vertex>& vertices,
             const std::vector<int>& indices) {
  if (c.kind == DrawCommand::Kind::Triangles) {
    // The box starts inside out, so the first vertex sets all four edges.
    float l = 1e30f, t = 1e30f, r = -1e30f, b = -1e30f;
    for (int i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
      const Vertex& v = vertices[static_cast<std::size_t>(indices[static_cast<std::size_t>(i)])];
      l = std::min(l, v.x);
      t = std::min(t, v.y);
      r = std::max(r, v.x);
      b = std::max(b, v.y);
    }
    return {l, t, r - l, b - t};
  }
  if (c.angle == 0) return c.dest;
  // The box around a rectangle turned about its centre: 100 x 20 at (0, 0) turned by 90 degrees
  // spans 20 x 100 and starts at (40, -40).
  const float turn = c.angle * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::abs(std::cos(turn)), sn = std::abs(std::sin(turn));
  const float w = c.dest.w * cs + c.dest.h * sn, h = c.dest.w * sn + c.dest.h * cs;
  return {c.dest.x + (c.dest.w - w) / 2, c.dest.y + (c.dest.h - h) / 2, w, h};
}

// Whether a solid, opaque, unturned rectangle drawn after command `after` hides all of
// `area` (a section screen's background over the home view).
bool HiddenLater(const std::vector<DrawCommand>& commands, std::size_t after, const RectF& area) {
  // Each later rectangle is tested alone. Two that hide the area only between them do not count,
  // which costs a redraw but never loses a visible change.
  for (std::size_t k = after + 1; k < commands.size(); ++k) {
    const DrawCommand& c = commands[k];
    if (c.kind != DrawCommand::Kind::Quad || c.textureId != 0 || c.color.a != 255 || c.angle != 0)
      continue;
    const RectF cover = c.clip ? c.dest.Intersect(*c.clip) : c.dest;
    if (area.x >= cover.x && area.y >= cover.y && area.x + area.w <= cover.x + cover.w &&
        area.y + area.h <= cover.y + cover.h)
      return true;
  }
  return false;
}

}  // namespace

FrameChange DrawList::ChangeFrom(const DrawList& shown) const {
  // The loop below pairs commands by position and reads both lists through one index array, so any
  // difference in these sizes or indices must end the comparison first.
  if (!(background_ == shown.background_) || commands_.size() != shown.commands_.size() ||
      vertices_.size() != shown.vertices_.size() || indices_ != shown.indices_) {
    return FrameChange::Some;
  }
  FrameChange change = FrameChange::None;
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const DrawCommand& a = commands_[i];
    const DrawCommand& b = shown.commands_[i];
    if (SameCommand(a, b, vertices_, shown.vertices_, indices_)) continue;
    if (!a.ambient || !b.ambient || a.kind != b.kind) return FrameChange::Some;
    // Once the frame is known to change, only a real change can still tell more.
    if (change == FrameChange::AmbientOnly) continue;
    // Hidden in one frame is not enough: something covered before and visible now, or the reverse,
    // changes the screen.
    if (HiddenLater(commands_, i, Bounds(a, vertices_, indices_)) &&
        HiddenLater(shown.commands_, i, Bounds(b, shown.vertices_, indices_)))
      continue;  // moves where nobody sees it
    change = FrameChange::AmbientOnly;
  }
  return change;
}

void DrawList::PushClip(RectF rect) {
  // The top entry is already cut by those beneath it, so one intersection suffices. A clip
  // spanning x 50 to 150 inside one spanning 0 to 80 leaves 50 to 80.
  if (!clips_.empty()) rect = rect.Intersect(clips_.back());
  clips_.push_back(rect);
}

void DrawList::PopClip() {
  // A pop without a matching push is ignored.
  if (!clips_.empty()) clips_.pop_back();
}

}  // namespace engine
