/*
 * Writes the blended curve values of an Animation component straight into the objects they are
 * bound to. A record's index in binding.targets is also the slot number of its curves in the
 * states, so targets and slots have to be rebuilt together. SampleStates checks the targets,
 * rebinds and sorts when flagged, blends the normal states, adds the additive ones and then tells
 * the transforms. Short state lists go through cached masks and runs, while longer ones have their
 * weights worked out per record. Setting activeStateCount to 0 marks that cache as stale.
 */
#include "Runtime/animation/sampling/LegacyAnimationSampler.h"

#include "Runtime/animation/binding/LegacyTypeTreeCache.h"
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/component/Animation.h"
#include "Runtime/animation/sampling/LegacyBindingData.h"
#include "Runtime/animation/states/AnimationState.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/InstanceIDMap.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/transform/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Weights must be strictly above this to count, which also keeps the normalising division in
// ComputeLayerWeights away from a zero total.
constexpr float kSamplerWeightThreshold = 0.0001f;
// A quaternion sum shorter than this has no usable direction, for example when opposite
// contributions cancel out, so identity is written instead of dividing by almost 0.
constexpr float kShortestRotation = 0.00001f;
constexpr size_t kStackScratchBytes = 2000;
constexpr uint32_t kAnimatePhysicsChange = 16;

// Weights on the stack while they need under 2,000 bytes, else on the heap.
class WeightScratch
{
public:
    explicit WeightScratch(size_t count)
    {
        // 499 floats take 1,996 bytes and stay on the stack; 500 take exactly 2,000 and go to the
        // heap.
        if (count * sizeof(float) >= kStackScratchBytes)
            m_Heap.resize(count);
        // The pointer may lead into this object's own m_Stack, so the scratch has to stay where it
        // was built for as long as Data() is in use.
        m_Data = m_Heap.empty() ? m_Stack : m_Heap.data();
    }
    float* Data() { return m_Data; }

private:
    float m_Stack[kStackScratchBytes / sizeof(float)];
    std::vector<float> m_Heap;
    float* m_Data;
};

// Blend mode 0 marks a state that shares the weight; mode 1 is left to ApplyAdditiveStates. The
// clip is tested first because a state may have none.
bool IsWeighingNormalState(const AnimationState& state)
{
    return state.GetClip() != nullptr && state.IsEnabled() && state.GetWeight() > kSamplerWeightThreshold &&
           state.GetBlendMode() == 0;
}

// A slot past the state's count reads like an empty one, so callers need a single null test to
// learn that the state does not animate record j.
void* CurveInSlot(const AnimationState& state, size_t j)
{
    return j < state.GetCurveCount() ? state.GetCurves()[j] : nullptr;
}

Quaternionf NormalizedOrIdentity(const Quaternionf& q)
{
    const float length = Magnitude(q);
    if (length < kShortestRotation)
        return Quaternionf::Identity();
    return Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
}

// A strict order, as the sort needs: equal names give false both ways. When one name begins the
// other, the longer is greater, so "runner" comes before "run".
bool NamesOrderedGreater(const EngineString& a, const EngineString& b)
{
    const size_t common = std::min(a.size(), b.size());
    const int order = std::memcmp(a.data(), b.data(), common);
    if (order != 0)
        return order > 0;
    return a.size() > b.size();
}

// Kinds 5 and 6 write component fields: the component hears of it once per run of records on it.
bool NotifiesAfterWrite(int32_t kind)
{
    return kind == kLegacyCurveFloatField || kind == kLegacyCurveBoolField;
}

// The states of one blend run that weigh in this sample, in state order, with their weights.
struct WeighingRunStates
{
    // Entries from count on are left uninitialised, so loops must stop at count.
    AnimationState* states[LegacyBindingData::kMaxActiveStates];
    float weights[LegacyBindingData::kMaxActiveStates];
    size_t count = 0;
};

// The curve slots and times of the weighing states, taken once for a run of transform records: writing a
// transform value calls out to nothing that could change them.
struct RunCurveSlots
{
    explicit RunCurveSlots(const WeighingRunStates& weighing) : count(weighing.count)
    {
        // The slot pointers are borrowed from the states and hold only until AllocateCurves is
        // called on them again.
        for (size_t n = 0; n < count; ++n)
        {
            slots[n] = weighing.states[n]->GetCurves();
            slotCounts[n] = weighing.states[n]->GetCurveCount();
            times[n] = weighing.states[n]->GetWrappedTime();
        }
    }
    void* Curve(size_t n, size_t j) const { return j < slotCounts[n] ? slots[n][j] : nullptr; }

