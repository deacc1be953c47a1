// Entry point: parses the command line and hands over to one sub-command ("play" when none
// is named).

#include <iostream>
#include <map>

#include "app/command_registry.h"
#include "app/global_options.h"

namespace triptych::app {

// Turns a table of sub-commands into a command line, parses it and runs the chosen one. The table
// is a function-local static, so it is built on first use and can be filled while namespace-scope
// objects are still being initialised. Every entry's setup binds its options before parsing and
// returns a runner; main calls a runner only after parsing, when the bound values are filled in.
std::vector<CommandEntry>& CommandTable() {
  static std::vector<CommandEntry> table;
  return table;
}

}  // namespace triptych::app

int main(int argc, char** argv) {
  using namespace triptych::app;
  CLI::App cli{"Triptych: layered tiles, a tray, triples that vanish."};
  cli.name("triptych");
#ifdef TRIPTYCH_VERSION
  cli.set_version_flag("--version", std::string("triptych ") + TRIPTYCH_VERSION);
#endif
  // Options and runners hold references to this object, so it has to outlive the parse and the
  // run.
  GlobalOptions global;
  cli.add_flag("--headless", global.headless,
               "Run without a window or audio device, on a virtual clock");
  cli.add_option("--seconds", global.seconds, "Run this many seconds, then quit");
  cli.add_option("--frames", global.frames, "Run this many frames, then quit");
  cli.add_option("--screenshot", global.screenshot, "Render the last frame into this PNG file");
  cli.add_option("--data-dir", global.dataDir,
                 "Player data folder (default $XDG_DATA_HOME/triptych)");
  cli.add_option("--assets", global.assetsDir,
                 "Game content folder (default: the installed content beside the binary, else the "
                 "content this build baked)");
  cli.add_option("--config", global.configFile,
                 "Configuration file (default $XDG_CONFIG_HOME/triptych/config.json)");
  cli.add_flag("--dev", global.dev, "Enable development keys and probes");
  cli.add_option("--seed", global.seed, "Seed of the random source (0: from the clock)");

  std::map<CLI::App*, CommandRunner> runners;
  CLI::App* play = nullptr;
  for (auto& entry : CommandTable()) {
    CLI::App* sub = cli.add_subcommand(entry.name, entry.description);
    sub->fallthrough();  // the global options may also follow the sub-command
    if (entry.name == "play") play = sub;
    runners[sub] = entry.setup(*sub, global);
  }
  cli.require_subcommand(0, 1);

  CLI11_PARSE(cli, argc, argv);

  // The map is ordered by pointer, not by name. That does not matter, because at most one
  // sub-command can be parsed.
  for (auto& [sub, run] : runners) {
    if (sub->parsed()) return run();
  }
  if (play != nullptr) return runners[play]();
  std::cerr << "triptych: no play command in this build\n";
  return 1;
}
