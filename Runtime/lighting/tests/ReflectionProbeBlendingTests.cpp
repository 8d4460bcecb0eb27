/*
 * Checks which two probe entries and which blend a renderer gets for its bounds. The tests
 * register probes through the fixture and let Choose rebuild the manager's arrays and ask for a
 * result; entry 0 is the leading probe and blend is its weight, with entry 1 taking the rest. The
 * bounds have volume 8, which keeps the expected weights simple fractions. The last test asks the
 * lighting service instead of the manager and rebuilds the arrays itself.
 */
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/lighting/reflection/ReflectionProbeBlending.h"
#include "Runtime/lighting/services/LightingLibraryServices.h"
#include "Runtime/lighting/tests/ReflectionProbeFixture.h"
#include "Runtime/testsupport/rendering/FixedBoundsRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The renderer's bounds of every case: the cube from (-1, -1, -1) to (1, 1, 1), volume 8.
const AABB kBounds(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));

class ReflectionProbeBlendingTest : public ReflectionProbeTest
{
protected:
    ReflectionProbeBlend Choose(int32_t usage, const AABB& bounds = kBounds,
                                const Transform* anchor = nullptr)
    {
        // The rebuild takes in probes registered, removed or changed since the last call. Tests
        // can therefore set fields such as type or boxProjection after NewProbe has already
        // registered the record.
        Manager().RebuildArrays();
        ReflectionProbeBlend out;
        Manager().ChooseProbes(bounds, anchor, usage, out);
        return out;
    }
    // Looks the probe up by its place in the cube arrays, so it is meant for cube probes and for
    // use after Choose has rebuilt those arrays.
    const Vector3f& CentreOf(const ReflectionProbeRecord& probe)
    {
        return Manager().GetCubeBoxes()[static_cast<size_t>(probe.arrayIndex)].center;
    }
};
} // namespace

TEST_F(ReflectionProbeBlendingTest, WithoutCubeProbesEveryUsageAboveZeroGetsTheDefaultAtBlendOne)
{
    // The box would hold the bounds wholly, so it is only the card type that keeps this probe from
    // being chosen.
    NewProbe(Vector3f(), Vector3f(4.0f, 4.0f, 4.0f)).type = kReflectionProbeCard;
    for (const int32_t usage : {1, 2, 3})
    {
        const ReflectionProbeBlend out = Choose(usage);
        ReflectionProbeBlend expected = Manager().GetDefaultRecord();
        // The default record itself has blend 0, as the service test below shows; choosing without
        // any cube probe must turn that into 1 and change nothing else.
        expected.blend = 1.0f;
        EXPECT_EQ(out, expected) << usage;
        EXPECT_TRUE(std::isinf(out.probes[0].boxExtents.x));
    }
}

TEST_F(ReflectionProbeBlendingTest, OneProbeCoveringAQuarterBlendsByUsage)
{
    // The box from (0, 0, -1) to (2, 2, 1) holds a quarter of the bounds.
    const ReflectionProbeRecord& probe = NewProbe(Vector3f(1.0f, 1.0f, 0.0f), Vector3f(2.0f, 2.0f, 2.0f));
    // x and y overlap from 0 to 1 and z from -1 to 1, so 1 * 1 * 2 = 2 of 8 is the probe's share,
    // and usage 2 gives the other 0.75 to the default.
    const ReflectionProbeBlend blended = Choose(2);
    EXPECT_FLOAT_EQ(blended.blend, 0.25f);
    EXPECT_EQ(blended.probes[0].boxCenter, CentreOf(probe));
    EXPECT_EQ(blended.probes[1], Manager().GetDefaultRecord().probes[1]) << "the default takes the rest";
    // Usage 1 does not mix in the default, so a lone probe gets the full weight however little it
    // overlaps.
    EXPECT_FLOAT_EQ(Choose(1).blend, 1.0f);
}

