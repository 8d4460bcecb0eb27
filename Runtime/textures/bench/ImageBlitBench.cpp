// The image layer's blits against straightforward per-pixel loops written here from the same rules: a
// 1024 × 1024 RGB565 → RGBA32 conversion and an RGBA32 bilinear halving to 512 × 512. Built by the normal
// build, run by hand: build/Runtime/textures/oxlen_image_blit_bench. Each pair's loop checks once that both
// give the same bytes. Target: the image layer no slower than the loop (ratio at most 1.0).
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/textures/image/PixelImage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// Even, so that each halved pixel has two full source pixels on both axes.
constexpr int32_t kSize = 1024;
constexpr int32_t kHalf = kSize / 2;

void FillRandom(PixelImage& image)
{
    // The fixed seed gives both sides of a pair the same source bytes, on each run.
    std::mt19937 random(85);
    // Fills the image as one block of rows, any row padding included.
    const size_t bytes = static_cast<size_t>(image.GetRowBytes()) * image.GetHeight();
    for (size_t index = 0; index < bytes; ++index)
        image.GetImageData()[index] = static_cast<uint8_t>(random());
}

// The conversion rule pixel by pixel: 5 bits (v << 3) | (v >> 2), 6 bits (v << 2) | (v >> 4), alpha 255.
void LoopRGB565ToRGBA32(const uint8_t* source, uint8_t* destination, size_t pixels)
{
    for (size_t index = 0; index < pixels; ++index)
    {
        // The low byte comes first: bytes 0x00, 0xF8 make 0xF800, which is red 31 with green and
        // blue 0.
        const uint32_t word = source[2 * index] | static_cast<uint32_t>(source[2 * index + 1]) << 8;
        const uint32_t red = word >> 11;
        const uint32_t green = (word >> 5) & 0x3F;
        const uint32_t blue = word & 0x1F;
        // Repeating the top bits in the low ones stretches 5 bits over the full byte: 31 gives 248
        // | 7 = 255, 16 gives 128 | 4 = 132, and 0 stays 0.
        destination[4 * index] = static_cast<uint8_t>((red << 3) | (red >> 2));
        destination[4 * index + 1] = static_cast<uint8_t>((green << 2) | (green >> 4));
        destination[4 * index + 2] = static_cast<uint8_t>((blue << 3) | (blue >> 2));
        destination[4 * index + 3] = 255;
    }
}

// Bilinear halving: positions 0.5, 2.5, ... on both axes, weights 128 of 256, each step truncated.
void LoopHalveRGBA32(const uint8_t* source, uint8_t* destination)
{
    const size_t rowBytes = static_cast<size_t>(kSize) * 4;
    for (int32_t y = 0; y < kHalf; ++y)
    {
        // Output row 1 reads source rows 2 and 3. The last one, 511, reads 1022 and 1023, so no
        // edge clamping is needed.
        const uint8_t* row0 = source + static_cast<size_t>(2 * y) * rowBytes;
        const uint8_t* row1 = row0 + rowBytes;
        uint8_t* out = destination + static_cast<size_t>(y) * kHalf * 4;
        for (int32_t x = 0; x < kHalf; ++x)
            for (int32_t channel = 0; channel < 4; ++channel)
            {
                // Byte offset of the channel in the left pixel; adding 4 reaches the same channel
                // of its right neighbour.
                const size_t left = static_cast<size_t>(2 * x) * 4 + channel;
                // Blends horizontally first, then vertically, dropping the fraction each time.
                // Rows 1, 2 and 2, 2 give h0 = 384 >> 8 = 1 and h1 = 2, then 384 >> 8 = 1,
                // although the mean is 1.75. Rounding once at the end could give other bytes and
                // fail the comparison.
                const uint32_t h0 = (row0[left] * 128u + row0[left + 4] * 128u) >> 8;
                const uint32_t h1 = (row1[left] * 128u + row1[left + 4] * 128u) >> 8;
                out[x * 4 + channel] = static_cast<uint8_t>((h0 * 128u + h1 * 128u) >> 8);
            }
    }
}

