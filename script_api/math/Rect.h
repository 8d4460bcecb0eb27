#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/foundation/math/Rect.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"

#include <cstddef>
#include <cstdint>

struct ScriptingObject;
struct ScriptingString;

namespace OxlenEngine
{
// An axis-aligned rectangle: (x, y) is the minimum corner; width and height may be negative.
struct Rect
{
    float x;
    float y;
    float width;
    float height;

    void Construct(float inX, float inY, float inWidth, float inHeight);
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax);
    float get_x() const;
    void set_x(float value);
    float get_y() const;
    void set_y(float value);
    Vector2 get_position() const;
    Vector2 get_center() const;
    Vector2 get_min() const;
    Vector2 get_max() const;
    float get_width() const;
    void set_width(float value);
    float get_height() const;
    void set_height(float value);
    Vector2 get_size() const;
    float get_xMin() const;
    float get_yMin() const;
    float get_xMax() const;
    void set_xMax(float value);
    float get_yMax() const;
    void set_yMax(float value);
    // Half-open: the minimum edges are inside, the maximum edges are not.
    bool ContainsVector2(Vector2 point) const;
    // z is ignored.
    bool ContainsVector3(Vector3 point) const;
    // Strict: rectangles that only touch do not overlap.
    bool Overlaps(Rect other) const;
    static bool op_Inequality(Rect lhs, Rect rhs);
    static bool op_Equality(Rect lhs, Rect rhs);
    ScriptingString* ToString() const;
    int32_t GetHashCode() const;
    bool Equals(ScriptingObject* other) const;
};

// A set of layers: bit n set means layer n is included.
struct LayerMask
{
    int32_t m_Mask;

    static int32_t op_ImplicitToInt(LayerMask mask) { return mask.m_Mask; }
    static LayerMask op_ImplicitFromInt(int32_t value) { return LayerMask{value}; }

    // The layer names of the tag manager (script_api/system/Layers.cpp).
    static ScriptingString* LayerToName(int32_t layer);
    static int32_t NameToLayer(ScriptingString* layerName);
    // Each named layer n other than 0 adds bit n AND 31: an unknown name (-1) adds bit 31. A null array
    // raises System.NullReferenceException.
    static int32_t GetMask(ScriptingArrayOf<ScriptingString*>* layerNames);
};

static_assert(sizeof(Rect) == sizeof(Rectf) && offsetof(Rect, width) == offsetof(Rectf, width) &&
              offsetof(Rect, height) == offsetof(Rectf, height));
static_assert(sizeof(LayerMask) == sizeof(int32_t));
} // namespace OxlenEngine
