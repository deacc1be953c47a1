// `triptych pack JSON -o FILE`: writes a binary record file from the JSON that `dump`
// prints (edited by hand or not). The file is replaced only when the whole JSON is sound.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "app/command_registry.h"
#include "formats/record_json.h"

namespace triptych::app {
namespace {

struct PackArgs {
  std::string json;
  std::string out;
};

bool WriteAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path tmp = path.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  return !ec;
}

int RunPack(const PackArgs& args) {
  std::ifstream in(args.json, std::ios::binary);
  if (!in) {
    std::cerr << "triptych pack: cannot open " << args.json << "\n";
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::uint8_t> bytes;
  try {
    bytes = records::PackFromJson(nlohmann::ordered_json::parse(text));
  } catch (const nlohmann::json::exception& e) {
    std::cerr << "triptych pack: " << args.json << ": " << e.what() << "\n";
    return 1;
  } catch (const records::JsonRecordError& e) {
    std::cerr << "triptych pack: " << args.json << ": " << e.what() << "\n";
    return 1;
  }
  if (!WriteAtomically(args.out, bytes)) {
    std::cerr << "triptych pack: cannot write " << args.out << "\n";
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
