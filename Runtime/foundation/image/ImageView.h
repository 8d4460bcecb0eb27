#pragma once
#include <cstdint>

// A plain view of pixel memory: rows of `rowBytes` bytes in increasing address order, pixels in the
// layout of `format` (a texture format number).
struct ImageView
{
    int32_t width;
    int32_t height;
    int32_t rowBytes;
    uint32_t format;
    uint8_t* data;

    void Clear() { Init(0, 0, 0, 0, nullptr); }
    void Init(int32_t viewWidth, int32_t viewHeight, int32_t viewRowBytes, uint32_t viewFormat,
              uint8_t* viewData)
    {
        width = viewWidth;
        height = viewHeight;
        rowBytes = viewRowBytes;
        format = viewFormat;
        data = viewData;
    }
};
