#pragma once
#include "Runtime/animation/clips/AnimationEvent.h"
#include "Runtime/animation/states/WrapTime.h"
#include "Runtime/animation/vantor/clips/ClipMuscleConstant.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/containers/IntrusiveList.h"
#include "Runtime/foundation/curves/AnimationCurve.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/modules/AnimationInterface.h"
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>
#include <limits>
#include <vector>

class AnimationState;
class MonoScript;

// A rotation curve (quaternion keys) of the transform at the path below the animated root.
struct QuaternionCurve
{
    static const char* GetTypeString();
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    EngineString path;
    AnimationCurveQuat curve;
    // The binding's key hash, cached by the curve binding; 0 until then.
    int32_t hash = 0;
};

// A position or scale curve (vector keys) of the transform at the path.
struct Vector3Curve
{
    static const char* GetTypeString();
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    EngineString path;
    AnimationCurveVec3 curve;
    int32_t hash = 0;
};

// A float curve of a property: the attribute of the component of class classID (of the script, for a script
// behaviour) at the path.
struct FloatCurve
{
    static const char* GetTypeString();
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    EngineString path;
    EngineString attribute;
    int32_t classID = 0;
    PPtr<MonoScript> script;
    AnimationCurve curve;
    int32_t hash = 0;
};

// One key of an object-reference curve: from its time the property holds the object.
struct PPtrKeyframe
{
    float time = 0.0f;
    PPtr<Object> value;

    static const char* GetTypeString() { return "PPtrKeyframe"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value");
    }
};

// An object-reference curve: the attribute of the component of class classID (and script) at the path.
struct PPtrCurve
{
    static const char* GetTypeString();
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    EngineString path;
    EngineString attribute;
    int32_t classID = 0;
    PPtr<MonoScript> script;
    dynamic_array<PPtrKeyframe> curve{kMemAnimation};
};

// One animated value of a compiled clip: the identity of a CurveBinding, with its script held as a reference.
struct ClipGenericBinding
{
    static const char* GetTypeString();
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    CurveBinding ToCurveBinding() const;

    uint32_t path = 0;
    uint32_t attribute = 0;
    PPtr<MonoScript> script;
    uint16_t classID = 0;
    uint8_t customType = 0;
    uint8_t isPPtrCurve = 0;
};

// The bindings of a compiled clip, one per animated value in the order of its curves (a transform position
// or scale takes three curves, a rotation four, anything else one), and the clip's flag word, which an
// animation set gathers (OR) over its clips.
struct ClipBindingConstant
{
    static const char* GetTypeString();
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    std::vector<ClipGenericBinding> genericBindings;
    uint32_t flags = 0;
};

// The number of a clip's curves that one binding takes.
uint32_t GetBindingCurveCount(const ClipGenericBinding& binding);

// An animation clip (class 74): the curves and events one legacy state plays. The legacy states that play
// the clip are linked into its state list: when the clip is read again each of them takes the new range and
// event flag and rebinds, and when the clip goes each of them is left without a clip.
//
// Stored form (version 1): the named-object part, "m_Legacy" (bool, aligned), "m_WrapMode", "m_SampleRate",
// "m_RotationCurves" (each "path", "curve"), "m_PositionCurves", "m_ScaleCurves", "m_FloatCurves" (each
// "path", "attribute", "classID", "script", "curve"), "m_PPtrCurves" (the same with object keys "time",
// "value"), "m_Events". A curve is stored as "m_Curve" (keys "time", "value", "inSlope", "outSlope"),
// "m_PreInfinity", "m_PostInfinity". Version 2 adds the compiled clip the Animator plays:
// "m_MuscleClipSize" (its blob's byte size), "m_MuscleClip" (the clip constant and its curves, in the clip's
// own chained allocator) and "m_ClipBindingConstant" ("m_GenericBindings", each "path", "attribute",
// "script", "classID", "customType", "isPPtrCurve"; "m_Flags"). A clip constant without curves is no
// compiled clip. A read that runs past the data, holds a time that is not a finite number, keys whose times
// do not rise, a sample rate that is not a positive number, a compiled clip that would make sampling read
// outside its data or bindings that name more curves than it has is refused with an error naming the clip,
// which is left empty.
class AnimationClip : public NamedObject
{
    OXLEN_CLASS(AnimationClip, NamedObject)

public:
    AnimationClip(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~AnimationClip() override;

    OXLEN_DECLARE_TRANSFER

    // A clip read again: every state playing it takes the new range and event flag and rebinds.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // Whether the legacy Animation component may play the clip.
    virtual bool IsLegacy() const { return m_Legacy; }
    void SetLegacy(bool legacy) { m_Legacy = legacy; }
    // End minus start of the time range.
    virtual float GetLength();

    int32_t GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int32_t mode) { m_WrapMode = mode; }
    float GetSampleRate() const { return m_SampleRate; }
    void SetSampleRate(float rate);

