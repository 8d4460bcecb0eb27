/*
 * Stores, checks and edits animation clips. Curves pass through a plain stored form on their way
 * in and out; curve reads note the first problem in a thread-local variable, and CheckReadData,
 * run last, either refuses the whole clip or sorts its events. The compiled clip lives in the
 * clip's own allocator and is replaced or released as a whole. Changes to the events or the sample
 * rate end in ClipWasModified, which empties the cached time range and tells the linked states;
 * GetRange works the range out again on the next call.
 */
#include "Runtime/animation/clips/AnimationClip.h"

#include "Runtime/Mono/MonoScript.h"
#include "Runtime/animation/states/AnimationState.h"
#include "Runtime/animation/vantor/blob/BlobCopy.h"
#include "Runtime/animation/vantor/memory/TransferAllocator.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace
{
// A curve key as stored, for every value type of the clip's curves.
template <class T> struct StoredClipKey
{
    float time = 0.0f;
    T value{};
    T inSlope{};
    T outSlope{};

    static const char* GetTypeString()
    {
        // The last branch takes every type that is neither float nor Vector3f, so a further value
        // type would need a case of its own here and in StoredClipCurve.
        if constexpr (std::is_same_v<T, float>)
            return "Keyframe";
        else if constexpr (std::is_same_v<T, Vector3f>)
            return "Vector3Keyframe";
        else
            return "QuaternionKeyframe";
    }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value");
        transfer.Transfer(inSlope, "inSlope");
        transfer.Transfer(outSlope, "outSlope");
    }
};

// A curve as stored: its keys and its two infinity modes.
template <class T> struct StoredClipCurve
{
    dynamic_array<StoredClipKey<T>> keys{kMemAnimation};
    int32_t preInfinity = kWrapClamp;
    int32_t postInfinity = kWrapClamp;

    static const char* GetTypeString()
    {
        if constexpr (std::is_same_v<T, float>)
            return "AnimationCurve";
        else if constexpr (std::is_same_v<T, Vector3f>)
            return "Vector3Curve";
        else
            return "QuaternionCurve";
    }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(keys, "m_Curve");
        transfer.Transfer(preInfinity, "m_PreInfinity");
        transfer.Transfer(postInfinity, "m_PostInfinity");
    }
};

// Why stored key times are refused; null when they are sound.
template <class Key> const char* CheckStoredKeyTimes(const Key* keys, size_t count)
{
    // Times must rise strictly: 0, 0.5, 0.5 is refused at the third key. The finite test comes
    // first, so the comparison never sees a NaN.
    for (size_t i = 0; i < count; ++i)
    {
        if (!std::isfinite(keys[i].time))
            return "a key time is not a finite number";
        if (i > 0 && !(keys[i].time > keys[i - 1].time))
            return "the key times of a curve do not rise";
    }
    return nullptr;
}

// The curve through its stored form: written from the curve's keys, read into a new curve; any other kind
// visits a copy. A read notes what it finds wrong in problem.
template <class T, class TransferFunction>
void TransferClipCurve(AnimationCurveTpl<T>& curve, TransferFunction& transfer, const char*& problem)
{
    StoredClipCurve<T> stored;
    if constexpr (!TransferFunction::IsReading())
    {
        stored.keys.resize(static_cast<size_t>(curve.GetKeyCount()));
        for (int i = 0; i < curve.GetKeyCount(); ++i)
        {
            const KeyframeTpl<T>& key = curve.GetKey(i);
            stored.keys[static_cast<size_t>(i)] = {key.time, key.value, key.inSlope, key.outSlope};
        }
        stored.preInfinity = curve.GetPreInfinity();
        stored.postInfinity = curve.GetPostInfinity();
    }
    transfer.Transfer(stored, "curve");
    if constexpr (TransferFunction::IsReading())
    {
        // Emptied before the check, so a refused curve is left without keys instead of with its
        // old ones.
        curve = AnimationCurveTpl<T>();
        if (const char* found = CheckStoredKeyTimes(stored.keys.data(), stored.keys.size()))
        {
            // The first problem wins; later curves of the same clip do not replace it.
            if (problem == nullptr)
                problem = found;
            return;
        }
        for (const StoredClipKey<T>& key : stored.keys)
            curve.AddKey(KeyframeTpl<T>(key.time, key.value, key.inSlope, key.outSlope));
        curve.SetPreInfinity(stored.preInfinity);
        curve.SetPostInfinity(stored.postInfinity);
    }
}

