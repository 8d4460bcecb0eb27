#include "Platform/GameKit/GKViewControllers.h"

#include <map>

namespace
{
std::map<const UIViewController*, std::shared_ptr<UIViewController>>& Presentations()
{
    static std::map<const UIViewController*, std::shared_ptr<UIViewController>> presentations;
    return presentations;
}
} // namespace

void GKAchievementViewController::Dismiss()
{
    if (m_Delegate)
        m_Delegate->AchievementViewControllerDidFinish(*this);
}

void GKLeaderboardViewController::Dismiss()
{
    if (m_Delegate)
        m_Delegate->LeaderboardViewControllerDidFinish(*this);
}

void PresentViewController(UIViewController& presenting, std::shared_ptr<UIViewController> presented, bool)
{
    Presentations()[&presenting] = std::move(presented);
}

void DismissModalViewControllerAnimated(UIViewController& presenting, bool)
{
    Presentations().erase(&presenting);
}

std::shared_ptr<UIViewController> PresentedViewController(const UIViewController& presenting)
{
    const auto found = Presentations().find(&presenting);
    return found == Presentations().end() ? nullptr : found->second;
}
