#pragma once
// Sub-commands register themselves here, one file each, so main() never has to know them.
// A registrar declares its options on the CLI11 sub-command and returns the function that
// runs it once the command line is parsed; that function's result is the exit code.

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

namespace triptych::app {

struct GlobalOptions;

using CommandRunner = std::function<int()>;
using CommandSetup = std::function<CommandRunner(CLI::App& command, GlobalOptions& global)>;

struct CommandEntry {
  std::string name;
  std::string description;
  CommandSetup setup;
};

std::vector<CommandEntry>& CommandTable();

struct CommandRegistrar {
  CommandRegistrar(std::string name, std::string description, CommandSetup setup) {
    CommandTable().push_back({std::move(name), std::move(description), std::move(setup)});
  }
};

}  // namespace triptych::app
