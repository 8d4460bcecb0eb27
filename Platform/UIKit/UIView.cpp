/*
 * Maintains the view tree, finds the view under a point, hands unhandled touches upwards and makes
 * the backing layer on demand. Parent and child hold plain pointers to each other, and both sides
 * must change together. Subviews are ordered back to front, so HitTest searches from the end. Once
 * a layer exists, size and scale changes are copied to it.
 */
#include "Platform/UIKit/UIView.h"

#include <algorithm>

UIView::UIView(CGRect frame) : m_Frame(frame) {}

UIView::~UIView()
{
    // Neither side owns the other, so both links are cut here; otherwise the superview and the
    // subviews would keep pointers to a destroyed view.
    RemoveFromSuperview();
    for (UIView* subview : m_Subviews)
        subview->m_Superview = nullptr;
}

void UIView::SetFrame(CGRect frame)
{
    // Compared before m_Frame is overwritten; a mere move causes no layout.
    const bool resized = !(frame.size == m_Frame.size);
    m_Frame = frame;
    if (m_Layer)
        m_Layer->SetBounds(Bounds());
    if (resized)
        LayoutSubviews();
}

void UIView::SetBounds(CGRect bounds)
{
    SetFrame({m_Frame.origin, bounds.size});
}

void UIView::SetContentScaleFactor(double scale)
{
    m_ContentScaleFactor = scale;
    if (m_Layer)
        m_Layer->SetContentsScale(scale);
}

void UIView::AddSubview(UIView* view)
{
    if (view == nullptr || view == this)
        return;
    // Leaving the old superview first keeps the view in one list; adding it again to the same
    // superview moves it to the front.
    view->RemoveFromSuperview();
    view->m_Superview = this;
    m_Subviews.push_back(view);
}

void UIView::RemoveFromSuperview()
{
    if (m_Superview == nullptr)
        return;
    std::erase(m_Superview->m_Subviews, this);
    m_Superview = nullptr;
}

void UIView::BringSubviewToFront(UIView* view)
{
    const auto found = std::find(m_Subviews.begin(), m_Subviews.end(), view);
    if (found == m_Subviews.end())
        return;
    m_Subviews.erase(found);
    m_Subviews.push_back(view);
}

CGPoint UIView::OriginInWindow() const
{
    CGPoint origin = m_Frame.origin;
    for (const UIView* view = m_Superview; view != nullptr; view = view->m_Superview)
    {
        origin.x += view->m_Frame.origin.x;
        origin.y += view->m_Frame.origin.y;
    }
    return origin;
}

UIView* UIView::HitTest(CGPoint point)
{
    // Tested before the subviews, so a part of a subview that sticks out of this view gets no
    // touches.
    if (!m_UserInteraction || m_Hidden || point.x < 0.0 || point.y < 0.0 || point.x >= m_Frame.size.width ||
        point.y >= m_Frame.size.height)
        return nullptr;
    for (auto subview = m_Subviews.rbegin(); subview != m_Subviews.rend(); ++subview)
    {
        const CGPoint origin = (*subview)->m_Frame.origin;
        // Converts to the subview's coordinates: (30, 40) with an origin of (10, 10) becomes (20,
        // 30).
        if (UIView* hit = (*subview)->HitTest({point.x - origin.x, point.y - origin.y}))
            return hit;
    }
    return this;
}

void UIView::TouchesBegan(const UITouchSet& touches, const UIEvent& event)
{
    // At a view without a superview the touch goes no further.
    if (m_Superview != nullptr)
        m_Superview->TouchesBegan(touches, event);
}

void UIView::TouchesMoved(const UITouchSet& touches, const UIEvent& event)
{
    if (m_Superview != nullptr)
        m_Superview->TouchesMoved(touches, event);
}

void UIView::TouchesEnded(const UITouchSet& touches, const UIEvent& event)
{
    if (m_Superview != nullptr)
        m_Superview->TouchesEnded(touches, event);
}

void UIView::TouchesCancelled(const UITouchSet& touches, const UIEvent& event)
{
    if (m_Superview != nullptr)
        m_Superview->TouchesCancelled(touches, event);
}

std::unique_ptr<UIView> UIView::SnapshotViewAfterScreenUpdates(bool)
{
    return std::make_unique<UIView>(Bounds());
}

namespace
{
bool s_AnimationsEnabled = true;
}

bool UIView::AreAnimationsEnabled()
{
    return s_AnimationsEnabled;
}

void UIView::SetAnimationsEnabled(bool enabled)
{
    s_AnimationsEnabled = enabled;
}

CALayer& UIView::Layer()
{
    if (!m_Layer)
    {
        // MakeLayer is virtual: called from the constructor, it would not reach a derived class's
        // override. The new layer then takes over the size and scale set so far.
        m_Layer = MakeLayer();
        m_Layer->SetBounds(Bounds());
        m_Layer->SetContentsScale(m_ContentScaleFactor);
    }
    return *m_Layer;
}

std::unique_ptr<CALayer> UIView::MakeLayer()
{
    return std::make_unique<CALayer>();
}
