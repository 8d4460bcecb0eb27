/*
 * Checks how billboard assets are sorted into groups, when groups turn dirty, what the camera
 * callback computes and which bytes a batch writes, with doubles standing in for names, materials,
 * assets and the device. The fixture's doubles are members, so they are installed as services
 * before SetUp starts the library; SetUp then lends the manager its assets and fills the quality
 * settings slot. Tests change a double, call UpdateBillboards or run a global callback, and read
 * the outcome from the manager, the device or the property values. One name table serves both
 * sides, so a value written under a name is found again by that name.
 */
#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/gfx_device/PropertyNameIds.h"
#include "Runtime/meshes/billboards/BillboardBatchManager.h"
#include "Runtime/meshes/billboards/BillboardBatchWriting.h"
#include "Runtime/meshes/tests/MeshTestFixture.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/rendering/RenderingServiceDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Property names numbered in the order they are first asked for.
class CountingNameIds final : public PropertyNameIds
{
public:
    int32_t GetPropertyNameId(const char* name) override
    {
        // The size is taken before the insertion, so the first name gets 0 and the second 1. A
        // name already known keeps its id, because emplace leaves an existing entry alone and
        // returns it.
        return ids.emplace(name, static_cast<int32_t>(ids.size())).first->second;
    }
    std::map<std::string, int32_t> ids;
};

// The render loops' double with material colours by property id (a material's CRC covers its name and every
// colour) and property blocks keeping their vectors and floats by name id.
class BillboardShaderServices final : public FakeShaderServices
{
public:
    void SetMaterialColor(Material& material, int32_t nameID, const ColorRGBA& color) override
    {
        // The inner map is sorted by id, so the CRC below does not depend on the order in which
        // colours were set.
        colors[&material][nameID] = color;
    }
    uint32_t ComputeMaterialCRC(Material& material) override
    {
        // The cast holds only for materials that are really FakeMaterial objects, such as those
        // kept in the double's own materials.
        const std::string& name = reinterpret_cast<FakeMaterial&>(material).name;
        uint32_t crc = CRC32Update(CRC32Begin(), name.data(), name.size());
        // Indexing adds an empty map for a material without colours, which leaves its CRC to the
        // name alone.
        for (const auto& [id, color] : colors[&material])
        {
            crc = CRC32Update(crc, &id, sizeof(id));
            crc = CRC32Update(crc, &color, sizeof(color));
        }
        return CRC32Done(crc);
    }
    // Every block shares one map, so clearing one block drops the values of all.
    void ClearPropertyBlock(MaterialPropertyBlock&) override { blockValues.clear(); }
    void SetPropertyBlockVector(MaterialPropertyBlock&, int32_t nameID, const Vector4f& value) override
    {
        // Four elements here against one in the float setter: the length of a stored value shows
        // which setter wrote it.
        blockValues[nameID] = {value.x, value.y, value.z, value.w};
    }
    void SetPropertyBlockFloat(MaterialPropertyBlock&, int32_t nameID, float value) override
    {
        blockValues[nameID] = {value};
    }

    std::map<const Material*, std::map<int32_t, ColorRGBA>> colors;
    std::map<int32_t, std::vector<float>> blockValues;
};

class TestBillboardAssets final : public BillboardAssets
{
public:
    const BillboardData* FindBillboardData(int32_t assetID) override
    {
        auto found = data.find(assetID);
        // The address points into a std::map, whose nodes do not move, so it survives the adding
        // of further assets and shows later edits of the same asset.
        return found != data.end() ? &found->second : nullptr;
    }
    std::map<int32_t, BillboardData> data;
};

// A device that notes the CPU fences waited on.
class FenceDevice final : public BufferKeepingDevice
{
public:
    void WaitOnCPUFence(uint32_t fence) override { waited.push_back(fence); }
    std::vector<uint32_t> waited;
};

constexpr int32_t kBark = 1;
constexpr int32_t kLeaves = 2;

