/*
 * Checks that a camera's serialized fields keep their order, names, alignment and values.
 * CameraBytes builds the stored bytes by hand and ExpectStoredValues reads the same values back
 * through the getters, so the two must change together. The tests feed those bytes to a plain read
 * and to a read guided by a type tree, in both byte orders. The last test reads a two-field record
 * that uses a former field name.
 */
#include "CameraFixture.h"

#include "Runtime/testsupport/serialization/CommonStringPoolEnvironment.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using ::testing::ElementsAre;

namespace
{
// The initialiser runs before main, in time for googletest to set the environment up ahead of the
// first test; googletest owns and deletes the object.
const ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new CommonStringPoolEnvironment);

// A camera's stored bytes built by hand: the behaviour's game object reference and enabled flag, then the
// camera's fields in their order; distinct values where they matter.
std::vector<uint8_t> CameraBytes(bool bigEndian)
{
    StreamBytes b(bigEndian);
    b.Add<int32_t>(0).Add<int64_t>(0).Add<uint8_t>(1).Align();
    b.Add<uint32_t>(2);
    b.Add(0.25f).Add(0.5f).Add(0.75f).Add(1.0f);
    b.Add(0.1f).Add(0.2f).Add(0.6f).Add(0.7f);
    b.Add(0.5f).Add(250.0f).Add(45.0f);
    b.Add<uint8_t>(1).Align();
    b.Add(7.5f).Add(-2.0f);
    // Read without swapping, this mask would come out as 0xFF00FF00, so a missed byte swap shows.
    b.Add<uint32_t>(0x00FF00FFu);
    b.Add<int32_t>(3);
    b.Add<int32_t>(0).Add<int64_t>(0);
    b.Add<uint32_t>(4).Add<int32_t>(1);
    b.Add<uint8_t>(1).Add<uint8_t>(0).Align();
    b.Add(12.0f).Add(0.05f);
    // No alignment follows the last flag. With padding to four bytes the form is 117 bytes long:
    // 109 of fields and 8 of padding (3 after the enabled flag, 3 after orthographic, 2 after the
    // HDR and occlusion pair).
    b.Add<uint8_t>(1);
    return b.Bytes();
}

