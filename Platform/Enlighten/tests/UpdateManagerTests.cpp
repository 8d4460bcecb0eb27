/*
 * Runs the update manager with real worker threads and checks what reaches the outputs, probe
 * records, light copies and cube maps. Calls on the manager queue commands, Flush waits until the
 * workers have carried them out, and Update does the main thread's share, such as committing
 * outputs and releasing textures. The tests therefore read solved texels after Flush, but probe
 * records and releases only after Update. A second fixture swaps in a manager with a texture
 * allocator and adds an input workspace.
 */
#include "Platform/Enlighten/HLRTThreadGroup.h"
#include "Platform/Enlighten/KitHeaders.h"
#include "Platform/Enlighten/UpdateManager.h"
#include "Platform/Enlighten/startup/EnlightenStartup.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
int DiscardConsoleText(int32_t, const char*, va_list)
{
    return 0;
}

// Sets the first byte and leaves the rest zero, so two guids are equal exactly when their numbers
// are.
Geo::GeoGuid Guid(uint8_t first)
{
    Geo::GeoGuid guid = {};
    guid.bytes[0] = first;
    return guid;
}

// A manager over a real thread group of two workers, and a 2 x 2 output system core.
class UpdateManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ServiceSlot<ConsoleLogHook>::Install(&DiscardConsoleText);
        // The layer starts before the manager is created and, in the teardown, stops after the
        // manager is released, so the kit's allocator is there for the manager's whole life.
        StartEnlighten();
        Enlighten::RadSystemCoreHeader header = {};
        // Guid 7 is how the tests address this system in later commands.
        header.systemGuid = Guid(7);
        header.outputWidth = 2;
        header.outputHeight = 2;
        std::memcpy(core.header, &header, sizeof(header));
        Enlighten::UpdateManagerProperties properties = {};
        properties.threadGroup = HLRTThreadGroup::Create(2);
        manager = Enlighten::MultithreadCpuUpdateManager::Create<Enlighten::MultithreadCpuUpdateManager>(
            properties, "update manager");
    }
    void TearDown() override
    {
        manager->Release();
        StopEnlighten();
        ServiceSlot<ConsoleLogHook>::Install(nullptr);
    }

    // An environment of one colour at resolution 1.
    void SetEnvironment(const Geo::GeoGuid& guid, float red, float green, float blue)
    {
        // Six faces of one texel give 24 floats. The vector dies when this function returns, often
        // before the caller's Flush, so the tests hold only if the manager does not read it later.
        std::vector<float> texels;
        for (int face = 0; face < 6; ++face)
            texels.insert(texels.end(), {red, green, blue, 1.0f});
        manager->UpdateEnvironment(guid, 1, texels.data());
    }

    Enlighten::RadSystemCore core;
    Enlighten::MultithreadCpuUpdateManager* manager = nullptr;
};

TEST_F(UpdateManagerTest, TheSolveFillsOutputsAndProbeRecordsWithTheEnvironmentAverage)
{
    Enlighten::CpuSystem* system = manager->CreateSystem(core, nullptr, nullptr, 1);
    ASSERT_NE(system, nullptr);
    ASSERT_TRUE(manager->AddSystem(system));
    // Two records of 12 floats, filled with -1 to show whether anything has been written yet.
    std::vector<float> probes(2 * 12, -1.0f);
    ASSERT_TRUE(manager->AddProbeSet({Guid(8), {}, 2, probes.data()}));
    // Half the faces white, half black: the average is mid-grey 0.5.
    std::vector<float> texels;
    for (int face = 0; face < 6; ++face)
        texels.insert(texels.end(),
                      {face < 3 ? 1.0f : 0.0f, face < 3 ? 1.0f : 0.0f, face < 3 ? 1.0f : 0.0f, 1});
    manager->UpdateEnvironment(Guid(1), 1, texels.data());
    manager->SetEnvironmentGuid(Guid(7), Guid(1));
    manager->SetEnvironmentGuid(Guid(8), Guid(1));
    // Nothing has guid 99; the command must pass without disturbing the others.
    manager->SetEnvironmentGuid(Guid(99), Guid(1));
    manager->SetOutputDecodeExponent(2.2f);
    manager->Flush();

    const uint8_t* output = system->GetOutputPointer(0);
    for (int texel = 0; texel < 4; ++texel)
    {
        const uint8_t* rgbm = output + texel * 4;
        // Undoes the texel's encoding: the fourth byte, scaled to the range 0 to 5, is raised to
        // the decode exponent and multiplied by the colour byte. For an average of 0.5 and an
        // exponent of 2.2 the result should be about 0.218.
        const float decoded = std::pow(5.0f * rgbm[3] / 255.0f, 2.2f) * rgbm[0] / 255.0f;
        EXPECT_NEAR(decoded, std::pow(0.5f, 2.2f), 0.01f) << texel;
        EXPECT_EQ(rgbm[0], rgbm[2]);
    }
    // The solve marks the one output it wrote; the main thread's update commits and clears the mark, and
    // copies the probe records to their output.
    EXPECT_TRUE(system->IsOutputUpdated(0));
    EXPECT_EQ(system->GetOutputPointer(1), nullptr);
    // Flush alone does not deliver probe records: the caller's buffer still holds the marker until
    // Update.
    EXPECT_EQ(probes[0], -1.0f);
    manager->Update();
    for (int probe = 0; probe < 2; ++probe)
        for (int value = 0; value < 12; ++value)
            EXPECT_FLOAT_EQ(probes[size_t(probe * 12 + value)], value % 4 == 0 ? 0.5f : 0.0f) << value;
    EXPECT_FALSE(system->IsOutputUpdated(0));

    manager->RemoveSystem(Guid(7), 0);
    manager->Flush();
    manager->Update();
}

