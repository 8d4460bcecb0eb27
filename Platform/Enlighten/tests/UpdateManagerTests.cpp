#include "Platform/Enlighten/HLRTThreadGroup.h"
#include "Platform/Enlighten/KitHeaders.h"
#include "Platform/Enlighten/UpdateManager.h"
#include "Platform/Enlighten/startup/EnlightenStartup.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
int DiscardConsoleText(int32_t, const char*, va_list)
{
    return 0;
}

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
        StartEnlighten();
        Enlighten::RadSystemCoreHeader header = {};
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
    std::vector<float> probes(2 * 27, -1.0f);
    ASSERT_TRUE(manager->AddProbeSet({Guid(8), {}, 2, probes.data()}));
    // Half the faces white, half black: the average is mid-grey 0.5.
    std::vector<float> texels;
    for (int face = 0; face < 6; ++face)
        texels.insert(texels.end(),
                      {face < 3 ? 1.0f : 0.0f, face < 3 ? 1.0f : 0.0f, face < 3 ? 1.0f : 0.0f, 1});
    manager->UpdateEnvironment(Guid(1), 1, texels.data());
    manager->SetEnvironmentGuid(Guid(7), Guid(1));
    manager->SetEnvironmentGuid(Guid(8), Guid(1));
    manager->SetEnvironmentGuid(Guid(99), Guid(1));
    manager->SetOutputDecodeExponent(2.2f);
    manager->Flush();

    const uint8_t* output = system->GetOutputPointer(0);
    for (int texel = 0; texel < 4; ++texel)
    {
        const uint8_t* rgbm = output + texel * 4;
        const float decoded = std::pow(5.0f * rgbm[3] / 255.0f, 2.2f) * rgbm[0] / 255.0f;
        EXPECT_NEAR(decoded, 0.5f, 0.01f) << texel;
        EXPECT_EQ(rgbm[0], rgbm[2]);
    }
    for (int probe = 0; probe < 2; ++probe)
        for (int value = 0; value < 27; ++value)
            EXPECT_FLOAT_EQ(probes[size_t(probe * 27 + value)], value % 9 == 0 ? 0.5f : 0.0f) << value;
    // The solve marks the one output it wrote; the main thread's update commits and clears the mark.
    EXPECT_TRUE(system->IsOutputUpdated(0));
    EXPECT_EQ(system->GetOutputPointer(1), nullptr);
    manager->Update();
    EXPECT_FALSE(system->IsOutputUpdated(0));

    manager->RemoveSystem(Guid(7), 0);
    manager->Flush();
    manager->Update();
}

TEST_F(UpdateManagerTest, CommandsRunInQueueOrderAndRefusedPropertiesChangeNothing)
{
    Enlighten::CpuSystem* system = manager->CreateSystem(core, nullptr, nullptr, 1);
    manager->AddSystem(system);
    manager->SetEnvironmentGuid(Guid(7), Guid(1));
    SetEnvironment(Guid(1), 1.0f, 0.0f, 0.0f);
    SetEnvironment(Guid(1), 0.0f, 0.0f, 1.0f);
    Enlighten::UpdateManagerWorkerProperties properties = {};
    properties.outputScale = 1.0f;
    properties.bounceScale = 0.25f;
    EXPECT_TRUE(manager->SetWorkerProperties(properties));
    for (float refused : {0.0f, -1.0f, std::nanf("")})
    {
        Enlighten::UpdateManagerWorkerProperties bad = properties;
        bad.outputScale = refused;
        bad.bounceScale = 9.0f;
        EXPECT_FALSE(manager->SetWorkerProperties(bad));
    }
    manager->Flush();
    EXPECT_EQ(manager->GetWorkerProperties().bounceScale, 0.25f);
    const uint8_t* texel = system->GetOutputPointer(0);
    EXPECT_EQ(texel[0], 0);
    EXPECT_GT(texel[2], 0);

    manager->RemoveEnvironment(Guid(1));
    manager->Flush();
    EXPECT_EQ(system->GetOutputPointer(0)[2], 0);
}
} // namespace
