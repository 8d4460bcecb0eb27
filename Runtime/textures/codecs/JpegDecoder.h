#pragma once
#include "Runtime/textures/codecs/ImageDecoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

// JPEG through libjpeg-turbo: produces RGB24, RGBA32, ARGB32, BGR24 and BGRA32 (alpha 0xFF). Input is pulled
// in blocks of 64 KB; a source that runs dry is padded with end-of-image markers, so a truncated file decodes
// as far as its data goes. A library error prints the library's text and fails the decoder, destroying the
// library's records. A file of more than kMaxInputScans scans is refused while its input is read: each scan
// of a progressive file passes over every coefficient of the picture, so a small file of thousands of scans
// would take seconds.
class JpegDecoder final : public ImageDecoder
{
public:
    JpegDecoder() = default;
    ~JpegDecoder() override;

    // More than any encoder writes (about ten for a progressive file, a few dozen with every refinement).
    static constexpr int32_t kMaxInputScans = 100;

    void ReadHeader() override;
    void Decode(uint8_t* pixels, int32_t rowBytes, bool flip, int32_t format) override;

private:
    // The library's error manager and the jump target its fatal handler returns to.
    struct ErrorRecord
    {
        jpeg_error_mgr manager;
        jmp_buf jump;
    };

    [[noreturn]] static void ExitWithJump(j_common_ptr info);
    // The library's progress hook while it reads the input: refuses the file past kMaxInputScans scans.
    static void CountInputScans(j_common_ptr info);
    // The source manager's read: the decoder's own source.
    static size_t ReadThrough(void* decoder, uint8_t* destination, size_t count);
    // Failed, the records gone.
    void Fail();
    void DestroyRecords();
    void InstallSource();

    jpeg_decompress_struct* m_Decompress = nullptr;
    ErrorRecord* m_Error = nullptr;
};