TEST_F(UpdateManagerTest, CommandsRunInQueueOrderAndRefusedPropertiesChangeNothing)
{
    Enlighten::CpuSystem* system = manager->CreateSystem(core, nullptr, nullptr, 1);
    manager->AddSystem(system);
    // The system is pointed at guid 1 before any environment of that guid exists, so the link has
    // to hold until the environment arrives.
    manager->SetEnvironmentGuid(Guid(7), Guid(1));
    SetEnvironment(Guid(1), 1.0f, 0.0f, 0.0f);
    // Replaces the red environment of the same guid. Were the two run out of order, the red byte
    // would not be 0 below.
    SetEnvironment(Guid(1), 0.0f, 0.0f, 1.0f);
    Enlighten::UpdateManagerWorkerProperties properties = {};
    properties.outputScale = 1.0f;
    properties.bounceScale = 0.25f;
    EXPECT_TRUE(manager->SetWorkerProperties(properties));
    // NaN fails every comparison, so a check for "zero or less" alone would let it through.
    for (float refused : {0.0f, -1.0f, std::nanf("")})
    {
        Enlighten::UpdateManagerWorkerProperties bad = properties;
        bad.outputScale = refused;
        // A valid-looking change beside the refused one: if properties were applied one by one,
        // this 9 would replace the 0.25 checked below.
        bad.bounceScale = 9.0f;
        EXPECT_FALSE(manager->SetWorkerProperties(bad));
    }
    manager->Flush();
    EXPECT_EQ(manager->GetWorkerProperties().bounceScale, 0.25f);
    const uint8_t* texel = system->GetOutputPointer(0);
    EXPECT_EQ(texel[0], 0);
    EXPECT_GT(texel[2], 0);

    // The system still names guid 1, now with nothing behind it. It must be solved again to black
    // and not keep its last blue.
    manager->RemoveEnvironment(Guid(1));
    manager->Flush();
    EXPECT_EQ(system->GetOutputPointer(0)[2], 0);
}
} // namespace

namespace
{
// A cube map texture in plain memory that counts its commits and its release.
class MemoryCubeTexture final : public Enlighten::IGpuTexture, public Enlighten::IGpuTextureUpdater
{
public:
    MemoryCubeTexture(int32_t faceSize, int& releases) : m_FaceSize(faceSize), m_Releases(releases)
    {
        texels.assign(size_t(6 * faceSize * faceSize * 4), 0);
    }
    // Only counts. The allocator below owns the object, so a test can still look at it after the
    // manager has let go.
    void Release() override { ++m_Releases; }
    Enlighten::IGpuTextureUpdater* GetUpdater() override { return this; }
    uint8_t* GetFaceData(int32_t face) override
    {
        return texels.data() + size_t(face * m_FaceSize * m_FaceSize * 4);
    }
    int32_t GetRowPitch() const override { return m_FaceSize * 4; }
    int32_t GetSlicePitch() const override { return -1; }
    int32_t GetMipCount() const override { return 1; }
    void Commit() override { ++commits; }
    void FirstNotification() override {}
    void SecondNotification() override {}
    void ThirdNotification() override {}
    bool IsKitFormat(int32_t) const override { return true; }