// The problem the curve reads of the running transfer note; one per thread, as reads of several files may
// run at once.
thread_local const char* t_ClipReadProblem = nullptr;

// A stored blob size is a hint for one first block; a damaged one must not ask for more than this.
constexpr uint32_t kLargestReservedClipSize = 64u << 20;

void ExtendRange(float& start, float& end, float first, float last)
{
    // With start at +infinity and end at -infinity the first call takes over both of its values,
    // so callers need no special case for the first curve.
    start = std::min(start, first);
    end = std::max(end, last);
}
} // namespace

const char* QuaternionCurve::GetTypeString()
{
    return "QuaternionCurve";
}

template <class TransferFunction> void QuaternionCurve::Transfer(TransferFunction& transfer)
{
    // The cached hash is not transferred, here or in the other curve types that have one: it is no
    // part of the stored form.
    transfer.Transfer(path, "path");
    TransferClipCurve(curve, transfer, t_ClipReadProblem);
}

const char* Vector3Curve::GetTypeString()
{
    return "Vector3Curve";
}

template <class TransferFunction> void Vector3Curve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(path, "path");
    TransferClipCurve(curve, transfer, t_ClipReadProblem);
}

const char* FloatCurve::GetTypeString()
{
    return "FloatCurve";
}

template <class TransferFunction> void FloatCurve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(path, "path");
    transfer.Transfer(attribute, "attribute");
    transfer.Transfer(classID, "classID");
    transfer.Transfer(script, "script");
    TransferClipCurve(curve, transfer, t_ClipReadProblem);
}

const char* PPtrCurve::GetTypeString()
{
    return "PPtrCurve";
}

template <class TransferFunction> void PPtrCurve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(path, "path");
    transfer.Transfer(attribute, "attribute");
    transfer.Transfer(classID, "classID");
    transfer.Transfer(script, "script");
    transfer.Transfer(this->curve, "curve");
    if constexpr (TransferFunction::IsReading())
    {
        // The keys are transferred directly, without a StoredClipCurve, so the check that
        // TransferClipCurve makes for the other curves is made here. Unlike there, the keys stay
        // in place until the clip is refused.
        if (t_ClipReadProblem == nullptr)
            t_ClipReadProblem = CheckStoredKeyTimes(this->curve.data(), this->curve.size());
    }
}

const char* ClipGenericBinding::GetTypeString()
{
    return "GenericBinding";
}

template <class TransferFunction> void ClipGenericBinding::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(path, "path");
    transfer.Transfer(attribute, "attribute");
    transfer.Transfer(script, "script");
    transfer.Transfer(classID, "classID");
    transfer.Transfer(customType, "customType");
    transfer.Transfer(isPPtrCurve, "isPPtrCurve");
    transfer.Align();
}

CurveBinding ClipGenericBinding::ToCurveBinding() const
{
    // The script reference becomes its instance ID; the other fields carry over unchanged.
    return CurveBinding{path, attribute, script.GetInstanceID(), classID, customType, isPPtrCurve};
}

const char* ClipBindingConstant::GetTypeString()
{
    return "AnimationClipBindingConstant";
}

template <class TransferFunction> void ClipBindingConstant::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(genericBindings, "m_GenericBindings");
    transfer.Transfer(flags, "m_Flags");
}