    void* const* slots[LegacyBindingData::kMaxActiveStates];
    size_t slotCounts[LegacyBindingData::kMaxActiveStates];
    float times[LegacyBindingData::kMaxActiveStates];
    size_t count;
};

// Writes the weighted sum of each record's curves. The weights arrive normalised, so no division
// follows: x values 4 and 8 with weights 0.25 and 0.75 give 1 + 6 = 7.
void BlendVectorRun(LegacyCurveTarget* targets, const LegacyBlendRun& run, const WeighingRunStates& weighing)
{
    const RunCurveSlots curves(weighing);
    for (size_t j = run.firstRecord; j < run.endRecord; ++j)
    {
        Vector3f sum(0.0f, 0.0f, 0.0f);
        bool tookPart = false;
        for (size_t n = 0; n < curves.count; ++n)
            if (auto* curve = static_cast<AnimationCurveVec3*>(curves.Curve(n, j)); curve != nullptr)
            {
                sum = sum + curve->EvaluateClamp(curves.times[n]) * weighing.weights[n];
                tookPart = true;
            }
        // With no curve evaluated the sum is still zero, and writing it would move the target to
        // the origin or collapse its scale.
        if (!tookPart)
            continue;
        LegacyCurveTarget& record = targets[j];
        *static_cast<Vector3f*>(record.targetAddress) = sum;
        // The value was stored directly through the address, so the Transform has to be told to
        // bring its scale kind up to date.
        if (run.kind == kLegacyCurveScale)
            static_cast<Transform*>(record.targetObject)->UpdateScaleKind();
    }
}

// Works in stretches of records, first evaluating into values and then blending from it. Both
// passes step index once per record and state, in the same order, which is what pairs a value with
// its weight.
void BlendRotationRun(LegacyCurveTarget* targets, const LegacyBlendRun& run,
                      const WeighingRunStates& weighing)
{
    const RunCurveSlots curves(weighing);
    // The rotations of a stretch of records are evaluated before any is blended: a value the curve has just
    // returned and stored is slow to load back whole, one stored a while before is not.
    constexpr size_t kStretchValues = 64;
    // Keeps stretch times count within the 64 entries: 3 states give 21 records and 63 values, 32
    // states give 2 records and 64. The inner max avoids dividing by 0 when no state weighs.
    const size_t stretch = std::max<size_t>(1, kStretchValues / std::max<size_t>(1, curves.count));
    float values[kStretchValues][4];
    bool present[kStretchValues];
    for (size_t first = run.firstRecord; first < run.endRecord; first += stretch)
    {
        const size_t end = std::min<size_t>(run.endRecord, first + stretch);
        for (size_t j = first, index = 0; j < end; ++j)
            for (size_t n = 0; n < curves.count; ++n, ++index)
            {
                auto* curve = static_cast<AnimationCurveQuat*>(curves.Curve(n, j));
                // A missing curve still uses up its index, so the flag has to be written for it
                // too; otherwise the second pass would read one left from an earlier stretch.
                present[index] = curve != nullptr;
                if (curve == nullptr)
                    continue;
                const Quaternionf q = curve->EvaluateClamp(curves.times[n]);
                values[index][0] = q.x;
                values[index][1] = q.y;
                values[index][2] = q.z;
                values[index][3] = q.w;
            }
        for (size_t j = first, index = 0; j < end; ++j)
        {
            // The sum in four floats, normalised in place: the same arithmetic as a quaternion sum.
            float x = 0.0f;
            float y = 0.0f;
            float z = 0.0f;
            float w = 0.0f;
            bool tookPart = false;
            for (size_t n = 0; n < curves.count; ++n, ++index)
            {
                if (!present[index])
                    continue;
                const float* q = values[index];
                // A rotation on the far side of the sum is added with its sign turned.
                const float weight = weighing.weights[n];
                // q and -q are the same rotation, but adding them would cancel. The first one
                // meets a zero sum, whose dot product is 0, so it keeps its sign and sets the side
                // for the rest.
                const float signedWeight =
                    q[0] * x + q[1] * y + q[2] * z + q[3] * w < 0.0f ? -weight : weight;
                x += q[0] * signedWeight;
                y += q[1] * signedWeight;
                z += q[2] * signedWeight;
                w += q[3] * signedWeight;
                tookPart = true;
            }
            if (!tookPart)
                continue;
            auto& target = *static_cast<Quaternionf*>(targets[j].targetAddress);
            // The weighted sum of unit quaternions is in general shorter than 1, so it is scaled
            // back to unit length before it is stored as a rotation.
            const float length = std::sqrt(x * x + y * y + z * z + w * w);
            if (length < kShortestRotation)
                target = Quaternionf::Identity();
            else
                target = Quaternionf(x / length, y / length, z / length, w / length);
        }
    }
}

