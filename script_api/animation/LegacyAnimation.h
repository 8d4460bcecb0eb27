#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/objects/TrackedReference.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// One key of a curve: time, value, in slope and out slope, the engine key's 16 bytes.
struct Keyframe
{
    float m_Time;
    float m_Value;
    float m_InTangent;
    float m_OutTangent;

    void Construct(float time, float value);
    void ConstructWithSlopes(float time, float value, float inTangent, float outTangent);
    float get_time() { return m_Time; }
    void set_time(float value) { m_Time = value; }
    float get_value() { return m_Value; }
    void set_value(float value) { m_Value = value; }
    float get_inTangent() { return m_InTangent; }
    void set_inTangent(float value) { m_InTangent = value; }
    float get_outTangent() { return m_OutTangent; }
    void set_outTangent(float value) { m_OutTangent = value; }
};
static_assert(sizeof(Keyframe) == 16);

// A curve: the object holds the engine curve it owns, made by the constructor and freed by the finaliser.
struct AnimationCurve : ScriptingObject
{
    void* m_Ptr;

    // The keys sorted into the new curve.
    void ConstructWithKeys(ScriptingArrayOf<Keyframe>* keys);
    // An empty curve.
    void Construct();
    // Cleanup, then the base finalisation (System.Object's, which does nothing: an exception of Cleanup
    // propagates either way).
    void Finalize();

    // Bindings.
    void Init(ScriptingArrayOf<Keyframe>* keys);
    void Cleanup();
};

// How Play treats the other states: 0 stops those of the state's layer, 4 those of every layer; the engine
// queues for 1.
enum class PlayMode : int32_t
{
    StopSameLayer = 0,
    StopAll = 4,
};

// A handle of one state of a legacy Animation component; the state holds it while it lives.
struct AnimationState : TrackedReference
{
    void Construct() {}
};

// The legacy animation component.
struct Animation : Behaviour
{
    struct Enumerator;

    void Construct() {}

    bool IsPlaying(ScriptingString* name);
    bool Play(ScriptingString* animation, PlayMode mode);
    // Mode 0 (PlayMode.StopSameLayer).
    bool PlayStopSameLayer(ScriptingString* animation);
    void Blend(ScriptingString* animation, float targetWeight, float fadeLength);
    // Fade length 0.3.
    void BlendToWeight(ScriptingString* animation, float targetWeight);
    // Target weight 1, fade length 0.3.
    void BlendIn(ScriptingString* animation);
    Enumerator* GetEnumerator();

    // Bindings.
    AnimationState* GetStateAtIndex(int32_t index);
    int32_t GetStateCount();
};

// The walk over the component's states: the count is read on every step.
struct Animation::Enumerator : ScriptingObject
{
    Animation* m_Outer;
    int32_t m_CurrentIndex;

    void Construct(Animation* outer);
    bool MoveNext();
    ScriptingObject* get_Current();
    void Reset();
};

// Keyframe, AnimationCurve, PlayMode, AnimationState, Animation and its enumerator.
void RegisterLegacyAnimation(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
