// `triptych pack JSON -o FILE`: writes a binary record file from the JSON that `dump`
// prints (edited by hand or not). The file is replaced only when the whole JSON is sound.

#include <iostream>
#include <nlohmann/json.hpp>

#include "app/command_registry.h"
#include "formats/record_json.h"
#include "platform/io/file_io.h"

namespace triptych::app {
namespace {

struct PackArgs {
  std::string json;
  std::string out;
};

int RunPack(const PackArgs& args) {
  const engine::FileRead read = engine::ReadFile(args.json);
  if (!read) {
    std::cerr << "triptych pack: " << read.error << "\n";
    return 1;
  }
  std::vector<std::uint8_t> bytes;
  try {
    bytes = records::PackFromJson(nlohmann::ordered_json::parse(read.bytes));
  } catch (const nlohmann::json::exception& e) {
    std::cerr << "triptych pack: " << args.json << ": " << e.what() << "\n";
    return 1;
  } catch (const records::JsonRecordError& e) {
    std::cerr << "triptych pack: " << args.json << ": " << e.what() << "\n";
    return 1;
  }
  if (std::string error; !engine::WriteFileAtomic(args.out, bytes, &error)) {
    std::cerr << "triptych pack: " << error << "\n";
    return 1;
  }
  std::cout << "wrote " << args.out << " (" << bytes.size() << " bytes)\n";
  return 0;
}

const CommandRegistrar kPack{
    "pack", "Write a binary record file from the JSON that `dump` prints",
    [](CLI::App& command, GlobalOptions&) -> CommandRunner {
      auto args = std::make_shared<PackArgs>();
      command.add_option("json", args->json, "The JSON file")->required();
      command.add_option("-o,--output", args->out, "The record file to write")->required();
      return [args] { return RunPack(*args); };
    }};

}  // namespace
}  // namespace triptych::app
