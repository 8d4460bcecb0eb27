#pragma once
#include "Runtime/textures/codecs/ImageDecoder.h"

#include <png.h>

// PNG through libpng: produces RGBA32, ARGB32 and BGRA32 with straight alpha. Samples are brought to 8 bits,
// palettes, grey and transparency chunks expanded to colour with alpha (0xFF where the file has none), and a
// file gamma corrected to a screen gamma of 2.0. Chunk checksum errors are accepted unless the strict switch
// is on. A library error fails the decoder and destroys the library's structures.
class PngDecoder final : public ImageDecoder
{
public:
    PngDecoder() = default;
    ~PngDecoder() override;

    void ReadHeader() override;
    void Decode(uint8_t* pixels, int32_t rowBytes, bool flip, int32_t format) override;

    void SetStrictChecksums(bool strict) { m_StrictChecksums = strict; }

private:
    static void ReadData(png_structp png, png_bytep data, size_t length);
    // Failed, the structures and the row table gone.
    void Fail();
    void DestroyStructures();

    png_structp m_Png = nullptr;
    png_infop m_Info = nullptr;
    png_bytepp m_Rows = nullptr;
    bool m_StrictChecksums = false;
};