    std::vector<uint8_t> texels;
    int commits = 0;

private:
    int32_t m_FaceSize;
    int& m_Releases;
};

// Supplies cube maps only and answers null for the other textures, so the tests read system
// outputs through the system's own memory. The count of releases lives here and is shared by
// reference with every cube it makes.
class MemoryCubeAllocator final : public Enlighten::IGpuTextureAllocator
{
public:
    Enlighten::IGpuTexture* AllocateFirstFurtherTexture(int32_t, int32_t, int32_t) override
    {
        return nullptr;
    }
    Enlighten::IGpuTexture* AllocateSystemOutputTexture(int32_t, int32_t, int32_t) override
    {
        return nullptr;
    }
    Enlighten::IGpuTexture* AllocateCubeMapTexture(int32_t faceSize, int32_t) override
    {
        // Each cube is held by pointer, so references to it stay valid when the vector grows.
        cubes.push_back(std::make_unique<MemoryCubeTexture>(faceSize, releases));
        return cubes.back().get();
    }
    Enlighten::IGpuTexture* AllocateSecondFurtherTexture(int32_t, int32_t, int32_t) override
    {
        return nullptr;
    }

    std::vector<std::unique_ptr<MemoryCubeTexture>> cubes;
    int releases = 0;
};

class UpdateManagerInputsTest : public UpdateManagerTest
{
protected:
    void SetUp() override
    {
        UpdateManagerTest::SetUp();
        // The base fixture's manager was created without a texture allocator, so it is replaced.
        // It has to be released before the pointer is overwritten; the layer started by the base
        // stays in use.
        manager->Release();
        Enlighten::UpdateManagerProperties properties = {};
        properties.threadGroup = HLRTThreadGroup::Create(2);
        properties.textureAllocator = &allocator;
        manager = Enlighten::MultithreadCpuUpdateManager::Create<Enlighten::MultithreadCpuUpdateManager>(
            properties, "update manager");
        // The block's length covers three whole records, so the system has three input points. The
        // memory is the fixture's own array, not a kit allocation.
        workspace.blocks[0] = {points, sizeof(points), 1, 0};
    }

    static Enlighten::InputLight RedLight(float red)
    {
        Enlighten::InputLight light = {};
        light.type = 2;
        light.colour[0] = red;
        return light;
    }