// The meshes library started with its billboard batch manager, the property name and materials doubles, the
// test's billboard assets, quality settings in their slot and cameras.
class BillboardTest : public MeshTestOn<FenceDevice>
{
protected:
    // The base runs first, because the manager fetched below exists only once the library has
    // started.
    void SetUp() override
    {
        MeshTestOn<FenceDevice>::SetUp();
        shaders.materials[kBark].name = "Bark";
        shaders.materials[kLeaves].name = "Leaves";
        manager = GetBillboardBatchManager();
        ASSERT_NE(manager, nullptr);
        manager->SetAssets(&assets);
        quality = Produce<QualitySettings>();
        // Reset gives the new object its levels and defaults before others can reach it through
        // the slot.
        quality->Reset();
        SetManagerInSlot(kQualitySettingsSlot, quality);
    }
    // Takes back what SetUp lent before the base shuts the library down, so the shutdown meets
    // neither the test's assets nor its quality settings.
    void TearDown() override
    {
        SetManagerInSlot(kQualitySettingsSlot, nullptr);
        manager->SetAssets(nullptr);
        MeshTestOn<FenceDevice>::TearDown();
    }
    // SetUp produces quality settings and one test produces a camera, so both classes have to join
    // the object model's own.
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        RegisterQualitySettingsClass();
        RegisterCameraClass();
    }

    // An asset of the image count drawn with the material, its entry in use; the entry's index.
    int32_t AddAsset(int32_t assetID, int32_t images, int32_t material = kBark)
    {
        BillboardData& data = assets.data[assetID];
        data.width = 2.0f;
        data.height = 3.0f;
        // The length of these two lists is the asset's image count, so they must stay equally
        // long.
        data.imageTexCoords.assign(static_cast<size_t>(images), Vector4f(0.0f, 0.0f, 0.5f, 0.5f));
        data.imageRotated.assign(static_cast<size_t>(images), 0);
        // A unit square cut into two triangles, 0-1-2 and 0-2-3.
        data.vertices = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(1, 1), Vector2f(0, 1)};
        data.indices = {0, 1, 2, 0, 2, 3};
        data.material = material;
        return manager->AcquireEntry(assetID);
    }
    // Gives -1 for an entry without a group. Groups are handed out by UpdateBillboards, so ask
    // after it.
    int32_t GroupOf(int32_t entry) const { return manager->GetEntry(entry).group; }
    std::vector<int32_t> Members(int32_t group) const
    {
        const BillboardGroup& record = manager->GetGroup(group);
        // Copies free slots too, as -1, so an expectation has to name all four.
        return std::vector<int32_t>(std::begin(record.members), std::end(record.members));
    }
    bool Dirty(int32_t group) const
    {
        // True only when both flags are set; false means that at least one is clear, not that both
        // are.
        return manager->GetGroup(group).dirty[0] && manager->GetGroup(group).dirty[1];
    }
    void SetFaceCameraPosition(bool face)
    {
        // Edits the level in force, which is what GetCurrent reads; the groups follow at the next
        // UpdateBillboards.
        quality->GetLevels()[static_cast<size_t>(quality->GetCurrentIndex())].billboardsFaceCameraPosition =
            face;
    }

    // Each double stands before the scope that installs it, so on destruction the scope goes first
    // and no service is left pointing at a dead double.
    CountingNameIds names;
    ScopedService<PropertyNameIds> installedNames{&names};
    BillboardShaderServices shaders;
    ScopedMaterialsAndShadersServices installedShaders{&shaders};
    TestBillboardAssets assets;
    // Borrowed from the library: a test that destroys the manager must fetch the new one before
    // TearDown uses this pointer.
    BillboardBatchManager* manager = nullptr;
    QualitySettings* quality = nullptr;
};