// Float values may call out (a component's notification, an object activated, a material changed): the
// states' slots and times are read at each record.
void BlendFloatRun(LegacyCurveTarget* targets, const LegacyBlendRun& run, const WeighingRunStates& weighing,
                   Object*& pendingNotify)
{
    // pendingNotify belongs to the caller and outlives this run, so an object whose records are
    // split over neighbouring runs is not told at each split.
    const bool notifies = NotifiesAfterWrite(run.kind);
    for (size_t j = run.firstRecord; j < run.endRecord; ++j)
    {
        LegacyCurveTarget& record = targets[j];
        // The previous object is told once a record of another object turns up. With records on A,
        // A, B, A hears of both its writes when B's record comes, and B is left pending for the
        // caller.
        if (notifies && pendingNotify != nullptr && pendingNotify != record.targetObject)
            pendingNotify->AwakeFromLoad(kAwakePlain);
        float sum = 0.0f;
        bool tookPart = false;
        for (size_t n = 0; n < weighing.count; ++n)
            if (auto* curve = static_cast<AnimationCurve*>(CurveInSlot(*weighing.states[n], j));
                curve != nullptr)
            {
                sum += curve->Evaluate(weighing.states[n]->GetWrappedTime()) * weighing.weights[n];
                tookPart = true;
            }
        if (tookPart)
        {
            // A plain float field is stored through its address at once; the other float kinds
            // need the work SetLegacyCurveFloat does for them.
            if (run.kind == kLegacyCurveFloatField)
                *static_cast<float*>(record.targetAddress) = sum;
            else
                SetLegacyCurveFloat(record, sum);
        }
        if (notifies)
            pendingNotify = record.targetObject;
    }
}

void AddKey(LegacyCurveKeySet& keys, EngineString& path, int32_t classID, std::string_view attribute,
            int32_t scriptID, int32_t& cachedHash)
{
    // 0 means not computed yet. The hash is written back into the curve, so FindKey and later
    // rebinds reuse it; a curve whose path or attribute changes needs its hash set back to 0.
    if (cachedHash == 0)
        cachedHash = ComputeLegacyCurveKeyHash(path, attribute);
    keys.Insert(LegacyCurveKey{path, classID, attribute, scriptID, cachedHash});
}

// Must be given the same five parts as AddKey got for the curve. The index returned is used for
// both the target and the slot, and a negative one means the key was not found.
int32_t FindKey(const LegacyCurveKeySet& keys, EngineString& path, int32_t classID,
                std::string_view attribute, int32_t scriptID, int32_t& cachedHash)
{
    if (cachedHash == 0)
        cachedHash = ComputeLegacyCurveKeyHash(path, attribute);
    return keys.Find(LegacyCurveKey{path, classID, attribute, scriptID, cachedHash});
}
} // namespace

void LegacyAnimationSampler::SampleStates(Animation& animation)
{
    // Comes first because it may set kDirtyRebind, which the next test then handles within the
    // same sample, before a pointer to a vanished object can be written through.
    ValidateBoundTargets(animation);
    if ((animation.m_DirtyFlags & Animation::kDirtyRebind) != 0)
        RebuildStateBindings(animation);
    LegacyBindingData& binding = animation.m_Binding;
    // Sorting has to precede RefreshActiveStates, since the bits of a state mask follow the order
    // of the list. The count of 0 makes the masks be built again.
    if ((animation.m_DirtyFlags & Animation::kDirtyResort) != 0)
    {
        SortStatesByLayer(animation.m_States);
        animation.m_DirtyFlags &= ~static_cast<uint32_t>(Animation::kDirtyResort);
        binding.activeStateCount = 0;
    }
    if (binding.targets.empty())
        return;
    // When the refresh succeeds with no contributing state, neither blend runs and the targets
    // keep the values they had.
    if (!RefreshActiveStates(animation))
        BlendStatesUnbounded(animation);
    else if (binding.activeStateCount > 0)
        BlendActiveStates(animation);
    // Must follow the normal blend: it reads the values now in the targets and adds to them.
    ApplyAdditiveStates(animation);
    NotifyAnimatedTransforms(animation);
}