TEST_F(ReflectionProbeBlendingTest, TwoProbesAreOrderedByImportanceOverlapAndDistance)
{
    // Sizes are whole edge lengths, not half extents. The blend is the weight of whichever probe
    // comes first, which need not be the one named first here.
    struct Case
    {
        const char* name;
        Vector3f firstPosition, firstSize;
        int32_t firstImportance;
        Vector3f secondPosition, secondSize;
        int32_t secondImportance;
        bool firstComesFirst;
        float blend;
    };
    const Case cases[] = {
        // Both hold the bounds wholly (overlap 8 of 8), the first inside the second and nearer the centre:
        // the first's overlap over the volume, not 8 / (8 + 8).
        {"inside", Vector3f(), Vector3f(3.0f, 3.0f, 3.0f), 1, Vector3f(0.5f, 0.0f, 0.0f),
         Vector3f(6.0f, 6.0f, 6.0f), 1, true, 1.0f},
        // Overlaps 8 and 4 (x 0..1), the second inside the first: 1 - 4 / 8, not 8 / (8 + 4).
        {"second inside the first", Vector3f(), Vector3f(6.0f, 6.0f, 6.0f), 1, Vector3f(0.5f, 0.0f, 0.0f),
         Vector3f(1.0f, 2.0f, 2.0f), 1, true, 0.5f},
        // Overlaps 2 (first, x -1.5..-0.5) and 6 (second, x -0.5..2), neither inside the other: the larger
        // first, 6 / (6 + 2).
        {"overlaps 6 and 2", Vector3f(-1.0f, 0.0f, 0.0f), Vector3f(1.0f, 2.0f, 2.0f), 1,
         Vector3f(0.75f, 0.0f, 0.0f), Vector3f(2.5f, 2.0f, 2.0f), 1, false, 0.75f},
        // The more important first whatever its overlap: its own 2 / 8.
        {"importance", Vector3f(-1.0f, 0.0f, 0.0f), Vector3f(1.0f, 2.0f, 2.0f), 2,
         Vector3f(0.75f, 0.0f, 0.0f), Vector3f(2.5f, 2.0f, 2.0f), 1, true, 0.25f},
        // Overlaps 4 (x 0..2, centre 1 away) and 4.001 (x -3..0.00025, centre 1.5 away), a squared difference
        // below 1e-5: the nearer centre first although its overlap is smaller.
        {"by distance", Vector3f(1.0f, 0.0f, 0.0f), Vector3f(2.0f, 2.0f, 2.0f), 1,
         Vector3f(-1.499875f, 0.0f, 0.0f), Vector3f(3.00025f, 2.0f, 2.0f), 1, true, 4.0f / 8.001f},
    };
    for (const Case& c : cases)
    {
        // The manager has to let go of the records before clear() destroys them. Without this the
        // probes of earlier cases would also compete in the later ones.
        for (const std::unique_ptr<ReflectionProbeRecord>& probe : probes)
            UnregisterReflectionProbe(*probe);
        probes.clear();
        // This reference survives the next NewProbe: the vector holds unique_ptrs, so growing it
        // moves the pointers and not the records.
        const ReflectionProbeRecord& first = NewProbe(c.firstPosition, c.firstSize, c.firstImportance);
        const ReflectionProbeRecord& second = NewProbe(c.secondPosition, c.secondSize, c.secondImportance);
        const ReflectionProbeBlend out = Choose(1);
        // The centre identifies a probe here because the two centres differ in every case.
        EXPECT_EQ(out.probes[0].boxCenter, CentreOf(c.firstComesFirst ? first : second)) << c.name;
        EXPECT_EQ(out.probes[1].boxCenter, CentreOf(c.firstComesFirst ? second : first)) << c.name;
        EXPECT_NEAR(out.blend, c.blend, 1e-4f) << c.name;
    }
}

