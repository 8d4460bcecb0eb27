#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector2.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteFrameObject;

// One frame of a sprite: its UV rectangle, the scale of its corner offsets and the two corner offsets (in
// units of scaled size). A UV rectangle at x = 1, y = 1 marks a frame never assigned.
struct SpriteFrameInfo
{
    OxlenEngine::Rect uvs;
    OxlenEngine::Vector2 scaleFactor;
    OxlenEngine::Vector2 topLeftOffset;
    OxlenEngine::Vector2 bottomRightOffset;

    // UVs (1, 1, 1, 1), scale (0.5, 0.5), corners (-1, 1) and (1, -1): centred on the origin.
    void SetDefault();
    // The four fields of the frame object.
    void Copy(SpriteFrameObject* frame);
    static SpriteFrameInfo Default();
};

// The class form of a frame, as the frame animations keep it.
struct SpriteFrameObject : ScriptingObject
{
    OxlenEngine::Rect uvs;
    OxlenEngine::Vector2 scaleFactor;
    OxlenEngine::Vector2 topLeftOffset;
    OxlenEngine::Vector2 bottomRightOffset;

    // The defaults, then the record's four fields.
    void Construct(SpriteFrameInfo frame);
    // The defaults alone; a copy of the other's four fields.
    void ConstructDefault() { CopyInfo(SpriteFrameInfo::Default()); }
    void ConstructCopy(SpriteFrameObject* frame) { CopyObject(frame); }
    void CopyInfo(SpriteFrameInfo frame);
    void CopyObject(SpriteFrameObject* frame);
    SpriteFrameInfo ToStruct() const;
};

void RegisterSpriteFrames(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
