// `triptych dump FILE`: prints a binary record file (level, picture progress, perk or
// style record) as readable JSON; the kind comes from the file's root class. A broken file
// is reported with what is wrong and at which byte.

#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "app/command_registry.h"
#include "formats/format.h"
#include "formats/record_json.h"

namespace triptych::app {
namespace {

struct DumpArgs {
  std::string file;
};

int RunDump(const DumpArgs& args) {
  std::ifstream in(args.file, std::ios::binary);
  if (!in) {
    std::cerr << "triptych dump: cannot open " << args.file << "\n";
    return 1;
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  try {
    const nlohmann::ordered_json json = records::DumpToJson(bytes);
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
