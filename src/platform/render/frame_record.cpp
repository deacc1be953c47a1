// Frame records: a draw list as JSON plus the PNGs of its textures.
#include "platform/render/frame_record.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes a draw list to a folder and rebuilds a drawable list from it. Saving stores the commands
// as JSON that names textures by id and exports each texture once; loading reads those PNGs back
// and replays the commands through DrawList's own Add and clip calls. The two sides agree only by
// position within the JSON arrays, for rectangles, colours and vertices (x, y, r, g, b, a, u, v),
// so a change to one order needs the same change in the other.
nlohmann::json Rect(const RectF& r) { return {r.x, r.y, r.w, r.h}; }
nlohmann::json Colour(Rgba8 c) { return {c.r, c.g, c.b, c.a}; }
// at() throws on a short array and get() on a wrong type; LoadFrameRecord catches both and reports
// the record as damaged.
RectF ReadRect(const nlohmann::json& j) {
  return RectF{j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(),
               j.at(3).get<float>()};
}
Rgba8 ReadColour(const nlohmann::json& j) {
  return Rgba8{j.at(0).get<std::uint8_t>(), j.at(1).get<std::uint8_t>(),
               j.at(2).get<std::uint8_t>(), j.at(3).get<std::uint8_t>()};
}

}  // namespace

bool SaveFrameRecord(const DrawList& list, const std::string& dir) {
  std::error_code ec;
  // This overload reports through `ec` instead of throwing. A folder that could not be made shows
  // up later, at the latest when frame.json fails to open.
  fs::create_directories(dir, ec);
  nlohmann::json doc;
  doc["background"] = Colour(list.background());
  std::set<std::uint64_t> saved;
  nlohmann::json commands = nlohmann::json::array();
  nlohmann::json regions = nlohmann::json::object();  // the frames of each atlas
  for (const DrawCommand& c : list.commands()) {
    nlohmann::json j;
    j["triangles"] = c.kind == DrawCommand::Kind::Triangles;
    j["texture"] = c.textureId;
    j["color"] = Colour(c.color);
    // JSON null marks an unclipped command, and the loader tests for exactly that.
    j["clip"] = c.clip ? Rect(*c.clip) : nlohmann::json();
    if (c.kind == DrawCommand::Kind::Quad) {
      j["source"] = Rect(c.source);
      j["dest"] = Rect(c.dest);
      j["angle"] = c.angle;
      j["flip"] = {c.flipX, c.flipY};
    } else {
      j["first"] = c.firstIndex;
      j["count"] = c.indexCount;
    }
    commands.push_back(j);
    // insert().second is true only the first time an id turns up, so a texture shared by fifty
    // commands is written once. Solid commands have no texture and write no file.
    if (c.texture != nullptr && saved.insert(c.textureId).second) {
      if (!c.texture->SavePng((fs::path(dir) / (std::to_string(c.textureId) + ".png")).string()))
        return false;
      nlohmann::json frames = nlohmann::json::array();
      for (int i = 0; i < c.texture->regionCount(); ++i) {
        const Texture::Region r = c.texture->region(i);
        frames.push_back({r.x, r.y, r.w, r.h});
      }
      // A texture without regions gets no entry, so the loader has to check for the key.
      if (!frames.empty()) regions[std::to_string(c.textureId)] = frames;
    }
  }
  doc["commands"] = commands;
  doc["regions"] = regions;
  nlohmann::json vertices = nlohmann::json::array();
  for (const Vertex& v : list.vertices())
    vertices.push_back({v.x, v.y, v.color.r, v.color.g, v.color.b, v.color.a, v.u, v.v});
  doc["vertices"] = vertices;
  doc["indices"] = list.indices();
  std::ofstream out(fs::path(dir) / "frame.json", std::ios::trunc);
  out << doc.dump();
  // A failed open also leaves the stream in a failed state, so this one check covers opening and
  // writing.
  if (!out) {
    log::Warning("cannot write the frame record in " + dir);
    return false;
  }
  return true;
}

