/*
 * Keeps the legacy Animation components in two intrusive lists and, on each tick, updates the list
 * that matches the current kind of step. The hook does nothing while no manager exists.
 */
#include "Runtime/animation/manager/AnimationManager.h"

#include "Runtime/animation/component/Animation.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/player/time/TimeManager.h"

namespace
{
AnimationManager* s_AnimationManager = nullptr;
}

void AnimationManager::Add(Animation& animation, ListIndex list)
{
    m_Lists[list].PushBack(animation.GetListNode());
}

void AnimationManager::Remove(Animation& animation)
{
    animation.GetListNode().Unlink();
}

void AnimationManager::Tick()
{
    TimeManager& time = GetTimeManager();
    IntrusiveList<Animation>& list = m_Lists[time.IsInFixedStep() ? kFixedStepList : kFrameList];
    IntrusiveList<Animation> pending;
    // Emptying the list first bounds the pass: a component newly added during it is not in pending
    // and waits for the next tick.
    pending.AppendAll(list);
    while (!pending.IsEmpty())
    {
        IntrusiveListNode<Animation>& node = pending.Front();
        // Relinked before its update, so a component that removes itself or changes lists there is
        // not put back afterwards.
        list.PushBack(node);
        node.GetOwner()->UpdateLegacyAnimation(time.GetCurTime());
    }
}

AnimationManager* GetAnimationManager()
{
    return s_AnimationManager;
}

void CreateAnimationManager()
{
    if (s_AnimationManager == nullptr)
        s_AnimationManager = OXLEN_NEW(AnimationManager, kMemAnimation);
}

void DestroyAnimationManager()
{
    OXLEN_DELETE(s_AnimationManager, kMemAnimation);
    s_AnimationManager = nullptr;
}

void AnimationManagerTick()
{
    if (s_AnimationManager != nullptr)
        s_AnimationManager->Tick();
}
