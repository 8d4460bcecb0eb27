#pragma once
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/gameobject/Component.h"

#include <cstdint>

// What a rect transform reads of a sprite: its rectangle in pixels, the pixels per unit and the minimum
// corner of its bounds.
struct SpriteShape
{
    float rectWidth = 0.0f;
    float rectHeight = 0.0f;
    float pixelsToUnits = 1.0f;
    Vector2f boundsMin;
};

// What the object model asks of the sprites subsystem about a sprite renderer's sprite. The sprites
// subsystem installs its source when it registers the sprite renderer class; without one there are no
// sprite renderers to ask about.
class SpriteShapeSource
{
public:
    virtual ~SpriteShapeSource() = default;

    // False when the sprite renderer has no sprite.
    virtual bool GetSpriteShape(Component& spriteRenderer, SpriteShape& shape) = 0;
};
