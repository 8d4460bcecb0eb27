#pragma once
#include <cstdint>

// Render texture formats: the colour format of a render texture, beside the texture formats. The numbers are
// stored in data; 0 to 21 are valid.
enum RenderTextureFormat : int32_t
{
    kRTFormatARGB32 = 0,
    kRTFormatDepth = 1,
    kRTFormatARGBHalf = 2,
    kRTFormatShadowMap = 3,
    kRTFormatRGB565 = 4,
    kRTFormatARGB4444 = 5,
    kRTFormatARGB1555 = 6,
    // Replaced by the device's default render texture format.
    kRTFormatDefault = 7,
    kRTFormatARGB2101010 = 8,
    // Replaced by the device's default HDR render texture format.
    kRTFormatDefaultHDR = 9,
    // Four 16-bit channels; no device renders into it.
    kRTFormatARGB64 = 10,
    kRTFormatARGBFloat = 11,
    kRTFormatRGFloat = 12,
    kRTFormatRGHalf = 13,
    kRTFormatRFloat = 14,
    kRTFormatRHalf = 15,
    kRTFormatR8 = 16,
    kRTFormatARGBInt = 17,
    kRTFormatRGInt = 18,
    kRTFormatRInt = 19,
    kRTFormatBGRA32 = 20,
    // The highest valid number: 4 bytes per pixel, without a device format.
    kRTFormatLast = 21,
};

// Depth buffer formats: none, 16-bit, 24-bit with stencil.
enum DepthBufferFormat : int32_t
{
    kDepthFormatNone = 0,
    kDepthFormat16 = 1,
    kDepthFormat24 = 2,
};

// Bytes per pixel of a format for the memory estimate; 0 outside 0..21.
int32_t GetRenderTextureFormatBytes(int32_t format);
// Bytes per pixel of a depth buffer format (0, 2, 4); 0 outside 0..2.
int32_t GetDepthBufferFormatBytes(int32_t depthFormat);
// Depth and ShadowMap.
bool IsDepthRenderTextureFormat(int32_t format);
// The half-float formats and the depth formats: filtering them needs half-float filtering support.
bool IsHalfOrDepthRenderTextureFormat(int32_t format);
// The 32-bit float formats with more than a depth: filtering them needs float filtering support.
bool IsFloatRenderTextureFormat(int32_t format);
