#include "LightingFixture.h"

#include "Runtime/foundation/math/AABB.h"
#include "Runtime/lighting/lights/ForwardLightSelection.h"
#include "Runtime/lighting/probes/LightProbeInterpolation.h"
#include "Runtime/lighting/probes/ProbeCellMatrix.h"
#include "Runtime/lighting/probes/RendererProbeLighting.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/loop/ForwardLightBlock.h"
#include "Runtime/testsupport/lighting/ProbeCellGrid.h"
#include "Runtime/testsupport/rendering/FixedBoundsRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Probe i's baked record: red constant i + 1, green constant 10 (i + 1), a blue y term of i; the rest 0.
SphericalHarmonicsL2 ProbeRecord(int32_t probe)
{
    SphericalHarmonicsL2 record;
    record.Clear();
    record.sh[0] = static_cast<float>(probe + 1);
    record.sh[9] = 10.0f * static_cast<float>(probe + 1);
    record.sh[19] = static_cast<float>(probe);
    return record;
}

// The weighted sum of the probes' records, as the blend must give it in linear colour space.
SphericalHarmonicsL2 WeightedRecords(const int32_t* probes, const float* weights, int32_t count)
{
    SphericalHarmonicsL2 sum;
    sum.Clear();
    for (int32_t k = 0; k < count; ++k)
        sum.AddWeighted(ProbeRecord(probes[k]), weights[k]);
    return sum;
}

void ExpectRecordsNear(const SphericalHarmonicsL2& actual, const SphericalHarmonicsL2& expected,
                       float tolerance)
{
    for (int i = 0; i < SphericalHarmonicsL2::kCoefficientCount; ++i)
        EXPECT_NEAR(actual.sh[i], expected.sh[i], tolerance) << "coefficient " << i;
}

// The unit corner tetrahedron: P0 origin, P1 +x, P2 +y, P3 +z; its face P0 P1 P2 lies in z = 0, the hull's
// inside above it.
const Vector3f kCorner[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

Tetrahedron InnerCell(const int32_t (&neighbors)[4])
{
    Tetrahedron cell;
    for (int32_t k = 0; k < 4; ++k)
    {
        cell.indices[k] = k;
        cell.neighbors[k] = neighbors[k];
    }
    cell.matrix = InnerCellMatrix(kCorner);
    return cell;
}

// The outer cell in front of the face z = 0, every hull ray (0, 0, -1): the face moves to z = -t. As a
// quadratic cell (fourth corner -2) its equation is 1 t + p.z = 0; as a cubic one (-1) t^3 - p.z = 0, whose
// coefficients b = 0 and d > 0 made the closed form divide zero by zero.
Tetrahedron OuterCell(int32_t kind, int32_t inner)
{
    Tetrahedron cell;
    cell.indices[0] = 0;
    cell.indices[1] = 1;
    cell.indices[2] = 2;
    cell.indices[3] = kind;
    for (int32_t& neighbor : cell.neighbors)
        neighbor = inner;
    if (kind == -1)
        cell.matrix.Get(2, 2) = -1.0f;
    else
    {
        cell.matrix.Get(1, 3) = 1.0f;
        cell.matrix.Get(2, 2) = 1.0f;
    }
    return cell;
}

class LightProbeInterpolationTest : public LightingTest
{
protected:
    void SetUp() override
    {
        LightingTest::SetUp();
        UseLinearColorSpace();
        probes = Produce<LightProbes>();
    }

    void SetProbes(const std::vector<Vector3f>& positions, const std::vector<Tetrahedron>& cells)
    {
        LightProbeData& data = probes->GetData();
        data.m_Positions.assign(positions.data(), positions.data() + positions.size());
        data.m_Tetrahedralization.m_Tetrahedra.assign(cells.data(), cells.data() + cells.size());
        data.m_Tetrahedralization.m_HullRays.clear();
        for (size_t k = 0; k < positions.size(); ++k)
            data.m_Tetrahedralization.m_HullRays.push_back(Vector3f(0.0f, 0.0f, -1.0f));
        probes->GetBakedCoefficients().clear();
        for (size_t k = 0; k < positions.size(); ++k)
            probes->GetBakedCoefficients().push_back(ProbeRecord(static_cast<int32_t>(k)));
    }
    void SetCornerProbes(const std::vector<Tetrahedron>& cells)
    {
        SetProbes(std::vector<Vector3f>(kCorner, kCorner + 4), cells);
    }

    // The lookup at p from the cell index, which it updates.
    SphericalHarmonicsL2 Lookup(const Vector3f& p, int32_t& cell)
    {
        SphericalHarmonicsL2 result;
        probes->GetInterpolatedProbe(p, cell, weights, rayParameter, result, 1.0f);
        return result;
    }

    // The current scene's lightmap settings, naming the asset.
    LightmapSettings& UseProbesInScene()
    {
        LightmapSettings* settings = Produce<LightmapSettings>();
        settings->Reset();
        settings->SetLightProbesID(probes->GetInstanceID());
        SetManagerInSlot(kLightmapSettingsSlot, settings);
        return *settings;
    }

    LightProbes* probes = nullptr;
    float weights[4] = {};
    float rayParameter = 0.0f;
};
} // namespace

