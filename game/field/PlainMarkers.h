#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// Two further marker behaviours of the field: other objects look for them on a game object; their two
// engine messages do nothing.
struct PlainMarkerA : OxlenEngine::MonoBehaviour
{
    void Start() {}
    void Update() {}
};

struct PlainMarkerB : OxlenEngine::MonoBehaviour
{
    void Start() {}
    void Update() {}
};

void RegisterPlainMarkers(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