// The game object reference and the enabled flag are not looked at here; the write-back comparison
// covers them.
void ExpectStoredValues(Camera& camera)
{
    EXPECT_EQ(camera.GetClearFlags(), 2u);
    EXPECT_EQ(camera.GetBackgroundColor(), ColorRGBA(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(camera.GetNormalizedViewportRect(), Rectf(0.1f, 0.2f, 0.6f, 0.7f));
    EXPECT_EQ(camera.GetNear(), 0.5f);
    EXPECT_EQ(camera.GetFar(), 250.0f);
    EXPECT_EQ(camera.GetFieldOfView(), 45.0f);
    EXPECT_TRUE(camera.GetOrthographic());
    EXPECT_EQ(camera.GetOrthographicSize(), 7.5f);
    EXPECT_EQ(camera.GetDepth(), -2.0f);
    EXPECT_EQ(camera.GetCullingMask(), 0x00FF00FFu);
    EXPECT_EQ(camera.GetRenderingPathSetting(), 3);
    EXPECT_EQ(camera.GetTargetTextureID(), 0);
    EXPECT_EQ(camera.GetTargetDisplay(), 4u);
    EXPECT_EQ(camera.GetTargetEye(), 1);
    EXPECT_TRUE(camera.GetHDR());
    EXPECT_FALSE(camera.GetOcclusionCulling());
    EXPECT_EQ(camera.GetStereoConvergence(), 12.0f);
    EXPECT_EQ(camera.GetStereoSeparation(), 0.05f);
    EXPECT_TRUE(camera.GetStereoMirrorMode());
}

TEST_F(CameraTest, TheStoredFormReadsInBothByteOrdersAndWritesBack)
{
    for (bool bigEndian : {false, true})
    {
        const std::vector<uint8_t> stored = CameraBytes(bigEndian);
        Camera* camera = NewCamera();
        const size_t end = bigEndian ? ReadFromBytes<SwappedStreamReadTransfer>(*camera, stored)
                                     : ReadFromBytes<StreamReadTransfer>(*camera, stored);
        // A field too many or too few would move the end of the read, even where the values happen
        // to match.
        EXPECT_EQ(end, stored.size()) << bigEndian;
        ExpectStoredValues(*camera);
        if (!bigEndian)
        {
            EXPECT_EQ(WriteToBytes(*camera), stored);
        }
    }
}

TEST_F(CameraTest, TheTreeNamesTheFieldsAndTheirAlignment)
{
    Camera* camera = NewCamera();
    TypeTree tree;
    BuildStoredTree(*camera, tree);
    EXPECT_STREQ(tree.Root().GetType(), "Camera");
    EXPECT_EQ(tree.Root().GetNode().m_Version, 2);
    // Each entry gives name, type, a version where there is one, flags in hex and size in bytes.
    // The 0x4000 bit is on m_Enabled, orthographic and m_OcclusionCulling, the same places where
    // CameraBytes aligns.
    EXPECT_THAT(DescribeChildren(tree.Root()),
                ElementsAre("m_GameObject PPtr<GameObject> 0x10041 12", "m_Enabled UInt8 0x4101 1",
                            "m_ClearFlags unsigned int 0x0 4", "m_BackGroundColor ColorRGBA 0x200000 16",
                            "m_NormalizedViewPortRect Rectf v2 0x0 16", "near clip plane float 0x0 4",
                            "far clip plane float 0x0 4", "field of view float 0x0 4",
                            "orthographic bool 0x4000 1", "orthographic size float 0x0 4",
                            "m_Depth float 0x0 4", "m_CullingMask BitField v2 0x0 4",
                            "m_RenderingPath int 0x0 4", "m_TargetTexture PPtr<RenderTexture> 0x0 12",
                            "m_TargetDisplay unsigned int 0x0 4", "m_TargetEye int 0x0 4", "m_HDR bool 0x0 1",
                            "m_OcclusionCulling bool 0x4000 1", "m_StereoConvergence float 0x0 4",
                            "m_StereoSeparation float 0x0 4", "m_StereoMirrorMode bool 0x0 1"));

    // The guided read over the camera's own tree gives the same values as the plain read.
    for (bool bigEndian : {false, true})
    {
        // The tree comes from a camera that was never read into, so the expected values can only
        // come from the bytes. These are built little-endian in both passes; the swapped pass
        // derives its input from them.
        StoredForm form;
        BuildStoredTree(*camera, form.tree);
        form.bytes = CameraBytes(false);
        const std::vector<uint8_t> bytes = bigEndian ? SwappedStoredBytes(form) : form.bytes;
        Camera* read = NewCamera();
        EXPECT_EQ(
            ReadGuided(*read, form.tree, bytes, bigEndian ? kTransferSwapEndianess : kNoTransferOptions),
            bytes.size());
        ExpectStoredValues(*read);
    }
}

// The stored form of older files: the projection kind under its former name.
struct OlderCameraData
{
    bool orthographic = true;
    float size = 3.0f;

    // Gives the record the same root type name as the camera's own tree.
    static const char* GetTypeString() { return "Camera"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(orthographic, "is ortho graphic");
        transfer.Align();
        transfer.Transfer(size, "orthographic size");
    }
};

TEST_F(CameraTest, DataStoringTheFormerProjectionNameReadsIntoTheOrthographicFlag)
{
    OlderCameraData older;
    StoredForm form = MakeStoredForm(older);
    Camera* camera = NewCamera();
    ReadGuided(*camera, form.tree, form.bytes);
    EXPECT_TRUE(camera->GetOrthographic());
    EXPECT_EQ(camera->GetOrthographicSize(), 3.0f);
    // Fields the data lacks keep their values.
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 60.0f);
}
} // namespace
