/*
 * Checks how the player settings are reset, read, written, clamped and then used for the screen,
 * the cursor and the colour space. A hand-built byte stream serves as the reference: a test
 * changes a field or two in StoredPlayerSettings, Read turns the bytes into a live object, and
 * getters or a fresh write are compared with what went in. Tests of code that finds the settings
 * through the manager slot put an object there first and empty the slot again, since other tests
 * count on finding it empty. The cursor tests also register a texture class so that a stored
 * reference can resolve.
 */
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/FieldRenaming.h"
#include "Runtime/objects/managers/DefaultCursor.h"
#include "Runtime/player/settings/PlayerSettings.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"
#include "support/PlayerClassesFixture.h"
#include "support/RecordingServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// The settings' stored form, built by hand; each field's value is distinct where it matters.
struct StoredPlayerSettings
{
    // 7 is a value that reading leaves alone. With 1 here the object would hold 6 after the read,
    // and the byte-for-byte comparison with the input would fail.
    int32_t targetResolution = 7;
    // 1 asks for linear, which the active colour space test needs in order to see the result
    // change once the device supports it.
    int32_t colorSpace = 1;
    int32_t renderingPath = 2;
    // Instance ID that goes straight into the stored reference; 0 is the null reference.
    int32_t defaultCursor = 0;
    // The two reserved bytes are non-zero and differ from each other, so losing, zeroing or
    // swapping them on the way through the object shows up in the written bytes.
    uint8_t reservedAfterHotspot = 0xA5;
    uint8_t reservedAfterResizableWindow = 0x7E;
    std::string bundleIdentifier = "com.Morrowcart.Game";
    std::vector<int32_t> preloadedAssets = {};

    // The order of the calls is the stored layout, so moving one shifts every field behind it. The
    // trailing numbers give each field's position from 1 to 87, the same 87 top-level fields that
    // the type tree test counts. An Align belongs wherever the tree flags a field as aligned, even
    // where it adds no padding.
    std::vector<uint8_t> Bytes(bool bigEndian = false) const
    {
        StreamBytes b(bigEndian);
        b.Add<uint8_t>(1).Align();                                                 // 1
        b.Add<int32_t>(2).Add<int32_t>(3).Add<int32_t>(targetResolution);          // 2-4
        b.Add<uint8_t>(1).Align();                                                 // 5
        // Already four bytes wide, so this Align adds nothing; it mirrors the flag that the tree
        // carries on this field.
        b.Add<int32_t>(30).Align();                                                // 6
        b.AddString("Company").AddString("Product");                               // 7, 8
        // A reference takes twelve bytes, a 32-bit ID followed by a 64-bit one, which matches the
        // size the tree reports for PPtr elements.
        b.Add<int32_t>(defaultCursor).Add<int64_t>(0);                             // 9
        b.Add(12.5f).Add(3.0f);                                                    // 10
        b.Add<uint8_t>(reservedAfterHotspot).Align();                              // 11
        b.Add<int32_t>(800).Add<int32_t>(600).Add<int32_t>(640).Add<int32_t>(480); // 12-15
        b.Add<int32_t>(renderingPath).Add<int32_t>(7).Add<int32_t>(colorSpace);    // 16-18
        b.Add<uint8_t>(0).Add<uint8_t>(1).Add<uint8_t>(0).Align();                 // 19-21
        b.Add<int32_t>(1).Add<int32_t>(-1).Add<int32_t>(2).Add<int32_t>(0);        // 22-25
        b.Add<uint8_t>(1);                                                         // 26
        // These four are the autorotation flags for orientations 0 to 3: allowed, not, allowed,
        // not. Together with the byte before and the three after they fill eight bytes, so the
        // Align that follows pads nothing.
        b.Add<uint8_t>(1).Add<uint8_t>(0).Add<uint8_t>(1).Add<uint8_t>(0);         // 27-30
        b.Add<uint8_t>(1).Add<uint8_t>(0).Add<uint8_t>(1).Align();                 // 31-33
        // Odd positions hold 1 and even ones 0, so a read that slips by one byte gives visibly
        // wrong flags. Positions 34 to 52 are 11 + 1 + 7 = 19 single bytes, which the Align after
        // them pads to 20.
        for (int row = 34; row <= 44; ++row)                                       // 34-44
            b.Add<uint8_t>(row == 40 ? 0 : row % 2);
        b.Add<uint8_t>(reservedAfterResizableWindow); // 45
        for (int row = 46; row <= 52; ++row)          // 46-52
            b.Add<uint8_t>(row == 46 ? 1 : 0);
        b.Align();
        b.Add<int32_t>(2).Add<int32_t>(1).Add<int32_t>(1).Align();           // 53-55
        // Four bytes plus two flags make six, so two bytes of padding follow.
        b.Add<uint32_t>(0xDEADBEEF).Add<uint8_t>(0).Add<uint8_t>(1).Align(); // 56-58
        b.Add<uint8_t>(0).Add<uint8_t>(1).Add<uint8_t>(0).Align();           // 59-61
        b.Add<int32_t>(9).Align();                                           // 62
        b.Add<int32_t>(0).Add<int64_t>(0);                                   // 63
        b.Add<int32_t>(64).Add<int32_t>(65).Add<uint8_t>(1).Align();         // 64-66
        b.Add<int32_t>(67).Add<int32_t>(68);                                 // 67, 68
        for (int row = 69; row <= 74; ++row)                                 // 69-74
            b.Add<uint8_t>(row % 2);
        b.Align();
        b.Add<int32_t>(75);                                                                        // 75
        // One field with five flags inside, in the order 4:3, 5:4, 16:10, 16:9, Others; three
        // bytes of padding follow them.
        b.Add<uint8_t>(1).Add<uint8_t>(0).Add<uint8_t>(1).Add<uint8_t>(0).Add<uint8_t>(1).Align(); // 76
        b.AddString(bundleIdentifier).AddString("2.3");                                            // 77, 78
        // The element count comes first, so an empty list is stored as a single zero with nothing
        // behind it.
        b.Add<int32_t>(static_cast<int32_t>(preloadedAssets.size()));                              // 79
        for (int32_t asset : preloadedAssets)
            b.Add<int32_t>(asset).Add<int64_t>(0);
        b.Add<uint8_t>(0).Add<uint8_t>(1).Add<uint8_t>(0).Align();     // 80-82
        // The second Align adds no bytes, as the first has just reached the boundary.
        b.Add<uint8_t>(1).Align().Align();                             // 83
        b.AddString("cloud-id").AddString("project").AddString("org"); // 84-86
        // The stream ends on this unpadded byte. A reader that aligned after it would stop at a
        // different offset from the one Read expects.
        b.Add<uint8_t>(1);                                             // 87, no alignment
        return b.Bytes();
    }
};

