/*
 * Checks colour clamping, the gamma and linear curves, and the reading of layer masks against
 * fixed numbers. The mask test writes bits under a chosen version and reads them into a BitField
 * with the guided read, where the stored version decides whether layers are added.
 */
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/serialization/transfer/BitField.h"
#include "Runtime/testsupport/serialization/CommonStringPoolEnvironment.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"

#include <gtest/gtest.h>

namespace
{
const ::testing::Environment* const g_ColorAndMaskEnvironment =
    ::testing::AddGlobalTestEnvironment(new CommonStringPoolEnvironment);

// A layer mask stored under a version of its own.
struct StoredLayerMask
{
    int32_t version = 2;
    uint32_t bits = 0;

    static const char* GetTypeString() { return "BitField"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(static_cast<uint16_t>(version));
        transfer.Transfer(bits, "m_Bits", BitField::kBitsMetaFlags);
    }
};

uint32_t ReadStoredMask(int32_t version, uint32_t bits)
{
    StoredLayerMask stored{version, bits};
    StoredForm form = MakeStoredForm(stored);
    BitField mask;
    ReadGuided(mask, form.tree, form.bytes);
    return mask.m_Bits;
}

TEST(ColorValuesTest, ByteColoursClampAndRoundEachChannel)
{
    EXPECT_EQ(ColorRGBA32(ColorRGBA(1.5f, -0.2f, 0.5f, 1.0f)), ColorRGBA32(255, 0, 128, 255));
    EXPECT_EQ(ColorRGBA32(ColorRGBA(0.998f, 0.0f, 0.0f, 0.0f)).r, 254);
}

TEST(ColorValuesTest, TheColourSpaceCurvesMeetTheirEnds)
{
    EXPECT_EQ(GammaToLinearSpace(0.04045f), 0.04045f / 12.92f);
    EXPECT_EQ(GammaToLinearSpace(1.0f), 1.0f);
    EXPECT_EQ(LinearToGammaSpace(1.0f), 1.0f);
    EXPECT_EQ(LinearToGammaSpace(-1.0f), 0.0f);
    // Above 1 the curve is the plain power 1/2.2, with no clamp: 2 to that power is about 1.37035.
    EXPECT_FLOAT_EQ(LinearToGammaSpace(2.0f), 1.3703510f);
}

TEST(LayerMaskTest, OnlyVersionOneMasksWithBitFiveGainTheUpperLayers)
{
    struct Case
    {
        int32_t version;
        uint32_t stored;
        uint32_t read;
    };
    // 0x20 is bit 5, so version 1 adds 0xFFFF0000 to it; 0x1F lacks that bit and stays as stored.
    for (const Case& c :
         {Case{1, 0x20u, 0xFFFF0020u}, Case{1, 0x1Fu, 0x1Fu}, Case{2, 0x20u, 0x20u}, Case{0, 0x20u, 0x20u}})
        EXPECT_EQ(ReadStoredMask(c.version, c.stored), c.read) << c.version << " " << c.stored;
}
} // namespace
