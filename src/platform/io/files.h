#pragma once
// The game's two file folders: the data folder (the player's files, writable) and the
// content folder (the shipped assets, read-only).

#include <filesystem>
#include <string>

#include "platform/io/folder.h"

namespace engine {

class Files {
 public:
  Files(std::filesystem::path dataDir, std::filesystem::path contentDir);

  const Folder& Data() const { return data_; }
  const Folder& Content() const { return content_; }

  // $XDG_DATA_HOME/triptych when that is an absolute path, else ~/.local/share/triptych;
  // a non-empty override wins. Does not create anything.
  static std::filesystem::path DefaultDataDir(const std::string& override_ = {});

 private:
  Folder data_;
  Folder content_;
};

}  // namespace engine