TEST_F(LightProbeInterpolationTest, APointInsideIsFoundFromAnyStartWithFourWeightsSummingToOne)
{
    const ProbeCellGrid grid = MakeProbeCellGrid(4, 4, 4, 1.0f);
    SetProbes(grid.positions, grid.cells);
    const Vector3f p(2.3f, 1.7f, 3.1f);
    const int32_t cellCount = static_cast<int32_t>(grid.cells.size());
    int32_t found = -2;
    for (const int32_t start : {cellCount - 1, -1, cellCount, 0})
    {
        int32_t cell = start;
        const SphericalHarmonicsL2 blend = Lookup(p, cell);
        ASSERT_GE(cell, 0) << "from " << start;
        ASSERT_LT(cell, cellCount);
        if (found == -2)
            found = cell;
        EXPECT_EQ(cell, found) << "from " << start;
        const Tetrahedron& tetrahedron = grid.cells[static_cast<size_t>(cell)];
        Vector3f rebuilt;
        for (int32_t k = 0; k < 4; ++k)
        {
            EXPECT_GE(weights[k], 0.0f);
            rebuilt = rebuilt + grid.positions[static_cast<size_t>(tetrahedron.indices[k])] * weights[k];
        }
        EXPECT_NEAR(weights[0] + weights[1] + weights[2] + weights[3], 1.0f, 1e-5f);
        EXPECT_NEAR(rebuilt.x, p.x, 1e-4f);
        EXPECT_NEAR(rebuilt.y, p.y, 1e-4f);
        EXPECT_NEAR(rebuilt.z, p.z, 1e-4f);
        ExpectRecordsNear(blend, WeightedRecords(tetrahedron.indices, weights, 4), 1e-3f);
    }
}

TEST_F(LightProbeInterpolationTest, APointOnASharedFaceStaysInTheCellTheWalkStartsIn)
{
    const ProbeCellGrid grid = MakeProbeCellGrid(1, 1, 1, 1.0f);
    SetProbes(grid.positions, grid.cells);
    // The cube's first two cells (axis orders x y z and x z y) share the face through (0,0,0), (1,0,0) and
    // (1,1,1), in the plane y = z.
    const Vector3f p(0.75f, 0.25f, 0.25f);
    for (const int32_t start : {0, 1})
    {
        int32_t cell = start;
        Lookup(p, cell);
        EXPECT_EQ(cell, start);
        EXPECT_EQ(std::min({weights[0], weights[1], weights[2], weights[3]}), 0.0f);
    }
}

