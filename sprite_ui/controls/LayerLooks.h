#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "sprite_ui/sprites/SpriteRoot.h"
#include "sprite_ui/support/KitObjects.h"

#include <cstdint>

namespace SpriteUI
{
// How a control's layer sprites follow its look. indexOf answers, for the layer at an index, its own state
// index for the look (-1 when it has none); missing layers are passed over.

// Every layer shows its state for the look, hidden as hidden says; a layer without one is hidden.
template <typename IndexOf>
void ShowLayerLooks(ScriptingArrayOf<SpriteRoot*>* layers, IndexOf indexOf, bool hidden)
{
    if (layers == nullptr)
        return;
    for (uint64_t i = 0; i < layers->length; ++i)
    {
        SpriteRoot* layer = (*layers)[i];
        if (!Exists(layer))
            continue;
        const int32_t index = indexOf(i);
        if (index == -1)
        {
            layer->Hide(true);
            continue;
        }
        layer->Hide(hidden);
        layer->ShowState(index);
    }
}

// Only the layers with a state for the look show it; the others are left as they are.
template <typename IndexOf> void ShowDefinedLayerLooks(ScriptingArrayOf<SpriteRoot*>* layers, IndexOf indexOf)
{
    if (layers == nullptr)
        return;
    for (uint64_t i = 0; i < layers->length; ++i)
        if (SpriteRoot* layer = (*layers)[i]; Exists(layer) && indexOf(i) != -1)
            layer->ShowState(indexOf(i));
}
} // namespace SpriteUI
