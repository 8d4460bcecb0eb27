/*
 * Turns PNG bytes into an image object after decoding them completely once. The header is read
 * first, then the size is checked, and only then is memory taken for the pixels. The decoded
 * pixels are dropped; the object keeps the original bytes and the size.
 */
#include "Platform/GameKit/GKImage.h"

#include <png.h>

namespace
{
// Bounds the decode buffer to 4096 x 4096 x 4 = 67,108,864 bytes. The problem text below spells
// out the same limit, so change both together.
constexpr uint32_t kLargestSide = 4096;
}

std::shared_ptr<GKImage> GKImage::FromPNGData(std::vector<uint8_t> bytes, std::string source,
                                              std::string& problem)
{
    // libpng needs the structure zeroed and its version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    {
        problem = std::string("not a PNG image (") + image.message + ")";
        png_image_free(&image);
        return nullptr;
    }
    // Uses the size from the header, before any pixel memory is allocated.
    if (image.width == 0 || image.height == 0 || image.width > kLargestSide || image.height > kLargestSide)
    {
        problem = "a PNG image of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                  " pixels is outside 1..4096 x 1..4096";
        png_image_free(&image);
        return nullptr;
    }
    // The format must be set before PNG_IMAGE_SIZE, which depends on it: with four bytes a pixel,
    // 100 x 50 gives 20,000 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // Reads the pixel data to find damage that the header does not show. The row stride of 0 means
    // tightly packed rows.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
    {
        problem = std::string("a damaged PNG image (") + image.message + ")";
        png_image_free(&image);
        return nullptr;
    }
    return std::make_shared<GKImage>(std::move(bytes), std::move(source), image.width, image.height);
}

// The base class is initialised first, so bytes.size() is read before the bytes are moved into
// m_PNG.
GKImage::GKImage(std::vector<uint8_t> bytes, std::string source, uint32_t width, uint32_t height)
    : UIImage(std::move(source), bytes.size()), m_PNG(std::move(bytes)), m_Width(width), m_Height(height)
{
}
