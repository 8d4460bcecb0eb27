#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/rendering/lod/LODGroupManager.h"
#include "Runtime/rendering/lod/LODSelection.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace
{
double g_Now = 0.0;
double TestClock()
{
    return g_Now;
}

// Cameras are only told apart by address here: places in a buffer stand for them.
char g_CameraPlaces[128];
const Camera* CameraAt(size_t place)
{
    return reinterpret_cast<const Camera*>(g_CameraPlaces + place);
}

float FadeMode(uint32_t bits)
{
    return std::bit_cast<float>(bits);
}

// A field of view of 90 degrees: the scaled distance is twice the distance, divided by the LOD bias.
LODCameraParameters PerspectiveAt(float distance)
{
    LODCameraParameters parameters;
    parameters.fieldOfView = 90.0f;
    parameters.position = Vector3f(0.0f, 0.0f, distance);
    return parameters;
}

class LODGroupManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(GetLODGroupManager(), nullptr);
        CreateLODGroupManager(nullptr);
        ASSERT_NE(GetLODGroupManager(), nullptr);
        Manager().SetClock(&TestClock);
        g_Now = 10.0;
    }
    void TearDown() override { DestroyLODGroupManager(nullptr); }

    LODGroupManager& Manager() { return *GetLODGroupManager(); }

    // A group at the origin with levels ending at the scaled distances given, no fading, and a cull
    // threshold far beyond them unless given.
    uint32_t AddGroup(std::initializer_list<float> thresholds, float cullThreshold = 1.0e6f)
    {
        LODGroupRecord group;
        group.cullThreshold = cullThreshold;
        for (float threshold : thresholds)
            group.levelThresholds[group.levelCount++] = threshold;
        Manager().GetGroups().push_back(group);
        return static_cast<uint32_t>(Manager().GetGroups().size() - 1);
    }
    LODGroupRecord& Group(uint32_t index) { return Manager().GetGroups()[index]; }

    // One request a little more than a millisecond after the previous one.
    CameraLODData Request(const LODCameraParameters& parameters, float timeStep = 0.0f,
                          const Camera* camera = CameraAt(16))
    {
        g_Now += 0.002;
        return Manager().GetCameraLODData(parameters, camera, timeStep);
    }
};
} // namespace

TEST_F(LODGroupManagerTest, StartsWithDefaultsAndGivesItsIndexBack)
{
    EXPECT_EQ(Manager().GetLODBias(), 1.0f);
    EXPECT_EQ(Manager().GetMaximumLODLevel(), 0);
    EXPECT_EQ(Manager().GetFadeDuration(), 0.5f);
    ASSERT_EQ(Manager().GetGroups().size(), 1u);
    EXPECT_EQ(Manager().GetGroups()[0].levelCount, 0);
    EXPECT_EQ(Manager().GetCameraCount(), 0u);

    // The manager holds the pool's first index, so it takes slot 0 of the culling array.
    EXPECT_EQ(Manager().GetReservedIndex(), 0);
    EXPECT_EQ(GetLODGroupHandlePool().GetEntryCount(), 2u);
    DestroyLODGroupManager(nullptr);
    EXPECT_EQ(GetLODGroupManager(), nullptr);
    // Given back: the next manager takes the same index.
    CreateLODGroupManager(nullptr);
    EXPECT_EQ(Manager().GetReservedIndex(), 0);
    EXPECT_EQ(GetLODGroupHandlePool().GetEntryCount(), 2u);
}

TEST_F(LODGroupManagerTest, RequestsWithinAMillisecondGetTheArraysUnchanged)
{
    const uint32_t group = AddGroup({10.0f, 20.0f});
    const CameraLODData first = Request(PerspectiveAt(4.0f));
    ASSERT_EQ(first.count, 2u);
    EXPECT_EQ(first.masks[0], 0);
    EXPECT_EQ(first.masks[group], 1);

    // The camera moved on, but the request comes half a millisecond later.
    g_Now += 0.0005;
    const CameraLODData second = Manager().GetCameraLODData(PerspectiveAt(7.0f), CameraAt(16), 0.0f);
    EXPECT_EQ(second.masks, first.masks);
    EXPECT_EQ(second.fades, first.fades);
    EXPECT_EQ(second.masks[group], 1);

    EXPECT_EQ(Request(PerspectiveAt(7.0f)).masks[group], 2);
    EXPECT_EQ(Manager().GetCameraCount(), 1u);
}

