#pragma once
// The painting progress of one picture: Pictures/{CATEGORY}_{Index}_texture.data, a
// PaintingInfo record (an earlier TextureData file is read too, never written).

#include <string>

#include "formats/picture_records.h"

namespace triptych {

struct PictureTemplate;

class ProgressFile {
 public:
  static std::string Path(const PictureTemplate& t);
  static bool Exists(const PictureTemplate& t);
  // Nothing painted when the file is missing; a file that is neither form, or holds
  // indexes outside the picture, gives a warning and keeps only what is sound (nothing,
  // for an unreadable file).
  static PaintingInfo Load(const PictureTemplate& t);
  static bool Save(const PictureTemplate& t, const PaintingInfo& info);
};

}  // namespace triptych
