// PVRTC decoding of a 1024 × 1024 image of random words at 4 and 2 bits per pixel, against a copy of the
// decoded output in the same run. Built by the normal build, run by hand:
// build/Runtime/player/oxlen_pvrtc_bench. Items are pixels: items_per_second is pixels a second (the target
// is at least 60 million at 4 bits per pixel on one thread).
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/player/pvrtc/PVRTCDecompression.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace
{
constexpr int32_t kSize = 1024;
constexpr size_t kPixelBytes = static_cast<size_t>(kSize) * kSize * 4;

std::vector<uint8_t> RandomWords(size_t bytes)
{
    std::mt19937 random(76);
    std::vector<uint8_t> words(bytes);
    for (uint8_t& byte : words)
        byte = static_cast<uint8_t>(random());
    return words;
}

void Decode(benchmark::State& state, uint32_t format, int32_t bitsPerPixel)
{
    const std::vector<uint8_t> source = RandomWords(static_cast<size_t>(kSize) * kSize * bitsPerPixel / 8);
    std::vector<uint8_t> pixels(kPixelBytes);
    for (auto _ : state)
    {
        DecompressPVRTC(format, kSize, kSize, source.data(), source.size(), kSize, pixels.data(),
                        pixels.size());
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}

void Decode4(benchmark::State& state)
{
    Decode(state, kPVRTCFormatRGBA4, 4);
}
BENCHMARK(Decode4)->Unit(benchmark::kMillisecond);

void Decode2(benchmark::State& state)
{
    Decode(state, kPVRTCFormatRGBA2, 2);
}
BENCHMARK(Decode2)->Unit(benchmark::kMillisecond);

void CopyDecoded(benchmark::State& state)
{
    const std::vector<uint8_t> decoded = RandomWords(kPixelBytes);
    std::vector<uint8_t> pixels(kPixelBytes);
    for (auto _ : state)
    {
        std::memcpy(pixels.data(), decoded.data(), kPixelBytes);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}
BENCHMARK(CopyDecoded)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    bench_ratios::RunAndPrintFigures(
        &argc, argv, {{"Decode4", "CopyDecoded", 0}, {"Decode2", "CopyDecoded", 0}},
        [](const bench_ratios::CollectingReporter& reporter)
        {
            // Millions of pixels a second at 4 bits per pixel: at least 60.
            std::vector<double> rates;
            for (double nanoseconds : reporter.TimesOf("Decode4"))
                rates.push_back(1e3 / nanoseconds);
            if (!rates.empty())
                bench_figures::PrintFigure("4 bits per pixel decoding rate", bench_figures::SpreadOf(rates),
                                           " Mpixel/s", 60.0, bench_figures::Bound::kAtLeast);
        });
    return 0;
}
