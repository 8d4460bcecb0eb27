#pragma once
#include <cstdint>

namespace OxlenEngine
{
struct GameObject;
}

namespace SpriteUI
{
// The object and every object below it, inactive ones included, put on the layer.
void SetLayerRecursively(OxlenEngine::GameObject* gameObject, int32_t layer);
} // namespace SpriteUI
