/*
 * Handles the command lines whose second word is `save` and leaves the rest to the caller by
 * returning nothing. The remaining words go through a CLI11 parser with two subcommands, and the
 * parsed paths are handed to the save tools, whose result becomes the exit code. Showing takes no
 * lock; importing first claims the data folder and keeps the claim until the write is over.
 */
#include "app/save_command.h"

#include <ostream>

#include <CLI/CLI.hpp>

#include "engine/platform/single_instance.h"
#include "game/data/save_tools.h"

namespace app {

std::optional<int> RunSaveCommand(const std::vector<std::string>& args,
                                  const DefaultPaths& defaults, std::ostream& out,
                                  std::ostream& err) {
    if (args.size() < 2 || args[1] != "save") return std::nullopt;

    CLI::App cli{"Look at or replace the player's save.", "motoway save"};
    cli.require_subcommand(1);
    std::filesystem::path dataDir = defaults.dataDir;
    std::filesystem::path file;
    CLI::App* show = cli.add_subcommand("show", "Print the save as JSON");
    show->add_option("--data-dir", dataDir, "Folder of the save")->type_name("DIR");
    CLI::App* import = cli.add_subcommand("import", "Check a JSON file and write it as the save");
    import->add_option("FILE", file, "The record as JSON")->required();
    import->add_option("--data-dir", dataDir, "Folder of the save")->type_name("DIR");

    std::vector<const char*> argv;
    // One program name stands in for the first two words, so {"motoway", "save", "show"} is parsed
    // as {"motoway save", "show"}. The pointers borrow from `args`.
    argv.push_back("motoway save");
    for (std::size_t i = 2; i < args.size(); ++i)
        argv.push_back(args[i].c_str());
    // CallForHelp derives from ParseError, so it has to be caught first or --help would end as an
    // error with code 2.
    try {
        cli.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::string line = e.what();
        for (char& c : line)
            if (c == '\n') c = ' ';
        err << "motoway save: " << line << " (see motoway save --help)\n";
        return 2;
    }
    if (show->parsed()) return motoway::RunSaveShow(dataDir, out, err);
    // A running game would write its own record over the import at its next save, or the two
    // writes would cross: hold the folder as a game does while importing.
    std::error_code ec;
    // Declared outside the block so that it outlives the check and is still held while the import
    // runs.
    engine::SingleInstance::Claim claim;
    // A folder that does not exist yet cannot be locked and goes straight to the import. With
    // `ec`, a failed lookup counts as no folder instead of throwing.
    if (std::filesystem::is_directory(dataDir, ec)) {
        claim = engine::SingleInstance::Lock(dataDir);
        if (claim.outcome == engine::SingleInstance::Outcome::AlreadyRunning) {
            err << "motoway save: the game is running on this data folder; close it first\n";
            return 1;
        }
        if (claim.outcome == engine::SingleInstance::Outcome::Failed) {
            err << "motoway save: " << claim.error << '\n';
            return 1;
        }
    }
    return motoway::RunSaveImport(file, dataDir, out, err);
}

} // namespace app
