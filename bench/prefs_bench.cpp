// The cost of one durable write: SetCoin commits a transaction with a full sync before it
// returns. Run on the disk the data directory lives on; the figure is dominated by fsync.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/PrefsStore.h"
#include "progress/Config.h"

namespace {

std::filesystem::path FreshDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tiletrio-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

void BM_SetCoinDurable(benchmark::State& state) {
    const auto dir = FreshDir();
    {
        eng::PrefsStore store(dir);
        Config::Bind(&store);
        int coins = 0;
        for (auto _ : state) Config::SetCoin(++coins);
        Config::Bind(nullptr);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SetCoinDurable)->Unit(benchmark::kMicrosecond);

void BM_GetCoin(benchmark::State& state) {
    const auto dir = FreshDir();
    {
        eng::PrefsStore store(dir);
        Config::Bind(&store);
        Config::SetCoin(42);
        for (auto _ : state) benchmark::DoNotOptimize(Config::GetCoin());
        Config::Bind(nullptr);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GetCoin)->Unit(benchmark::kMicrosecond);

}  // namespace
