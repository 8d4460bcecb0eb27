#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/SphericalHarmonics.h"
#include "Runtime/lighting/probes/LightProbeData.h"
#include "Runtime/objects/NamedObject.h"

#include <cstdint>

// One probe's realtime lighting from the GI runtime: per colour channel (red, green, blue) the constant term,
// then the x, y and z terms of first-order harmonics.
struct RealtimeProbeCoefficients
{
    float values[12];
};

// A scene's baked light probes (class 258): the probe positions, their tetrahedral lookup cells, the probe
// sets and per probe its baked lighting as harmonics; the GI runtime finds sets by hash and attaches a buffer
// of realtime probe lighting that the lookups add.
//
// Stored form: "m_Name", "m_Data" (LightProbeData), "m_BakedCoefficients". Every read checks that the cells
// stay inside the arrays (their corners below the probe count, an outer cell's corners with hull rays, their
// neighbours cells) and that there is one baked record per probe; an asset that fails is reported once and
// keeps no cells.
class alignas(16) LightProbes : public NamedObject
{
    OXLEN_CLASS(LightProbes, NamedObject)

public:
    LightProbes(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    int32_t GetProbeCount() const { return static_cast<int32_t>(m_Data.m_Positions.size()); }
    const LightProbeData& GetData() const { return m_Data; }
    LightProbeData& GetData() { return m_Data; }
    const dynamic_array<SphericalHarmonicsL2>& GetBakedCoefficients() const { return m_BakedCoefficients; }
    dynamic_array<SphericalHarmonicsL2>& GetBakedCoefficients() { return m_BakedCoefficients; }
    const dynamic_array<Tetrahedron>& GetTetrahedra() const
    {
        return m_Data.m_Tetrahedralization.m_Tetrahedra;
    }

    // The probe sets by hash, in hash order (equal hashes kept, in no promised order); rebuilt by each call.
    void BuildProbeSetLookup();
    // The first probe of the set with the hash; -1 when no set has it or the lookup was never built.
    int32_t FindProbeSetOffset(const Hash128& hash) const;

    // Attaches the GI runtime's buffer when it holds one record per probe (else changes nothing); null
    // detaches it. The asset never frees the buffer.
    void SetRealtimeCoefficients(const dynamic_array<RealtimeProbeCoefficients>* coefficients);
    const dynamic_array<RealtimeProbeCoefficients>* GetRealtimeCoefficients() const { return m_Realtime; }

    // The probe's baked record (cleared past the baked records) plus its realtime record times the scale.
    bool GetProbeCoefficients(int32_t probeIndex, SphericalHarmonicsL2& coefficients,
                              float realtimeScale) const;
    // The same, converted to gamma space while the active colour space is gamma.
    bool GetProbe(int32_t probeIndex, SphericalHarmonicsL2& coefficients, float realtimeScale) const;
    // The blend of the probes around the position, found by walking the cells from the cell index (the
    // cell found last time) and written back to it. Without cells or positions: cell index -1, weights 0,
    // a cleared record. The ray parameter is an outer cell's (informative).
    void GetInterpolatedProbe(const Vector3f& position, int32_t& cellIndex, float weights[4],
                              float& rayParameter, SphericalHarmonicsL2& result, float realtimeScale) const;

    OXLEN_DECLARE_TRANSFER

private:
    // Whether every cell stays inside the arrays and every probe has its baked record.
    bool HasValidCells() const;
    // Reports an asset whose cells leave its arrays, once, and drops its cells.
    void DropInvalidCells();

    LightProbeData m_Data;
    dynamic_array<SphericalHarmonicsL2> m_BakedCoefficients{kMemDynamicArray};
    dynamic_array<std::pair<Hash128, ProbeSetIndex>> m_ProbeSetLookup{kMemGI};
    const dynamic_array<RealtimeProbeCoefficients>* m_Realtime = nullptr;
};

void RegisterLightProbesClass();