TEST_F(BillboardTest, GroupsHoldFourMembersAndThirtyTwoImages)
{
    // Two assets of 20 images share a key but not a group.
    const int32_t first = AddAsset(10, 20);
    // 20 + 20 = 40 images exceed the 32 a group holds, though only two of its four member slots
    // would be taken.
    const int32_t second = AddAsset(11, 20);
    manager->UpdateBillboards();
    // Checked first because a refused entry, at -1, would also differ from the other's group.
    ASSERT_NE(GroupOf(first), -1);
    ASSERT_NE(GroupOf(second), -1);
    EXPECT_NE(GroupOf(first), GroupOf(second));

    // Five of 4 images fill a group with four and open another.
    std::vector<int32_t> small;
    // Five times 4 is 20 images, well within 32, so it is the member limit that turns the fifth
    // away. The other material keeps them out of the bark groups, where 20 + 4 images would still
    // fit.
    for (int32_t asset = 20; asset < 25; ++asset)
        small.push_back(AddAsset(asset, 4, kLeaves));
    manager->UpdateBillboards();
    EXPECT_THAT(Members(GroupOf(small[0])), ElementsAre(small[0], small[1], small[2], small[3]));
    EXPECT_NE(GroupOf(small[4]), GroupOf(small[0]));
    EXPECT_THAT(Members(GroupOf(small[4])), ElementsAre(small[4], -1, -1, -1));

    // 33 images are refused, naming the limit and the asset.
    ReportCapture reports;
    // One image above the limit. The capture starts just before, so the single report expected can
    // only come from this asset.
    const int32_t large = AddAsset(30, 33);
    manager->UpdateBillboards();
    EXPECT_EQ(GroupOf(large), -1);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "Tree has too many billboard images (max 32).");
    EXPECT_EQ(reports.Reports()[0].instanceID, 30);
}

TEST_F(BillboardTest, TheMaterialKeyIgnoresTheArrayProperties)
{
    Material& bark = *shaders.FindMaterial(kBark);
    const uint32_t plain = GetBillboardMaterialKey(bark);
    // Index 31 is the last of 32 images. Both of these names are left out of the key although they
    // are colours of the material like any other.
    shaders.SetMaterialColor(bark, names.GetPropertyNameId("_ImageTexCoords31"), ColorRGBA(1, 2, 3, 4));
    shaders.SetMaterialColor(bark, names.GetPropertyNameId("_TreeInfo0"), ColorRGBA(1, 2, 3, 4));
    EXPECT_EQ(GetBillboardMaterialKey(bark), plain);
    // The counter-check: an ordinary colour must change the key, or a constant key would pass as
    // well.
    shaders.SetMaterialColor(bark, names.GetPropertyNameId("_Color"), ColorRGBA(1, 0, 0, 1));
    EXPECT_NE(GetBillboardMaterialKey(bark), plain);
}

TEST_F(BillboardTest, FacingTheCameraPositionRegroupsSharedGroupsAndMarksSingleOnesDirty)
{
    // Same material and 8 images together, so these two share a group; the third has another
    // material and stays alone.
    const int32_t sharedA = AddAsset(10, 4);
    const int32_t sharedB = AddAsset(11, 4);
    const int32_t alone = AddAsset(12, 4, kLeaves);
    manager->UpdateBillboards();
    const int32_t shared = GroupOf(sharedA);
    const int32_t single = GroupOf(alone);
    ASSERT_EQ(GroupOf(sharedB), shared);
    // Clears the marks left by the first grouping, so that a later mark can only stem from a later
    // update.
    manager->ClearGroupDirty(shared);
    manager->ClearGroupDirty(single);
    manager->UpdateBillboards();
    EXPECT_FALSE(Dirty(shared) || Dirty(single)) << "nothing changed";

    // Flips whatever the level holds, so the test does not rely on the default.
    SetFaceCameraPosition(!quality->GetCurrent().billboardsFaceCameraPosition);
    manager->UpdateBillboards();
    EXPECT_TRUE(Dirty(shared));
    EXPECT_TRUE(Dirty(single));
    EXPECT_EQ(GroupOf(alone), single);
    // The regrouped pair ends under the index it had before, so only the dirty flags reveal the
    // regrouping.
    EXPECT_EQ(GroupOf(sharedA), shared);
    EXPECT_EQ(GroupOf(sharedB), shared);
}

