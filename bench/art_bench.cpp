// The game's art at start-up: drawing every picture with cairo when the cache is cold (the
// first start, or after the drawing changed), reading them all back when it is warm, and the
// conversion to the ARGB words the SDL textures take. The warm figure is what start-up to the
// first drawn frame pays for the art; the cold one at 0 threads (one per core, as the game
// draws them) is what a first start pays. Each run reports its wall-clock p50 and p99 in ms.
#include "latency_samples.h"
#include "platform/art/art_library.h"
#include "platform/art/plant_picture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const std::vector<art::PlantPicture>& plants() {
    static const std::vector<art::PlantPicture> shipped = [] {
        std::string error;
        auto read = art::read_plant_pictures(
            std::filesystem::path(FLORIMBO_ASSETS_DIR) / "content" / "items.json", error);
        if (!read) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        return read.value_or(std::vector<art::PlantPicture>{});
    }();
    return shipped;
}

// A cache folder filled once for the warm benchmarks, removed at exit.
const std::filesystem::path& warm_folder() {
    struct Folder {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("florimbo-art-bench-" + std::to_string(::getpid()));
        Folder() { art::ArtLibrary(plants(), path).all(); }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

std::size_t bytes_of(const std::vector<art::ArtImage>& images) {
    std::size_t bytes = 0;
    for (const art::ArtImage& image : images) {
        bytes += image.image.pixels.size();
    }
    return bytes;
}

void BM_DrawEveryPicture(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    std::size_t pictures = 0;
    bench_support::LatencySamples samples;
    for (auto _ : state) {
        const auto started = bench_support::LatencySamples::Clock::now();
        art::ArtLibrary library(plants(), "");
        const auto images = library.all(threads);
        samples.add(bench_support::LatencySamples::Clock::now() - started);
        pictures = images.size();
        benchmark::DoNotOptimize(images.data());
    }
    state.counters["pictures"] = static_cast<double>(pictures);
    samples.report(state, "ms", 1e3);
}
// Threads: one, two, and 0 for one per core.
BENCHMARK(BM_DrawEveryPicture)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ReadEveryPictureFromTheCache(benchmark::State& state) {
    const std::filesystem::path& folder = warm_folder();
    const int threads = static_cast<int>(state.range(0));
    std::size_t bytes = 0;
    bench_support::LatencySamples samples;
    for (auto _ : state) {
        const auto started = bench_support::LatencySamples::Clock::now();
        art::ArtLibrary library(plants(), folder);
        const auto images = library.all(threads);
        samples.add(bench_support::LatencySamples::Clock::now() - started);
        if (library.report().drawn != 0) {
            state.SkipWithError("the cache was not warm");
        }
        bytes = bytes_of(images);
        benchmark::DoNotOptimize(images.data());
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    samples.report(state, "ms", 1e3);
}
BENCHMARK(BM_ReadEveryPictureFromTheCache)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What the desktop back end does at start-up with a warm cache: read, then convert every
// picture to texture words.
void BM_WarmStartToTextureWords(benchmark::State& state) {
    const std::filesystem::path& folder = warm_folder();
    for (auto _ : state) {
        art::ArtLibrary library(plants(), folder);
        for (const art::ArtImage& image : library.all(2)) {
            const std::vector<std::uint32_t> words = art::to_argb32(image.image);
            benchmark::DoNotOptimize(words.data());
        }
    }
}
BENCHMARK(BM_WarmStartToTextureWords)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
