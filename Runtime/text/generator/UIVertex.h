#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/math/Vector4.h"

// One vertex of generated text (60 bytes, the script side's record too): position, normal, colour, two
// texture coordinates and tangent. The default record faces -z with white colour.
struct UIVertex
{
    Vector3f position;
    Vector3f normal{0.0f, 0.0f, -1.0f};
    ColorRGBA32 color{0xFF, 0xFF, 0xFF, 0xFF};
    Vector2f uv0;
    Vector2f uv1;
    Vector4f tangent{1.0f, 0.0f, 0.0f, -1.0f};
};
static_assert(sizeof(UIVertex) == 60, "the script side reads 60-byte vertices");