// The animation tests write and read the bindings on their own. The routine is defined only in this file, and
// a compiler that inlines every use of it here emits no copy for other files (the thread sanitizer's build
// did not), so both are made here.
template void ClipBindingConstant::Transfer(StreamWriteTransfer&);
template void ClipBindingConstant::Transfer(StreamReadTransfer&);

// FindRuntimeClipFault adds these counts up to compare them with the compiled clip: a position, a
// rotation and one float property come to 3 + 4 + 1 = 8 curves. Each binding counts for at least
// one.
uint32_t GetBindingCurveCount(const ClipGenericBinding& binding)
{
    // A transform binding's attribute: 1 position, 2 rotation, 3 scale.
    if (binding.classID != ClassID::Transform)
        return 1;
    if (binding.attribute == 2)
        return 4;
    return binding.attribute == 1 || binding.attribute == 3 ? 3 : 1;
}

AnimationClip::~AnimationClip()
{
    // Each pass takes the front node off the list, which is what ends the loop. The owner is
    // fetched first, and the state is unlinked by the time it hears that its clip is gone.
    while (!m_States.IsEmpty())
    {
        AnimationState* state = m_States.Front().GetOwner();
        m_States.Front().Unlink();
        state->ClipWasDestroyed();
    }
}

template <typename TransferFunction> void AnimationClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    // Cleared before the first curve is read, so that CheckReadData judges this clip by its own
    // curves and not by a note left earlier on this thread.
    if constexpr (TransferFunction::IsReading())
        t_ClipReadProblem = nullptr;
    transfer.Transfer(m_Legacy, "m_Legacy");
    transfer.Align();
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_RotationCurves, "m_RotationCurves");
    transfer.Transfer(m_PositionCurves, "m_PositionCurves");
    transfer.Transfer(m_ScaleCurves, "m_ScaleCurves");
    transfer.Transfer(m_FloatCurves, "m_FloatCurves");
    transfer.Transfer(m_PPtrCurves, "m_PPtrCurves");
    transfer.Transfer(m_Events, "m_Events");
    TransferRuntimeClip(transfer);
    transfer.Transfer(m_ClipBindingConstant, "m_ClipBindingConstant");
    if constexpr (TransferFunction::IsReading())
        CheckReadData(transfer);
}

template <typename TransferFunction> void AnimationClip::TransferRuntimeClip(TransferFunction& transfer)
{
    // In force until the method returns, so that the arrays inside the clip constant come from the
    // clip's own allocator too and go when it is reset.
    vantor::memory::ScopedTransferAllocator scope(&m_RuntimeAllocator);
    transfer.Transfer(m_MuscleClipSize, "m_MuscleClipSize");
    // The clip constant holds no object references: the reference visit passes it by.
    if constexpr (!std::is_same_v<TransferFunction, ReferenceRemapTransfer>)
    {
        if constexpr (TransferFunction::IsReading())
        {
            // The old constant goes before the new one is allocated, because both use the same
            // allocator.
            ReleaseRuntimeClip();
            // Only the reservation is capped: a stored size of 200 MiB reserves 64 MiB, while
            // m_MuscleClipSize keeps the stored number.
            m_RuntimeAllocator.Reserve(std::min(m_MuscleClipSize, kLargestReservedClipSize));
            m_MuscleClip = vantor::AllocateBlobElements<vantor::ClipMuscleConstant>(&m_RuntimeAllocator, 1);
        }
        if (m_MuscleClip != nullptr)
            transfer.Transfer(*m_MuscleClip, "m_MuscleClip");
        else
        {
            // A clip without a compiled clip still transfers an empty constant, so the stored
            // layout is the same either way. On reading, CheckReadData drops a constant that has
            // no curves.
            vantor::ClipMuscleConstant standIn;
            transfer.Transfer(standIn, "m_MuscleClip");
        }
    }
}

OXLEN_DEFINE_TRANSFER(AnimationClip)

