/*
 * Stores titles by control state and actions with their event masks, and turns touches into
 * control events. The began, ended and cancelled callbacks each pick one event bit and pass it to
 * SendActionsForControlEvents, which runs the matching actions.
 */
#include "Platform/UIKit/UIButton.h"

std::unique_ptr<UIButton> UIButton::ButtonWithType(int32_t type)
{
    return std::unique_ptr<UIButton>(new UIButton(type));
}

void UIButton::SetTitle(const std::string& title, uint32_t state)
{
    m_Titles[state] = title;
}

std::string UIButton::TitleForState(uint32_t state) const
{
    if (const auto found = m_Titles.find(state); found != m_Titles.end())
        return found->second;
    if (const auto normal = m_Titles.find(0); normal != m_Titles.end())
        return normal->second;
    return "";
}

void UIButton::AddTarget(Action action, uint32_t eventMask)
{
    m_Targets.push_back({std::move(action), eventMask});
}

void UIButton::SendActionsForControlEvents(uint32_t events)
{
    // Loops over a copy, so an action may call AddTarget here; a target added that way first runs
    // at the next send.
    const std::vector<Target> targets = m_Targets;
    for (const Target& target : targets)
        if ((target.eventMask & events) != 0)
            target.action(*this);
}

void UIButton::TouchesBegan(const UITouchSet&, const UIEvent&)
{
    SendActionsForControlEvents(kUIControlEventTouchDown);
}

// The button keeps its touch's moves: they change no state and send no event (no drag events here).
void UIButton::TouchesMoved(const UITouchSet&, const UIEvent&) {}

void UIButton::TouchesEnded(const UITouchSet& touches, const UIEvent&)
{
    // Needs at least one touch in the set; the first alone decides.
    const CGPoint at = touches.front()->LocationInView(this);
    const CGRect bounds = Bounds();
    // The far edges are outside: at width 100, x 99.9 is inside and 100 is not.
    const bool inside = at.x >= 0.0 && at.y >= 0.0 && at.x < bounds.size.width && at.y < bounds.size.height;
    SendActionsForControlEvents(inside ? kUIControlEventTouchUpInside : kUIControlEventTouchUpOutside);
}

void UIButton::TouchesCancelled(const UITouchSet&, const UIEvent&)
{
    SendActionsForControlEvents(kUIControlEventTouchCancel);
}
