#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/events/SerializableEvents.h"
#include "script_api/math/Geometry.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/core/CanvasUpdateRegistry.h"
#include "ui_package/event_system/UIBehaviour.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace UIPackage
{
struct PointerEventData;
struct Scrollbar;

// The event of a scroll view's new normalized position.
struct ScrollRectEvent : OxlenEngine::SerializableEvent<OxlenEngine::Vector2>
{
};

// Moves a content rect inside a view rect: the content follows drags and the wheel, keeps moving with
// inertia after a release and springs back (or is held) where it was pulled past the view. Its place per
// axis is a normalized position from 0 to 1, shown on two optional scrollbars, which can also set it. For
// scrollbars that auto-hide and expand the view, its layout passes give the view the whole rect while no
// bar is needed and shrink it by the bar's thickness and spacing while one is.
struct ScrollRect : UIBehaviour
{
    enum class MovementType : int32_t
    {
        Unrestricted = 0,
        Elastic = 1,
        Clamped = 2,
    };
    enum class ScrollbarVisibility : int32_t
    {
        Permanent = 0,
        AutoHide = 1,
        AutoHideAndExpandViewport = 2,
    };

    // Scrolling is needed on an axis where the content is larger than the view by more than this.
    static constexpr float kScrollingNeededMargin = 0.01f;
    // A normalized position set moves the content only by more than this.
    static constexpr float kNormalizedPositionThreshold = 0.01f;

    OxlenEngine::RectTransform* m_Content;
    bool m_Horizontal;
    bool m_Vertical;
    MovementType m_MovementType;
    float m_Elasticity;
    bool m_Inertia;
    float m_DecelerationRate;
    float m_ScrollSensitivity;
    OxlenEngine::RectTransform* m_Viewport;
    Scrollbar* m_HorizontalScrollbar;
    Scrollbar* m_VerticalScrollbar;
    ScrollbarVisibility m_HorizontalScrollbarVisibility;
    ScrollbarVisibility m_VerticalScrollbarVisibility;
    float m_HorizontalScrollbarSpacing;
    float m_VerticalScrollbarSpacing;
    ScrollRectEvent* m_OnValueChanged;
    OxlenEngine::Vector2 m_PointerStartLocalCursor;
    OxlenEngine::Vector2 m_ContentStartPosition;
    OxlenEngine::RectTransform* m_ViewRect;
    OxlenEngine::Bounds m_ContentBounds;
    OxlenEngine::Bounds m_ViewBounds;
    OxlenEngine::Vector2 m_Velocity;
    bool m_Dragging;
    OxlenEngine::Vector2 m_PrevPosition;
    OxlenEngine::Bounds m_PrevContentBounds;
    OxlenEngine::Bounds m_PrevViewBounds;
    bool m_HasRebuiltLayout;
    bool m_HSliderExpand;
    bool m_VSliderExpand;
    float m_HSliderHeight;
    float m_VSliderWidth;
    OxlenEngine::RectTransform* m_RectTransform;
    OxlenEngine::RectTransform* m_HorizontalScrollbarRect;
    OxlenEngine::RectTransform* m_VerticalScrollbarRect;
    OxlenEngine::DrivenPropertiesTracker m_Tracker;
    ScriptingArrayOf<OxlenEngine::Vector3>* m_Corners;
    float m_FlexibleWidth;

    // Both axes, elastic with inertia, permanent scrollbars, a new event, no flexible width.
    void Construct();

    OxlenEngine::RectTransform* get_content() { return m_Content; }
    void set_content(OxlenEngine::RectTransform* value) { m_Content = value; }
    bool get_horizontal() { return m_Horizontal; }
    void set_horizontal(bool value) { m_Horizontal = value; }
    bool get_vertical() { return m_Vertical; }
    void set_vertical(bool value) { m_Vertical = value; }
    MovementType get_movementType() { return m_MovementType; }
    void set_movementType(MovementType value) { m_MovementType = value; }
    float get_elasticity() { return m_Elasticity; }
    void set_elasticity(float value) { m_Elasticity = value; }
    bool get_inertia() { return m_Inertia; }
    void set_inertia(bool value) { m_Inertia = value; }
    float get_decelerationRate() { return m_DecelerationRate; }
    void set_decelerationRate(float value) { m_DecelerationRate = value; }
    float get_scrollSensitivity() { return m_ScrollSensitivity; }
    void set_scrollSensitivity(float value) { m_ScrollSensitivity = value; }
    OxlenEngine::RectTransform* get_viewport() { return m_Viewport; }
    void set_viewport(OxlenEngine::RectTransform* value);
    Scrollbar* get_horizontalScrollbar() { return m_HorizontalScrollbar; }
    // The old bar stops telling this view; the new one tells it.
    void set_horizontalScrollbar(Scrollbar* value);
    Scrollbar* get_verticalScrollbar() { return m_VerticalScrollbar; }
    void set_verticalScrollbar(Scrollbar* value);
    ScrollbarVisibility get_horizontalScrollbarVisibility() { return m_HorizontalScrollbarVisibility; }
    void set_horizontalScrollbarVisibility(ScrollbarVisibility value);
    ScrollbarVisibility get_verticalScrollbarVisibility() { return m_VerticalScrollbarVisibility; }
    void set_verticalScrollbarVisibility(ScrollbarVisibility value);
    float get_horizontalScrollbarSpacing() { return m_HorizontalScrollbarSpacing; }
    void set_horizontalScrollbarSpacing(float value);
    float get_verticalScrollbarSpacing() { return m_VerticalScrollbarSpacing; }
    void set_verticalScrollbarSpacing(float value);
    ScrollRectEvent* get_onValueChanged() { return m_OnValueChanged; }
    void set_onValueChanged(ScrollRectEvent* value) { m_OnValueChanged = value; }
    OxlenEngine::Vector2 get_velocity() { return m_Velocity; }
    void set_velocity(OxlenEngine::Vector2 value) { m_Velocity = value; }
    void StopMovement() { m_Velocity = OxlenEngine::Vector2{0.0f, 0.0f}; }
    // The viewport, or this component's own rect without one.
    OxlenEngine::RectTransform* get_viewRect();
    OxlenEngine::RectTransform* get_rectTransform();

    OxlenEngine::Vector2 get_normalizedPosition();
    void set_normalizedPosition(OxlenEngine::Vector2 value);
    // Where the view lies over the content's hidden part on the axis, 0 to 1; content that fits reads 1 when
    // the view's minimum lies beyond the content's, else 0.
    float get_horizontalNormalizedPosition();
    void set_horizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float get_verticalNormalizedPosition();
    void set_verticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    // Moves the content so the view shows that place, when that moves it by more than the threshold
    // (which also stops its movement on the axis).
    void SetNormalizedPosition(float value, int32_t axis);

    bool IsActive() override;
    void SetDirty();
    void SetDirtyCaching();

    // The view's and the content's boxes in the view's space; content smaller than the view is padded to
    // it, away from its pivot.
    void UpdateBounds();
    OxlenEngine::Bounds GetBounds();
    // How far the content moved by the delta must move back to cover the view (none when unrestricted).
    OxlenEngine::Vector2 CalculateOffset(OxlenEngine::Vector2 delta);
    // The share of an overstretch a drag past the edge shows: less the further it pulls. A view turned inside
    // out (a negative size) shows none.
    static float RubberDelta(float overStretching, float viewSize);
    // The position with the locked axes kept, written when it differs.
    virtual void SetContentAnchoredPosition(OxlenEngine::Vector2 position);
    void UpdatePrevData();
    void UpdateScrollbars(OxlenEngine::Vector2 offset);
    // The canvases updated now, once per enabling, unless the layout pass is running.
    void EnsureLayoutHasRebuilt();

    virtual void OnScroll(PointerEventData* data);
    virtual void OnInitializePotentialDrag(PointerEventData* eventData);
    virtual void OnBeginDrag(PointerEventData* eventData);
    virtual void OnEndDrag(PointerEventData* eventData);
    virtual void OnDrag(PointerEventData* eventData);
    // Springs back, decelerates or stops, follows the drag's velocity and reports a change.
    void LateUpdate();

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void Rebuild(CanvasUpdate executing);
    void LayoutComplete() {}
    void GraphicUpdateComplete() {}

    // Layout: no size of its own but a settable flexible width.
    void CalculateLayoutInputHorizontal() {}
    void CalculateLayoutInputVertical() {}
    float get_minWidth() { return -1.0f; }
    float get_preferredWidth() { return -1.0f; }
    float get_flexibleWidth() { return m_FlexibleWidth; }
    void set_flexibleWidth(float value) { m_FlexibleWidth = value; }
    float get_minHeight() { return -1.0f; }
    float get_preferredHeight() { return -1.0f; }
    float get_flexibleHeight() { return -1.0f; }
    int32_t get_layoutPriority() { return -1; }
    // Expanding bars take their room from the view where the content does not fit it.
    void SetLayoutHorizontal();
    void SetLayoutVertical();

    // The content exceeds the view on the axis; always outside play.
    bool get_hScrollingNeeded();
    bool get_vScrollingNeeded();
    void UpdateCachedData();
    // Shows the auto-hiding bars where scrolling is needed and hides them elsewhere, vertical first.
    void UpdateScrollbarVisibility();
    // Each expanding bar spans the scroll rect's side less the other bar's room.
    void UpdateScrollbarLayout();
    // The view bounds from the view rect and the content bounds.
    void RecomputeBounds();
    // The content's own layout rebuilt now, when there is content.
    void RebuildContentLayout();
};

void RegisterScrollRect(script_runtime::ImageBuilder& image);
} // namespace UIPackage
