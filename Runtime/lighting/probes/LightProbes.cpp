/*
 * Serves a probe's lighting from baked and optional realtime coefficients, finds probe sets by
 * hash, and checks loaded cells before any lookup walks them. One probe index addresses the
 * positions, the baked records and the realtime records alike. FindProbeSetOffset searches a
 * sorted copy, so BuildProbeSetLookup must run after the probe sets change.
 */
#include "Runtime/lighting/probes/LightProbes.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/lighting/probes/Hash128Order.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>

namespace
{
bool IsBelow(int32_t index, size_t count)
{
    return index >= 0 && static_cast<size_t>(index) < count;
}
} // namespace

void LightProbes::BuildProbeSetLookup()
{
    m_ProbeSetLookup.clear();
    for (const ProbeSetIndex& set : m_Data.m_ProbeSets)
        m_ProbeSetLookup.push_back({set.m_Hash, set});
    // The order must be the one FindProbeSetOffset searches by. The sort is not stable, so among
    // sets with equal hashes it is unspecified which is found.
    std::sort(m_ProbeSetLookup.begin(), m_ProbeSetLookup.end(),
              [](const auto& a, const auto& b) { return Hash128Less(a.first, b.first); });
}

int32_t LightProbes::FindProbeSetOffset(const Hash128& hash) const
{
    const auto found =
        std::lower_bound(m_ProbeSetLookup.begin(), m_ProbeSetLookup.end(), hash,
                         [](const auto& entry, const Hash128& key) { return Hash128Less(entry.first, key); });
    // The search yields the first entry not below the hash, which may be a larger one or the end,
    // so both are ruled out before the entry is used.
    if (found == m_ProbeSetLookup.end() || !Hash128Equal(found->first, hash))
        return -1;
    return found->second.m_Offset;
}

// Only the pointer is kept, so the array must outlive its use here or be detached by passing null.
// An array of the wrong size is ignored and the previous one stays: with 10 positions, 8 records
// change nothing.
void LightProbes::SetRealtimeCoefficients(const dynamic_array<RealtimeProbeCoefficients>* coefficients)
{
    if (coefficients == nullptr)
        m_Realtime = nullptr;
    else if (coefficients->size() == m_Data.m_Positions.size())
        m_Realtime = coefficients;
}

// Realtime light is added to the baked light, and the scale affects only the realtime part. The
// result stays linear, which lets BlendCell sum several probes before converting once. An index
// outside both arrays gives zeros and still returns true.
bool LightProbes::GetProbeCoefficients(int32_t probeIndex, SphericalHarmonicsL2& coefficients,
                                       float realtimeScale) const
{
    if (IsBelow(probeIndex, m_BakedCoefficients.size()))
        coefficients = m_BakedCoefficients[static_cast<size_t>(probeIndex)];
    else
        coefficients.Clear();
    if (m_Realtime == nullptr || !IsBelow(probeIndex, m_Realtime->size()))
        return true;
    // Per channel the constant, x, y and z terms go to the coefficients of 1, x, y and z (3, 1, 2 by place).
    const float* record = (*m_Realtime)[static_cast<size_t>(probeIndex)].values;
    // Channel 1, for example, reads values 4 to 7, and its x term, value 5, goes to target[3].
    // Coefficients past the first four stay purely baked.
    for (int channel = 0; channel < 3; ++channel)
    {
        float* target = coefficients.sh + channel * SphericalHarmonicsL2::kCoefficientsPerChannel;
        const float* source = record + 4 * channel;
        target[0] += source[0] * realtimeScale;
        target[1] += source[2] * realtimeScale;
        target[2] += source[3] * realtimeScale;
        target[3] += source[1] * realtimeScale;
    }
    return true;
}

bool LightProbes::GetProbe(int32_t probeIndex, SphericalHarmonicsL2& coefficients, float realtimeScale) const
{
    GetProbeCoefficients(probeIndex, coefficients, realtimeScale);
    // Converted only after baked and realtime light are summed, because the sum has to be made in
    // linear space.
    if (GetActiveColorSpace() == kGammaColorSpace)
        ConvertSHLinearToGamma(coefficients);
    return true;
}

// Checks what the cell walk relies on, since FindTetrahedron and the weight functions index
// positions, hull rays and neighbours without bounds checks.
bool LightProbes::HasValidCells() const
{
    const size_t probeCount = m_Data.m_Positions.size();
    const size_t rayCount = m_Data.m_Tetrahedralization.m_HullRays.size();
    const dynamic_array<Tetrahedron>& cells = GetTetrahedra();
    // Without one baked record per probe, the data passes only if it has no cells at all.
    if (m_BakedCoefficients.size() != probeCount)
        return cells.empty();
    for (const Tetrahedron& cell : cells)
    {
        // An outer cell's fourth corner is a negative marker, not a probe, so only three are
        // checked; each of those also needs a hull ray.
        const int cornerCount = cell.IsOuter() ? 3 : 4;
        for (int corner = 0; corner < cornerCount; ++corner)
        {
            if (!IsBelow(cell.indices[corner], probeCount))
                return false;
            if (cell.IsOuter() && !IsBelow(cell.indices[corner], rayCount))
                return false;
        }
        // All four neighbours are checked for outer cells too, as the walk returns inside through
        // the fourth.
        for (int32_t neighbor : cell.neighbors)
            if (!IsBelow(neighbor, cells.size()))
                return false;
    }
    return true;
}

void LightProbes::DropInvalidCells()
{
    if (HasValidCells())
        return;
    ErrorStringObject("The light probes' cells or baked lighting do not match their probes; the probes are "
                      "looked up without cells",
                      GetInstanceID());
    // With no cells, GetInterpolatedProbe returns cleared lighting and cell index -1, while
    // lookups by probe index still work.
    m_Data.m_Tetrahedralization.m_Tetrahedra.clear();
}

template <typename TransferFunction> void LightProbes::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Data, "m_Data");
    transfer.Transfer(m_BakedCoefficients, "m_BakedCoefficients");
    // Runs after both fields are read, because the check compares them; transfers that do not read
    // leave the cells alone.
    if constexpr (TransferFunction::IsReading())
        DropInvalidCells();
}

// The asset holds no object references: the remap visits only the name's part.
OXLEN_DEFINE_TRANSFER_WITH(LightProbes, Transfer, Super::Transfer)

void RegisterLightProbesClass()
{
    RegisterClassOf<LightProbes>();
}
