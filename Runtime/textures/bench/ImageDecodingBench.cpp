// A 1024 x 1024 picture decoded into a 2D texture again and again without the upload: a PNG (RGBA) through
// LoadImageIntoTexture into ARGB32 and a JPEG (quality 90) into RGB24, each beside libpng or libjpeg-turbo
// called directly into a buffer of the same layout with the rows flipped. The ratio rows compare the times.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/testsupport/textures/PictureFiles.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/codecs/ImageLoading.h"

#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace
{
// The direct decoders take the picture's size from this constant and not from the file's header,
// so the files made below must be squares of this edge.
constexpr int32_t kEdge = 1024;

void RegisterClasses(void*)
{
    RegisterTextureClass();
    RegisterTexture2DClass();
}

// A picture with detail everywhere, so that neither codec meets long flat runs.
std::vector<uint8_t> Picture(int32_t channels)
{
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(kEdge) * kEdge * channels);
    for (int32_t y = 0; y < kEdge; ++y)
        for (int32_t x = 0; x < kEdge; ++x)
        {
            // Each cast keeps the low eight bits. At x = 5, y = 3 the values are 6, 18, 0 and 252.
            const uint8_t values[4] = {uint8_t(x ^ y), uint8_t(x * 3 + y), uint8_t((x * y) >> 4),
                                       uint8_t(255 - (y & 63))};
            // With three channels the fourth value is dropped, so the JPEG is made from the same
            // colours as the PNG, without its alpha.
            pixels.insert(pixels.end(), values, values + channels);
        }
    return pixels;
}

// Keeps the object model running and one texture alive for a whole benchmark run. No graphics
// device is needed, since the loads neither upload nor ask for compression.
class TextureSetup
{
public:
    TextureSetup()
    {
        SetGfxDevice(nullptr);
        StartObjectModel(&RegisterClasses);
        texture = static_cast<Texture2D*>(
            ProduceObject(ClassID::Texture2D, 0, kMemBaseObject, kCreateObjectDefault));
    }
    ~TextureSetup()
    {
        // The texture goes first, while the object model that produced it still runs.
        DestroyObjectByInstanceID(texture->GetInstanceID());
        StopObjectModel();
    }

    Texture2D* texture = nullptr;
};

const std::vector<uint8_t>& PngFile()
{
    // Encoded on the first call and kept for the rest of the process. The benchmarks call this
    // before their loops, so encoding is not timed.
    static const std::vector<uint8_t> file = PictureFiles::MakeColorPng(kEdge, kEdge, true, Picture(4));
    return file;
}

const std::vector<uint8_t>& JpegFile()
{
    static const std::vector<uint8_t> file = PictureFiles::MakeJpeg(kEdge, kEdge, Picture(3), 90);
    return file;
}

// The read position in a file held elsewhere; offset counts the bytes already handed to libpng.
struct PngSource
{
    const std::vector<uint8_t>* bytes;
    size_t offset;
};

void ReadPng(png_structp png, png_bytep data, size_t length)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // png_error does not return: it jumps back to the setjmp in DecodePngDirectly, so the copy
    // below cannot run past the end of the file.
    if (source->offset + length > source->bytes->size())
        png_error(png, "Read Error");
    std::memcpy(data, source->bytes->data() + source->offset, length);
    source->offset += length;
}

// libpng into ARGB32 rows, the file's first row last.
void DecodePngDirectly(const std::vector<uint8_t>& file, std::vector<uint8_t>& pixels,
                       std::vector<png_bytep>& rows)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The first pass yields 0 and decodes; an error inside libpng comes back here with another
    // value and falls through to the cleanup.
    if (setjmp(png_jmpbuf(png)) == 0)
    {
        PngSource source{&file, 0};
        png_set_read_fn(png, &source, &ReadPng);
        png_read_info(png, info);
        // Turns libpng's RGBA order into ARGB. It must be requested before png_read_update_info,
        // which applies the transformations to the row layout.
        png_set_swap_alpha(png);
        png_read_update_info(png, info);
        // png_read_image takes all row pointers at once. File row 0 gets offset 1023 * 4096 =
        // 4190208, the last row of the buffer.
        for (int32_t row = 0; row < kEdge; ++row)
            rows[row] = pixels.data() + static_cast<size_t>(kEdge - 1 - row) * kEdge * 4;
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
}

// libjpeg-turbo into RGB24 rows, the file's first row last.
void DecodeJpegDirectly(const std::vector<uint8_t>& file, std::vector<uint8_t>& pixels)
{
    jpeg_decompress_struct decompress{};
    jpeg_error_mgr error{};
    // The error handler must be in place before the decompressor is created, as creation can
    // already report errors. The standard one ends the process on a fatal error, so there is no
    // jump target here.
    decompress.err = jpeg_std_error(&error);
    jpeg_create_decompress(&decompress);
    jpeg_mem_src(&decompress, file.data(), file.size());
    jpeg_read_header(&decompress, TRUE);
    // Set between the header, which fills in the default output settings, and the start, which
    // fixes them.
    decompress.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decompress);
    while (decompress.output_scanline < decompress.output_height)
    {
        JSAMPROW row =
            pixels.data() + static_cast<size_t>(kEdge - 1 - decompress.output_scanline) * kEdge * 3;
        jpeg_read_scanlines(&decompress, &row, 1);
    }
    jpeg_finish_decompress(&decompress);
    jpeg_destroy_decompress(&decompress);
}

void LoadPngIntoTexture(benchmark::State& state)
{
    // One texture serves all iterations: once it has the picture's size and format, later loads
    // decode into the same pixel data.
    TextureSetup setup;
    const std::vector<uint8_t>& file = PngFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            LoadImageIntoTexture(*setup.texture, file.data(), file.size(), false, false));
    state.SetItemsProcessed(state.iterations());
}

void LibpngDirect(benchmark::State& state)
{
    const std::vector<uint8_t>& file = PngFile();
    // Allocated once outside the loop, matching the texture that the other side reuses.
    std::vector<uint8_t> pixels(static_cast<size_t>(kEdge) * kEdge * 4);
    std::vector<png_bytep> rows(kEdge);
    for (auto _ : state)
    {
        DecodePngDirectly(file, pixels, rows);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void LoadJpegIntoTexture(benchmark::State& state)
{
    TextureSetup setup;
    const std::vector<uint8_t>& file = JpegFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            LoadImageIntoTexture(*setup.texture, file.data(), file.size(), false, false));
    state.SetItemsProcessed(state.iterations());
}

void LibjpegDirect(benchmark::State& state)
{
    const std::vector<uint8_t>& file = JpegFile();
    std::vector<uint8_t> pixels(static_cast<size_t>(kEdge) * kEdge * 3);
    for (auto _ : state)
    {
        DecodeJpegDirectly(file, pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(LoadPngIntoTexture)->Unit(benchmark::kMillisecond);
BENCHMARK(LibpngDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadJpegIntoTexture)->Unit(benchmark::kMillisecond);
BENCHMARK(LibjpegDirect)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    // The rows find their benchmarks by name, so these strings must follow any renaming of the
    // registered functions.
    bench_ratios::RunAndPrintRatios(
        &argc, argv,
        {{"LoadPngIntoTexture", "LibpngDirect", 1.1}, {"LoadJpegIntoTexture", "LibjpegDirect", 1.1}});
    return 0;
}