TEST_F(LightProbeInterpolationTest, InFrontOfAHullFaceTheMovedFaceGivesThreeWeightsAndZero)
{
    SetCornerProbes({InnerCell({0, 0, 0, 1}), OuterCell(-2, 0), OuterCell(-1, 0)});
    const Tetrahedron& quadratic = probes->GetTetrahedra()[1];
    const Tetrahedron& cubic = probes->GetTetrahedra()[2];
    const Vector3f* positions = probes->GetData().m_Positions.data();
    const Vector3f* rays = probes->GetData().m_Tetrahedralization.m_HullRays.data();
    struct Case
    {
        const Tetrahedron* cell;
        Vector3f p;
        float weights[4];
        float rayParameter;
    };
    // In front (z < 0) the quadratic cell moves the face to the point's depth (t = 2), the cubic one by the
    // cube root of p.z (t = -2); the weights drop the depth. Behind the face (z > 0) the weights say
    // "inward" and the ray parameter is the side test's -p.z.
    const Case cases[] = {
        {&quadratic, {0.25f, 0.25f, -2.0f}, {0.5f, 0.25f, 0.25f, 0.0f}, 2.0f},
        {&cubic, {0.25f, 0.25f, -8.0f}, {0.5f, 0.25f, 0.25f, 0.0f}, -2.0f},
        {&quadratic, {0.25f, 0.25f, 0.5f}, {0.0f, 0.0f, 0.0f, -1.0f}, -0.5f},
        {&cubic, {0.25f, 0.25f, 0.5f}, {0.0f, 0.0f, 0.0f, -1.0f}, -0.5f},
    };
    for (const Case& c : cases)
    {
        float w[4];
        float t = 0.0f;
        GetHullCellWeights(*c.cell, positions, rays, c.p, w, t);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(w[k], c.weights[k], 1e-5f) << "weight " << k << " at z " << c.p.z;
        EXPECT_NEAR(t, c.rayParameter, 1e-5f) << "at z " << c.p.z;
    }

    // The walk: from the inner cell a point in front goes out across face 3 and blends the face's three
    // probes; from the outer cell a point inside comes back in.
    int32_t cell = 0;
    const SphericalHarmonicsL2 outside = Lookup(Vector3f(0.25f, 0.25f, -2.0f), cell);
    EXPECT_EQ(cell, 1);
    const int32_t face[3] = {0, 1, 2};
    const float faceWeights[3] = {0.5f, 0.25f, 0.25f};
    ExpectRecordsNear(outside, WeightedRecords(face, faceWeights, 3), 1e-5f);
    cell = 1;
    Lookup(Vector3f(0.25f, 0.25f, 0.25f), cell);
    EXPECT_EQ(cell, 0);
    EXPECT_NEAR(weights[3], 0.25f, 1e-6f);
}

TEST_F(LightProbeInterpolationTest, AWalkThatCannotSettleBlendsTheCellItWeighedLast)
{
    const Vector3f far(5.0f, 5.0f, 5.0f);
    // Two cells naming each other (two more cells lift the step limit): back at the cell of two steps
    // before, the walk stops there. A ring of three cells reaches the step limit at its third.
    struct Case
    {
        std::vector<Tetrahedron> cells;
        int32_t expected;
    };
    const Case cases[] = {
        {{InnerCell({1, 1, 1, 1}), InnerCell({0, 0, 0, 0}), InnerCell({2, 2, 2, 2}), InnerCell({3, 3, 3, 3})},
         0},
        {{InnerCell({1, 1, 1, 1}), InnerCell({2, 2, 2, 2}), InnerCell({0, 0, 0, 0})}, 2},
    };
    for (const Case& c : cases)
    {
        SetCornerProbes(c.cells);
        int32_t cell = 0;
        const SphericalHarmonicsL2 blend = Lookup(far, cell);
        EXPECT_EQ(cell, c.expected);
        // Its own weights, negative ones included: (-14, 5, 5, 5).
        EXPECT_FLOAT_EQ(weights[0], -14.0f);
        const int32_t corners[4] = {0, 1, 2, 3};
        ExpectRecordsNear(blend, WeightedRecords(corners, weights, 4), 1e-4f);
    }
}

TEST_F(LightProbeInterpolationTest, WithoutCellsOrPositionsTheLookupGivesNoCellAndZero)
{
    for (const bool withPositions : {false, true})
    {
        SetProbes(withPositions ? std::vector<Vector3f>(kCorner, kCorner + 4) : std::vector<Vector3f>(), {});
        int32_t cell = 7;
        std::fill(weights, weights + 4, 3.0f);
        const SphericalHarmonicsL2 blend = Lookup(Vector3f(0.1f, 0.1f, 0.1f), cell);
        EXPECT_EQ(cell, -1);
        for (float weight : weights)
            EXPECT_EQ(weight, 0.0f);
        SphericalHarmonicsL2 zero;
        zero.Clear();
        ExpectRecordsNear(blend, zero, 0.0f);
    }
}

