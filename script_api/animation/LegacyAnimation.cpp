/*
 * Gives scripts the curve and legacy animation classes by forwarding their methods to engine
 * functions held in one table of named slots. A call picks its slot by enum index, casts it to the
 * function type it expects and passes the script object as the first argument. The shorter
 * overloads only fill in defaults and end in the same full call. The enumerator keeps just its
 * component and an index, and asks the component again on every step. The registration function at
 * the end describes these types to the script image.
 */
#include "script_api/animation/LegacyAnimation.h"

#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "script_api/bindings/BindingSlotTable.h"

namespace OxlenEngine
{
namespace
{
// Indexes into g_LegacyAnimationBindings, so the order here must be the order of the rows there:
// kPlay is 3 and picks the fourth row, the Play signature. An entry added to one list alone shifts
// the later calls onto the wrong function.
enum LegacyAnimationBinding
{
    kCurveInit,
    kCurveCleanup,
    kIsPlaying,
    kPlay,
    kBlend,
    kGetStateAtIndex,
    kGetStateCount,
};

// Each row pairs a full script signature with a slot that starts out empty. The array is not const
// because the slots are written through the span handed out below.
NamedBindingSlot g_LegacyAnimationBindings[] = {
    {"OxlenEngine.AnimationCurve::Init(OxlenEngine.Keyframe[])", {}},
    {"OxlenEngine.AnimationCurve::Cleanup()", {}},
    {"OxlenEngine.Animation::IsPlaying(System.String)", {}},
    {"OxlenEngine.Animation::Play(System.String,OxlenEngine.PlayMode)", {}},
    {"OxlenEngine.Animation::Blend(System.String,System.Single,System.Single)", {}},
    {"OxlenEngine.Animation::GetStateAtIndex(System.Int32)", {}},
    {"OxlenEngine.Animation::GetStateCount()", {}},
};

constexpr float kDefaultBlendWeight = 1.0f;
constexpr float kDefaultBlendFade = 0.3f;
} // namespace

// The span views the table itself, not a copy, so a slot filled through it is the one the methods
// below call.
std::span<NamedBindingSlot> LegacyAnimationBindingSlots()
{
    return g_LegacyAnimationBindings;
}

void Keyframe::Construct(float time, float value)
{
    // Both slopes are zero, which makes the curve flat at this key.
    ConstructWithSlopes(time, value, 0.0f, 0.0f);
}

void Keyframe::ConstructWithSlopes(float time, float value, float inTangent, float outTangent)
{
    m_Time = time;
    m_Value = value;
    m_InTangent = inTangent;
    m_OutTangent = outTangent;
}

void AnimationCurve::ConstructWithKeys(ScriptingArrayOf<Keyframe>* keys)
{
    Init(keys);
}

void AnimationCurve::Construct()
{
    // A null array, not an empty one, is what reaches the binding when there are no keys.
    Init(nullptr);
}

void AnimationCurve::Finalize()
{
    Cleanup();
}

void AnimationCurve::Init(ScriptingArrayOf<Keyframe>* keys)
{
    // The type given to Get must match the bound function exactly, since the call is made through
    // it: the object first, then the declared parameters.
    g_LegacyAnimationBindings[kCurveInit].Get<void (*)(ScriptingObject*, ScriptingArray*)>()(this, keys);
}

void AnimationCurve::Cleanup()
{
    g_LegacyAnimationBindings[kCurveCleanup].Get<void (*)(ScriptingObject*)>()(this);
}

bool Animation::IsPlaying(ScriptingString* name)
{
    // Strings go to the engine wrapped in a BindingString, while objects and arrays are passed as
    // plain pointers.
    return g_LegacyAnimationBindings[kIsPlaying].Get<bool (*)(ScriptingObject*, BindingString)>()(
        this, BindingString{name});
}

bool Animation::Play(ScriptingString* animation, PlayMode mode)
{
    // The mode crosses as its 32-bit number, so StopAll arrives as 4.
    return g_LegacyAnimationBindings[kPlay].Get<bool (*)(ScriptingObject*, BindingString, int32_t)>()(
        this, BindingString{animation}, static_cast<int32_t>(mode));
}

bool Animation::PlayStopSameLayer(ScriptingString* animation)
{
    // Has its own C++ name because it is registered by member pointer; scripts see it as an
    // overload of Play.
    return Play(animation, PlayMode::StopSameLayer);
}

void Animation::Blend(ScriptingString* animation, float targetWeight, float fadeLength)
{
    g_LegacyAnimationBindings[kBlend].Get<void (*)(ScriptingObject*, BindingString, float, float)>()(
        this, BindingString{animation}, targetWeight, fadeLength);
}

void Animation::BlendToWeight(ScriptingString* animation, float targetWeight)
{
    Blend(animation, targetWeight, kDefaultBlendFade);
}

void Animation::BlendIn(ScriptingString* animation)
{
    // Passes both defaults straight to the full overload, which receives weight 1.0 and fade 0.3.
    Blend(animation, kDefaultBlendWeight, kDefaultBlendFade);
}

Animation::Enumerator* Animation::GetEnumerator()
{
    auto* enumerator =
        static_cast<Enumerator*>(ScriptingObjectNew(script_runtime::ClassOf<Animation::Enumerator>()));
    // Construct has to run before the enumerator is handed out, as it sets the component that
    // MoveNext and get_Current go through.
    enumerator->Construct(this);
    return enumerator;
}

AnimationState* Animation::GetStateAtIndex(int32_t index)
{
    return static_cast<AnimationState*>(
        g_LegacyAnimationBindings[kGetStateAtIndex].Get<ScriptingObject* (*)(ScriptingObject*, int32_t)>()(
            this, index));
}

int32_t Animation::GetStateCount()
{
    return g_LegacyAnimationBindings[kGetStateCount].Get<int32_t (*)(ScriptingObject*)>()(this);
}

void Animation::Enumerator::Construct(Animation* outer)
{
    m_Outer = outer;
    // The index stands one before the first state, so the first MoveNext lands on 0.
    m_CurrentIndex = -1;
}

bool Animation::Enumerator::MoveNext()
{
    const int32_t count = m_Outer->GetStateCount();
    // The index moves before the comparison. With two states, the calls give 0 and 1 with true,
    // then 2 with false. As the count is fetched each time, a state added or removed during the
    // walk changes where it ends.
    return ++m_CurrentIndex < count;
}

ScriptingObject* Animation::Enumerator::get_Current()
{
    // The index goes to the engine as it stands, so the value has meaning only after a MoveNext
    // that returned true; before the first one it is -1.
    return m_Outer->GetStateAtIndex(m_CurrentIndex);
}

void Animation::Enumerator::Reset()
{
    // Back to the starting position; the component stays the same, so the enumerator can walk it
    // again.
    m_CurrentIndex = -1;
}

void RegisterLegacyAnimation(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    // Family access (protected), as a finaliser is declared.
    constexpr uint16_t kProtectedVirtual = 0x4 | kMethodAttributeVirtual;
    // The interface methods of the enumerator are virtual so that they can be called through the
    // enumerator interface.
    constexpr uint16_t kPublicVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    // The two constructors share one script name and are told apart by their parameters, two
    // floats or four.
    image.ValueType<Keyframe>("OxlenEngine", "Keyframe")
        .Field<&Keyframe::m_Time>("m_Time", kFieldAttributePrivate)
        .Field<&Keyframe::m_Value>("m_Value", kFieldAttributePrivate)
        .Field<&Keyframe::m_InTangent>("m_InTangent", kFieldAttributePrivate)
        .Field<&Keyframe::m_OutTangent>("m_OutTangent", kFieldAttributePrivate)
        .Constructor<&Keyframe::Construct>()
        .Constructor<&Keyframe::ConstructWithSlopes>()
        .Method<&Keyframe::get_time>("get_time")
        .Method<&Keyframe::set_time>("set_time")
        .Method<&Keyframe::get_value>("get_value")
        .Method<&Keyframe::set_value>("set_value")
        .Method<&Keyframe::get_inTangent>("get_inTangent")
        .Method<&Keyframe::set_inTangent>("set_inTangent")
        .Method<&Keyframe::get_outTangent>("get_outTangent")
        .Method<&Keyframe::set_outTangent>("set_outTangent");
    // Init and Cleanup are private to scripts, which reach them only through the constructors and
    // the finaliser.
    image
        .Class<AnimationCurve, ScriptingObject>("OxlenEngine", "AnimationCurve",
                                                kTypeAttributePublic | kTypeAttributeSealed |
                                                    kTypeAttributeSerializable)
        .Field<&AnimationCurve::m_Ptr>("m_Ptr", kFieldAttributePrivate)
        .Constructor<&AnimationCurve::ConstructWithKeys>()
        .Constructor<&AnimationCurve::Construct>()
        .Method<&AnimationCurve::Finalize>("Finalize", kProtectedVirtual)
        .Method<&AnimationCurve::Init>("Init", kPrivate)
        .Method<&AnimationCurve::Cleanup>("Cleanup", kPrivate);
    image.Enum<PlayMode>("OxlenEngine", "PlayMode");
    image.Class<AnimationState, TrackedReference>("OxlenEngine", "AnimationState", kTypeAttributeSealed)
        .Constructor<&AnimationState::Construct>();
    // The overloads of Play and Blend have distinct C++ names but one script name each. The
    // finished class is kept because the enumerator below is nested in it.
    ScriptingClass* animationClass =
        image.Class<Animation, Behaviour>("OxlenEngine", "Animation", kTypeAttributeSealed)
            .Constructor<&Animation::Construct>()
            .Method<&Animation::IsPlaying>("IsPlaying")
            .Method<&Animation::Play>("Play")
            .Method<&Animation::PlayStopSameLayer>("Play")
            .Method<&Animation::Blend>("Blend")
            .Method<&Animation::BlendToWeight>("Blend")
            .Method<&Animation::BlendIn>("Blend")
            .Method<&Animation::GetEnumerator>("GetEnumerator")
            .Method<&Animation::GetStateAtIndex>("GetStateAtIndex", kPrivate)
            .Method<&Animation::GetStateCount>("GetStateCount", kPrivate)
            .Get();
    // The image keys classes by namespace and name alone, and Transform's enumerator already holds
    // ("", "Enumerator"): this one goes under its outer class's full name.
    image
        .Class<Animation::Enumerator, ScriptingObject>("OxlenEngine.Animation", "Enumerator",
                                                       kTypeAttributeSealed)
        .NestedIn(animationClass)
        .Implements(script_runtime::ClassOf<ScriptingEnumeratorInterface>())
        .Field<&Animation::Enumerator::m_Outer>("outer", kFieldAttributePrivate)
        .Field<&Animation::Enumerator::m_CurrentIndex>("currentIndex", kFieldAttributePrivate)
        .Constructor<&Animation::Enumerator::Construct>()
        .Method<&Animation::Enumerator::MoveNext>("MoveNext", kPublicVirtual)
        .Method<&Animation::Enumerator::get_Current>("get_Current", kPublicVirtual)
        .Method<&Animation::Enumerator::Reset>("Reset", kPublicVirtual);
}
} // namespace OxlenEngine
