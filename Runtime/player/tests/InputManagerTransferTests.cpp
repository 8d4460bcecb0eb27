#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"
#include "support/InputManagerFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// One axis in its stored form, built by hand: keys by name.
struct StoredAxis
{
    std::string name, descriptive, descriptiveNegative;
    std::string negative, positive, altNegative, altPositive;
    float gravity, dead, sensitivity;
    uint8_t snap, invert;
    int32_t type, axis, joystick;

    void AddTo(StreamBytes& bytes) const
    {
        for (const std::string* text :
             {&name, &descriptive, &descriptiveNegative, &negative, &positive, &altNegative, &altPositive})
            bytes.AddString(*text);
        bytes.Add(gravity).Add(dead).Add(sensitivity).Add(snap).Add(invert).Align();
        bytes.Add(type).Add(axis).Add(joystick);
    }
};

std::vector<uint8_t> ManagerBytes(const std::vector<StoredAxis>& axes, bool bigEndian = false)
{
    StreamBytes bytes(bigEndian);
    bytes.Add<int32_t>(static_cast<int32_t>(axes.size()));
    for (const StoredAxis& axis : axes)
        axis.AddTo(bytes);
    return bytes.Bytes();
}

// An axis whose every stored field differs from the defaults; its negative key (65) has no name and its
// alternative positive key (600) is no key code.
InputAxis AimAxis()
{
    InputAxis axis("Aim");
    axis.SetDescriptiveName("Right");
    axis.SetDescriptiveNegativeName("Left");
    axis.MakeKeyAxis(275, 65, 600, 330);
    axis.MakeJoystickAxis(7);
    axis.SetJoystickNumber(3);
    axis.SetGravity(2.5f);
    axis.SetDead(0.25f);
    axis.SetSensitivity(4);
    axis.SetSnap(true);
    return axis;
}

const StoredAxis kStoredAim = {"Aim", "Right", "Left", "", "right", "joystick button 0", "", 2.5f, 0.25f, 4,
                               1,     0,       2,      7,  3};
const StoredAxis kStoredJump = {"Jump", "",   "", "", "space", "", "mouse 6", 1000,
                                0.001f, 1000, 0,  1,  0,       0,  0};

void ExpectReadAim(const InputAxis& axis)
{
    EXPECT_EQ(axis.GetName(), "Aim");
    EXPECT_EQ(axis.GetNameHash(), ComputeStringHash32("Aim"));
    EXPECT_EQ(axis.GetDescriptiveName(), "Right");
    EXPECT_EQ(axis.GetDescriptiveNegativeName(), "Left");
    EXPECT_EQ(axis.GetPositiveKey(), 275);
    EXPECT_EQ(axis.GetNegativeKey(), 0);
    EXPECT_EQ(axis.GetAltPositiveKey(), 0);
    EXPECT_EQ(axis.GetAltNegativeKey(), 330);
    EXPECT_EQ(axis.GetGravity(), 2.5f);
    EXPECT_EQ(axis.GetDead(), 0.25f);
    EXPECT_EQ(axis.GetSensitivity(), 4.0f);
    EXPECT_TRUE(axis.GetSnap());
    EXPECT_FALSE(axis.GetInvert());
    EXPECT_EQ(axis.GetType(), InputAxis::kJoystickAxis);
    EXPECT_EQ(axis.GetAxis(), 7);
    EXPECT_EQ(axis.GetJoystickNumber(), 3);
}

class InputManagerTransferTest : public InputManagerTest
{
};

TEST_F(InputManagerTransferTest, AxesAreStoredWithKeysByNameAndUnnamedKeysAsEmptyText)
{
    InputAxis jump("Jump");
    jump.MakeButton(32, 329);
    jump.SetInvert(true);
    UseAxes({AimAxis(), jump});
    EXPECT_EQ(WriteToBytes(*input), ManagerBytes({kStoredAim, kStoredJump}));
}

TEST_F(InputManagerTransferTest, StoredAxesReplaceTheDefaultsInBothByteOrdersAndAnswerQueriesByName)
{
    for (bool bigEndian : {false, true})
    {
        InputManager* read = Produce<InputManager>();
        const std::vector<uint8_t> stored = ManagerBytes({kStoredAim, kStoredJump}, bigEndian);
        const size_t end = bigEndian ? ReadFromBytes<SwappedStreamReadTransfer>(*read, stored, 64)
                                     : ReadFromBytes<StreamReadTransfer>(*read, stored, 64);
        EXPECT_EQ(end, stored.size());
        ASSERT_EQ(read->GetAxes().size(), 2u) << bigEndian;
        ExpectReadAim(read->GetAxes()[0]);
        const InputAxis& jump = read->GetAxes()[1];
        EXPECT_EQ(jump.GetPositiveKey(), 32);
        EXPECT_EQ(jump.GetAltPositiveKey(), 329);
        EXPECT_TRUE(jump.GetInvert());

        // The unnamed key code read back as no key; the hash read with the name finds the axis.
        read->SetKeyState(32, true);
        EXPECT_TRUE(read->GetButton("Jump"));
        EXPECT_EQ(WriteToBytes(*read), ManagerBytes({kStoredAim, kStoredJump}));
    }
}

TEST_F(InputManagerTransferTest, TheDefaultAxesSurviveAWriteAndARead)
{
    const std::vector<uint8_t> bytes = WriteToBytes(*input);
    InputManager* read = Produce<InputManager>();
    read->GetAxes().clear();
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(*read, bytes), bytes.size());
    ASSERT_EQ(read->GetAxes().size(), 18u);
    EXPECT_EQ(read->GetAxes()[10].GetName(), "Vertical");
    EXPECT_TRUE(read->GetAxes()[10].GetInvert());
    EXPECT_EQ(read->GetAxes()[16].GetPositiveKey(), 271);
    EXPECT_EQ(WriteToBytes(*read), bytes);
}

TEST_F(InputManagerTransferTest, TheTreeIsVersionTwoWithAVectorOfVersionThreeAxes)
{
    TypeTree tree;
    TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, input, sizeof(*input));
    input->BuildObjectTypeTree(transfer);

    EXPECT_STREQ(tree.Root().GetType(), "InputManager");
    EXPECT_EQ(tree.Root().GetNode().m_Version, 2);
    EXPECT_THAT(DescribeChildren(tree.Root()), ElementsAre("m_Axes vector 0x8800 -1"));
    EXPECT_THAT(DescribeChildren(FindTypeTreeNodeByPath(tree.Root(), "m_Axes.Array")),
                ElementsAre("size int 0x800 4", "data InputAxis v3 0x8800 -1"));
    EXPECT_THAT(DescribeChildren(FindTypeTreeNodeByPath(tree.Root(), "m_Axes.Array.data")),
                ElementsAre("m_Name string 0x8800 -1", "descriptiveName string 0x8800 -1",
                            "descriptiveNegativeName string 0x8800 -1", "negativeButton string 0x8800 -1",
                            "positiveButton string 0x8800 -1", "altNegativeButton string 0x8800 -1",
                            "altPositiveButton string 0x8800 -1", "gravity float 0x800 4",
                            "dead float 0x800 4", "sensitivity float 0x800 4", "snap bool 0x800 1",
                            "invert bool 0x4800 1", "type int 0x800 4", "axis int 0x800 4",
                            "joyNum int 0x800 4"));
}
} // namespace
