#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The kinds of built-in primitive game objects.
enum class PrimitiveType : int32_t
{
    Sphere = 0,
    Capsule = 1,
    Cylinder = 2,
    Cube = 3,
    Plane = 4,
    Quad = 5,
};

// The primitive kinds and GameObject.CreatePrimitive, added to the class the object handles registered.
void RegisterPrimitives(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
