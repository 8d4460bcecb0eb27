#pragma once
#include "Platform/UIKit/UIViewController.h"

#include <cstdint>
#include <memory>
#include <string>

// The achievements and leaderboard views. The layer draws no views: presenting one on a view controller
// records it there, and Dismiss stands for the player closing it, which tells the finish delegate.

class GKAchievementViewController;
class GKLeaderboardViewController;

class GKAchievementViewControllerDelegate
{
public:
    virtual ~GKAchievementViewControllerDelegate() = default;
    virtual void AchievementViewControllerDidFinish(GKAchievementViewController& viewController) = 0;
};

class GKLeaderboardViewControllerDelegate
{
public:
    virtual ~GKLeaderboardViewControllerDelegate() = default;
    virtual void LeaderboardViewControllerDidFinish(GKLeaderboardViewController& viewController) = 0;
};

class GKAchievementViewController : public UIViewController
{
public:
    // The delegate is not owned; it stays alive while the view is up.
    void SetAchievementDelegate(GKAchievementViewControllerDelegate* delegate) { m_Delegate = delegate; }
    GKAchievementViewControllerDelegate* AchievementDelegate() const { return m_Delegate; }

    void Dismiss();

private:
    GKAchievementViewControllerDelegate* m_Delegate = nullptr;
};

class GKLeaderboardViewController : public UIViewController
{
public:
    void SetLeaderboardDelegate(GKLeaderboardViewControllerDelegate* delegate) { m_Delegate = delegate; }
    GKLeaderboardViewControllerDelegate* LeaderboardDelegate() const { return m_Delegate; }
    // Empty for the default leaderboard.
    const std::string& Category() const { return m_Category; }
    void SetCategory(std::string category) { m_Category = std::move(category); }
    int32_t TimeScope() const { return m_TimeScope; }
    void SetTimeScope(int32_t scope) { m_TimeScope = scope; }

    void Dismiss();

private:
    GKLeaderboardViewControllerDelegate* m_Delegate = nullptr;
    std::string m_Category;
    int32_t m_TimeScope = 2;
};

// Presenting and dismissing on a view controller (the root view controller): one presented controller at a
// time on each, kept until dismissed. Main thread.
void PresentViewController(UIViewController& presenting, std::shared_ptr<UIViewController> presented,
                           bool animated);
void DismissModalViewControllerAnimated(UIViewController& presenting, bool animated);
std::shared_ptr<UIViewController> PresentedViewController(const UIViewController& presenting);