TEST_F(BillboardTest, ChangedAssetDataWaitsForTheFenceAndReplacesTheCopy)
{
    const int32_t entry = AddAsset(10, 4);
    manager->UpdateBillboards();
    const int32_t group = GroupOf(entry);
    manager->ClearGroupDirty(group);
    // Set by hand, as if work under fence 7 were still using the entry's data.
    manager->SetEntryFence(entry, 7);

    assets.data[10].width = 5.0f;
    manager->UpdateBillboards();
    EXPECT_TRUE(Dirty(group));
    // Exactly one wait: the first update, made before the fence was set, waited on nothing.
    EXPECT_THAT(device->waited, ElementsAre(7u));
    EXPECT_EQ(manager->GetEntry(entry).data.width, 5.0f);
    // Copy, checksum and fence change together: the checksum belongs to the new width of 5, and
    // fence 0 means nothing is left to wait for.
    EXPECT_EQ(manager->GetEntry(entry).checksum, ComputeBillboardDataHash(assets.data[10]));
    EXPECT_EQ(manager->GetEntry(entry).cpuFence, 0u);

    // An unused entry leaves at the clean-up; its group, now empty, destroys its objects.
    const int32_t owned = Produce<QualitySettings>()->GetInstanceID();
    // The quality settings object is merely some object with an id that the group can own; the
    // second id, 0, names none.
    manager->SetGroupObjects(group, owned, 0);
    manager->ReleaseEntry(entry);
    // Releasing only ends the use; the entry is removed when this callback runs. Asset 0 then
    // marks it as free.
    GetGlobalCallbacks().Run(kBeforeObjectCleanupCallbacks);
    EXPECT_EQ(manager->GetEntry(entry).asset, 0);
    EXPECT_EQ(DereferencePPtr<Object>(owned), nullptr);
    EXPECT_THAT(Members(group), ElementsAre(-1, -1, -1, -1));
}