void LegacyAnimationSampler::ValidateBoundTargets(Animation& animation)
{
    LegacyBindingData& binding = animation.m_Binding;
    // A target goes only by leaving the map: while no object has left it since the last check, every
    // target is still there.
    const uint64_t removals = GetInstanceIDMapRemovalCount();
    // Makes the usual sample cheap: one comparison instead of a map lookup per target.
    // kNotValidated forces the full check.
    if (binding.validatedRemovals == removals)
        return;
    // The map alone: a target that went is not loaded again from its file. Consecutive records on one
    // target are checked once.
    const InstanceIDMap& map = GetInstanceIDMap();
    int32_t checkedID = 0;
    for (const LegacyCurveTarget& record : binding.targets)
    {
        // ID 0 never takes this shortcut, so the starting checkedID of 0 cannot let a record
        // through unchecked.
        if (record.targetInstanceID != 0 && record.targetInstanceID == checkedID)
            continue;
        Object* live = nullptr;
        if (record.targetInstanceID != 0)
        {
            const InstanceIDMap::const_iterator found = map.find(record.targetInstanceID);
            live = found != map.end() ? found->second : nullptr;
        }
        // Catches both an ID that has left the map and one that now names another object. A record
        // with ID 0 passes only if its object pointer is null as well.
        if (live != record.targetObject)
        {
            // Drops the whole list at the first mismatch, so no stale address remains in it. The
            // curve slots in the states stay until the rebind replaces them.
            binding.targets.clear();
            binding.validatedRemovals = LegacyBindingData::kNotValidated;
            animation.m_DirtyFlags |= Animation::kDirtyRebind;
            return;
        }
        checkedID = record.targetInstanceID;
    }
    binding.validatedRemovals = removals;
}

// Works in two passes over the states. The first gathers the keys of all clips, so that the number
// of slots and the targets are known; the second looks each curve up again and puts its pointer in
// the slot of its key.
void LegacyAnimationSampler::RebuildStateBindings(Animation& animation)
{
    LegacyBindingData& binding = animation.m_Binding;
    LegacyCurveKeySet keys;
    for (AnimationState* state : animation.m_States)
    {
        AnimationClip* clip = state->GetClip();
        if (clip == nullptr)
            continue;
        for (QuaternionCurve& curve : clip->GetRotationCurves())
            AddKey(keys, curve.path, ClassID::Transform, "m_LocalRotation", 0, curve.hash);
        for (Vector3Curve& curve : clip->GetPositionCurves())
            AddKey(keys, curve.path, ClassID::Transform, "m_LocalPosition", 0, curve.hash);
        for (Vector3Curve& curve : clip->GetScaleCurves())
            AddKey(keys, curve.path, ClassID::Transform, "m_LocalScale", 0, curve.hash);
        for (FloatCurve& curve : clip->GetFloatCurves())
            AddKey(keys, curve.path, curve.classID, curve.attribute, curve.script.GetInstanceID(),
                   curve.hash);
    }
    GameObject* gameObject = animation.GetGameObject();
    Transform* root = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    LegacyTypeTreeCache* cache = GetLegacyTypeTreeCache();
    // Without a root transform or a type tree cache nothing can be bound. The old targets are then
    // cleared, and SampleStates stops at its test for an empty list.
    if (root != nullptr && cache != nullptr)
        BindLegacyCurves(*cache, keys, *root, binding.targets, binding.animatedRoots,
                         binding.transformChangeMask);
    else
    {
        binding.targets.clear();
        binding.animatedRoots.clear();
        binding.transformChangeMask = 0;
    }

    for (AnimationState* state : animation.m_States)
    {
        // States without a clip get their slots too, so each state's count fits the new key set
        // and not the previous one.
        state->AllocateCurves(keys.GetKeyCount());
        AnimationClip* clip = state->GetClip();
        if (clip == nullptr || binding.targets.empty())
            continue;
        void** slots = state->GetCurves();
        // Transform curves reach their slot only when the state mixes the bound transform.
        auto storeCurve = [&](int32_t index, void* curve)
        {
            if (index < 0)
                return;
            const LegacyCurveTarget& record = binding.targets[static_cast<size_t>(index)];
            const int32_t kind = LegacyCurveKindOf(record.kind);
            // Other kinds skip the mixing test. The range takes in every kind numbered from
            // position to scale, and the cast needs all of those to have a Transform as target.
            if (kind >= kLegacyCurvePosition && kind <= kLegacyCurveScale &&
                !state->ShouldMixTransform(*static_cast<Transform*>(record.targetObject)))
                return;
            // The slot borrows a pointer into the clip's own curve list. If those curves move or
            // go away, a rebind is needed before the next sample.
            slots[index] = curve;
        };
        // Curves without keys get no slot here or in the loops below. ApplyAdditiveStates depends
        // on this, as it reads key 0 of the curves it finds.
        for (QuaternionCurve& curve : clip->GetRotationCurves())
            if (curve.curve.GetKeyCount() > 0)
                storeCurve(FindKey(keys, curve.path, ClassID::Transform, "m_LocalRotation", 0, curve.hash),
                           &curve.curve);
        for (Vector3Curve& curve : clip->GetPositionCurves())
            if (curve.curve.GetKeyCount() > 0)
                storeCurve(FindKey(keys, curve.path, ClassID::Transform, "m_LocalPosition", 0, curve.hash),
                           &curve.curve);
        for (Vector3Curve& curve : clip->GetScaleCurves())
            if (curve.curve.GetKeyCount() > 0)
                storeCurve(FindKey(keys, curve.path, ClassID::Transform, "m_LocalScale", 0, curve.hash),
                           &curve.curve);
        for (FloatCurve& curve : clip->GetFloatCurves())
            if (curve.curve.GetKeyCount() > 0)
                storeCurve(FindKey(keys, curve.path, curve.classID, curve.attribute,
                                   curve.script.GetInstanceID(), curve.hash),
                           &curve.curve);
    }
    // The same states may still be active, which RefreshActiveStates would take for no change; the
    // count of 0 makes it build masks for the new targets.
    binding.activeStateCount = 0;
    animation.m_DirtyFlags &= ~static_cast<uint32_t>(Animation::kDirtyRebind);
}

