// Per-line costs of the command system: look-up, cvar assignment, command
// dispatch and tokenising.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "kernel/cmdsystem/cmd_system.h"

namespace {

// TwoArguments takes no parameters, so it reads its arguments through this pointer to the registry
// that PopulatedRegistry made last.
CmdSystem* current = nullptr;
// The sums are added here so that the argument reads have an effect the optimiser cannot drop.
int32_t sink = 0;

void TwoArguments() { sink += current->GetArg(0, CVAR_INT).asInt + current->GetArg(1, CVAR_INT).asInt; }

// A registry about the size of the kernel's with the game plugin loaded.
std::unique_ptr<CmdSystem> PopulatedRegistry() {
    std::unique_ptr<CmdSystem> system(CmdSystem::Create());
    // Each round adds one command and one int cvar, giving 400 entries before the two that the
    // benchmarks below use.
    for (int i = 0; i < 200; ++i) {
        const std::string name = "command" + std::to_string(i);
        system->RegisterCommand(name.c_str(), OWNER_KERNEL, &TwoArguments, "help", nullptr, 0);
        const std::string cvar = "cvar_" + std::to_string(i);
        system->RegisterCvar(cvar.c_str(), OWNER_KERNEL, nullptr, CVAR_INT, CvarFromInt(i), nullptr, 0, nullptr);
    }
    system->RegisterCommand("carsetspeed", OWNER_KERNEL, &TwoArguments, nullptr, nullptr, 0);
    system->RegisterCvar("con_alpha", OWNER_KERNEL, nullptr, CVAR_INT, CvarFromInt(200), nullptr, 0, nullptr);
    current = system.get();
    return system;
}

void BM_FindEntry(benchmark::State& state) {
    auto system = PopulatedRegistry();
    for (auto _ : state) {
        ConBase* entry = nullptr;
        benchmark::DoNotOptimize(system->FindEntry("cvar_137", &entry));
        benchmark::DoNotOptimize(entry);
    }
}
BENCHMARK(BM_FindEntry);

void BM_ExecuteSetIntCvar(benchmark::State& state) {
    auto system = PopulatedRegistry();
    // The same value is set on every iteration, so after the first one the cvar keeps its value.
    for (auto _ : state) benchmark::DoNotOptimize(system->Execute("con_alpha 128"));
}
BENCHMARK(BM_ExecuteSetIntCvar);

void BM_ExecuteTwoArgumentCommand(benchmark::State& state) {
    auto system = PopulatedRegistry();
    for (auto _ : state) benchmark::DoNotOptimize(system->Execute("carsetspeed 12 80"));
}
BENCHMARK(BM_ExecuteTwoArgumentCommand);

void BM_Tokenize60Characters(benchmark::State& state) {
    auto system = PopulatedRegistry();
    const char* line = "bind ctrl f \"echo Quorvel quick save\" then some more words!!";
    // The assertion ties the benchmark's name to the line: compilation fails if the literal is not
    // 60 characters long.
    static_assert(sizeof "bind ctrl f \"echo Quorvel quick save\" then some more words!!" - 1 == 60, "60 characters");
    for (auto _ : state) {
        system->Tokenize(line);
        // Reading the count keeps the tokenising from being optimised away.
        benchmark::DoNotOptimize(system->GetArgCount());
    }
}
BENCHMARK(BM_Tokenize60Characters);

}  // namespace

BENCHMARK_MAIN();