class PlayerSettingsTest : public PlayerClassesTest
{
protected:
    // Builds an object from the stored form through the real read path. Reset runs first, so a
    // field that the read failed to fill would show its default and not the stored value.
    // Big-endian input needs the swapping transfer, as the plain one takes the bytes in their
    // native order.
    PlayerSettings* Read(const StoredPlayerSettings& stored, bool bigEndian = false)
    {
        PlayerSettings* settings = Produce<PlayerSettings>();
        settings->Reset();
        const std::vector<uint8_t> bytes = stored.Bytes(bigEndian);
        const size_t end = bigEndian ? ReadFromBytes<SwappedStreamReadTransfer>(*settings, bytes, 64)
                                     : ReadFromBytes<StreamReadTransfer>(*settings, bytes, 64);
        // The read must use up exactly the bytes given. This catches a missing, extra or
        // misaligned field even when no getter looks at it.
        EXPECT_EQ(end, bytes.size());
        return settings;
    }
};

TEST_F(PlayerSettingsTest, ResetGivesTheDefaultsAndLeavesTheProjectTextsAlone)
{
    PlayerSettings* settings = Produce<PlayerSettings>();
    settings->Reset();
    EXPECT_EQ(settings->GetBundleIdentifier(), "com.Company.ProductName");
    EXPECT_EQ(settings->GetBundleVersion(), "1.0");
    // 4 lies just past the range 0 to 3 that GetAutoRotationAllowed accepts, so this default is
    // not one of the orientations looped over next.
    EXPECT_EQ(settings->GetDefaultScreenOrientation(), 4);
    for (int32_t orientation = 0; orientation < 4; ++orientation)
        EXPECT_TRUE(settings->GetAutoRotationAllowed(orientation));
    EXPECT_EQ(settings->GetAccelerometerFrequency(), 60);
    EXPECT_EQ(settings->GetTargetResolution(), 0);
    EXPECT_EQ(settings->GetRenderingPath(), 1);
    EXPECT_EQ(settings->GetMobileRenderingPath(), 1);
    EXPECT_EQ(settings->GetStoredColorSpace(), 0);
    EXPECT_TRUE(settings->GetSubmitAnalytics());
    EXPECT_TRUE(settings->GetUseOSAutorotation());
    EXPECT_EQ(settings->GetCloudProjectId(), "");
    EXPECT_TRUE(settings->GetSupportedAspectRatios().others &&
                settings->GetSupportedAspectRatios().ratio16x9);

    // Written out, Reset's defaults are what a fresh read of the same bytes gives.
    const std::vector<uint8_t> bytes = WriteToBytes(*settings);
    // This object gets no Reset, so equal bytes have to come from its creation and the read alone.
    PlayerSettings* read = Produce<PlayerSettings>();
    ReadFromBytes<StreamReadTransfer>(*read, bytes);
    EXPECT_EQ(WriteToBytes(*read), bytes);
}

