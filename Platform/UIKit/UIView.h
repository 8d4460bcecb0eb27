#pragma once
#include "Platform/QuartzCore/CALayer.h"
#include "Platform/QuartzCore/CGAffineTransform.h"
#include "Platform/QuartzCore/CGGeometry.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UITouch.h"

#include <cstdint>
#include <memory>
#include <vector>

// The accessibility trait of a view whose touches go straight to it.
constexpr uint64_t kUIAccessibilityTraitAllowsDirectInteraction = 1ull << 13;

// A rectangle of the screen with its backing layer. The view hierarchy does not own its views: whoever
// makes a view keeps it, and a view leaves its superview and its subviews when it goes. Views keep what is
// set on them (transform, touch and accessibility flags); only the engine's surface is drawn in the
// player's window, so a transform turns nothing on screen and the frame stays the untransformed rectangle.
class UIView
{
public:
    explicit UIView(CGRect frame);
    virtual ~UIView();

    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;

    CGRect Frame() const { return m_Frame; }
    CGRect Bounds() const { return {{0.0, 0.0}, m_Frame.size}; }
    void SetFrame(CGRect frame);
    // A new size keeps the frame's origin and lays the view out like a new frame.
    void SetBounds(CGRect bounds);
    UIColor BackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(UIColor color) { m_BackgroundColor = color; }
    CGAffineTransform Transform() const { return m_Transform; }
    void SetTransform(const CGAffineTransform& transform) { m_Transform = transform; }
    double ContentScaleFactor() const { return m_ContentScaleFactor; }
    void SetContentScaleFactor(double scale);

    UIView* Superview() const { return m_Superview; }
    const std::vector<UIView*>& Subviews() const { return m_Subviews; }
    void AddSubview(UIView* view);
    void RemoveFromSuperview();
    void BringSubviewToFront(UIView* view);

    bool IsHidden() const { return m_Hidden; }
    void SetHidden(bool hidden) { m_Hidden = hidden; }
    bool IsMultipleTouchEnabled() const { return m_MultipleTouch; }
    void SetMultipleTouchEnabled(bool enabled) { m_MultipleTouch = enabled; }
    bool IsExclusiveTouch() const { return m_ExclusiveTouch; }
    void SetExclusiveTouch(bool exclusive) { m_ExclusiveTouch = exclusive; }
    bool IsAccessibilityElement() const { return m_AccessibilityElement; }
    void SetIsAccessibilityElement(bool element) { m_AccessibilityElement = element; }
    uint64_t AccessibilityTraits() const { return m_AccessibilityTraits; }
    void SetAccessibilityTraits(uint64_t traits) { m_AccessibilityTraits = traits; }
    // Autoresizing mask bits: 2 flexible width, 16 flexible height (kept, not applied).
    uint32_t AutoresizingMask() const { return m_AutoresizingMask; }
    void SetAutoresizingMask(uint32_t mask) { m_AutoresizingMask = mask; }

    // The frame's origin in the coordinates of the outermost superview (transforms are not applied).
    CGPoint OriginInWindow() const;
    // The deepest view under the point (in this view's coordinates) that takes touches: this view or a
    // subview, the later subviews first; none when the point is outside, touches are off or the view is
    // hidden (a hidden view's subviews are hidden with it).
    UIView* HitTest(CGPoint point);
    bool IsUserInteractionEnabled() const { return m_UserInteraction; }
    void SetUserInteractionEnabled(bool enabled) { m_UserInteraction = enabled; }

    // Touches that changed, with their event. A view that does not take them passes them to its superview.
    virtual void TouchesBegan(const UITouchSet& touches, const UIEvent& event);
    virtual void TouchesMoved(const UITouchSet& touches, const UIEvent& event);
    virtual void TouchesEnded(const UITouchSet& touches, const UIEvent& event);
    virtual void TouchesCancelled(const UITouchSet& touches, const UIEvent& event);

    // A view standing for this one's picture, of its bounds. Nothing is drawn here, so it holds no pixels.
    std::unique_ptr<UIView> SnapshotViewAfterScreenUpdates(bool afterUpdates);

    // Whether view changes animate (process-wide); kept for callers, nothing animates here.
    static bool AreAnimationsEnabled();
    static void SetAnimationsEnabled(bool enabled);

    // Made on first use by MakeLayer; its bounds follow the view's.
    CALayer& Layer();

    // Lays the view out; called when a new frame changes its size.
    virtual void LayoutSubviews() {}

protected:
    virtual std::unique_ptr<CALayer> MakeLayer();

private:
    CGRect m_Frame;
    CGAffineTransform m_Transform;
    UIColor m_BackgroundColor;
    bool m_Hidden = false;
    bool m_UserInteraction = true;
    bool m_MultipleTouch = false;
    bool m_ExclusiveTouch = false;
    bool m_AccessibilityElement = false;
    uint64_t m_AccessibilityTraits = 0;
    uint32_t m_AutoresizingMask = 0;
    double m_ContentScaleFactor = 1.0;
    UIView* m_Superview = nullptr;
    std::vector<UIView*> m_Subviews;
    std::unique_ptr<CALayer> m_Layer;
};