TEST_F(LODGroupManagerTest, BiasAndMaximumLevelMoveTheLevels)
{
    struct Case
    {
        float bias;
        int32_t maximumLevel;
        float distance;
        uint8_t mask;
    };
    // Levels end at scaled distances 10 and 20: with bias 1 level 1 starts at distance 5, with bias 2 at 10.
    const Case cases[] = {
        {1.0f, 0, 4.9f, 1},  {1.0f, 0, 5.1f, 2},  {1.0f, 0, 10.1f, 0}, {2.0f, 0, 9.9f, 1},
        {2.0f, 0, 10.1f, 2}, {2.0f, 0, 19.9f, 2}, {2.0f, 0, 20.1f, 0}, {1.0f, 1, 0.1f, 2},
        {1.0f, 1, 9.9f, 2},  {1.0f, 1, 10.1f, 0}, {1.0f, 2, 0.1f, 0},
    };
    const uint32_t group = AddGroup({10.0f, 20.0f});
    for (const Case& test : cases)
    {
        Manager().SetLODBias(test.bias);
        Manager().SetMaximumLODLevel(test.maximumLevel);
        const CameraLODData data = Request(PerspectiveAt(test.distance));
        EXPECT_EQ(data.masks[group], test.mask) << "bias " << test.bias << ", maximum level "
                                                << test.maximumLevel << ", distance " << test.distance;
        EXPECT_EQ(data.fades[group], 0.0f);
    }
}

TEST_F(LODGroupManagerTest, BandAndPositionFades)
{
    const uint32_t band = AddGroup({10.0f, 20.0f});
    Group(band).levelFadeModes[0] = 4.0f;
    const uint32_t position = AddGroup({10.0f, 20.0f});
    Group(position).firstBandStart = 2.0f;
    Group(position).levelFadeModes[0] = FadeMode(kLODFadePosition);
    Group(position).levelFadeModes[1] = FadeMode(kLODFadePosition);
    const uint32_t forced = AddGroup({10.0f, 20.0f});
    Group(forced).forcedMask = 2;

    struct Case
    {
        float scaledDistance;
        uint8_t bandMask;
        float bandFade;
        uint8_t positionMask;
        float positionFade;
    };
    const Case cases[] = {
        // Inside the band's last 4 units level 0 fades towards level 1.
        {5.0f, 1, 0.0f, 1, 0.375f},
        {8.0f, 3, 0.5f, 1, 0.75f},
        {9.0f, 3, 0.25f, 1, 0.875f},
        // Level 1 fades by position from level 0's threshold.
        {15.0f, 2, 0.0f, 2, 0.5f},
    };
    for (const Case& test : cases)
    {
        const CameraLODData data = Request(PerspectiveAt(test.scaledDistance / 2.0f));
        EXPECT_EQ(data.masks[band], test.bandMask) << test.scaledDistance;
        EXPECT_NEAR(data.fades[band], test.bandFade, 1e-5) << test.scaledDistance;
        EXPECT_EQ(data.masks[position], test.positionMask) << test.scaledDistance;
        EXPECT_NEAR(data.fades[position], test.positionFade, 1e-5) << test.scaledDistance;
        EXPECT_EQ(data.masks[forced], 2);
        EXPECT_EQ(data.fades[forced], 0.0f);
    }
}

TEST_F(LODGroupManagerTest, OrthographicCamerasUseTheirSizeForEveryGroup)
{
    const uint32_t group = AddGroup({10.0f, 20.0f}, 0.0f);
    Group(group).levelFadeModes[0] = FadeMode(kLODFadePosition);
    LODCameraParameters parameters;
    parameters.orthographic = true;
    parameters.position = Vector3f(0.0f, 0.0f, 1000.0f);

    struct Case
    {
        float size;
        uint8_t mask;
        float fade;
    };
    // No cull threshold for these cameras; position fading of level 0 starts at 0.
    const Case cases[] = {{2.5f, 1, 0.5f}, {6.0f, 2, 0.0f}, {10.5f, 4, 0.0f}};
    for (const Case& test : cases)
    {
        parameters.orthographicSize = test.size;
        const CameraLODData data = Request(parameters);
        EXPECT_EQ(data.masks[group], test.mask) << test.size;
        EXPECT_NEAR(data.fades[group], test.fade, 1e-6) << test.size;
    }
}