TEST_F(LightProbeInterpolationTest, InGammaSpaceTheSumIsConvertedOnceAfterTheBlend)
{
    colorSpace.colorSpace = kGammaColorSpace;
    SetCornerProbes({InnerCell({0, 0, 0, 0})});
    int32_t cell = 0;
    const SphericalHarmonicsL2 blend = Lookup(Vector3f(0.25f, 0.25f, 0.25f), cell);
    const int32_t corners[4] = {0, 1, 2, 3};
    const float quarter[4] = {0.25f, 0.25f, 0.25f, 0.25f};
    SphericalHarmonicsL2 expected = WeightedRecords(corners, quarter, 4);
    ConvertSHLinearToGamma(expected);
    ExpectRecordsNear(blend, expected, 1e-4f);
    SphericalHarmonicsL2 perProbe;
    perProbe.Clear();
    for (int32_t k = 0; k < 4; ++k)
    {
        SphericalHarmonicsL2 converted = ProbeRecord(k);
        ConvertSHLinearToGamma(converted);
        perProbe.AddWeighted(converted, 0.25f);
    }
    EXPECT_GT(std::fabs(perProbe.sh[0] - blend.sh[0]), 1e-2f) << "the conversion is not linear";
}

TEST_F(LightProbeInterpolationTest, ARendererIsLitByProbesByItsUsageTheFlagsAndNoLightmap)
{
    struct Case
    {
        int32_t usage;
        bool blending;
        bool probesAvailable;
        uint16_t lightmap;
        uint16_t dynamicLightmap;
        bool lit;
    };
    const Case cases[] = {
        {1, true, true, 0xFFFF, 0xFFFF, true},  {1, false, true, 0xFFFF, 0xFFFF, false},
        {2, false, true, 0xFFFE, 0xFFFE, true}, {2, true, false, 0xFFFF, 0xFFFF, false},
        {1, true, true, 0, 0xFFFF, false},      {2, true, true, 0xFFFF, 0xFFFD, false},
        {0, true, true, 0xFFFF, 0xFFFF, false},
    };
    for (const Case& c : cases)
    {
        FixedBoundsRenderer renderer(AABB(), 0);
        renderer.SetLightProbeUsage(c.usage);
        renderer.SetLightmapIndex(c.lightmap);
        renderer.SetLightmapIndexDynamic(c.dynamicLightmap);
        EXPECT_EQ(IsRendererLitByProbes(renderer, c.blending, c.probesAvailable), c.lit)
            << "usage " << c.usage << " lightmaps " << c.lightmap << " " << c.dynamicLightmap;
    }
}

TEST_F(LightProbeInterpolationTest, ARenderersProbeLightingComesFromItsAnchorItsBoundsOrItsProbe)
{
    SetCornerProbes({InnerCell({0, 0, 0, 0})});
    UseProbesInScene();
    FixedBoundsRenderer renderer(AABB(Vector3f(0.25f, 0.25f, 0.25f), Vector3f(0.1f, 0.1f, 0.1f)), 0);
    renderer.SetLightProbeUsage(1);
    SphericalHarmonicsL2 atCentre;
    ASSERT_TRUE(GetRendererProbeLighting(renderer, renderer.GetWorldAABB(), atCentre));
    EXPECT_EQ(renderer.GetLightProbeIndex(), 0) << "the cell is cached";
    const int32_t corners[4] = {0, 1, 2, 3};
    const float quarter[4] = {0.25f, 0.25f, 0.25f, 0.25f};
    ExpectRecordsNear(atCentre, WeightedRecords(corners, quarter, 4), 1e-5f);

    // A live anchor at probe 1 takes its place; an anchor that names no transform does not.
    Transform* anchor = Produce<Transform>();
    anchor->Reset();
    anchor->SetPosition(kCorner[1]);
    renderer.SetProbeAnchor(anchor->GetInstanceID());
    SphericalHarmonicsL2 atAnchor;
    ASSERT_TRUE(GetRendererProbeLighting(renderer, renderer.GetWorldAABB(), atAnchor));
    ExpectRecordsNear(atAnchor, ProbeRecord(1), 1e-5f);
    renderer.SetProbeAnchor(anchor->GetInstanceID() + 1000);
    ASSERT_TRUE(GetRendererProbeLighting(renderer, renderer.GetWorldAABB(), atAnchor));
    ExpectRecordsNear(atAnchor, atCentre, 1e-5f);

    // Usage 2 names probe 3; usage 0 answers false and leaves the record, and the ambient stands in.
    renderer.SetLightProbeUsage(2);
    renderer.LightProbeIndex() = 3;
    SphericalHarmonicsL2 named;
    ASSERT_TRUE(GetRendererProbeLighting(renderer, renderer.GetWorldAABB(), named));
    ExpectRecordsNear(named, ProbeRecord(3), 0.0f);
    renderer.SetLightProbeUsage(0);
    SphericalHarmonicsL2 untouched = ProbeRecord(2);
    EXPECT_FALSE(GetRendererProbeLighting(renderer, renderer.GetWorldAABB(), untouched));
    ExpectRecordsNear(untouched, ProbeRecord(2), 0.0f);
    SphericalHarmonicsL2 ambient = ProbeRecord(5);
    SphericalHarmonicsL2 chosen;
    GetRendererLightingSH(renderer, renderer.GetWorldAABB(), ambient, true, chosen);
    ExpectRecordsNear(chosen, ambient, 0.0f);
    renderer.SetLightProbeUsage(2);
    GetRendererLightingSH(renderer, renderer.GetWorldAABB(), ambient, false, chosen);
    ExpectRecordsNear(chosen, ambient, 0.0f);
    GetRendererLightingSH(renderer, renderer.GetWorldAABB(), ambient, true, chosen);
    ExpectRecordsNear(chosen, ProbeRecord(3), 0.0f);
}

