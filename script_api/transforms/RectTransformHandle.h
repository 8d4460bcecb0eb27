#pragma once
#include "script_api/delegates/Delegate.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector2.h"
#include "script_api/transforms/TransformHandle.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct RectTransform;

// RectTransform.ReapplyDrivenProperties: a handler told which rect transform must re-apply the layout
// values its drivers control.
struct ReapplyDrivenProperties : Delegate
{
    void Invoke(RectTransform* driven);
};

// The layout values a driver controls (a bit set).
enum class DrivenTransformProperties : int32_t
{
};

// The handle of an engine rect transform: a rectangle placed in its parent's rectangle by two anchors, a
// size delta, an anchored position and a pivot. The script side adds corners, placement against a parent
// edge, sizing against the current anchors and the re-apply event the engine raises.
struct RectTransform : Transform
{
    enum class Edge : int32_t
    {
        Left = 0,
        Right = 1,
        Top = 2,
        Bottom = 3,
    };
    enum class Axis : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
    };

    // Logged through Debug.LogError, the array left untouched, for a null or too short corner array.
    static constexpr const char* kLocalCornersError =
        "GetLocalCorners needs an array of at least four elements to write the corners into.";
    static constexpr const char* kWorldCornersError =
        "GetWorldCorners needs an array of at least four elements to write the corners into.";

    // The handlers of the re-apply event, in the order they were added.
    static inline ReapplyDrivenProperties* s_ReapplyDrivenProperties = nullptr;

    // The rectangle in local space, relative to the pivot.
    Rect get_rect();
    Vector2 get_anchorMin();
    void set_anchorMin(Vector2 value);
    Vector2 get_anchorMax();
    void set_anchorMax(Vector2 value);
    Vector2 get_anchoredPosition();
    void set_anchoredPosition(Vector2 value);
    Vector2 get_sizeDelta();
    void set_sizeDelta(Vector2 value);
    Vector2 get_pivot();
    void set_pivot(Vector2 value);

    // The rectangle's corners at z 0, clockwise from the minimum corner, into the first four elements.
    void GetLocalCorners(ScriptingArrayOf<Vector3>* fourCornersArray);
    // The same corners carried to world space.
    void GetWorldCorners(ScriptingArrayOf<Vector3>* fourCornersArray);
    // Anchors both ends of the edge's axis to that edge and places the rectangle of the size at the inset
    // from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // The size delta on the axis that gives the size under the parent with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // A handler that is no ReapplyDrivenProperties raises System.InvalidCastException.
    static void add_reapplyDrivenProperties(ReapplyDrivenProperties* value);
    static void remove_reapplyDrivenProperties(ReapplyDrivenProperties* value);
    // Called by the engine: hands the rect transform to the handlers, when there are any.
    static void SendReapplyDrivenProperties(RectTransform* driven);

    // Bindings.
    void INTERNAL_get_rect(Rect& value);
    void INTERNAL_get_anchorMin(Vector2& value);
    void INTERNAL_set_anchorMin(Vector2& value);
    void INTERNAL_get_anchorMax(Vector2& value);
    void INTERNAL_set_anchorMax(Vector2& value);
    void INTERNAL_get_anchoredPosition(Vector2& value);
    void INTERNAL_set_anchoredPosition(Vector2& value);
    void INTERNAL_get_sizeDelta(Vector2& value);
    void INTERNAL_set_sizeDelta(Vector2& value);
    void INTERNAL_get_pivot(Vector2& value);
    void INTERNAL_set_pivot(Vector2& value);

    // The size of the parent's rectangle; (0, 0) without a live rect transform parent.
    Vector2 GetParentSize();
};

// The record of the values drivers control, which this player does not keep: both members do nothing.
struct DrivenPropertiesTracker
{
    void Add(Object* driver, RectTransform* rectTransform, DrivenTransformProperties drivenProperties);
    void Clear();
};

// RectTransform with its delegate and enumerations, and the driven-properties tracker.
void RegisterRectTransformHandles(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