TEST_F(LODGroupManagerTest, BeyondTheCullThresholdNothingShowsAfterTheLastLevelFadedOut)
{
    // Scaled distance 40 squared is 1600.
    const uint32_t plain = AddGroup({10.0f, 50.0f}, 1600.0f);
    const uint32_t fading = AddGroup({10.0f, 50.0f}, 1600.0f);
    Group(fading).levelFadeModes[1] = FadeMode(kLODFadeCrossFade);

    CameraLODData data = Request(PerspectiveAt(15.0f), 0.125f);
    EXPECT_EQ(data.masks[plain], 2);
    EXPECT_EQ(data.masks[fading], 2);

    // A time step of 0.125 s over a fade of 0.5 s is a quarter of the fade per computation.
    const float expectedFades[] = {1.0f, 0.75f, 0.5f, 0.25f};
    for (float expected : expectedFades)
    {
        data = Request(PerspectiveAt(25.0f), 0.125f);
        EXPECT_EQ(data.masks[plain], 4);
        EXPECT_EQ(data.masks[fading], 2 | 4);
        EXPECT_EQ(data.fades[fading], expected);
    }
    data = Request(PerspectiveAt(25.0f), 0.125f);
    EXPECT_EQ(data.masks[fading], 4);
    EXPECT_EQ(data.fades[fading], 0.0f);

    // Without a time step the last level is cut at once.
    Request(PerspectiveAt(15.0f));
    EXPECT_EQ(Request(PerspectiveAt(25.0f)).masks[fading], 4);
}

TEST_F(LODGroupManagerTest, EightLevelGroupsBeyondTheCullThresholdShowNothing)
{
    // The bit after an eighth level does not fit the byte mask: the group must not keep its last level.
    const uint32_t group = AddGroup({1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 50.0f}, 1600.0f);
    Group(group).levelFadeModes[7] = FadeMode(kLODFadeCrossFade);
    EXPECT_EQ(Request(PerspectiveAt(15.0f), 0.125f).masks[group], 0x80);
    for (int request = 0; request < 3; ++request)
        EXPECT_EQ(Request(PerspectiveAt(25.0f), 0.125f).masks[group], 0);
}

TEST_F(LODGroupManagerTest, TimeCrossFadesStepThroughTheLevels)
{
    const uint32_t approach = AddGroup({10.0f, 20.0f});
    Group(approach).levelFadeModes[0] = FadeMode(kLODFadeCrossFade);
    const uint32_t bothWays = AddGroup({10.0f, 20.0f});
    Group(bothWays).levelFadeModes[1] = FadeMode(kLODFadeCrossFadeBothWays);

    EXPECT_EQ(Request(PerspectiveAt(7.5f), 0.125f).masks[approach], 2);
    // Coming closer, level 0 fades in over level 1.
    const float approachFades[] = {0.0f, 0.25f, 0.5f, 0.75f};
    for (float expected : approachFades)
    {
        const CameraLODData data = Request(PerspectiveAt(2.5f), 0.125f);
        EXPECT_EQ(data.masks[approach], 3);
        EXPECT_EQ(data.fades[approach], expected);
    }
    EXPECT_EQ(Request(PerspectiveAt(2.5f), 0.125f).masks[approach], 1);

    // Going away, the both-ways level 1 fades in from level 0.
    const float awayFades[] = {1.0f, 0.75f, 0.5f, 0.25f};
    for (float expected : awayFades)
    {
        const CameraLODData data = Request(PerspectiveAt(7.5f), 0.125f);
        EXPECT_EQ(data.masks[bothWays], 3);
        EXPECT_EQ(data.fades[bothWays], expected);
        // The one-way level 0 fade does not run backwards.
        EXPECT_EQ(data.masks[approach], 2);
    }
    EXPECT_EQ(Request(PerspectiveAt(7.5f), 0.125f).masks[bothWays], 2);
}

TEST(LODCrossFade, StateMachineSteps)
{
    struct Case
    {
        uint32_t mode;
        uint32_t mask;
        float fade;
        float step;
        bool transition;
        uint32_t nextMask;
        float nextFade;
    };
    const uint32_t oneWay = kLODFadeCrossFade;
    const uint32_t bothWays = kLODFadeCrossFadeBothWays;
    // The new level is level 1 (bit 2); its finer level is bit 1, its coarser bit 4.
    const Case cases[] = {
        {oneWay, 4, 0.3f, 0.25f, true, 6, 0.0f},   {oneWay, 6, 0.5f, 0.25f, true, 6, 0.75f},
        {oneWay, 6, 0.8f, 0.25f, true, 2, 0.0f},   {oneWay, 1, 0.3f, 0.25f, false, 1, 0.3f},
        {oneWay, 4, 0.3f, 0.0f, false, 4, 0.3f},   {oneWay, 8, 0.3f, 0.25f, false, 8, 0.3f},
        {bothWays, 1, 0.3f, 0.25f, true, 3, 1.0f}, {bothWays, 3, 0.5f, 0.25f, true, 3, 0.25f},
        {bothWays, 3, 0.2f, 0.25f, true, 2, 0.0f}, {bothWays, 4, 0.3f, 0.25f, true, 6, 0.0f},
        {bothWays, 6, 0.9f, 0.25f, true, 2, 0.0f}, {bothWays, 3, 0.5f, -1.0f, false, 3, 0.5f},
    };
    for (const Case& test : cases)
    {
        uint32_t mask = test.mask;
        float fade = test.fade;
        EXPECT_EQ(StepTimeCrossFade(test.mode, 2, mask, fade, test.step), test.transition)
            << std::hex << test.mode << " mask " << test.mask;
        EXPECT_EQ(mask, test.nextMask) << std::hex << test.mode << " mask " << test.mask;
        EXPECT_FLOAT_EQ(fade, test.nextFade) << std::hex << test.mode << " mask " << test.mask;
    }
}

