#pragma once
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>

// Picture files made by the tests with libpng and libjpeg-turbo themselves, and files read from disk.
namespace PictureFiles
{
// How a PNG is written: its colour type and bit depth, the rows as the file holds them (top first, packed
// as libpng expects for the depth), and the optional chunks.
struct PngLayout
{
    int32_t width = 0;
    int32_t height = 0;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    std::vector<std::vector<uint8_t>> rows;
    std::vector<png_color> palette;
    std::vector<uint8_t> paletteAlpha;
    double gamma = 0.0;
    bool interlaced = false;
};

inline void AppendBytes(png_structp png, png_bytep data, size_t length)
{
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

inline void FlushNothing(png_structp) {}

inline bool WritePngRows(png_structp png, png_infop info, const PngLayout& layout,
                         std::vector<uint8_t>& bytes)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &bytes, &AppendBytes, &FlushNothing);
    png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!layout.palette.empty())
        png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
    if (!layout.paletteAlpha.empty())
        png_set_tRNS(png, info, layout.paletteAlpha.data(), static_cast<int>(layout.paletteAlpha.size()),
                     nullptr);
    if (layout.gamma > 0.0)
        png_set_gAMA(png, info, layout.gamma);
    png_write_info(png, info);
    if (layout.bitDepth == 16)
        png_set_swap(png);
    std::vector<png_bytep> rows;
    for (const std::vector<uint8_t>& row : layout.rows)
        rows.push_back(const_cast<png_bytep>(row.data()));
    png_write_image(png, rows.data());
    png_write_end(png, info);
    return true;
}

// The PNG file of the layout; 16-bit samples are given in the machine's (little-endian) order.
inline std::vector<uint8_t> MakePng(const PngLayout& layout)
{
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (!WritePngRows(png, info, layout, bytes))
        bytes.clear();
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// An RGB or RGBA PNG of 8-bit rows, top row first.
inline std::vector<uint8_t> MakeColorPng(int32_t width, int32_t height, bool alpha,
                                         const std::vector<uint8_t>& pixels)
{
    PngLayout layout;
    layout.width = width;
    layout.height = height;
    layout.colorType = alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    const size_t rowBytes = static_cast<size_t>(width) * (alpha ? 4 : 3);
    for (int32_t y = 0; y < height; ++y)
        layout.rows.emplace_back(pixels.begin() + y * rowBytes, pixels.begin() + (y + 1) * rowBytes);
    return MakePng(layout);
}

// A baseline JPEG of RGB pixels, top row first, at the quality.
inline std::vector<uint8_t> MakeJpeg(int32_t width, int32_t height, const std::vector<uint8_t>& rgb,
                                     int quality)
{
    jpeg_compress_struct compress{};
    jpeg_error_mgr error{};
    compress.err = jpeg_std_error(&error);
    jpeg_create_compress(&compress);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compress, &buffer, &size);
    compress.image_width = static_cast<JDIMENSION>(width);
    compress.image_height = static_cast<JDIMENSION>(height);
    compress.input_components = 3;
    compress.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, quality, TRUE);
    jpeg_start_compress(&compress, TRUE);
    while (compress.next_scanline < compress.image_height)
    {
        JSAMPROW row =
            const_cast<JSAMPROW>(rgb.data() + static_cast<size_t>(compress.next_scanline) * width * 3);
        jpeg_write_scanlines(&compress, &row, 1);
    }
    jpeg_finish_compress(&compress);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&compress);
    free(buffer);
    return bytes;
}

inline std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
} // namespace PictureFiles
