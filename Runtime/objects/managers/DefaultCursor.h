#pragma once
#include "Runtime/foundation/math/Vector2.h"

#include <cstdint>

// The process-wide cursor: its default and current texture (by instance ID) with their hotspots, and
// whether it changed since the display last took it.
struct CursorRecord
{
    int32_t defaultTexture = 0;
    Vector2f defaultHotspot;
    int32_t currentTexture = 0;
    Vector2f currentHotspot;
    bool changed = false;
};

// Makes the texture with its hotspot the default and the current cursor and marks the cursor changed (the
// player settings call it when they are set up or woken).
void SetDefaultCursor(int32_t textureInstanceID, const Vector2f& hotspot);
const CursorRecord& GetCursorRecord();
