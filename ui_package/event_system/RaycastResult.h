#pragma once
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"

#include <cstdint>
#include <string>

struct ScriptingString;

namespace OxlenEngine
{
struct GameObject;
}

namespace script_runtime
{
class ImageBuilder;
}

namespace UIPackage
{
struct BaseRaycaster;

// One hit a raycaster found, a value copied whole wherever it is kept. The zeroed record (every reference
// null, every number 0) stands for no hit.
struct RaycastResult
{
    OxlenEngine::GameObject* gameObject;
    BaseRaycaster* module;
    float distance;
    // The number of results already in the list when this one was appended.
    float index;
    int32_t depth;
    int32_t sortingLayer;
    int32_t sortingOrder;
    OxlenEngine::Vector3 worldPosition;
    OxlenEngine::Vector3 worldNormal;
    OxlenEngine::Vector2 screenPosition;

    // Both the module and the game object are alive.
    bool get_isValid() const;
    // Back to the empty result.
    void Clear();
    // "" when not valid; else the labelled values, one a line.
    ScriptingString* ToString() const;
    std::string Text() const;
};

void RegisterRaycastResult(script_runtime::ImageBuilder& image);
} // namespace UIPackage