TEST_F(PlayerSettingsTest, StoredFieldsReadInBothByteOrdersAndWriteBackByteForByte)
{
    StoredPlayerSettings stored;
    // Both rounds compare the written bytes with the little-endian form, so settings read from a
    // big-endian stream are written back in native order.
    for (bool bigEndian : {false, true})
    {
        PlayerSettings* settings = Read(stored, bigEndian);
        EXPECT_EQ(settings->GetDefaultScreenOrientation(), 2) << bigEndian;
        EXPECT_EQ(settings->GetAccelerometerFrequency(), 30);
        EXPECT_EQ(settings->GetCursorHotspot().x, 12.5f);
        EXPECT_EQ(settings->GetRenderingPath(), 2);
        EXPECT_EQ(settings->GetMobileRenderingPath(), 7);
        EXPECT_EQ(settings->GetIOSAppInBackgroundBehavior(), 2);
        EXPECT_TRUE(settings->GetAutoRotationAllowed(0));
        EXPECT_FALSE(settings->GetAutoRotationAllowed(1));
        EXPECT_TRUE(settings->GetAutoRotationAllowed(2));
        EXPECT_FALSE(settings->GetAutoRotationAllowed(3));
        EXPECT_TRUE(settings->GetDisableDepthAndStencilBuffers());
        EXPECT_FALSE(settings->GetSubmitAnalytics());
        EXPECT_TRUE(settings->GetGPUSkinning());
        EXPECT_TRUE(settings->GetVirtualRealitySupported());
        EXPECT_EQ(settings->GetBundleIdentifier(), "com.Morrowcart.Game");
        EXPECT_EQ(settings->GetBundleVersion(), "2.3");
        EXPECT_EQ(settings->GetCloudProjectId(), "cloud-id");
        EXPECT_FALSE(settings->GetSupportedAspectRatios().ratio5x4);
        EXPECT_TRUE(settings->GetSupportedAspectRatios().others);
        // The reserved bytes and the other platforms' fields come back as stored.
        EXPECT_EQ(WriteToBytes(*settings), stored.Bytes());
    }
}

// Reading turns 2 into 0 and 1 into 6, while 0, 6 and 7 stay. One pass settles the value: a stored
// 1 is read as 6, written as 6 and read as 6 from then on. If a result were itself rewritten,
// settings would drift with every load and save.
TEST_F(PlayerSettingsTest, TheStoredResolutionChoiceIsRewrittenAfterEveryTransfer)
{
    const struct
    {
        int32_t stored;
        int32_t read;
    } cases[] = {{2, 0}, {1, 6}, {7, 7}, {0, 0}, {6, 6}};
    for (const auto& c : cases)
    {
        StoredPlayerSettings stored;
        stored.targetResolution = c.stored;
        EXPECT_EQ(Read(stored)->GetTargetResolution(), c.read) << c.stored;
    }

    // What the object holds is written (no value it can hold is rewritten again).
    StoredPlayerSettings six;
    six.targetResolution = 6;
    EXPECT_EQ(WriteToBytes(*Read(six)), six.Bytes());
}