template <typename TransferFunction> void AnimationClip::CheckReadData(TransferFunction& transfer)
{
    // Taken and cleared at once, so the note does not outlive this read whichever way the checks
    // go.
    const char* problem = t_ClipReadProblem;
    t_ClipReadProblem = nullptr;
    // Compiled in only for transfers whose cached reader can report a failure; other readers go
    // straight to the value checks.
    if constexpr (requires { transfer.GetCachedReader().HasFailed(); })
    {
        if (problem == nullptr && transfer.GetCachedReader().HasFailed())
            problem = "the data ends before the clip does";
    }
    // The negated form also catches NaN, infinity and zero; GetRange divides by this rate.
    if (problem == nullptr && !(std::isfinite(m_SampleRate) && m_SampleRate > 0.0f))
        problem = "the sample rate is not a positive number";
    for (const AnimationEvent& event : m_Events)
    {
        if (problem == nullptr && !std::isfinite(event.time))
            problem = "an event time is not a finite number";
    }
    if (problem == nullptr)
        problem = FindRuntimeClipFault();
    // Runs after the fault search, which still needs the constant to compare its curves with the
    // bindings.
    if (problem == nullptr && m_MuscleClip != nullptr && vantor::GetClipCurveCount(*m_MuscleClip) == 0)
        ReleaseRuntimeClip();
    if (problem != nullptr)
        RefuseReadData(problem);
    else
        std::stable_sort(m_Events.begin(), m_Events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // Only the cached range is dropped here; the states are told later, from AwakeFromLoad.
    m_RangeStart = std::numeric_limits<float>::infinity();
    m_RangeEnd = -std::numeric_limits<float>::infinity();
}

const char* AnimationClip::FindRuntimeClipFault() const
{
    uint64_t curves = m_MuscleClip == nullptr ? 0 : vantor::GetClipCurveCount(*m_MuscleClip);
    if (m_MuscleClip != nullptr)
    {
        if (const char* fault = vantor::FindClipMuscleConstantFault(*m_MuscleClip))
            return fault;
    }
    // Summed in 64 bits so that a long binding list cannot wrap around. Bindings may cover fewer
    // curves than the clip has, but not more: a position and a rotation need 7, so 6 curves are
    // refused and 8 pass. Without a compiled clip the limit is 0, and a single binding is already
    // a fault.
    uint64_t bound = 0;
    for (const ClipGenericBinding& binding : m_ClipBindingConstant.genericBindings)
        bound += GetBindingCurveCount(binding);
    if (bound > curves)
        return "the bindings name more curves than the compiled clip has";
    return nullptr;
}

void AnimationClip::SetRuntimeClip(const vantor::ClipMuscleConstant& constant,
                                   const ClipBindingConstant& bindings)
{
    // This resets the allocator before the copy is made, so the constant passed in must not be the
    // one this clip already holds.
    ReleaseRuntimeClip();
    m_ClipBindingConstant = bindings;
    m_MuscleClipSize = 0;
    if (vantor::GetClipCurveCount(constant) == 0)
        return;
    auto& source = const_cast<vantor::ClipMuscleConstant&>(constant);
    constexpr size_t alignment = alignof(vantor::ClipMuscleConstant);
    // The size and the copy use the same alignment, so the recorded size describes the blob that
    // is made.
    m_MuscleClipSize = static_cast<uint32_t>(vantor::BlobSize(source, alignment));
    m_MuscleClip = vantor::CopyBlob(source, alignment, m_RuntimeAllocator);
    ClipWasModified();
}

void AnimationClip::ReleaseRuntimeClip()
{
    // The constant lies in the allocator's memory, so the pointer is cleared together with it and
    // never deleted on its own. The stored size and the bindings are left to the callers.
    m_MuscleClip = nullptr;
    m_RuntimeAllocator.Reset();
}

void AnimationClip::RefuseReadData(const char* reason)
{
    ErrorStringObject(Format("The AnimationClip '%s' could not be read: %s.", GetName(), reason).c_str(),
                      GetInstanceID());
    m_RotationCurves.clear();
    m_PositionCurves.clear();
    m_ScaleCurves.clear();
    m_FloatCurves.clear();
    m_PPtrCurves.clear();
    m_Events.clear();
    // Back to the default, as the rate read may be the very value that was refused and GetRange
    // divides by it. The emptied clip then reports the range (0, 1).
    m_SampleRate = 60.0f;
    ReleaseRuntimeClip();
    m_ClipBindingConstant.genericBindings.clear();
}

void AnimationClip::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    NotifyStatesChanged();
}

