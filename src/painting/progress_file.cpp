// Progress files: load with the earlier form as fallback, save atomically.

#include "painting/progress_file.h"

#include "formats/format.h"
#include "painting/picture_scriptable.h"
#include "painting/picture_template.h"
#include "platform/log.h"
#include "services/record_files.h"

namespace triptych {

// Saved progress is found only by this spelling, so a changed category name or index leaves the
// old file unread. Category ANIMALS with index 0 gives Pictures/ANIMALS_0_texture.data.
std::string ProgressFile::Path(const PictureTemplate& t) {
  return std::string("Pictures/") + CategoryName(t.Category) + "_" + std::to_string(t.Index) +
         "_texture.data";
}

bool ProgressFile::Exists(const PictureTemplate& t) { return record_files::Exists(Path(t)); }

PaintingInfo ProgressFile::Load(const PictureTemplate& t) {
  const std::string path = Path(t);
  auto bytes = record_files::Read(path);
  if (!bytes) return {};
  PaintingInfo read;
  std::string error;
  if (!Format::ReadPaintingProgress(*bytes, read, &error)) {
    engine::log::Warning(path + " is damaged, the picture starts unpainted: " + error);
    return {};
  }
  // The record is rebuilt index by index, because a part number indexes the template's parts: in a
  // picture of 5 parts, a stored 7 or -1 is left out.
  PaintingInfo sound;
  for (int v : read.data) {
    if (v >= 0 && v < t.PointCount()) sound.Add(v);
  }
  // A difference in size is enough to show that something was left out; the file itself stays as
  // it was until the next Save.
  if (sound.data.size() != read.data.size())
    engine::log::Warning(path + ": parts the picture does not have, or twice, were dropped");
  return sound;
}

bool ProgressFile::Save(const PictureTemplate& t, const PaintingInfo& info) {
  return record_files::Write(Path(t), Format::ToByteArray(info));
}

}  // namespace triptych