TEST_F(PlayerSettingsTest, TheTreeAlignsWhereTheStoredLayoutDoes)
{
    PlayerSettings* settings = Produce<PlayerSettings>();
    settings->Reset();
    TypeTree tree;
    TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, settings, sizeof(*settings));
    settings->BuildObjectTypeTree(transfer);
    EXPECT_STREQ(tree.Root().GetType(), "PlayerSettings");
    EXPECT_EQ(tree.Root().GetNode().m_Version, 7);

    std::vector<std::string> aligned;
    std::vector<std::string> flagged;
    size_t fields = 0;
    for (const std::string& line : DescribeChildren(tree.Root()))
    {
        ++fields;
        // A line reads name, type, flags, size, as in "cursorHotspot Vector2f 0x200000 8", so the
        // name ends at the first space.
        const std::string name = line.substr(0, line.find(' '));
        // 0xC000 is 0x4000 and 0x8000 together, so both spellings count as aligned. A line with
        // 0x8000 alone goes into neither list, and one with other flags is kept whole. The spaces
        // around each pattern make it match the entire flags column.
        if (line.find(" 0x4000 ") != std::string::npos || line.find(" 0xC000 ") != std::string::npos)
            aligned.push_back(name);
        else if (line.find(" 0x0 ") == std::string::npos && line.find(" 0x8000 ") == std::string::npos)
            flagged.push_back(line);
    }
    EXPECT_EQ(fields, 87u);
    // These are the fields after which StoredPlayerSettings calls Align: positions 1, 5, 6, 11,
    // 21, 33, 52, 55, 58, 61, 62, 66, 74, 82 and 83. Position 76 is padded too, but there the flag
    // sits on the last child, "Others", which is checked below. Adding or removing an alignment
    // means changing both places.
    EXPECT_THAT(aligned, ElementsAre("AndroidProfiler", "useOnDemandResources", "accelerometerFrequency",
                                     "reservedByteAfterHotspot", "m_Stereoscopic3D",
                                     "disableDepthAndStencilBuffers", "visibleInBackground",
                                     "d3d11FullscreenMode", "xboxEnableGuest", "n3dsEnableVSync",
                                     "xboxOneResolution", "psp2AcquireBGM", "wiiUAllowScreenCapture",
                                     "xboxOneDisableKinectGpuReservation", "virtualRealitySupported"));
    EXPECT_THAT(flagged, ElementsAre("cursorHotspot Vector2f 0x200000 8"));
    EXPECT_THAT(DescribeChildren(FindTypeTreeNodeByPath(tree.Root(), "m_SupportedAspectRatios")),
                ElementsAre("4:3 bool 0x0 1", "5:4 bool 0x0 1", "16:10 bool 0x0 1", "16:9 bool 0x0 1",
                            "Others bool 0x4000 1"));
    EXPECT_THAT(DescribeChildren(FindTypeTreeNodeByPath(tree.Root(), "preloadedAssets.Array")),
                ElementsAre("size int 0x0 4", "data PPtr<Object> 0x0 12"));
    EXPECT_STREQ(FindTypeTreeNodeByPath(tree.Root(), "defaultCursor").GetType(), "PPtr<Texture2D>");
    EXPECT_STREQ(FindTypeTreeNodeByPath(tree.Root(), "xboxSpeechDB").GetType(), "unsigned int");
}

// Counts the references it is shown.
class CountingFunctor : public GenerateIDFunctor
{
public:
    std::vector<int32_t> seen;
    // Returning the ID unchanged makes the remap a pure visit: the settings hold the same
    // references afterwards.
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags) override
    {
        seen.push_back(instanceID);
        return instanceID;
    }
};

// The visit follows the stored order: the cursor at position 9, the splash screen at 63, then the
// assets at 79 in list order. Null references are shown as well, which is why two zeros come
// first.
TEST_F(PlayerSettingsTest, TheReferenceVisitShowsTheCursorTheSplashScreenAndEveryPreloadedAsset)
{
    StoredPlayerSettings stored;
    stored.preloadedAssets = {-40, -42};
    PlayerSettings* settings = Read(stored);
    CountingFunctor functor;
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, true);
    settings->RemapObjectReferences(transfer);
    EXPECT_THAT(functor.seen, ElementsAre(0, 0, -40, -42));
}

// The rendering path is held to 0 to 3 and the colour space to 0 to 1, so 7 and 5 become 3 and 1,
// and -1 and -2 both become 0. The mobile path keeps its stored 7 although that lies outside the
// range used for the other path.
TEST_F(PlayerSettingsTest, ConsistencyClampsOnlyTheRenderingPathAndTheColorSpace)
{
    const struct
    {
        int32_t renderingPath;
        int32_t colorSpace;
        int32_t checkedPath;
        int32_t checkedColorSpace;
    } cases[] = {{7, 5, 3, 1}, {-1, -2, 0, 0}, {3, 1, 3, 1}, {0, 0, 0, 0}};
    for (const auto& c : cases)
    {
        StoredPlayerSettings stored;
        stored.renderingPath = c.renderingPath;
        stored.colorSpace = c.colorSpace;
        PlayerSettings* settings = Read(stored);
        // Loading uses the values as stored.
        EXPECT_EQ(settings->GetRenderingPath(), c.renderingPath);
        settings->CheckConsistency();
        EXPECT_EQ(settings->GetRenderingPath(), c.checkedPath);
        EXPECT_EQ(settings->GetStoredColorSpace(), c.checkedColorSpace);
        EXPECT_EQ(settings->GetMobileRenderingPath(), 7);
    }
}

