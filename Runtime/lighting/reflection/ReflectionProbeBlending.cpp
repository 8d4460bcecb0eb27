/*
 * Picks up to two cube reflection probes for a renderer and the weight between them. ChooseProbes
 * takes the probe on the anchor's own object, or else measures the probe boxes with
 * ProbeOverlapVolume, sorts those that overlap and passes the first two to ProbeBlendWeight. A
 * slot no probe fills gets the default record's entry. m_CubeBoxes and m_CubeData are read with
 * the same index, so they must stay equally long and in the same order.
 */
#include "Runtime/lighting/reflection/ReflectionProbeBlending.h"

#include "Runtime/foundation/math/AABB.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr float kMinimumVolume = 1e-5f;
constexpr float kOverlapOrderEpsilon = 1e-5f;

struct ProbeCandidate
{
    int64_t index;
    float overlap;
    int32_t importance;
};

Vector3f Smaller(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
}

Vector3f Larger(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
}

// Touching faces count as inside, so equal boxes lie inside each other; for equal importance
// ProbeBlendWeight then takes its first box test and answers v0 / volume.
bool Inside(const ProbeBox& a, const ProbeBox& b)
{
    const Vector3f aMin = a.center - a.extents;
    const Vector3f aMax = a.center + a.extents;
    const Vector3f bMin = b.center - b.extents;
    const Vector3f bMax = b.center + b.extents;
    return aMin.x >= bMin.x && aMin.y >= bMin.y && aMin.z >= bMin.z && aMax.x <= bMax.x && aMax.y <= bMax.y &&
           aMax.z <= bMax.z;
}

// Goes through the corners because a box is stored as centre and half size: on one axis, centre 0
// and extent 1 grown to 3 spans -1..3, giving centre 1 and extent 2.
void Grow(ProbeBox& box, const Vector3f& point)
{
    const Vector3f minimum = Smaller(box.center - box.extents, point);
    const Vector3f maximum = Larger(box.center + box.extents, point);
    box.center = (minimum + maximum) * 0.5f;
    box.extents = (maximum - minimum) * 0.5f;
}

float SquaredDistance(const Vector3f& a, const Vector3f& b)
{
    const Vector3f d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

ReflectionProbeData EntryOf(const ProbeBox& box, const CubeProbeData& data)
{
    ReflectionProbeData entry;
    entry.boxCenter = box.center;
    entry.boxExtents = box.extents;
    entry.cubeTextureID = data.textureID;
    entry.decodeValues = data.decode;
    entry.position = Vector4f(data.position.x, data.position.y, data.position.z, data.boxProjection);
    return entry;
}
} // namespace

float ProbeOverlapVolume(const AABB& bounds, const ProbeBox& box)
{
    const Vector3f aMin = bounds.m_Center - bounds.m_Extent;
    const Vector3f aMax = bounds.m_Center + bounds.m_Extent;
    const Vector3f bMin = box.center - box.extents;
    const Vector3f bMax = box.center + box.extents;
    for (int axis = 0; axis < 3; ++axis)
        if (aMin[axis] > bMax[axis] || bMin[axis] > aMax[axis])
            return -1.0f;
    const Vector3f low = Larger(aMin, bMin);
    const Vector3f high = Smaller(aMax, bMax);
    const Vector3f edges = high - low;
    // Boxes that only touch give a zero product, say 2 * 2 * 0; the floor keeps the overlap above
    // 0, which ChooseProbes requires of a candidate.
    return std::max(kMinimumVolume, edges.x * edges.y * edges.z);
}

float ProbeBlendWeight(int32_t importance0, const ProbeBox& box0, int32_t importance1, const ProbeBox& box1,
                       const AABB& bounds, int32_t usage, float v0, float v1)
{
    const Vector3f& e = bounds.m_Extent;
    // Extents are half sizes, so extents of 1 give 8. The floor keeps flat bounds from dividing by
    // zero.
    const float volume = std::max(kMinimumVolume, (2.0f * e.x) * (2.0f * e.y) * (2.0f * e.z));
    // With volume 8, v0 4 and v1 2, a more important first probe weighs 4 / 8 = 0.5; at equal
    // importance a second box inside the first leaves 1 - 2 / 8 = 0.75, and boxes that merely
    // cross give 4 / 6, about 0.67.
    if (v1 > 0.0f)
    {
        if (importance0 > importance1)
            return v0 / volume;
        if (importance0 == importance1)
        {
            if (Inside(box0, box1))
                return v0 / volume;
            if (Inside(box1, box0))
                return 1.0f - v1 / volume;
            return v0 / (v0 + v1);
        }
    }
    else if (usage == 2)
        return std::clamp(v0 / volume, 0.0f, 1.0f);
    return 1.0f;
}

