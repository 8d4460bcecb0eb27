/*
 * Collects work that goes along with a rotation, picks the orientation an interface has under a
 * controller, and counts the requests to rotate. Work added to a transition waits until the
 * transition is finished. The request count is one number for the whole process, whichever
 * controller is in use.
 */
#include "Platform/UIKit/UIViewController.h"

#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIView.h"

void UIViewControllerTransitionCoordinator::AnimateAlongsideTransition(std::function<void()> animation,
                                                                       std::function<void()> completion)
{
    if (animation)
        m_Animations.push_back(std::move(animation));
    if (completion)
        m_Completions.push_back(std::move(completion));
}

void UIViewControllerTransitionCoordinator::FinishTransition()
{
    // Both lists are taken out before anything runs, so a callback that adds more work fills the
    // emptied members, not the lists being walked; that work waits for the next FinishTransition.
    const std::vector<std::function<void()>> animations = std::move(m_Animations);
    const std::vector<std::function<void()>> completions = std::move(m_Completions);
    m_Animations.clear();
    m_Completions.clear();
    for (const std::function<void()>& animation : animations)
        animation();
    for (const std::function<void()>& completion : completions)
        completion();
}

int32_t UIViewController::InterfaceOrientation() const
{
    const UIApplication* application = UIApplication::SharedApplication();
    const int32_t current = application != nullptr ? application->StatusBarOrientation() : 1;
    const uint32_t supported = SupportedInterfaceOrientations();
    // Bit n stands for orientation n. With a mask of 24 (bits 3 and 4) and a current value of 1,
    // 24 & 2 is 0, so the loop below answers 3.
    if (current >= 1 && current <= 4 && (supported & (1u << current)) != 0)
        return current;
    for (int32_t orientation = 1; orientation <= 4; ++orientation)
        if ((supported & (1u << orientation)) != 0)
            return orientation;
    // A mask with none of the bits 1 to 4 set leaves the current value as the answer.
    return current;
}

void UIViewController::ViewWillTransitionToSize(CGSize size, UIViewControllerTransitionCoordinator&)
{
    if (m_View != nullptr)
        m_View->SetBounds({{0.0, 0.0}, size});
}

namespace
{
int32_t s_RotationAttempts = 0;
}

void UIViewController::AttemptRotationToDeviceOrientation()
{
    ++s_RotationAttempts;
}

int32_t UIViewController::RotationAttemptCount()
{
    return s_RotationAttempts;
}