// With all four orientations allowed the mask is 1 + 2 + 4 + 8 = 15. The stored form sets flags 0
// and 2 yet gives 9, not 5, so a flag's index is not its bit number in the mask.
TEST_F(PlayerSettingsTest, TheScreenTakesTheAutorotationFlags)
{
    ScopedTestScreen screen;
    PlayerSettings* defaults = Produce<PlayerSettings>();
    defaults->Reset();
    SetManagerInSlot(kPlayerSettingsSlot, defaults);
    screen.Get().ApplyAutorotationFromPlayerSettings();
    EXPECT_EQ(screen.Get().GetAutorotationMask(), 15u);

    // Portrait and landscape right allowed: bits 1 and 8.
    SetManagerInSlot(kPlayerSettingsSlot, Read(StoredPlayerSettings()));
    screen.Get().ApplyAutorotationFromPlayerSettings();
    EXPECT_EQ(screen.Get().GetAutorotationMask(), 9u);
    // The slot is shared by all tests in the process, and the colour space test starts by
    // expecting it to be empty.
    SetManagerInSlot(kPlayerSettingsSlot, nullptr);
}

TEST_F(PlayerSettingsTest, AnOrientationOutsideTheFourIsReported)
{
    PlayerSettings* settings = Produce<PlayerSettings>();
    settings->Reset();
    for (int32_t orientation : {4, -1})
    {
        // A new capture for each value, so the message from the first cannot satisfy the check for
        // the second.
        ConsoleCapture console;
        EXPECT_FALSE(settings->GetAutoRotationAllowed(orientation));
        EXPECT_TRUE(console.Contains("orientation out of range")) << console.All();
    }
}

// Adds one condition at a time: no settings give uninitialized, settings without a device give
// gamma, a device without linear support still gives gamma, and only then comes linear. The stored
// value is 1 throughout, so GetColorSpace moving from 0 to 1 shows that it reports the space in
// force and not the stored choice.
TEST_F(PlayerSettingsTest, TheActiveColorSpaceNeedsSettingsAndLinearSupport)
{
    EXPECT_EQ(GetActiveColorSpace(), kUninitializedColorSpace);
    StoredPlayerSettings stored;
    PlayerSettings* settings = Read(stored);
    SetManagerInSlot(kPlayerSettingsSlot, settings);
    // No graphics device: gamma.
    EXPECT_EQ(GetActiveColorSpace(), kGammaColorSpace);
    EXPECT_EQ(settings->GetColorSpace(), 0);

    std::vector<std::string> log;
    RecordingServices device(log);
    EXPECT_EQ(GetActiveColorSpace(), kGammaColorSpace);
    device.linearColor = true;
    EXPECT_EQ(GetActiveColorSpace(), kLinearColorSpace);
    EXPECT_EQ(settings->GetColorSpace(), 1);
    SetManagerInSlot(kPlayerSettingsSlot, nullptr);
    EXPECT_EQ(GetActiveColorSpace(), kUninitializedColorSpace);
}

// Kept outside the test because the slot takes a plain function pointer, which cannot carry a list
// of its own.
std::vector<std::string> s_Renamings;

void RecordRenaming(const char* typeName, const char* oldName, const char* newName)
{
    s_Renamings.push_back(std::string(typeName) + " " + oldName + " -> " + newName);
}

TEST(PlayerSettingsRenamingTest, SixOldNamesAreDeclared)
{
    ServiceSlot<FieldRenamingFunction>::Install(&RecordRenaming);
    PlayerSettings::RegisterFieldRenamings();
    // Taken out before the check, so the recorder stays installed for this one registration call
    // only.
    ServiceSlot<FieldRenamingFunction>::Install(nullptr);
    EXPECT_THAT(
        s_Renamings,
        ElementsAre("PlayerSettings defaultWebScreenWidth -> defaultScreenWidthWeb",
                    "PlayerSettings defaultWebScreenHeight -> defaultScreenHeightWeb",
                    "PlayerSettings iPhoneBundleIdentifier -> bundleIdentifier",
                    "PlayerSettings iPhoneBundleVersion -> bundleVersion",
                    "PlayerSettings enableHWStatistics -> submitAnalytics",
                    "PlayerSettings firstStreamedLevelWithResources -> firstStreamedSceneWithResources"));
}