void LegacyAnimationSampler::SortStatesByLayer(std::vector<AnimationState*>& states)
{
    // States equal in layer and name keep their order, so repeated sorts do not shuffle them.
    // ComputeLayerWeights needs the states of one layer side by side, with the highest layer
    // first.
    std::stable_sort(states.begin(), states.end(),
                     [](const AnimationState* a, const AnimationState* b)
                     {
                         if (a->GetLayer() != b->GetLayer())
                             return a->GetLayer() > b->GetLayer();
                         return NamesOrderedGreater(a->GetName(), b->GetName());
                     });
}

// Compares the contributing states with the cached ones and rebuilds masks and runs only when the
// set or its order differs. Weights that merely change need no rebuild, because BlendActiveStates
// reads them afresh.
bool LegacyAnimationSampler::RefreshActiveStates(Animation& animation)
{
    LegacyBindingData& binding = animation.m_Binding;
    int32_t found = 0;
    bool changed = false;
    for (AnimationState* state : animation.m_States)
    {
        // Tested before the state is looked at: 32 contributing states at the end of the list
        // still fit, but one more entry behind them, even a disabled one, gives false.
        if (found == LegacyBindingData::kMaxActiveStates)
            return false;
        if (!IsWeighingNormalState(*state))
            continue;
        if (binding.activeStates[found] != state)
        {
            binding.activeStates[found] = state;
            changed = true;
        }
        ++found;
    }
    // The count matters as well: with A and B cached and B switched off, A still matches its
    // entry, but 1 found against 2 cached leads to a rebuild.
    if (!changed && found == binding.activeStateCount)
        return true;
    binding.activeStateCount = found;
    for (size_t j = 0; j < binding.targets.size(); ++j)
    {
        // Bit k stands for activeStates[k]. If states 0 and 2 have a curve in slot j, the mask is
        // 1 + 4 = 5. k stays below 32, so the shift fits the type.
        uint32_t mask = 0;
        for (int32_t k = 0; k < found; ++k)
            if (CurveInSlot(*binding.activeStates[k], j) != nullptr)
                mask |= 1u << k;
        binding.targets[j].stateMask = mask;
    }
    BuildBlendRuns(binding);
    return true;
}

