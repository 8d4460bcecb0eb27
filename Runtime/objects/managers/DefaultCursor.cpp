/*
 * Keeps one cursor record, built on first use, which SetDefaultCursor overwrites and
 * GetCursorRecord hands out as a read-only reference to the live data, not a copy.
 */
#include "Runtime/objects/managers/DefaultCursor.h"

namespace
{
CursorRecord& Cursor()
{
    static CursorRecord cursor;
    return cursor;
}
} // namespace

void SetDefaultCursor(int32_t textureInstanceID, const Vector2f& hotspot)
{
    CursorRecord& cursor = Cursor();
    cursor.defaultTexture = textureInstanceID;
    cursor.defaultHotspot = hotspot;
    cursor.currentTexture = textureInstanceID;
    cursor.currentHotspot = hotspot;
    cursor.changed = true;
}

const CursorRecord& GetCursorRecord()
{
    return Cursor();
}