TEST_F(ReflectionProbeBlendingTest, ABoxProjectedEntryGrowsToHoldTheBoundsAndFlatBoundsWeighAgainst1e5)
{
    NewProbe(Vector3f(1.0f, 1.0f, 0.0f), Vector3f(2.0f, 2.0f, 2.0f)).boxProjection = true;
    const ReflectionProbeBlend out = Choose(1);
    // The box from (0, 0, -1) to (2, 2, 1) joined with the bounds runs from (-1, -1, -1) to (2, 2,
    // 1): centre 0.5 and half size 1.5 in x and y, with z unchanged.
    EXPECT_EQ(out.probes[0].boxCenter, Vector3f(0.5f, 0.5f, 0.0f));
    EXPECT_EQ(out.probes[0].boxExtents, Vector3f(1.5f, 1.5f, 1.0f));
    EXPECT_EQ(out.probes[0].position.w, 1.0f);

    // A flat renderer touching the box: overlap and volume both 1e-5.
    const AABB flat(Vector3f(0.5f, 0.5f, 0.0f), Vector3f(0.5f, 0.5f, 0.0f));
    // The bounds have no depth, so overlap and volume would both be 0. The floor of 1e-5 makes the
    // share 1e-5 / 1e-5 = 1 where it would otherwise be 0 / 0.
    EXPECT_FLOAT_EQ(ProbeOverlapVolume(flat, Manager().GetCubeBoxes()[0]), 1e-5f);
    EXPECT_FLOAT_EQ(Choose(2, flat).blend, 1.0f);
}

TEST_F(ReflectionProbeBlendingTest, AnAnchorCarryingACubeProbeChoosesItAloneAndAnyOtherMovesTheCentre)
{
    // This probe is far out of reach of bounds at the origin, while the next one holds them
    // wholly. Only the anchor can make the far one win.
    ReflectionProbeRecord& far = NewProbe(Vector3f(50.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    NewProbe(Vector3f(), Vector3f(4.0f, 4.0f, 4.0f));
    const Transform* anchor = far.gameObject->GetTransformComponent();
    ReflectionProbeBlend out = Choose(2, kBounds, anchor);
    EXPECT_EQ(out.probes[0].boxCenter, Vector3f(50.0f, 0.0f, 0.0f));
    EXPECT_EQ(out.probes[1], Manager().GetDefaultRecord().probes[1]);
    // The full weight is given although the overlap is zero and usage 2 would otherwise mix in the
    // default, so an anchor's own probe is not weighed at all.
    EXPECT_EQ(out.blend, 1.0f);

    // An anchor without a probe: the bounds move to it, where only the far probe reaches.
    GameObject* other = Produce<GameObject>();
    other->Reset();
    Transform* transform = Produce<Transform>();
    transform->Reset();
    other->AddComponentInternal(transform);
    transform->SetPosition(Vector3f(50.0f, 0.0f, 0.0f));
    // Moved to the anchor, the bounds cover x from 49 to 51. The far box, 49.5 to 50.5, lies
    // within that, and the box at the origin ends at 2.
    out = Choose(1, kBounds, transform);
    EXPECT_EQ(out.probes[0].boxCenter, Vector3f(50.0f, 0.0f, 0.0f));
}

TEST_F(ReflectionProbeBlendingTest, TheLightingServiceGivesUsageZeroTheDefaultRecordAndTheOthersTheChoice)
{
    NewProbe(Vector3f(1.0f, 1.0f, 0.0f), Vector3f(2.0f, 2.0f, 2.0f));
    // Choose is not used in this test, so the arrays are rebuilt by hand before the service reads
    // them.
    Manager().RebuildArrays();
    FixedBoundsRenderer renderer(kBounds, 0);
    renderer.SetReflectionProbeUsage(0);
    LightingLibraryInterfaces* lighting = &GetLightingLibraryServices();
    ASSERT_NE(lighting, nullptr);
    ReflectionProbeBlend out;
    lighting->ComputeReflectionProbes(renderer, kBounds, out);
    EXPECT_EQ(out, Manager().GetDefaultRecord());
    // Usage 0 hands out the default record as it is, with blend 0, unlike the choice made when
    // there are no cube probes.
    EXPECT_EQ(out.blend, 0.0f);

    renderer.SetReflectionProbeUsage(2);
    lighting->ComputeReflectionProbes(renderer, kBounds, out);
    EXPECT_FLOAT_EQ(out.blend, 0.25f);
    EXPECT_FALSE(lighting->IsRenderingReflectionProbe());
}
