/*
 * Checks how GI systems share the textures of an atlas, working on CPU image data. The fixture
 * describes one atlas in a scene mapping, and systems made from the cores find their place in it
 * by GUID. Each allocated output holds a reference to the atlas record, commits mark textures for
 * upload, and the record can only go once its references are gone. The first test drives systems
 * by hand; the second lets a manager with worker threads create and solve one.
 */
#include "Platform/Enlighten/HLRTThreadGroup.h"
#include "Platform/Enlighten/KitHeaders.h"
#include "Runtime/lighting/gi/AtlasedSystem.h"
#include "Runtime/lighting/gi/GIOutputAtlases.h"
#include "Runtime/lighting/gi/HLRTManager.h"
#include "Runtime/lighting/gi/RadiosityData.h"
#include "Runtime/lighting/settings/EnlightenSceneMapping.h"
#include "Runtime/lighting/tests/GISystemFiles.h"
#include "Runtime/lighting/tests/LightingFixture.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace
{
constexpr int32_t kAtlasSize = 8;

// Values in use are 1 to 4 for input hashes, 11 to 13 for radiosity hashes and 90 for the atlas,
// so the groups don't overlap.
Hash128 AtlasTestHash(uint8_t first)
{
    Hash128 hash = {};
    hash.bytes[0] = first;
    hash.bytes[15] = 0x5A;
    return hash;
}

// An atlas of 8 x 8 texels holding three 2 x 2 systems: A at (0, 0), B at (4, 0) and the directional C at
// (2, 4), whose radiosity normals are read from the memory file system. A fourth core, D, is not in the
// mapping.
class GIOutputAtlasesTest : public LightingTest
{
protected:
    void SetUp() override
    {
        LightingTest::SetUp();
        files.Open();
        // The mapping is still empty at this point and is filled afterwards. The lookups in the
        // tests therefore depend on atlases reading this mapping when asked, and the mapping has
        // to outlive it.
        atlases.emplace(mapping, *files.store);
        mapping.m_SystemAtlases.push_back({kAtlasSize, AtlasTestHash(90), 0});
        const int32_t offsets[3][2] = {{0, 0}, {4, 0}, {2, 4}};
        for (uint8_t system = 0; system < 3; ++system)
        {
            EnlightenSystemInformation information;
            information.atlasIndex = 0;
            information.atlasOffsetX = offsets[system][0];
            information.atlasOffsetY = offsets[system][1];
            // For B, with index 1, the input hash starts with 2 and the radiosity hash with 12.
            information.inputSystemHash = AtlasTestHash(uint8_t(1 + system));
            information.radiositySystemHash = AtlasTestHash(uint8_t(11 + system));
            mapping.m_Systems.push_back(information);
        }
        // The fourth core gets GUID 4, which no mapping entry has. Only core 2, system C, asks for
        // directional output, and its radiosity hash 13 is the one the normals below are stored
        // under.
        for (uint8_t system = 0; system < 4; ++system)
            MakeCore(cores[system], AtlasTestHash(uint8_t(1 + system)), system == 2);
        // Normals of 2 x 2 texels: texel (x, y) holds the bytes (x, y, 7, 9).
        files.LoadCoreGroup(AtlasTestHash(13), 0, 0, 2, 2, {0, 0, 7, 9, 1, 0, 7, 9, 0, 1, 7, 9, 1, 1, 7, 9});
    }
    void TearDown() override
    {
        // Destroyed before the files are closed, since it was built on their store.
        atlases.reset();
        files.Close();
        LightingTest::TearDown();
    }

    static void MakeCore(Enlighten::RadSystemCore& core, const Hash128& guid, bool directional)
    {
        Enlighten::RadSystemCoreHeader header = {};
        std::memcpy(header.systemGuid.bytes, guid.bytes, sizeof(guid.bytes));
        header.outputWidth = 2;
        header.outputHeight = 2;
        header.flags = directional ? Enlighten::RadSystemCoreHeader::kDirectionalOutputFlag : 0;
        std::memcpy(core.header, &header, sizeof(header));
    }

    // Gives null both when the atlas has no record and when that texture was never created.
    Texture2D* AtlasTexture(int32_t index) const
    {
        const SystemAtlas* atlas = atlases->FindAtlas(AtlasTestHash(90));
        return atlas != nullptr ? static_cast<Texture2D*>(atlas->textures[index]) : nullptr;
    }
    // Points into the CPU image, with four bytes per texel: (2, 4) is at byte (4 * 8 + 2) * 4 =
    // 136. The texture has to exist, as no null check is made.
    const uint8_t* AtlasTexel(int32_t index, int32_t x, int32_t y) const
    {
        return AtlasTexture(index)->GetTextureData()->GetImageData(0) + (y * kAtlasSize + x) * 4;
    }

    EnlightenSceneMapping mapping;
    GISystemFiles files;
    std::optional<GIOutputAtlases> atlases;
    Enlighten::RadSystemCore cores[4];
    ReportCapture reports;
};

TEST_F(GIOutputAtlasesTest, SystemsOfOneAtlasShareItsRecordAndItsTextures)
{
    AtlasedSystem* first = AtlasedSystem::Create(cores[0], nullptr, nullptr, *atlases);
    AtlasedSystem* second = AtlasedSystem::Create(cores[1], nullptr, nullptr, *atlases);
    ASSERT_TRUE(first->AllocateOutput(nullptr, 0, 0));
    ASSERT_TRUE(second->AllocateOutput(nullptr, 0, 0));
    ASSERT_EQ(atlases->GetAtlasCount(), 1u);
    SystemAtlas* atlas = atlases->FindAtlas(AtlasTestHash(90));
    EXPECT_EQ(first->GetAtlas(), atlas);
    // One reference per allocated output: two here, and a third once the second system allocates
    // output 3. Releasing that system gives back both of its references at once.
    EXPECT_EQ(atlas->references.load(), 2);
    Texture2D* irradiance = AtlasTexture(SystemAtlas::kIrradiance);
    ASSERT_NE(irradiance, nullptr);
    EXPECT_STREQ(irradiance->GetName(), "Oxlen GI SystemTex RGBM");
    EXPECT_EQ(irradiance->GetDataWidth(), kAtlasSize);
    // Neither system allocated output 1, so the directional texture isn't created.
    EXPECT_EQ(AtlasTexture(SystemAtlas::kDirectional), nullptr);
    // The pitch is a full atlas row of 32 bytes, not the 8 bytes of a row of the system; writing
    // with the latter would spill over the neighbours.
    EXPECT_EQ(second->GetOutputPitch(0), kAtlasSize * 4);
    EXPECT_EQ(second->GetOutputPointer(0), AtlasTexel(0, 4, 0));
    EXPECT_EQ(atlases->GetSystemAtlasTexture(AtlasTestHash(12), 0), irradiance);

    // Another output index than 1 lands in the irradiance texture at the system's offset.
    ASSERT_TRUE(second->AllocateOutput(nullptr, 3, 0));
    EXPECT_EQ(second->GetOutputPointer(3), AtlasTexel(0, 4, 0));
    EXPECT_EQ(atlas->references.load(), 3);

    // Commits mark the irradiance texture; uploads clear the marks.
    atlases->UploadPendingTextures();
    second->SetOutputUpdated(3, true);
    second->CommitOutputs();
    EXPECT_EQ(atlas->uploadPending[SystemAtlas::kIrradiance], 1);
    EXPECT_FALSE(second->IsOutputUpdated(3));

    second->Release();
    EXPECT_EQ(atlas->references.load(), 1);
    EXPECT_EQ(AtlasTexture(SystemAtlas::kIrradiance), irradiance);

    // Still in use: reported, record and textures kept.
    EXPECT_FALSE(atlases->ReleaseSystemAtlas(AtlasTestHash(90)));
    EXPECT_TRUE(reports.ExpectReports(
        {"Attempting to release atlas texture that is in use. Cannot release texture."}));
    EXPECT_EQ(atlases->FindAtlas(AtlasTestHash(90)), atlas);
    EXPECT_EQ(AtlasTexture(SystemAtlas::kIrradiance), irradiance);

    first->Release();
    // The ID is saved while the texture is alive. After the release the raw pointer may not be
    // used, whereas resolving the ID to null proves that the texture is gone.
    const int32_t textureID = irradiance->GetInstanceID();
    atlases->ReleaseUnusedAtlases();
    EXPECT_EQ(atlases->GetAtlasCount(), 0u);
    PPtr<Texture2D> destroyed;
    destroyed.SetInstanceID(textureID);
    EXPECT_EQ(static_cast<Texture2D*>(destroyed), nullptr);
}

TEST_F(GIOutputAtlasesTest, ADirectionalSystemCopiesItsNormalsAndASystemWithoutAtlasGetsNothing)
{
    // The update thread runs its phases on two real workers, each announcing itself.
    reports.Console().Ignore("Thread -> id:", "each worker prints its id and priority");
    Enlighten::UpdateManagerProperties properties = {};
    properties.threadGroup = HLRTThreadGroup::Create(2);
    HLRTManager* manager = HLRTManager::Create(properties, *atlases);
    ASSERT_NE(manager, nullptr);
    Enlighten::CpuSystem* directional = manager->CreateSystem(cores[2], nullptr, nullptr, 1);
    ASSERT_NE(directional, nullptr);
    SystemAtlas* atlas = atlases->FindAtlas(AtlasTestHash(90));
    // Irradiance and directional output each hold a reference.
    EXPECT_EQ(atlas->references.load(), 2);
    EXPECT_EQ(directional->GetOutputPointer(1), AtlasTexel(SystemAtlas::kDirectional, 2, 4));
    Texture2D* normals = AtlasTexture(SystemAtlas::kNormals);
    ASSERT_NE(normals, nullptr);
    EXPECT_STREQ(normals->GetName(), "Oxlen GI SystemTex Directionality");
    for (uint8_t y = 0; y < 2; ++y)
        for (uint8_t x = 0; x < 2; ++x)
        {
            const uint8_t expected[4] = {x, y, 7, 9};
            EXPECT_EQ(std::memcmp(AtlasTexel(SystemAtlas::kNormals, 2 + x, 4 + y), expected, 4), 0);
        }
    // The texel just left of the window would have 7 here if the copy had started a column too
    // early.
    EXPECT_EQ(AtlasTexel(SystemAtlas::kNormals, 1, 4)[2], 0);
    EXPECT_EQ(atlas->uploadPending[SystemAtlas::kNormals], 1);

    // Not in the mapping: no system (its output 0 has nowhere to go), row length 0.
    EXPECT_EQ(manager->CreateSystem(cores[3], nullptr, nullptr, 1), nullptr);
    EXPECT_EQ(atlases->GetAtlasRowBytes(Enlighten::GetSystemGuid(cores[3])), 0);
    EXPECT_EQ(atlases->GetAtlasRowBytes(directional->GetGuid()), kAtlasSize * 4);

    // The solve writes the atlas window and the commit marks both output textures.
    ASSERT_TRUE(manager->AddSystem(directional));
    std::vector<float> white(6 * 4, 1.0f);
    Geo::GeoGuid environment = {};
    // The environment's GUID can be freely chosen as long as the next two calls agree on it.
    environment.bytes[0] = 0xE0;
    manager->UpdateEnvironment(environment, 1, white.data());
    manager->SetEnvironmentGuid(directional->GetGuid(), environment);
    manager->SetOutputDecodeExponent(1.0f);
    manager->Flush();
    // Uploading between Flush and Update clears the marks, so those found afterwards stem from the
    // solve.
    atlases->UploadPendingTextures();
    manager->Update();
    EXPECT_EQ(atlas->uploadPending[SystemAtlas::kIrradiance], 1);
    EXPECT_EQ(atlas->uploadPending[SystemAtlas::kDirectional], 1);
    // C covers columns 2 and 3 of rows 4 and 5: (3, 5) is its last texel and (4, 5) the first one
    // beyond it.
    EXPECT_GT(AtlasTexel(SystemAtlas::kIrradiance, 3, 5)[3], 0);
    EXPECT_EQ(AtlasTexel(SystemAtlas::kIrradiance, 4, 5)[3], 0);
    // Releasing the manager also lets go of the system added to it, which brings the references
    // down to 0.
    manager->Release();
    EXPECT_EQ(atlas->references.load(), 0);
    EXPECT_TRUE(reports.Console().Contains("Setting up 2 worker threads for Enlighten."));
}
} // namespace
