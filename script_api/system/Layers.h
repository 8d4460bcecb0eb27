#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// Sorting layers by their unique id.
struct SortingLayer : ScriptingObject
{
    // The layer's ordering value: its position relative to the default layer; 0 for id 0 or an unknown id.
    static int32_t GetLayerValueFromID(int32_t id);
};

// LayerMask's name look-ups and SortingLayer (LayerMask itself is registered with the value types).
void RegisterLayers(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
