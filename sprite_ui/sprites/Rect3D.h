#pragma once
#include "script_api/math/Matrix4x4.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector3.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
// A rectangle anywhere in space, for clipping: three corners, the fourth derived from them, and the side
// lengths computed on demand (NaN while not computed). A record zeroed without a constructor reads width and
// height 0: its caches hold 0, not NaN.
struct Rect3D
{
    OxlenEngine::Vector3 topLeft;
    OxlenEngine::Vector3 topRight;
    OxlenEngine::Vector3 bottomLeft;
    OxlenEngine::Vector3 bottomRight;
    float width;
    float height;

    // Every field zeroed, then built.
    void Construct(OxlenEngine::Vector3 tl, OxlenEngine::Vector3 tr, OxlenEngine::Vector3 bl);
    void ConstructFromRect(OxlenEngine::Rect r);
    // Stores the corners; bottomRight = tr + (bl - tl); the lengths are not computed.
    void FromPoints(OxlenEngine::Vector3 tl, OxlenEngine::Vector3 tr, OxlenEngine::Vector3 bl);
    // The corners (xMin, yMax, 0), (xMax, yMax, 0), (xMin, yMin, 0).
    void FromRect(OxlenEngine::Rect r);

    OxlenEngine::Vector3 get_TopLeft() const { return topLeft; }
    OxlenEngine::Vector3 get_TopRight() const { return topRight; }
    OxlenEngine::Vector3 get_BottomLeft() const { return bottomLeft; }
    OxlenEngine::Vector3 get_BottomRight() const { return bottomRight; }
    // The top edge's length, computed when not yet.
    float get_Width();
    // The left edge's length, computed when not yet.
    float get_Height();
    // From (bottomLeft.x, bottomLeft.y) to (topRight.x, topLeft.y).
    OxlenEngine::Rect GetRect() const;
    // Each of the four corners through the matrix as a point (no projective divide); the lengths cleared.
    void MultFast(OxlenEngine::Matrix4x4 m);
    // A new rectangle of r's first three corners through the matrix (the fourth derived again).
    static Rect3D Multiply(Rect3D r, OxlenEngine::Matrix4x4 m);
};

void RegisterRect3D(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
