// quadrant: the game. With no flags it opens a window; see --help.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/ExecutablePath.h"
#include "engine/app/Limits.h"
#include "engine/core/Resources.h"
#include "game/arena/AssetCheck.h"
#include "game/autoplay/Autoplayer.h"
#include "game/autoplay/Simulator.h"
#include "game/scenes/GameScenes.h"
#include "game/services/AdServices.h"

// Parses the command line into three sets of options, then takes one of four exits: the asset
// check, a campaign simulation, a per-strategy simulation or the game itself. The subcommands
// return before any game hooks are built, so only the game reads the top-level options. For the
// game, main hands the engine a set of hooks through which setup, state dumps and the bot reach
// it. Everything the hooks refer to lives in main until RunApplication returns.
int main(int argc, char** argv) {
    CLI::App cli{"Quadrant: turn the tower, match the colours, hold the arena."};
    engine::AppOptions o;
    std::string dataDir;
    cli.add_flag("--headless", o.headless, "Run without a window or sound device, at a fixed step");
    cli.add_option("--frames", o.frames, "Stop after this many frames")
        ->check(engine::cli::WholeNumber(0, engine::kMaxFrames));
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds")
        ->check(engine::cli::Number(0.0, engine::kMaxSeconds));
    cli.add_option("--seed", o.seed, "Seed of the random service")
        ->check(engine::cli::WholeNumber(0, UINT64_MAX));
    cli.add_option("--data-dir", dataDir, "Folder for saves and preferences")
        ->check(engine::cli::NotEmpty());
    cli.add_option("--screenshot", o.screenshot, "Write the last frame as PNG (window mode)")
        ->check(engine::cli::NotEmpty());
    cli.add_option("--script", o.script, "Run automation commands from a file")
        ->check(engine::cli::NotEmpty());
    cli.add_flag("--fixed-step", o.alwaysFixedStep,
                 "Step 1/60 s per frame in the window too, so runs repeat exactly");
    cli.add_flag("--draw-only-screenshots", o.drawOnlyScreenshots,
                 "In the window, draw only the frames that screenshots take");
    cli.add_flag("--autoplay", o.autoplay, "Let the bot play");
    // IsMember admits just these three words, which is why the strategy choice near the end
    // compares two of them and lets its last branch stand for "upgrade".
    std::string botName = "upgrade";
    cli.add_option("--bot", botName, "The bot's strategy with --autoplay: never, match or upgrade")
        ->check(CLI::IsMember({"never", "match", "upgrade"}));
    cli.add_option("--width", o.width, "Window width in pixels")
        ->check(engine::cli::WholeNumber(160, 8192));
    cli.add_option("--height", o.height, "Window height in pixels")
        ->check(engine::cli::WholeNumber(160, 8192));
    cli.add_flag("--hidden", o.hiddenWindow, "Render in a window that is not shown (tests)");
    std::string adsMode = "house";
    cli.add_option("--ads", adsMode,
                   "Ads: house (the game's own cards), off, or, to see each failure, "
                   "fail-load, fail-show or never-ready")
        ->check(CLI::IsMember({"house", "off", "fail-load", "fail-show", "never-ready"}));
    bool noVsync = false;
    cli.add_flag("--no-vsync", noVsync, "Do not wait for the display between frames");

    // Holds its own seed, apart from the game's: "simulate --seed 5" sets sim.seed, while "--seed
    // 5 simulate" sets o.seed and leaves the simulation at its default.
    quadrant::SimulationOptions sim;
    CLI::App* simulate =
        cli.add_subcommand("simulate", "Headless balance runs of the bot's three strategies");
    CLI::Option* runsOption = simulate->add_option("--runs", sim.runs, "Runs per strategy")
                                  ->check(engine::cli::WholeNumber(1, 100000));
    // Zero means no campaign was asked for. The option accepts 1 to 10000, so a user cannot pass
    // zero by hand.
    int campaignRuns = 0;
    // Giving both --campaign and --runs is a parse error, so it ends with exit code 2 before
    // anything runs.
    simulate
        ->add_option("--campaign", campaignRuns,
                     "Consecutive runs of one player who keeps coins, levels and cards, "
                     "shopping in the menu between runs (one core; --jobs does not apply)")
        ->check(engine::cli::WholeNumber(1, 10000))
        ->excludes(runsOption);
    simulate->add_option("--seed", sim.seed, "Seed of the first run (each run adds one)")
        ->check(engine::cli::WholeNumber(0, UINT64_MAX));
    simulate->add_option("--wave-cap", sim.waveCap, "Stop a run after this wave")
        ->check(engine::cli::WholeNumber(1, 1000));
    simulate->add_option("--jobs", sim.jobs, "Runs side by side (default: one per core)")
        ->check(engine::cli::WholeNumber(1, 1024));
    std::string assetsDir;
    CLI::App* checkAssets = cli.add_subcommand(
        "check-assets", "Check every data file in the assets folder; exit 1 on any problem");
    checkAssets->add_option("--assets", assetsDir, "The assets folder (default: the game's own)");
    try {
        // CallForHelp derives from ParseError, so its handler has to come first; otherwise --help
        // would be reported as an error and return 2 instead of printing the help.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "quadrant: " << e.what() << "\n"
                  << "Run 'quadrant --help' for the options." << std::endl;
        // Differs from the 1 that check-assets documents for bad data, so a calling script can
        // tell a mistyped option from a failed check.
        return 2;
    }
    // Assets installed beside the program come first; the source tree is the fallback.
    const std::filesystem::path executable = engine::RunningExecutable(argv[0]);
    // Tested before simulate, so it wins if both subcommands are parsed. A folder given with
    // --assets is used as it stands, without the search.
    if (checkAssets->parsed())
        return quadrant::RunAssetCheck(
            assetsDir.empty() ? engine::Resources::LocateAssets(executable, QUADRANT_ASSETS_DIR)
                              : std::filesystem::path(assetsDir),
            std::cout);
    // Must come before the plain simulate test, which is also true for a campaign and would run
    // the strategies instead.
    if (simulate->parsed() && campaignRuns > 0) {
        quadrant::CampaignOptions campaign;
        campaign.runs = campaignRuns;
        // Seed and wave cap are shared with the plain simulation; sim.jobs is not passed on, so
        // --jobs is accepted here without effect.
        campaign.seed = sim.seed;
        campaign.waveCap = sim.waveCap;
        campaign.executable = executable;
        std::cout << quadrant::FormatCampaign(quadrant::SimulateCampaign(campaign), campaign)
                  << std::flush;
        return 0;
    }
    if (simulate->parsed()) {
        sim.executable = executable;
        std::cout << quadrant::FormatSimulation(quadrant::Simulate(sim), sim) << std::flush;
        return 0;
    }
    o.vsync = !noVsync;
    o.dataDir = dataDir;
    engine::GameHooks hooks;
    // Captures copies, so the hook does not depend on main's locals. The ads mode is installed on
    // an engine that SetupGame has already prepared.
    hooks.setup = [executable, adsMode](engine::Engine& e) {
        quadrant::SetupGame(e, executable);
        quadrant::AdServices::InstallMode(e, adsMode);
    };
    hooks.dumpGame = quadrant::DumpGame;
    // Built whether or not --autoplay was given; o.autoplay carries that choice to the
    // application.
    quadrant::Autoplayer bot(botName == "never"   ? quadrant::BotStrategy::NeverTap
                             : botName == "match" ? quadrant::BotStrategy::MatchColours
                                                  : quadrant::BotStrategy::MatchAndUpgrade);
    // Captured by reference so that each call reaches the same bot and whatever it remembers
    // between frames; the bot must therefore outlive the hooks.
    hooks.autoplay = [&bot](engine::Engine& e, std::vector<engine::PointerEvent>& pointers) {
        bot.Play(e, pointers);
    };
    return engine::RunApplication(o, hooks);
}
