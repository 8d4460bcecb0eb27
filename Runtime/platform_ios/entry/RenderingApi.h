#pragma once
#include <cstdint>

// The rendering API kinds shared by the shell and the engine, chosen once at launch.
enum RenderingApi : int32_t
{
    apiNone = 0,
    apiOpenGLES2 = 2,
    apiOpenGLES3 = 3,
    apiMetal = 4,
};

// Graphics API identifiers of the player settings' list.
enum GraphicsApiIdentifier : int32_t
{
    kGraphicsApiOpenGLES2 = 8,
    kGraphicsApiOpenGLES3 = 11,
    kGraphicsApiMetal = 16,
};
