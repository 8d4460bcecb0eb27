/*
 * Makes one unchanging clip per entry of kShowcaseAnimatedLooks, then a controller from the clips
 * and the trigger transitions between them. A look's index, its clip's index and its state number
 * are the same, so the clips must be added in table order. Inside MakeLookClip the sampled values
 * and the bindings form two parallel lists that have to agree in order.
 */
#include "tools/datafolder/ShowcaseAnimatedButton.h"

#include "Runtime/animation/animator/AnimatorCurveBindings.h"
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/vantor/clips/DenseClipBuilder.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "tools/datafolder/AnimatorControllerAsset.h"
#include "tools/datafolder/ShowcaseControlsScene.h"

#include <cstring>
#include <iterator>
#include <string>

namespace
{
// The image's colour members, as the clips' float curves name them.
constexpr const char* kColourFields[4] = {"m_Color.r", "m_Color.g", "m_Color.b", "m_Color.a"};

// Hashes the characters without the closing zero. The binding holds only this number, so a
// misspelt field name would show up as a curve that matches nothing, not as an error here.
uint32_t NameHash(const char* text)
{
    return CRC32Done(CRC32Update(CRC32Begin(), text, std::strlen(text)));
}

// The look's scale (x, y, z) and colour (r, g, b, a) held over one second: two equal frames.
AnimationClip* MakeLookClip(const ShowcaseAnimatedLook& look, int32_t imageScript)
{
    auto* clip = static_cast<AnimationClip*>(
        ProduceObject(ClassID::AnimationClip, 0, kMemBaseObject, kCreateObjectDefault));
    if (clip == nullptr)
        return nullptr;
    clip->Reset();
    clip->SetName((std::string("Showcase Animated ") + look.trigger).c_str());
    // Seven values per frame, in the order of the bindings below: the one scale binding takes
    // values 0 to 2, the four colour bindings take 3 to 6. Appending the frame a second time gives
    // 14 samples, two frames of seven curves.
    const float frame[] = {look.scale,    look.scale,    look.scale,   look.colour.r,
                           look.colour.g, look.colour.b, look.colour.a};
    std::vector<float> samples(std::begin(frame), std::end(frame));
    samples.insert(samples.end(), std::begin(frame), std::end(frame));
    vantor::memory::ChainedAllocator chain(AnimationClip::kRuntimeBlockSize);
    const vantor::ClipMuscleConstant* constant =
        vantor::CreateDenseClip(samples, static_cast<uint32_t>(std::size(frame)), 1.0f, 1.0f, true, chain);
    ClipBindingConstant bindings;
    ClipGenericBinding scale;
    scale.attribute = kAnimatorChannelScale;
    scale.classID = ClassID::Transform;
    bindings.genericBindings = {scale};
    for (const char* field : kColourFields)
    {
        ClipGenericBinding colour;
        colour.attribute = NameHash(field);
        // MonoBehaviour is the class of every script behaviour, so the script's instance ID is
        // what tells the image apart. The scale binding needs none, as Transform is a class of its
        // own.
        colour.script.SetInstanceID(imageScript);
        colour.classID = ClassID::MonoBehaviour;
        bindings.genericBindings.push_back(colour);
    }
    clip->SetRuntimeClip(*constant, bindings);
    return clip;
}
} // namespace

ShowcaseAnimatedController MakeShowcaseAnimatedController(int32_t imageScript)
{
    ShowcaseAnimatedController made;
    std::vector<ControllerTriggerTransition> transitions;
    for (uint32_t state = 0; state < std::size(kShowcaseAnimatedLooks); ++state)
    {
        AnimationClip* clip = MakeLookClip(kShowcaseAnimatedLooks[state], imageScript);
        if (clip == nullptr)
            return {};
        made.clips.push_back(clip);
        // Transitions are grouped by the state they lead to: with four looks, state 1 is entered
        // from 0, 2 and 3, which makes 12 in all. States are named by number, so `from` may be one
        // whose clip is still to be made. A state has no transition to itself, so its own trigger
        // does not restart it.
        for (uint32_t from = 0; from < std::size(kShowcaseAnimatedLooks); ++from)
            if (from != state)
                transitions.push_back({from, state, kShowcaseAnimatedLooks[state].trigger, 0.0f});
    }
    made.controller = MakeAnimatorController("Showcase Animated Button", made.clips, transitions);
    if (made.controller == nullptr)
        return {};
    return made;
}