// Needs the state masks to be up to date. The ranges are half open, and a skipped record ends a
// run: if records 0, 1 and 3 match and 2 is skipped, the runs are 0 to 2 and 3 to 4.
void LegacyAnimationSampler::BuildBlendRuns(LegacyBindingData& binding)
{
    binding.blendRuns.clear();
    for (size_t j = 0; j < binding.targets.size(); ++j)
    {
        const LegacyCurveTarget& record = binding.targets[j];
        const int32_t kind = LegacyCurveKindOf(record.kind);
        // An unbound record or one no contributing state animates is never written.
        if (record.stateMask == 0 || kind == kLegacyCurveUnbound)
            continue;
        const auto index = static_cast<uint32_t>(j);
        if (!binding.blendRuns.empty())
        {
            LegacyBlendRun& last = binding.blendRuns.back();
            if (last.endRecord == index && last.kind == kind && last.stateMask == record.stateMask)
            {
                last.endRecord = index + 1;
                continue;
            }
        }
        binding.blendRuns.push_back(LegacyBlendRun{kind, record.stateMask, index, index + 1});
    }
}

// Expects states sorted by layer, highest first. With candidates of weight 0.4 in layer 1 and
// twice 1.0 in layer 0, the upper takes 0.4 and leaves 0.6; the lower sum of 2 is scaled by 0.6 /
// 2, giving 0.3 each. A lone candidate of weight 0.5 ends at 1 through the final division.
template <typename CandidateTest>
void LegacyAnimationSampler::ComputeLayerWeights(AnimationState* const* states, size_t count,
                                                 CandidateTest isCandidate, float* weights)
{
    float remaining = 1.0f;
    float groupSum = 0.0f;
    size_t groupStart = 0;
    bool inGroup = false;
    auto closeGroup = [&](size_t end)
    {
        // A sum below 1 is not stretched, so it leaves a share for what follows; a sum above 1 is
        // shrunk to fit and leaves 0. States in the range that are no candidates have weight 0 and
        // stay at 0.
        const float scale = remaining / std::max(groupSum, 1.0f);
        for (size_t k = groupStart; k < end; ++k)
            weights[k] *= scale;
        remaining = std::max(remaining - groupSum * remaining, 0.0f);
    };
    for (size_t k = 0; k < count; ++k)
    {
        const bool candidate = isCandidate(k);
        weights[k] = candidate ? states[k]->GetWeight() : 0.0f;
        if (!candidate)
            continue;
        if (!inGroup || states[k]->GetLayer() != states[k - 1]->GetLayer())
        {
            if (inGroup)
                closeGroup(k);
            inGroup = true;
            groupStart = k;
            groupSum = 0.0f;
        }
        groupSum += weights[k];
    }
    if (inGroup)
        closeGroup(count);
    float total = 0.0f;
    for (size_t k = 0; k < count; ++k)
        total += weights[k];
    for (size_t k = 0; k < count; ++k)
        weights[k] = total > kSamplerWeightThreshold ? weights[k] / total : 0.0f;
}

// The blend of one record for BlendStatesUnbounded, with the same arithmetic as the run functions.
// Slots and times are read from the states at each call, as an earlier record's write may have
// called out.
bool LegacyAnimationSampler::BlendRecord(LegacyCurveTarget& record, size_t j, AnimationState* const* states,
                                         const float* weights, size_t count, float threshold)
{
    const int32_t kind = LegacyCurveKindOf(record.kind);
    bool tookPart = false;
    if (kind == kLegacyCurvePosition || kind == kLegacyCurveScale)
    {
        Vector3f sum(0.0f, 0.0f, 0.0f);
        for (size_t k = 0; k < count; ++k)
            if (void* curve = CurveInSlot(*states[k], j); curve != nullptr && weights[k] > threshold)
            {
                sum = sum +
                      static_cast<AnimationCurveVec3*>(curve)->EvaluateClamp(states[k]->GetWrappedTime()) *
                          weights[k];
                tookPart = true;
            }
        if (!tookPart)
            return false;
        *static_cast<Vector3f*>(record.targetAddress) = sum;
        if (kind == kLegacyCurveScale)
            static_cast<Transform*>(record.targetObject)->UpdateScaleKind();
        return true;
    }
    if (kind == kLegacyCurveRotation)
    {
        Quaternionf sum(0.0f, 0.0f, 0.0f, 0.0f);
        for (size_t k = 0; k < count; ++k)
            if (void* curve = CurveInSlot(*states[k], j); curve != nullptr && weights[k] > threshold)
            {
                Quaternionf q =
                    static_cast<AnimationCurveQuat*>(curve)->EvaluateClamp(states[k]->GetWrappedTime());
                // Turned to the side of the sum so far, since opposite signs of one rotation would
                // cancel each other.
                if (Dot(q, sum) < 0.0f)
                    q = Quaternionf(-q.x, -q.y, -q.z, -q.w);
                const float w = weights[k];
                sum = Quaternionf(sum.x + q.x * w, sum.y + q.y * w, sum.z + q.z * w, sum.w + q.w * w);
                tookPart = true;
            }
        if (!tookPart)
            return false;
        *static_cast<Quaternionf*>(record.targetAddress) = NormalizedOrIdentity(sum);
        return true;
    }
    // The kinds left after this are the float ones, which share the sum below.
    if (kind == kLegacyCurveUnbound)
        return false;
    float sum = 0.0f;
    for (size_t k = 0; k < count; ++k)
        if (void* curve = CurveInSlot(*states[k], j); curve != nullptr && weights[k] > threshold)
        {
            sum += static_cast<AnimationCurve*>(curve)->Evaluate(states[k]->GetWrappedTime()) * weights[k];
            tookPart = true;
        }
    if (!tookPart)
        return false;
    SetLegacyCurveFloat(record, sum);
    return true;
}

