#include "Runtime/textures/codecs/PngDecoder.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <csetjmp>

namespace
{
// The text, profile, suggested-palette and Exif chunks, each name followed by a zero as libpng lists them.
// Deflate's densest packing: a match of 258 bytes in two bits.
constexpr uint64_t kDeflateMostBytesPerByte = 1032;
constexpr png_byte kIgnoredChunks[] = "iTXt\0zTXt\0tEXt\0iCCP\0sPLT\0eXIf";

void IgnoreWarning(png_structp, png_const_charp) {}

// The transforms that bring every colour type to four 8-bit channels in the format's order; false for a
// format PNG is not decoded into.
bool SetChannelOrder(png_structp png, int32_t format, bool fileHasAlpha)
{
    switch (format)
    {
    case kTexFormatBGRA32:
        png_set_bgr(png);
        if (!fileHasAlpha)
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        return true;
    case kTexFormatARGB32:
        if (!fileHasAlpha)
            png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
        png_set_swap_alpha(png);
        return true;
    case kTexFormatRGBA32:
        if (!fileHasAlpha)
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        return true;
    default:
        return false;
    }
}
} // namespace

PngDecoder::~PngDecoder()
{
    DestroyStructures();
}

void PngDecoder::DestroyStructures()
{
    if (m_Rows != nullptr)
    {
        OXLEN_FREE(kMemTempAlloc, m_Rows);
        m_Rows = nullptr;
    }
    if (m_Png != nullptr)
        png_destroy_read_struct(&m_Png, m_Info != nullptr ? &m_Info : nullptr, nullptr);
    m_Png = nullptr;
    m_Info = nullptr;
}

void PngDecoder::Fail()
{
    MarkFailed();
    DestroyStructures();
}

void PngDecoder::ReadData(png_structp png, png_bytep data, size_t length)
{
    auto* decoder = static_cast<PngDecoder*>(png_get_io_ptr(png));
    if (decoder->Read(data, length) != length)
        png_error(png, "Read Error");
}

void PngDecoder::ReadHeader()
{
    m_Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, &IgnoreWarning);
    if (m_Png != nullptr)
        m_Info = png_create_info_struct(m_Png);
    if (m_Png == nullptr || m_Info == nullptr)
    {
        Fail();
        return;
    }
    if (setjmp(png_jmpbuf(m_Png)))
    {
        Fail();
        return;
    }
    png_set_read_fn(m_Png, this, &ReadData);
    // Metadata chunks no texture uses are skipped unread: libpng takes a chunk's length too large for it
    // as a warning and still allocates and clears that much memory, so a few damaged bytes would cost up
    // to 2 GB. Skipped chunks are read through in small pieces and end at the data's end.
    png_set_keep_unknown_chunks(m_Png, PNG_HANDLE_CHUNK_NEVER, kIgnoredChunks,
                                static_cast<int>(sizeof(kIgnoredChunks) / 5));
    png_read_info(m_Png, m_Info);
    const uint32_t width = png_get_image_width(m_Png, m_Info);
    const uint32_t height = png_get_image_height(m_Png, m_Info);
    // The pixel data's bytes before filtering; deflate packs at most 1032 of them into a byte.
    const uint64_t pixelBits =
        uint64_t(width) * png_get_bit_depth(m_Png, m_Info) * png_get_channels(m_Png, m_Info);
    if (!SourceCanHold((pixelBits + 7) / 8 * height, kDeflateMostBytesPerByte))
    {
        Refuse(kPictureLargerThanFile);
        DestroyStructures();
        return;
    }
    m_Width = static_cast<int32_t>(width);
    m_Height = static_cast<int32_t>(height);
}

void PngDecoder::Decode(uint8_t* pixels, int32_t rowBytes, bool flip, int32_t format)
{
    if (m_Failed)
        return;
    if (setjmp(png_jmpbuf(m_Png)))
    {
        Fail();
        return;
    }
    const int colorType = png_get_color_type(m_Png, m_Info);
    const int bitDepth = png_get_bit_depth(m_Png, m_Info);
    if (!SetChannelOrder(m_Png, format, (colorType & PNG_COLOR_MASK_ALPHA) != 0))
    {
        Fail();
        return;
    }
    png_set_strip_16(m_Png);
    png_set_packing(m_Png);
    if (!m_StrictChecksums)
        png_set_crc_action(m_Png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(m_Png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(m_Png);
    if (png_get_valid(m_Png, m_Info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(m_Png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(m_Png);
    double fileGamma = 0.0;
    if (png_get_gAMA(m_Png, m_Info, &fileGamma))
        png_set_gamma(m_Png, 2.0, fileGamma);
    const int passes = png_set_interlace_handling(m_Png);
    png_read_update_info(m_Png, m_Info);
    // Every transform above ends in four bytes a pixel; a row that would not fit is refused rather than
    // written past the destination.
    if (png_get_rowbytes(m_Png, m_Info) > static_cast<size_t>(rowBytes))
    {
        Fail();
        return;
    }

    m_Rows = static_cast<png_bytepp>(OXLEN_MALLOC(kMemTempAlloc, sizeof(png_bytep) * m_Height));
    for (int32_t row = 0; row < m_Height; ++row)
    {
        const int32_t target = flip ? m_Height - 1 - row : row;
        m_Rows[row] = pixels + static_cast<ptrdiff_t>(target) * rowBytes;
    }
    for (int pass = 0; pass < passes; ++pass)
        png_read_rows(m_Png, m_Rows, nullptr, static_cast<png_uint_32>(m_Height));
    png_read_end(m_Png, nullptr);
    DestroyStructures();
}
