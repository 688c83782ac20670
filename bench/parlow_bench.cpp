// The game plugin's share of a closed-console frame on the simulated game:
// nothing held, and the tempomat holding the player's car while an actor is
// moved by a held key. Every such frame looks at the game record, the object
// array and each object it reaches before it reads or writes them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_kernel.h"
#include "gamedata/game_address.h"
#include "gamedata/game_objects.h"
#include "gamesim/simulated_game.h"

namespace {

void BM_ParlowFrame(benchmark::State& state) {
    std::string error;
    std::unique_ptr<gamesim::SimulatedGame> game = gamesim::SimulatedGame::Create(1, gamesim::World::kDefault, error);
    if (game == nullptr) return state.SkipWithError(error.c_str());
    BenchKernel bench;
    CPluginManager& manager = bench.kernel.Plugins();
    manager.LoadPlugin(QUORVEL_PARLOW);
    if (manager.Plugins() == nullptr) return state.SkipWithError("Parlow did not load");
    if (state.range(0) != 0) {
        gamedata::WriteField(game->Object(0), gamedata::kActorCar, gamedata::GameAddress(game->Object(6)));
        CmdSystem& commands = bench.kernel.Commands();
        if (commands.Execute("carsettempomat 1") != CMDERR_NONE || commands.Execute("+move 2 f") != CMDERR_NONE)
            return state.SkipWithError("the commands failed");
    }
    for (auto _ : state) manager.RunFrameCallbacks(false);
}
BENCHMARK(BM_ParlowFrame)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