    std::vector<QuaternionCurve>& GetRotationCurves() { return m_RotationCurves; }
    std::vector<Vector3Curve>& GetPositionCurves() { return m_PositionCurves; }
    std::vector<Vector3Curve>& GetScaleCurves() { return m_ScaleCurves; }
    std::vector<FloatCurve>& GetFloatCurves() { return m_FloatCurves; }
    std::vector<PPtrCurve>& GetPPtrCurves() { return m_PPtrCurves; }

    // The events in time order.
    std::vector<AnimationEvent>& GetEvents() { return m_Events; }
    const std::vector<AnimationEvent>& GetEvents() const { return m_Events; }
    // Replaces the events, kept in time order (events at one time keep their order).
    void SetEvents(const std::vector<AnimationEvent>& events);
    bool HasEvents() const { return !m_Events.empty(); }

    // The range over every curve's first and last key (an object curve's last key lasting one sample) and the
    // events; (0, 1) without any. Cached until the clip changes.
    ClipTimeRange GetRange();
    // Drops the cached range and tells the states playing the clip (after an edit of its curves or events).
    void ClipWasModified();

    IntrusiveList<AnimationState>& GetStates() { return m_States; }

    // The compiled clip's constant, null when the clip has none.
    const vantor::ClipMuscleConstant* GetRuntimeClip() const { return m_MuscleClip; }
    const ClipBindingConstant& GetClipBindingConstant() const { return m_ClipBindingConstant; }
    // A compiled clip made in code (a content builder's): the constant copied into the clip's own
    // allocator, with its bindings. A constant without curves leaves the clip without a compiled clip.
    void SetRuntimeClip(const vantor::ClipMuscleConstant& constant, const ClipBindingConstant& bindings);

    // The block size of the compiled clip's allocator.
    static constexpr size_t kRuntimeBlockSize = 4096;

private:
    template <typename TransferFunction> void TransferRuntimeClip(TransferFunction& transfer);
    const char* FindRuntimeClipFault() const;
    void ReleaseRuntimeClip();
    template <typename TransferFunction> void CheckReadData(TransferFunction& transfer);
    void RefuseReadData(const char* reason);
    void NotifyStatesChanged();

    bool m_Legacy = false;
    int32_t m_WrapMode = kWrapModeDefault;
    float m_SampleRate = 60.0f;
    std::vector<QuaternionCurve> m_RotationCurves;
    std::vector<Vector3Curve> m_PositionCurves;
    std::vector<Vector3Curve> m_ScaleCurves;
    std::vector<FloatCurve> m_FloatCurves;
    std::vector<PPtrCurve> m_PPtrCurves;
    std::vector<AnimationEvent> m_Events;
    // Empty while start is +infinity and end -infinity.
    float m_RangeStart = std::numeric_limits<float>::infinity();
    float m_RangeEnd = -std::numeric_limits<float>::infinity();
    IntrusiveList<AnimationState> m_States;
    vantor::memory::ChainedAllocator m_RuntimeAllocator{kRuntimeBlockSize};
    vantor::ClipMuscleConstant* m_MuscleClip = nullptr;
    uint32_t m_MuscleClipSize = 0;
    ClipBindingConstant m_ClipBindingConstant;
};

void RegisterAnimationClipClass();