void ReflectionProbes::ChooseProbes(const AABB& worldBounds, const Transform* anchor, int32_t usage,
                                    ReflectionProbeBlend& out) const
{
    AABB bounds = worldBounds;
    dynamic_array<ProbeCandidate> candidates(kMemTempAlloc);
    candidates.reserve(m_CubeData.size());
    bool anchored = false;
    if (anchor != nullptr)
    {
        const GameObject* owner = anchor->GetGameObject();
        // A null owner must not match, since a probe without an object would compare equal to it.
        for (const ReflectionProbeRecord* probe : m_Probes)
            if (owner != nullptr && probe->gameObject == owner && probe->type == kReflectionProbeCube &&
                probe->arrayIndex >= 0 && static_cast<size_t>(probe->arrayIndex) < m_CubeData.size())
            {
                // The overlap of 1 only fills the field: an anchored probe skips both the sort and
                // the weight.
                candidates.push_back(ProbeCandidate{
                    probe->arrayIndex, 1.0f, m_CubeData[static_cast<size_t>(probe->arrayIndex)].importance});
                anchored = true;
                break;
            }
        // Only the centre moves to the anchor; the size stays the renderer's, and the overlap,
        // distance and box growth below all use the moved bounds.
        if (!anchored)
            bounds.m_Center = anchor->GetPosition();
    }
    if (candidates.empty())
    {
        for (size_t index = 0; index < m_CubeData.size(); ++index)
        {
            const float overlap = ProbeOverlapVolume(bounds, m_CubeBoxes[index]);
            if (overlap > 0.0f)
                candidates.push_back(
                    ProbeCandidate{static_cast<int64_t>(index), overlap, m_CubeData[index].importance});
        }
        // Overlaps within the tolerance order by distance, so the order is not transitive, which std::sort
        // does not allow; an insertion sort of the few overlapping probes takes any order.
        const auto before = [this, &bounds](const ProbeCandidate& a, const ProbeCandidate& b)
        {
            if (a.importance != b.importance)
                return a.importance > b.importance;
            // The difference is squared, so the tolerance is about 0.0032: overlaps 0.500 and
            // 0.502 count as equal and the nearer box centre wins, while 0.50 beats 0.49.
            const float difference = a.overlap - b.overlap;
            if (difference * difference > kOverlapOrderEpsilon)
                return a.overlap > b.overlap;
            return SquaredDistance(m_CubeBoxes[static_cast<size_t>(a.index)].center, bounds.m_Center) <
                   SquaredDistance(m_CubeBoxes[static_cast<size_t>(b.index)].center, bounds.m_Center);
        };
        for (size_t next = 1; next < candidates.size(); ++next)
            for (size_t place = next; place > 0 && before(candidates[place], candidates[place - 1]); --place)
                std::swap(candidates[place], candidates[place - 1]);
    }
    if (candidates.empty())
    {
        out = m_DefaultRecord;
        out.blend = 1.0f;
        return;
    }
    for (size_t k = 0; k < 2; ++k)
        out.probes[k] = k < candidates.size() ? EntryOf(m_CubeBoxes[static_cast<size_t>(candidates[k].index)],
                                                        m_CubeData[static_cast<size_t>(candidates[k].index)])
                                              : m_DefaultRecord.probes[k];
    if (anchored)
        out.blend = 1.0f;
    else
    {
        const ProbeCandidate& first = candidates[0];
        const bool two = candidates.size() > 1;
        // A lone probe stands in as its own second with overlap 0, which gives a valid box index
        // and sends ProbeBlendWeight past the tests of importance and boxes.
        const ProbeCandidate second = two ? candidates[1] : ProbeCandidate{first.index, 0.0f, 0};
        out.blend = ProbeBlendWeight(first.importance, m_CubeBoxes[static_cast<size_t>(first.index)],
                                     second.importance, m_CubeBoxes[static_cast<size_t>(second.index)],
                                     bounds, usage, first.overlap, second.overlap);
    }
    const Vector3f boundsMin = bounds.m_Center - bounds.m_Extent;
    const Vector3f boundsMax = bounds.m_Center + bounds.m_Extent;
    // Runs after the weight, which needs the boxes as placed. Growing the copies in out makes each
    // projected box contain the whole bounds; the manager's boxes do not change.
    for (ReflectionProbeData& entry : out.probes)
        if (entry.position.w > 0.0f)
        {
            ProbeBox box{entry.boxCenter, entry.boxExtents};
            Grow(box, boundsMin);
            Grow(box, boundsMax);
            entry.boxCenter = box.center;
            entry.boxExtents = box.extents;
        }
}

void GetRendererReflectionProbes(const BaseRenderer& renderer, const AABB& worldBounds,
                                 const ReflectionProbeBlend& fallback, ReflectionProbeBlend& out)
{
    const ReflectionProbes* probes = GetReflectionProbes();
    if (renderer.GetReflectionProbeUsage() < 1 || probes == nullptr)
    {
        out = fallback;
        return;
    }
    const Transform* anchor = DereferencePPtr<Transform>(renderer.GetProbeAnchor());
    probes->ChooseProbes(worldBounds, anchor, renderer.GetReflectionProbeUsage(), out);
}

void ClearReflectionProbeBlend(ReflectionProbeBlend& record)
{
    record = ReflectionProbeBlend{};
}
