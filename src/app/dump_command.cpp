// `triptych dump FILE`: prints a binary record file (level, picture progress, perk or
// style record) as readable JSON; the kind comes from the file's root class. A broken file
// is reported with what is wrong and at which byte.

#include <iostream>
#include <nlohmann/json.hpp>

#include "app/command_registry.h"
#include "formats/format.h"
#include "formats/record_json.h"
#include "platform/io/file_io.h"

namespace triptych::app {
namespace {

struct DumpArgs {
  std::string file;
};

int RunDump(const DumpArgs& args) {
  const engine::FileRead read = engine::ReadFile(args.file);
  if (!read) {
    std::cerr << "triptych dump: " << read.error << "\n";
    return 1;
  }
  try {
    const nlohmann::ordered_json json = records::DumpToJson(read.bytes);
    std::cout << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    return 0;
  } catch (const FormatError& e) {
    std::cerr << "triptych dump: " << args.file << ": " << e.what() << "\n";
    return 1;
  }
}

const CommandRegistrar kDump{
    "dump", "Print a binary record file (level, progress, perk or style record) as JSON",
    [](CLI::App& command, GlobalOptions&) -> CommandRunner {
      auto args = std::make_shared<DumpArgs>();
      command.add_option("file", args->file, "The record file")->required();
      return [args] { return RunDump(*args); };
    }};

}  // namespace
}  // namespace triptych::app