// A texture class of the tests' own under the texture's class ID.
class TestTexture2D : public NamedObject
{
    // Sharing the texture's class ID lets ProduceObject create this class for ClassID::Texture2D
    // and lets the settings' texture reference resolve to it.
    OXLEN_CLASS_WITH_ID(TestTexture2D, NamedObject, ClassID::Texture2D, false)
public:
    using NamedObject::NamedObject;
};

class PlayerSettingsCursorTest : public PlayerSettingsTest
{
protected:
    void SetUp() override
    {
        // Registered ahead of the base set-up, so the class is already known when that runs.
        RegisterClassOf<TestTexture2D>();
        PlayerSettingsTest::SetUp();
    }
    void TearDown() override
    {
        // Emptied before the base tear-down, so the slot does not point at this test's settings
        // while that runs.
        SetManagerInSlot(kPlayerSettingsSlot, nullptr);
        PlayerSettingsTest::TearDown();
    }
};

TEST_F(PlayerSettingsCursorTest, TheDefaultCursorIsInstalledFromAResolvableTexture)
{
    Object* texture = ProduceObject(ClassID::Texture2D, 0, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(texture, nullptr);
    StoredPlayerSettings stored;
    // The reference is found by instance ID, so the texture has to exist before the settings are
    // read and used.
    stored.defaultCursor = texture->GetInstanceID();
    PlayerSettings* settings = Read(stored);
    SetManagerInSlot(kPlayerSettingsSlot, settings);

    PlayerSettings::InitDefaultCursor();
    EXPECT_EQ(GetCursorRecord().defaultTexture, texture->GetInstanceID());
    EXPECT_EQ(GetCursorRecord().currentHotspot.x, 12.5f);
    EXPECT_EQ(GetCursorRecord().currentHotspot.y, 3.0f);
    EXPECT_TRUE(GetCursorRecord().changed);

    // Without a texture behind the reference the cursor stays as it is.
    const CursorRecord before = GetCursorRecord();
    // Three ways to have no texture: a null reference, the ID of a live object of another class,
    // and an ID for which the test made no object.
    for (int32_t reference : {0, settings->GetInstanceID(), -999998})
    {
        StoredPlayerSettings other;
        other.defaultCursor = reference;
        SetManagerInSlot(kPlayerSettingsSlot, Read(other));
        PlayerSettings::InitDefaultCursor();
        EXPECT_EQ(GetCursorRecord().defaultTexture, before.defaultTexture) << reference;
    }
}

// The same settings are woken first without a device and then with one. Mode 1 does nothing in the
// first case and installs the cursor in the second, so the mode alone does not decide.
TEST_F(PlayerSettingsCursorTest, WakingInstallsTheCursorOnlyInModesOneAndTwoWithADevice)
{
    Object* texture = ProduceObject(ClassID::Texture2D, 0, kMemBaseObject, kCreateObjectDefault);
    StoredPlayerSettings stored;
    stored.defaultCursor = texture->GetInstanceID();
    PlayerSettings* settings = Read(stored);

    // Clears whatever cursor an earlier test left in the shared record, so the zero expected below
    // means that nothing was installed.
    SetDefaultCursor(0, Vector2f());
    settings->AwakeFromLoad(static_cast<AwakeFromLoadMode>(1));
    EXPECT_EQ(GetCursorRecord().defaultTexture, 0);

    std::vector<std::string> log;
    RecordingServices device(log);
    for (int32_t mode : {0, 3, 4, 8})
    {
        settings->AwakeFromLoad(static_cast<AwakeFromLoadMode>(mode));
        EXPECT_EQ(GetCursorRecord().defaultTexture, 0) << mode;
    }
    for (int32_t mode : {1, 2})
    {
        // Cleared for each mode; otherwise mode 2 would pass on the cursor that mode 1 had
        // installed.
        SetDefaultCursor(0, Vector2f());
        settings->AwakeFromLoad(static_cast<AwakeFromLoadMode>(mode));
        EXPECT_EQ(GetCursorRecord().defaultTexture, texture->GetInstanceID()) << mode;
    }
}
} // namespace
