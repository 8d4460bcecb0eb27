#pragma once
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// While the mouse drags it, the object follows the pointer's world point over x and z, kept inside local
// bounds; its height stays.
struct DragFollower : OxlenEngine::MonoBehaviour
{
    // Added to the scaled pointer point (x and z used).
    OxlenEngine::Vector3 pointerOffset;
    // The local bounds (x and z used).
    OxlenEngine::Vector3 minLocal;
    OxlenEngine::Vector3 maxLocal;
    float scale;

    // One follow step; without the kit's camera queries the object stays.
    void OnMouseDrag();
};

void RegisterDragFollower(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