TEST_F(LODGroupManagerTest, IdleAndRemovedCamerasAreDropped)
{
    const uint32_t group = AddGroup({10.0f, 20.0f});
    Request(PerspectiveAt(1.0f), 0.0f, CameraAt(16));
    Request(PerspectiveAt(1.0f), 0.0f, CameraAt(32));
    Request(PerspectiveAt(7.0f), 0.0f, CameraAt(48));
    g_Now += 0.3;
    Request(PerspectiveAt(1.0f), 0.0f, CameraAt(32));
    g_Now += 0.3;
    // Cameras 16 and 48 were last computed about 0.6 s ago, camera 32 0.3 s ago.
    Manager().RemoveIdleCameras();
    EXPECT_EQ(Manager().GetCameraCount(), 1u);

    Request(PerspectiveAt(7.0f), 0.0f, CameraAt(48));
    Manager().RemoveCamera(CameraAt(32));
    Manager().RemoveCamera(CameraAt(64));
    ASSERT_EQ(Manager().GetCameraCount(), 1u);
    // Camera 48's record is kept with its arrays.
    g_Now += 0.0001;
    EXPECT_EQ(Manager().GetCameraLODData(PerspectiveAt(1.0f), CameraAt(48), 0.0f).masks[group], 2);
}

TEST_F(LODGroupManagerTest, GroupsAddedLaterGetEntriesInEveryCameraRecord)
{
    const uint32_t first = AddGroup({10.0f});
    const CameraLODData before = Request(PerspectiveAt(1.0f));
    ASSERT_EQ(before.count, 2u);

    // Far more groups than the record's arrays were made for: computing them must not write past those.
    for (int group = 0; group < 200; ++group)
        AddGroup({10.0f, 20.0f});
    const CameraLODData after = Request(PerspectiveAt(7.0f));
    ASSERT_EQ(after.count, 202u);
    EXPECT_EQ(after.masks[first], 0);
    for (size_t group = 2; group < after.count; ++group)
        ASSERT_EQ(after.masks[group], 2) << group;
    // A second camera's record is made at the new size.
    EXPECT_EQ(Request(PerspectiveAt(7.0f), 0.0f, CameraAt(32)).count, 202u);
}

namespace
{
class RecordingLODSystems : public OtherLODSystems
{
public:
    void FillLODSystems(const Camera& camera, dynamic_array<LODGroupManager*>& systems) override
    {
        ++calls;
        lastCamera = &camera;
        lastCount = systems.size();
    }
    int calls = 0;
    const Camera* lastCamera = nullptr;
    size_t lastCount = 0;
};
} // namespace

TEST_F(LODGroupManagerTest, PrepareCullingFillsTheArrayOfLODSystems)
{
    const Camera& camera = *CameraAt(16);
    dynamic_array<LODGroupManager*> systems(kMemCulling);
    systems.resize(5, &Manager());
    Manager().PrepareCulling(camera, systems, false);
    ASSERT_EQ(systems.size(), GetLODGroupHandlePool().GetEntryCount());
    EXPECT_EQ(systems[0], &Manager());
    for (size_t index = 1; index < systems.size(); ++index)
        EXPECT_EQ(systems[index], nullptr);

    RecordingLODSystems others;
    ScopedService<OtherLODSystems> installed(&others);
    Manager().PrepareCulling(camera, systems, true);
    EXPECT_EQ(others.calls, 0);
    Manager().PrepareCulling(camera, systems, false);
    EXPECT_EQ(others.calls, 1);
    EXPECT_EQ(others.lastCamera, &camera);
    EXPECT_EQ(others.lastCount, systems.size());
}