void LegacyAnimationSampler::BlendActiveStates(Animation& animation)
{
    LegacyBindingData& binding = animation.m_Binding;
    const size_t count = static_cast<size_t>(binding.activeStateCount);
    float weights[LegacyBindingData::kMaxActiveStates];
    uint32_t weightsMask = 0;
    bool haveWeights = false;
    Object* pendingNotify = nullptr;
    for (const LegacyBlendRun& run : binding.blendRuns)
    {
        // Neighbouring runs often differ in kind alone. A position run and a rotation run that
        // both have mask 3 use one set of weights.
        if (!haveWeights || run.stateMask != weightsMask)
        {
            const uint32_t mask = run.stateMask;
            ComputeLayerWeights(
                binding.activeStates, count, [mask](size_t k) { return (mask >> k & 1u) != 0; }, weights);
            weightsMask = mask;
            haveWeights = true;
        }
        // A weight of exactly 0 is not written: masked states are the only candidates.
        WeighingRunStates weighing;
        // Packs the states that weigh to the front, so the run loops skip the others: with mask 5,
        // states 0 and 2 become entries 0 and 1.
        for (size_t k = 0; k < count; ++k)
            if (weights[k] > 0.0f)
            {
                weighing.states[weighing.count] = binding.activeStates[k];
                weighing.weights[weighing.count] = weights[k];
                ++weighing.count;
            }
        LegacyCurveTarget* targets = binding.targets.data();
        if (run.kind == kLegacyCurvePosition || run.kind == kLegacyCurveScale)
            BlendVectorRun(targets, run, weighing);
        else if (run.kind == kLegacyCurveRotation)
            BlendRotationRun(targets, run, weighing);
        else
            BlendFloatRun(targets, run, weighing, pendingNotify);
    }
    // The loops tell an object only when another follows it, so the last one is still waiting
    // here.
    if (pendingNotify != nullptr)
        pendingNotify->AwakeFromLoad(kAwakePlain);
}

// Uses neither masks nor runs, so it has no limit on the number of states, but it computes the
// weights of the whole list again for every bound record.
void LegacyAnimationSampler::BlendStatesUnbounded(Animation& animation)
{
    LegacyBindingData& binding = animation.m_Binding;
    std::vector<AnimationState*>& states = animation.m_States;
    WeightScratch scratch(states.size());
    float* weights = scratch.Data();
    Object* pendingNotify = nullptr;
    for (size_t j = 0; j < binding.targets.size(); ++j)
    {
        LegacyCurveTarget& record = binding.targets[j];
        if (LegacyCurveKindOf(record.kind) == kLegacyCurveUnbound)
            continue;
        // A state is a candidate only where it has a curve for this record, so the weight of
        // states that do not animate it is shared among those that do.
        ComputeLayerWeights(
            states.data(), states.size(),
            [&](size_t k)
            { return IsWeighingNormalState(*states[k]) && CurveInSlot(*states[k], j) != nullptr; },
            weights);
        const bool notifies = NotifiesAfterWrite(LegacyCurveKindOf(record.kind));
        if (notifies && pendingNotify != nullptr && pendingNotify != record.targetObject)
            pendingNotify->AwakeFromLoad(kAwakePlain);
        if (BlendRecord(record, j, states.data(), weights, states.size(), kSamplerWeightThreshold) &&
            notifies)
            pendingNotify = record.targetObject;
    }
    if (pendingNotify != nullptr)
        pendingNotify->AwakeFromLoad(kAwakePlain);
}

