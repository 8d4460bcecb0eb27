#pragma once
#include <cstdint>
#include <vector>

class AnimationClip;
class AnimatorController;

// The stored controller of the showcase's animated button: one looping state per look of
// kShowcaseAnimatedLooks, in their order, each playing a clip that holds the button's scale and the colour
// of its image (a behaviour of the script asset `imageScript`); from every state a transition without
// duration to every other state on that state's trigger. Empty when a clip or the controller cannot be made.
struct ShowcaseAnimatedController
{
    AnimatorController* controller = nullptr;
    std::vector<AnimationClip*> clips;
};
ShowcaseAnimatedController MakeShowcaseAnimatedController(int32_t imageScript);
