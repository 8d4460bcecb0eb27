#pragma once
#include "Platform/QuartzCore/CALayer.h"
#include "Platform/QuartzCore/CGGeometry.h"

#include <memory>
#include <vector>

// A rectangle of the screen with its backing layer. The view hierarchy does not own its views: whoever
// makes a view keeps it, and a view leaves its superview and its subviews when it goes.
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
    double ContentScaleFactor() const { return m_ContentScaleFactor; }
    void SetContentScaleFactor(double scale);

    UIView* Superview() const { return m_Superview; }
    const std::vector<UIView*>& Subviews() const { return m_Subviews; }
    void AddSubview(UIView* view);
    void RemoveFromSuperview();

    // Made on first use by MakeLayer; its bounds follow the view's.
    CALayer& Layer();

    // Lays the view out; called when a new frame changes its size.
    virtual void LayoutSubviews() {}

protected:
    virtual std::unique_ptr<CALayer> MakeLayer();

private:
    CGRect m_Frame;
    double m_ContentScaleFactor = 1.0;
    UIView* m_Superview = nullptr;
    std::vector<UIView*> m_Subviews;
    std::unique_ptr<CALayer> m_Layer;
};