    // The base teardown releases the manager before these members are destroyed, so the allocator
    // and workspace outlive it.
    MemoryCubeAllocator allocator;
    Enlighten::InputWorkspace workspace = {};
    Enlighten::InputWorkspaceDebugPoint points[3] = {};
};

TEST_F(UpdateManagerInputsTest, LightsAddToTheSolveAndTheInputLightingCopy)
{
    Enlighten::CpuSystem* system = manager->CreateSystem(core, &workspace, nullptr, 1);
    ASSERT_TRUE(manager->AddSystem(system));
    manager->SetOutputDecodeExponent(1.0f);
    manager->UpdateLight(Guid(40), RedLight(0.25f));
    manager->UpdateLight(Guid(41), RedLight(0.25f));
    // Three points of four floats, plus one guard float. The capacity passed is 12, so the
    // thirteenth must keep its -1.
    std::vector<float> copy(3 * 4 + 1, -1.0f);
    manager->CopyInputLighting(Guid(7), {copy.data(), 12});
    // An unknown system is ignored, even with a valid buffer.
    manager->CopyInputLighting(Guid(99), {copy.data(), 12});
    manager->Flush();
    for (int point = 0; point < 3; ++point)
    {
        // The two lights add up: 0.25 + 0.25 = 0.5 in red at each point, with the fourth float set
        // to 1.
        EXPECT_FLOAT_EQ(copy[size_t(point * 4)], 0.5f) << point;
        EXPECT_FLOAT_EQ(copy[size_t(point * 4 + 1)], 0.0f) << point;
        EXPECT_FLOAT_EQ(copy[size_t(point * 4 + 3)], 1.0f) << point;
    }
    EXPECT_FLOAT_EQ(copy[12], -1.0f);
    const uint8_t* texel = system->GetOutputPointer(0);
    // With a decode exponent of 1 the encoding is linear, so the scale times the colour byte gives
    // the light sum directly.
    EXPECT_NEAR(5.0f * texel[3] / 255.0f * texel[0] / 255.0f, 0.5f, 0.01f);

    // A removed light is relit away; the copy follows.
    manager->RemoveLight(Guid(41));
    manager->CopyInputLighting(Guid(7), {copy.data(), 12});
    manager->Flush();
    EXPECT_FLOAT_EQ(copy[0], 0.25f);
    manager->Update();
}

TEST_F(UpdateManagerInputsTest, AlbedoDataReachesItsSystemOnlyAndTheSystemIsStillSolved)
{
    Enlighten::CpuSystem* system = manager->CreateSystem(core, &workspace, nullptr, 1);
    ASSERT_TRUE(manager->AddSystem(system));
    manager->SetOutputDecodeExponent(1.0f);
    manager->UpdateLight(Guid(40), RedLight(0.25f));
    const uint8_t albedo[4] = {1, 2, 3, 4};
    const uint8_t emission[4] = {5, 6, 7, 8};
    manager->SetAlbedoData(Guid(7), {0, albedo, emission, 97.0f});
    const uint8_t other[4] = {};
    // Sent after the real data, so a manager that ignored the guid would overwrite what is checked
    // below.
    manager->SetAlbedoData(Guid(99), {0, other, other, 1.0f});
    std::vector<float> copy(3 * 4, -1.0f);
    manager->CopyInputLighting(Guid(7), {copy.data(), copy.size()});
    manager->Flush();
    const Enlighten::SystemAlbedoData& held = system->GetAlbedoData();
    EXPECT_EQ(held.reserved, 0u);
    // The system holds the caller's pointers themselves, not copies of the bytes, so the arrays
    // must stay alive while it uses them.
    EXPECT_EQ(held.albedo, albedo);
    EXPECT_EQ(held.emission, emission);
    EXPECT_EQ(held.kitValue, 97.0f);
    EXPECT_FLOAT_EQ(copy[0], 0.25f);
    manager->Update();
}

TEST_F(UpdateManagerInputsTest, CountersStopSolvesAndCubeMapsAreWrittenCommittedAndReleased)
{
    Enlighten::CpuSystem* system = manager->CreateSystem(core, nullptr, nullptr, 1);
    ASSERT_TRUE(manager->AddSystem(system));
    ASSERT_TRUE(manager->AddCubeMap(Guid(50), 2));
    // The texture is allocated inside AddCubeMap, on the calling thread, before any Flush.
    ASSERT_EQ(allocator.cubes.size(), 1u);
    MemoryCubeTexture& cube = *allocator.cubes[0];
    manager->SetEnvironmentGuid(Guid(50), Guid(1));
    manager->SetEnvironmentGuid(Guid(7), Guid(1));
    SetEnvironment(Guid(1), 0.0f, 1.0f, 0.0f);
    manager->Flush();
    manager->Update();
    // The last texel of the last face: face 5 starts at 5 * 16 = 80, its fourth texel 12 bytes on,
    // and green is one more, index 93 of 96.
    EXPECT_GT(cube.texels[5 * 16 + 12 + 1], 0);
    EXPECT_GE(cube.commits, 1);

    // Counter 0: nothing is solved; 1: one more update is, then none.
    manager->SetUpdateCounter(0);
    manager->Flush();
    SetEnvironment(Guid(1), 0.0f, 0.0f, 1.0f);
    manager->Flush();
    EXPECT_EQ(system->GetOutputPointer(0)[2], 0);
    // The blue environment arrived while solving was off. No new one is sent here, so the single
    // allowed update must pick up the change that was held back.
    manager->SetUpdateCounter(1);
    manager->Flush();
    EXPECT_GT(system->GetOutputPointer(0)[2], 0);
    EXPECT_GT(cube.texels[2], 0);
    SetEnvironment(Guid(1), 1.0f, 0.0f, 0.0f);
    manager->Flush();
    // The one update has been spent, so the red environment waits until the counter is lifted.
    EXPECT_EQ(system->GetOutputPointer(0)[0], 0);
    manager->SetUpdateCounter(Enlighten::CpuSystem::kUnlimitedUpdates);
    manager->Flush();
    EXPECT_GT(system->GetOutputPointer(0)[0], 0);
    EXPECT_GT(cube.texels[0], 0);

    manager->RemoveCubeMap(Guid(50));
    manager->Flush();
    // The workers have dropped the cube map, but its texture is released only by the main thread's
    // Update.
    EXPECT_EQ(allocator.releases, 0);
    manager->Update();
    EXPECT_EQ(allocator.releases, 1);
    EXPECT_FALSE(manager->AddCubeMap(Guid(51), 0));
}
} // namespace
