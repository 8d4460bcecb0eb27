#pragma once
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// Moves its object horizontally so that a layout drawn 1024 units wide keeps its element at a screen edge
// (edge-anchored) or scales its position with the screen width; only while the adaptive layout is on.
struct ScreenAnchorX : OxlenEngine::MonoBehaviour
{
    bool edgeAnchored;
    bool mirrored;
    bool hideOnStart;
    OxlenEngine::Vector3 designPosition;
    float width;
    bool started;

    // Hides the object when asked; otherwise measures the element (a sprite's width times the local x
    // scale, or a text's mesh extent about its origin), keeps the design position and places it.
    void Start();
    void Place();
    // Places again once Start has measured.
    void Replace();
};

void RegisterScreenAnchorX(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