// The camera's x axis serves as the tangent when the camera looks straight down.
TEST_F(BillboardTest, TheCameraPropertiesFaceTheCamera)
{
    Camera* camera = Produce<Camera>();
    Matrix4x4f worldToCamera;
    worldToCamera.SetIdentity();
    camera->SetWorldToCameraMatrix(worldToCamera);
    // The properties are computed in this callback, so a changed matrix shows only after it has
    // run again.
    GetGlobalCallbacks().Run(kBeforeCameraRenderCallbacks, *camera);
    ASSERT_NE(manager->GetCameraProperties(), nullptr);
    // A name never written yields an empty vector, so a missing property fails its matcher instead
    // of crashing.
    const auto value = [&](const char* name) { return shaders.blockValues[names.GetPropertyNameId(name)]; };
    // With an identity matrix the camera's z axis is (0, 0, 1). Its cross product with the world's
    // up, (0, 1, 0), is (-1, 0, 0), the tangent; the angle is that of the normal in the xz plane,
    // atan2(1, 0), a quarter turn.
    EXPECT_THAT(value("_BillboardTangent"), ElementsAre(-1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_THAT(value("_BillboardNormal"), ElementsAre(0.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_THAT(value("_CameraXZAngle"), ElementsAre(std::atan2(1.0f, 0.0f)));

    // Looking down: the camera's z axis is the world's y axis.
    worldToCamera.Get(1, 1) = 0.0f;
    // Row 1 becomes (0, 0, -1) and row 2 (0, 1, 0). The z axis is now parallel to up, so their
    // cross product is zero and gives no tangent.
    worldToCamera.Get(1, 2) = -1.0f;
    worldToCamera.Get(2, 1) = 1.0f;
    worldToCamera.Get(2, 2) = 0.0f;
    camera->SetWorldToCameraMatrix(worldToCamera);
    GetGlobalCallbacks().Run(kBeforeCameraRenderCallbacks, *camera);
    EXPECT_THAT(value("_BillboardTangent"), ElementsAre(1.0f, 0.0f, 0.0f, 0.0f));
    // Up crossed with the tangent (1, 0, 0) gives this normal. Its angle, atan2(-1, 0), is
    // negative and is raised by a full turn to about 4.71.
    EXPECT_THAT(value("_BillboardNormal"), ElementsAre(0.0f, 0.0f, -1.0f, 0.0f));
    EXPECT_THAT(value("_CameraXZAngle"), ElementsAre(std::atan2(-1.0f, 0.0f) + 6.2831855f));
}

TEST_F(BillboardTest, TheManagersCallbacksLiveWithIt)
{
    // Counts are compared with these starting values, because other code may have callbacks in the
    // same arrays.
    const uint32_t cameraCallbacks =
        GetGlobalCallbacks().GetArray(kBeforeCameraRenderCallbacks.index).GetCount();
    const uint32_t cleanups = GetGlobalCallbacks().GetArray(kBeforeObjectCleanupCallbacks.index).GetCount();
    DestroyBillboardBatchManager();
    EXPECT_EQ(GetGlobalCallbacks().GetArray(kBeforeCameraRenderCallbacks.index).GetCount(),
              cameraCallbacks - 1);
    EXPECT_EQ(GetGlobalCallbacks().GetArray(kBeforeObjectCleanupCallbacks.index).GetCount(), cleanups - 1);
    CreateBillboardBatchManager();
    // The old pointer died with the old manager, and TearDown still calls through this one.
    manager = GetBillboardBatchManager();
    EXPECT_EQ(GetGlobalCallbacks().GetArray(kBeforeCameraRenderCallbacks.index).GetCount(), cameraCallbacks);
}

// Two instances of a 4-vertex billboard (members 0 and 1) after 10 vertices already in the batch: the
// indices of both, raised by the running base, then 4 vertices of 40 bytes each.
TEST_F(BillboardTest, ABatchWritesIndicesThenVerticesPerInstance)
{
    BillboardEntry quad;
    quad.data.vertices = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(1, 1), Vector2f(0, 1)};
    quad.data.indices = {0, 1, 2, 0, 2, 3};
    TreeBillboardBatch batch;
    // Both slots name the same entry, so the two instances differ only in their own values.
    batch.members[0] = &quad;
    batch.members[1] = &quad;
    const BillboardInstance instances[2] = {{{1, 2, 3}, 0x00000005u, {11, 12, 13, 14}},
                                            {{4, 5, 6}, 0x01000000u, {21, 22, 23, 24}}};
    batch.instances = instances;
    batch.count = 17;
    // Two instances of 4 vertices at 40 bytes and of 6 indices: 320 bytes and 12 indices.
    std::vector<uint8_t> vertices(8 * 40);
    std::vector<uint16_t> indices(12);
    ASSERT_NE(ServiceSlot<TreeBillboardBatchWriter>::Get(), nullptr);
    EXPECT_EQ(ServiceSlot<TreeBillboardBatchWriter>::Get()->WriteTreeBillboards(vertices.data(),
                                                                                indices.data(), 10, batch),
              2);
    // The first instance adds 10 to its indices, the second 10 + 4 = 14, so its last index 3
    // becomes 17.
    EXPECT_THAT(indices, ElementsAre(10, 11, 12, 10, 12, 13, 14, 15, 16, 14, 16, 17));

    // Mirrors the written layout: 12 bytes of position, 4 of member word, 8 of corner and 16 of
    // instance words make 40. The bytes are copied into it, since a byte buffer must not be read
    // through a struct pointer.
    struct WrittenVertex
    {
        float position[3];
        uint32_t member;
        float corner[2];
        uint32_t words[4];
    };
    static_assert(sizeof(WrittenVertex) == 40);
    std::vector<WrittenVertex> written(8);
    std::memcpy(written.data(), vertices.data(), vertices.size());
    // Vertex 2 is the first instance's corner (1, 1); vertex 7 is 4 + 3, the second instance's
    // corner (0, 1). Position, member word and the four words repeat unchanged on an instance's
    // vertices, and corners are written unscaled.
    EXPECT_THAT(written[2].position, ElementsAre(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(written[2].member, 5u);
    EXPECT_THAT(written[2].corner, ElementsAre(1.0f, 1.0f));
    EXPECT_THAT(written[2].words, ElementsAre(11u, 12u, 13u, 14u));
    EXPECT_THAT(written[7].position, ElementsAre(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(written[7].member, 0x01000000u);
    EXPECT_THAT(written[7].corner, ElementsAre(0.0f, 1.0f));
    EXPECT_THAT(written[7].words, ElementsAre(21u, 22u, 23u, 24u));
}
} // namespace