float AnimationClip::GetLength()
{
    // A clip without curves and events has length 1, not 0, since GetRange falls back to (0, 1).
    const ClipTimeRange range = GetRange();
    return range.end - range.start;
}

void AnimationClip::SetSampleRate(float rate)
{
    // The rate is part of the time range, through the one sample that an object curve's last key
    // lasts, so a new rate has to drop the cached range.
    m_SampleRate = rate;
    ClipWasModified();
}

void AnimationClip::SetEvents(const std::vector<AnimationEvent>& events)
{
    m_Events = events;
    // GetRange takes the first and last event as the earliest and latest, which holds only while
    // the list is sorted. Code that edits the list through GetEvents has to keep that order
    // itself.
    std::stable_sort(m_Events.begin(), m_Events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    ClipWasModified();
}

ClipTimeRange AnimationClip::GetRange()
{
    // A start above the end marks the range as not worked out; ClipWasModified and CheckReadData
    // set it so.
    if (m_RangeStart > m_RangeEnd)
    {
        float start = std::numeric_limits<float>::infinity();
        float end = -std::numeric_limits<float>::infinity();
        for (const QuaternionCurve& rotation : m_RotationCurves)
        {
            const auto [first, last] = rotation.curve.GetRange();
            ExtendRange(start, end, first, last);
        }
        for (const std::vector<Vector3Curve>* curves : {&m_PositionCurves, &m_ScaleCurves})
        {
            for (const Vector3Curve& vector : *curves)
            {
                const auto [first, last] = vector.curve.GetRange();
                ExtendRange(start, end, first, last);
            }
        }
        for (const FloatCurve& value : m_FloatCurves)
        {
            const auto [first, last] = value.curve.GetRange();
            ExtendRange(start, end, first, last);
        }
        for (const PPtrCurve& references : m_PPtrCurves)
        {
            // The last object is held for one more sample: with the last key at 2.0 and a rate of
            // 10 the curve ends at 2.1. An empty curve has no front or back key and is passed
            // over.
            if (!references.curve.empty())
                ExtendRange(start, end, references.curve.front().time,
                            references.curve.back().time + 1.0f / m_SampleRate);
        }
        if (!m_Events.empty())
            ExtendRange(start, end, m_Events.front().time, m_Events.back().time);
        // Still inverted means that nothing extended the range. The fallback is cached as well, so
        // an empty clip is not searched again on every call.
        if (start > end)
        {
            start = 0.0f;
            end = 1.0f;
        }
        m_RangeStart = start;
        m_RangeEnd = end;
    }
    return ClipTimeRange{m_RangeStart, m_RangeEnd};
}

void AnimationClip::ClipWasModified()
{
    m_RangeStart = std::numeric_limits<float>::infinity();
    m_RangeEnd = -std::numeric_limits<float>::infinity();
    NotifyStatesChanged();
}

void AnimationClip::NotifyStatesChanged()
{
    // The next node is read after the state's callback returns, so a state must stay linked to
    // this clip while it handles the change.
    for (IntrusiveListNode<AnimationState>* node = m_States.Begin(); node != m_States.End();
         node = node->GetNext())
        node->GetOwner()->ClipWasModified();
}

void RegisterAnimationClipClass()
{
    RegisterClassOf<AnimationClip>();
}