// Adds how far each curve has moved from its first key, scaled by the state's own weight and not
// by a layer share. Position, scale and rotation are handled; float records are left as they are.
void LegacyAnimationSampler::ApplyAdditiveStates(Animation& animation)
{
    std::vector<AnimationState*> additive;
    for (AnimationState* state : animation.m_States)
        if (state->GetBlendMode() == 1 && state->GetClip() != nullptr && state->IsEnabled() &&
            state->GetWeight() > kSamplerWeightThreshold)
            additive.push_back(state);
    // Leaves early, so components without additive states do not pay for a walk over the targets.
    if (additive.empty())
        return;
    LegacyBindingData& binding = animation.m_Binding;
    for (size_t j = 0; j < binding.targets.size(); ++j)
    {
        LegacyCurveTarget& record = binding.targets[j];
        const int32_t kind = LegacyCurveKindOf(record.kind);
        bool tookPart = false;
        if (kind == kLegacyCurvePosition || kind == kLegacyCurveScale)
        {
            Vector3f value = *static_cast<Vector3f*>(record.targetAddress);
            for (AnimationState* state : additive)
                if (auto* curve = static_cast<AnimationCurveVec3*>(CurveInSlot(*state, j)); curve != nullptr)
                {
                    // Weights above 1 count as 1 here. With a first key of 2, a current value of 5
                    // and weight 0.5, the target gains (5 - 2) * 0.5 = 1.5.
                    const float w = std::clamp(state->GetWeight(), 0.0f, 1.0f);
                    value =
                        value + (curve->EvaluateClamp(state->GetWrappedTime()) - curve->GetKey(0).value) * w;
                    tookPart = true;
                }
            if (!tookPart)
                continue;
            *static_cast<Vector3f*>(record.targetAddress) = value;
            if (kind == kLegacyCurveScale)
                static_cast<Transform*>(record.targetObject)->UpdateScaleKind();
        }
        else if (kind == kLegacyCurveRotation)
        {
            Quaternionf rotation = *static_cast<Quaternionf*>(record.targetAddress);
            for (AnimationState* state : additive)
                if (auto* curve = static_cast<AnimationCurveQuat*>(CurveInSlot(*state, j)); curve != nullptr)
                {
                    const float w = std::clamp(state->GetWeight(), 0.0f, 1.0f);
                    // The turn that leads from the first key to the current rotation, which is
                    // identity while the curve is at its first key.
                    Quaternionf d =
                        Conjugate(curve->GetKey(0).value) * curve->EvaluateClamp(state->GetWrappedTime());
                    // Takes the form with positive w, so that the blend from identity goes the
                    // short way round.
                    if (d.w < 0.0f)
                        d = Quaternionf(-d.x, -d.y, -d.z, -d.w);
                    // Blends from identity (0, 0, 0, 1) towards d: weight 0 gives identity and
                    // weight 1 gives d. A half turn (1, 0, 0, 0) at weight 0.5 becomes (0.5, 0, 0,
                    // 0.5), normalised to a quarter turn.
                    d = NormalizedOrIdentity(Quaternionf(d.x * w, d.y * w, d.z * w, 1.0f + w * (d.w - 1.0f)));
                    // Quaternion products depend on their order, so additive rotations build up in
                    // the order of the state list.
                    rotation = rotation * d;
                    tookPart = true;
                }
            if (tookPart)
                *static_cast<Quaternionf*>(record.targetAddress) = NormalizedOrIdentity(rotation);
        }
    }
}

// Runs once after all values are in place, so whoever reacts sees the finished pose and not a
// half-written one. The message goes to the animated roots, not to each record's transform.
void LegacyAnimationSampler::NotifyAnimatedTransforms(Animation& animation)
{
    LegacyBindingData& binding = animation.m_Binding;
    const uint32_t changeBits = static_cast<uint32_t>(binding.transformChangeMask) |
                                (animation.GetAnimatePhysics() ? kAnimatePhysicsChange : 0u);
    for (Transform* root : binding.animatedRoots)
        root->SendTransformChanged(changeBits);
}