TEST_F(LightProbeInterpolationTest, PositionsWithoutCellsGiveUsageOneZeroAndUsageTwoItsProbe)
{
    SetCornerProbes({});
    UseProbesInScene();
    FixedBoundsRenderer renderer(AABB(Vector3f(0.25f, 0.25f, 0.25f), Vector3f(0.1f, 0.1f, 0.1f)), 0);
    renderer.SetLightProbeUsage(1);
    renderer.LightProbeIndex() = 4;
    SphericalHarmonicsL2 blend = ProbeRecord(3);
    EXPECT_TRUE(GetRendererProbeLighting(renderer, renderer.GetWorldAABB(), blend));
    EXPECT_EQ(renderer.GetLightProbeIndex(), -1);
    SphericalHarmonicsL2 zero;
    zero.Clear();
    ExpectRecordsNear(blend, zero, 0.0f);
    renderer.SetLightProbeUsage(2);
    renderer.LightProbeIndex() = 2;
    EXPECT_TRUE(GetRendererProbeLighting(renderer, renderer.GetWorldAABB(), blend));
    ExpectRecordsNear(blend, ProbeRecord(2), 0.0f);
}

// A probe-lit renderer's forward block starts from cleared harmonics and adds its probes' instead of the
// ambient, and its main light may not be one baked into the lightmaps (and so into the probes).
TEST_F(LightProbeInterpolationTest, AProbeLitRendererTakesTheProbesHarmonicsAndNoLightmappedMainLight)
{
    SetCornerProbes({InnerCell({0, 0, 0, 0})});
    UseProbesInScene();
    const SphericalHarmonicsL2 ambient = ProbeRecord(7);
    for (const bool litByProbes : {false, true})
    {
        for (const int32_t bakeKind : {0, 1})
        {
            Light& sun = NewLight(Light::kDirectional);
            ActiveLights active;
            ActiveLight record;
            record.lightInstanceID = sun.GetInstanceID();
            record.bakeKind = bakeKind;
            active.lights.push_back(record);
            active.hasMainLight = true;
            FixedBoundsRenderer renderer(AABB(Vector3f(0.25f, 0.25f, 0.25f), Vector3f(0.1f, 0.1f, 0.1f)), 0);
            renderer.SetLightProbeUsage(litByProbes ? 1 : 0);
            ForwardLightConfig config;
            config.flags = ForwardLightConfig::kProbeTetrahedra | ForwardLightConfig::kProbePositions;
            config.ambientProbe = ambient.sh;
            ForwardLightBlock block;
            dynamic_array<const ActiveLight*> list(kMemTempAlloc);
            SelectForwardLights(nullptr, 0, active, &renderer, renderer.GetWorldAABB(), 0, config, block,
                                list);
            const bool keepsSun = !litByProbes || bakeKind != 1;
            EXPECT_EQ(block.mainLight != nullptr, keepsSun)
                << "probes " << litByProbes << " bake " << bakeKind;
            const int32_t corners[4] = {0, 1, 2, 3};
            const float quarter[4] = {0.25f, 0.25f, 0.25f, 0.25f};
            const SphericalHarmonicsL2 expected =
                litByProbes ? WeightedRecords(corners, quarter, 4) : ambient;
            for (int i = 0; i < SphericalHarmonicsL2::kCoefficientCount; ++i)
                EXPECT_NEAR(block.sh[i], expected.sh[i], 1e-5f) << "coefficient " << i;
        }
    }
}
