#pragma once
#include <cstdint>

// The API levels of the OpenGL ES device, as the GLES capability record keeps them (GfxCapsGLES::apiLevel):
// the OpenGL ES levels 1 to 4, then the desktop OpenGL core profiles 6 to 13 in rising version order. Level 5
// is not used.
enum class GlesApiLevel : int32_t
{
    kES20 = 1,
    kES30 = 2,
    kES31 = 3,
    // OpenGL ES 3.1 with the extension pack, the highest ES level.
    kES31AEP = 4,
    kGLCore32 = 6,
    kGLCore33 = 7,
    kGLCore40 = 8,
    kGLCore41 = 9,
    kGLCore42 = 10,
    kGLCore43 = 11,
    kGLCore44 = 12,
    kGLCore45 = 13,
};

constexpr bool IsES2(int32_t level)
{
    return level == static_cast<int32_t>(GlesApiLevel::kES20);
}

constexpr bool IsES(int32_t level)
{
    return level >= static_cast<int32_t>(GlesApiLevel::kES20) &&
           level <= static_cast<int32_t>(GlesApiLevel::kES31AEP);
}

// OpenGL ES 3.0 or a later ES level.
constexpr bool IsES3(int32_t level)
{
    return level >= static_cast<int32_t>(GlesApiLevel::kES30) &&
           level <= static_cast<int32_t>(GlesApiLevel::kES31AEP);
}

constexpr bool IsDesktop(int32_t level)
{
    return level >= static_cast<int32_t>(GlesApiLevel::kGLCore32) &&
           level <= static_cast<int32_t>(GlesApiLevel::kGLCore45);
}