void ExpectSameBytes(const PixelImage& layer, const std::vector<uint8_t>& loop, const char* what)
{
    // The length is that of the loop's tightly packed buffer, so the layer's image must have at
    // least as many bytes and no padding between rows.
    if (std::memcmp(layer.GetImageData(), loop.data(), loop.size()) != 0)
    {
        std::fprintf(stderr, "%s: the image layer and the loop differ\n", what);
        // Ends the whole program, so no ratio is printed for results that differ.
        std::exit(1);
    }
}

void ConvertLayer(benchmark::State& state)
{
    // Images are made and filled before the timed loop, so that only the blit is measured.
    PixelImage source(kSize, kSize, kTexFormatRGB565);
    FillRandom(source);
    PixelImage destination(kSize, kSize, kTexFormatRGBA32);
    for (auto _ : state)
    {
        destination.BlitImage(source, kImageBlitCopy);
        // Makes the written pixels count as used, so that the compiler cannot drop the work as
        // having no effect.
        benchmark::DoNotOptimize(destination.GetImageData());
        benchmark::ClobberMemory();
    }
    // Reports throughput in pixels: 1048576 per iteration.
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}
BENCHMARK(ConvertLayer)->Unit(benchmark::kMillisecond);

void ConvertLoop(benchmark::State& state)
{
    PixelImage source(kSize, kSize, kTexFormatRGB565);
    FillRandom(source);
    std::vector<uint8_t> destination(static_cast<size_t>(kSize) * kSize * 4);
    PixelImage check(kSize, kSize, kTexFormatRGBA32);
    // Both results are made and compared before timing starts, so the check costs the measurement
    // nothing. It also writes the loop's destination once beforehand.
    check.BlitImage(source, kImageBlitCopy);
    LoopRGB565ToRGBA32(source.GetImageData(), destination.data(), static_cast<size_t>(kSize) * kSize);
    ExpectSameBytes(check, destination, "RGB565 to RGBA32");
    for (auto _ : state)
    {
        LoopRGB565ToRGBA32(source.GetImageData(), destination.data(), static_cast<size_t>(kSize) * kSize);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}
BENCHMARK(ConvertLoop)->Unit(benchmark::kMillisecond);

void HalveLayer(benchmark::State& state)
{
    PixelImage source(kSize, kSize, kTexFormatRGBA32);
    FillRandom(source);
    PixelImage destination(kHalf, kHalf, kTexFormatRGBA32);
    for (auto _ : state)
    {
        // The source is twice the destination on each axis, and it is this size difference that
        // makes the blit a halving.
        destination.BlitImage(source, kImageBlitBilinear);
        benchmark::DoNotOptimize(destination.GetImageData());
        benchmark::ClobberMemory();
    }
    // Counts the 262144 pixels written, not the 1048576 read; HalveLoop counts the same way, so
    // their rates compare directly.
    state.SetItemsProcessed(state.iterations() * kHalf * kHalf);
}
BENCHMARK(HalveLayer)->Unit(benchmark::kMillisecond);

void HalveLoop(benchmark::State& state)
{
    PixelImage source(kSize, kSize, kTexFormatRGBA32);
    FillRandom(source);
    std::vector<uint8_t> destination(static_cast<size_t>(kHalf) * kHalf * 4);
    // The layer's result is needed only for the comparison; the timed loop writes to the plain
    // buffer.
    PixelImage check(kHalf, kHalf, kTexFormatRGBA32);
    check.BlitImage(source, kImageBlitBilinear);
    LoopHalveRGBA32(source.GetImageData(), destination.data());
    ExpectSameBytes(check, destination, "RGBA32 bilinear halving");
    for (auto _ : state)
    {
        LoopHalveRGBA32(source.GetImageData(), destination.data());
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kHalf * kHalf);
}
BENCHMARK(HalveLoop)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // The strings must match the function names registered with BENCHMARK above, so renaming a
    // function means changing its pair here. Each entry names the layer, then the loop, then the
    // target ratio.
    bench_ratios::RunAndPrintRatios(&argc, argv,
                                    {{"ConvertLayer", "ConvertLoop", 1.0}, {"HalveLayer", "HalveLoop", 1.0}});
    return 0;
}
