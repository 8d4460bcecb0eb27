#pragma once
#include <cstdint>

// The built-in shader keywords the render loops set, by their fixed indices in the global keyword set (the
// materials library registers the built-in keywords first, in this order).
enum BuiltinKeyword : int32_t
{
    kKeywordSpot = 0,
    kKeywordDirectional = 1,
    kKeywordDirectionalCookie = 2,
    kKeywordPoint = 3,
    kKeywordPointCookie = 4,
    kKeywordLightmapOff = 13,
    kKeywordLightmapOn = 14,
    kKeywordDirLightmapOff = 15,
    kKeywordDirLightmapCombined = 16,
    kKeywordDirLightmapSeparate = 17,
    kKeywordDynamicLightmapOff = 18,
    kKeywordDynamicLightmapOn = 19,
    kKeywordVertexLightOn = 24,
    kKeywordLODFadePercentage = 29,
    kKeywordLODFadeCrossfade = 30,
};