std::optional<RecordedFrame> LoadFrameRecord(const std::string& dir) {
  RecordedFrame frame;
  // Parsing, missing keys, wrong types and indices out of range all throw, so the whole read sits
  // in one try and a half-built frame is never returned.
  try {
    std::ifstream in(fs::path(dir) / "frame.json");
    if (!in) {
      log::Warning("no frame record in " + dir);
      return std::nullopt;
    }
    nlohmann::json doc = nlohmann::json::parse(in);
    std::map<std::uint64_t, std::shared_ptr<Texture>> textures;
    std::vector<Vertex> vertices;
    for (const auto& v : doc.at("vertices")) {
      vertices.push_back(Vertex{v.at(0).get<float>(), v.at(1).get<float>(),
                                Rgba8{v.at(2).get<std::uint8_t>(), v.at(3).get<std::uint8_t>(),
                                      v.at(4).get<std::uint8_t>(), v.at(5).get<std::uint8_t>()},
                                v.at(6).get<float>(), v.at(7).get<float>()});
    }
    const auto indices = doc.at("indices").get<std::vector<int>>();
    // Clear empties the list as well as setting the background, so it has to come before the first
    // command.
    frame.list.Clear(ReadColour(doc.at("background")));
    for (const auto& j : doc.at("commands")) {
      const auto id = j.at("texture").get<std::uint64_t>();
      const Texture* texture = nullptr;
      if (id != 0) {
        // operator[] creates an empty slot for a new id. A null slot thus means the PNG is not
        // loaded yet, and later commands with the same id reuse the texture.
        auto& slot = textures[id];
        if (!slot) {
          slot = Texture::Load((fs::path(dir) / (std::to_string(id) + ".png")).string());
          if (!slot) return std::nullopt;
          const std::string key = std::to_string(id);
          if (doc.contains("regions") && doc["regions"].contains(key)) {
            std::vector<Texture::Region> frames;
            for (const auto& r : doc["regions"][key])
              frames.push_back(
                  {r.at(0).get<int>(), r.at(1).get<int>(), r.at(2).get<int>(), r.at(3).get<int>()});
            slot->SetRegions(std::move(frames));
          }
        }
        texture = slot.get();
      }
      const bool clipped = !j.at("clip").is_null();
      // The recorded rectangle is already the intersection of its nested clips, so it is pushed
      // alone and popped right after its command.
      if (clipped) frame.list.PushClip(ReadRect(j.at("clip")));
      if (j.at("triangles").get<bool>()) {
        const int first = j.at("first").get<int>(), count = j.at("count").get<int>();
        std::vector<Vertex> used;
        std::vector<int> local;
        // Gives each index a vertex of its own, numbered from 0: a shape saved with 4 vertices and
        // 6 indices comes back with 6 of each. A negative index turns huge in the cast, so at()
        // rejects it too.
        for (int i = 0; i < count; ++i) {
          used.push_back(vertices.at(
              static_cast<std::size_t>(indices.at(static_cast<std::size_t>(first + i)))));
          local.push_back(i);
        }
        frame.list.AddTriangles(texture, used, local);
      } else {
        frame.list.AddQuad(texture, ReadRect(j.at("source")), ReadRect(j.at("dest")),
                           ReadColour(j.at("color")), j.at("angle").get<float>(),
                           j.at("flip").at(0).get<bool>(), j.at("flip").at(1).get<bool>());
      }
      if (clipped) frame.list.PopClip();
    }
    // Commands hold raw texture pointers. Without this handover the textures would die with the
    // local map and leave the returned list dangling.
    for (auto& [id, t] : textures) frame.textures.push_back(t);
  } catch (const std::exception& e) {
    log::Warning("the frame record in " + dir + " is damaged: " + e.what());
    return std::nullopt;
  }
  return frame;
}

}  // namespace engine
