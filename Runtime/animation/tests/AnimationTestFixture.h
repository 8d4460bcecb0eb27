#pragma once
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/component/Animation.h"
#include "Runtime/animation/manager/AnimationManager.h"
#include "Runtime/animation/startup/AnimationStartup.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/ObjectModelStartFixture.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/engine/TestGameClock.h"

#include <initializer_list>
#include <optional>
#include <vector>

// A renderer whose visibility the tests set through the scene's notifications.
class VisibilityTestRenderer : public Renderer
{
    OXLEN_CLASS_WITH_ID(VisibilityTestRenderer, Renderer, 319, false)

public:
    VisibilityTestRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode)
    {
    }
    void Render(int32_t, const VertexInputMap&) override {}
};

// The classes of the legacy animation with the object model's; the fixture below starts serialization, the
// object model with them and the animation library, in the engine's order, and puts a time manager in its
// slot.
inline void RegisterLegacyAnimationTestClasses()
{
    RegisterObjectModelClasses();
    RegisterTimeManagerClass();
    RegisterRendererClass();
    RegisterClassOf<VisibilityTestRenderer>();
    RegisterAnimationClipClass();
    RegisterAnimationClass();
}

// A legacy clip of the name over [0, length] (a float curve's two keys) with the wrap mode and events.
inline AnimationClip* MakeLegacyClip(const char* name, float length, int32_t wrapMode = kWrapModeDefault,
                                     std::initializer_list<AnimationEvent> events = {})
{
    auto* clip = Produce<AnimationClip>();
    clip->SetName(name);
    clip->SetLegacy(true);
    clip->SetWrapMode(wrapMode);
    FloatCurve curve;
    curve.path = "";
    curve.attribute = "m_Value";
    curve.curve.AddKey(Keyframe(0.0f, 0.0f));
    curve.curve.AddKey(Keyframe(length, 1.0f));
    clip->GetFloatCurves().push_back(curve);
    clip->SetEvents(std::vector<AnimationEvent>(events));
    clip->ClipWasModified();
    return clip;
}

inline AnimationEvent MakeEvent(float time, const char* function)
{
    AnimationEvent event;
    event.time = time;
    event.functionName = function;
    return event;
}

class LegacyAnimationTest : public ObjectModelStartTest
{
protected:
    void SetUp() override
    {
        StartSerialization();
        ObjectModelStartTest::SetUp();
        StartAnimation();
        clock.emplace();
        time = &clock->Time();
        AdvanceClock(0.0);
        AdvanceClock(0.0);
    }
    void TearDown() override
    {
        ObjectModelStartTest::TearDown();
        StopAnimation();
        StopSerialization();
    }
    void RegisterClasses() override { RegisterLegacyAnimationTestClasses(); }

    // An active game object with a transform, named as given.
    static GameObject& MakeGameObject(const char* name, GameObject* parent = nullptr)
    {
        auto* gameObject = Produce<GameObject>();
        gameObject->Reset();
        gameObject->SetName(name);
        auto* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        if (parent != nullptr)
            transform->SetParent(parent->GetTransformComponent(), 0);
        gameObject->Activate();
        return *gameObject;
    }
    // An Animation component over the clips (not playing automatically) on a new game object.
    static Animation& MakeAnimation(std::initializer_list<AnimationClip*> clips, GameObject* on = nullptr)
    {
        GameObject& gameObject = on != nullptr ? *on : MakeGameObject("Animated");
        auto* animation = Produce<Animation>();
        animation->SetPlayAutomatically(false);
        for (AnimationClip* clip : clips)
            animation->AddClip(clip);
        gameObject.AddComponentInternal(animation);
        return *animation;
    }
    static bool IsListed(Animation& animation, AnimationManager::ListIndex list)
    {
        IntrusiveList<Animation>& nodes = GetAnimationManager()->GetList(list);
        for (IntrusiveListNode<Animation>* node = nodes.Begin(); node != nodes.End(); node = node->GetNext())
            if (node->GetOwner() == &animation)
                return true;
        return false;
    }

    // The time manager's next frame, the real clock moved on by seconds.
    void AdvanceClock(double seconds) { clock->Advance(seconds); }

    std::optional<TestGameClock> clock;
    TimeManager* time = nullptr;
};
