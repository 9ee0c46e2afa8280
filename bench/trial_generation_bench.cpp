// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// How long it takes to build every trial of a game: the work start_level does for all levels.
#include <benchmark/benchmark.h>

#include "content/constants.h"
#include "content/level_manager.h"

namespace salim {
namespace {

void BM_BuildAllTrialsOfAGame(benchmark::State& state) {
    LevelManager manager;
    for ([[maybe_unused]] auto _ : state) {
        for (int level = 0; level < TOTAL_LEVELS; ++level) {
            manager.start_level(level);
            benchmark::DoNotOptimize(manager.trials.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * TOTAL_LEVELS * TRIALS_PER_LEVEL);
}
BENCHMARK(BM_BuildAllTrialsOfAGame);

}  // namespace
}  // namespace salim
