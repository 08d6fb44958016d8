// quadrant: the game. With no flags it opens a window; see --help.
#include <CLI/CLI.hpp>

#include <iostream>

#include "engine/app/Application.h"
#include "game/arena/AssetCheck.h"
#include "game/autoplay/Autoplayer.h"
#include "game/autoplay/Simulator.h"
#include "game/scenes/GameScenes.h"

int main(int argc, char** argv) {
    CLI::App cli{"Quadrant: turn the tower, match the colours, hold the arena."};
    engine::AppOptions o;
    std::string dataDir;
    cli.add_flag("--headless", o.headless, "Run without a window or sound device, at a fixed step");
    cli.add_option("--frames", o.frames, "Stop after this many frames")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", o.seed, "Seed of the random service");
    cli.add_option("--data-dir", dataDir, "Folder for saves and preferences");
    cli.add_option("--screenshot", o.screenshot, "Write the last frame as PNG (window mode)");
    cli.add_option("--script", o.script, "Run automation commands from a file");
    cli.add_flag("--autoplay", o.autoplay, "Let the bot play");
    std::string botName = "upgrade";
    cli.add_option("--bot", botName, "The bot's strategy with --autoplay: never, match or upgrade")
        ->check(CLI::IsMember({"never", "match", "upgrade"}));
    cli.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(160, 8192));
    cli.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(160, 8192));
    cli.add_flag("--hidden", o.hiddenWindow, "Render in a window that is not shown (tests)");
    bool noVsync = false;
    cli.add_flag("--no-vsync", noVsync, "Do not wait for the display between frames");

    quadrant::SimulationOptions sim;
    CLI::App* simulate =
        cli.add_subcommand("simulate", "Headless balance runs of the bot's three strategies");
    simulate->add_option("--runs", sim.runs, "Runs per strategy")->check(CLI::Range(1, 100000));
    simulate->add_option("--seed", sim.seed, "Seed of the first run (each run adds one)");
    simulate->add_option("--wave-cap", sim.waveCap, "Stop a run after this wave")
        ->check(CLI::Range(1, 1000));
    std::string assetsDir;
    CLI::App* checkAssets = cli.add_subcommand(
        "check-assets", "Check every data file in the assets folder; exit 1 on any problem");
    checkAssets->add_option("--assets", assetsDir, "The assets folder (default: the game's own)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "quadrant: " << e.what() << "\n"
                  << "Run 'quadrant --help' for the options." << std::endl;
        return 2;
    }
    if (checkAssets->parsed())
        return quadrant::RunAssetCheck(assetsDir, std::cout);
    if (simulate->parsed()) {
        std::cout << quadrant::FormatSimulation(quadrant::Simulate(sim), sim) << std::flush;
        return 0;
    }
    o.vsync = !noVsync;
    o.dataDir = dataDir;
    engine::GameHooks hooks;
    hooks.setup = quadrant::SetupGame;
    hooks.dumpGame = quadrant::DumpGame;
    quadrant::Autoplayer bot(botName == "never"   ? quadrant::BotStrategy::NeverTap
                             : botName == "match" ? quadrant::BotStrategy::MatchColours
                                                  : quadrant::BotStrategy::MatchAndUpgrade);
    hooks.autoplay = [&bot](engine::Engine& e, std::vector<engine::PointerEvent>& pointers) {
        bot.Play(e, pointers);
    };
    return engine::RunApplication(o, hooks);
}
