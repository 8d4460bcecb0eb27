#pragma once
#include "Runtime/foundation/containers/IntrusiveList.h"

class Animation;

// The two update lists of the legacy Animation components: list 0 advanced once a frame, list 1 in each fixed
// step (components that animate physics). Made by the animation library's start, which fills the player
// loop's two animation hooks with the tick, and freed by its stop.
class AnimationManager
{
public:
    enum ListIndex
    {
        kFrameList = 0,
        kFixedStepList = 1,
    };

    // Appends the component's node to the list (leaving any other).
    void Add(Animation& animation, ListIndex list);
    void Remove(Animation& animation);
    IntrusiveList<Animation>& GetList(ListIndex list) { return m_Lists[list]; }

    // The fixed step's list while the time manager is in the fixed step, else the frame's: moved to a local
    // list, then each node appended back and its component updated with the current time, so that components
    // may leave or join lists during their update.
    void Tick();

private:
    IntrusiveList<Animation> m_Lists[2];
};

// The manager while the animation library runs; null otherwise.
AnimationManager* GetAnimationManager();
void CreateAnimationManager();
void DestroyAnimationManager();
// The hook the player loop calls (slots 9 and 10).
void AnimationManagerTick();
