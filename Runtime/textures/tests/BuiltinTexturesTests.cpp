#include "Texture2DTestFixture.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/textures/BuiltinTextureSlots.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/Texture3D.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The slots the built-ins filled, in order: (slot name, texture name or "" for none).
std::vector<std::pair<std::string, std::string>> s_Assigned;

void RecordAssignment(Prismatica::TexEnv& slot, const Texture* texture)
{
    const int32_t index = static_cast<int32_t>(&slot - GetGfxDevice().builtinValues.textures);
    s_Assigned.emplace_back(GetBuiltinTextureName(index), texture != nullptr ? texture->GetName() : "");
}

// The built-ins made on the capturing device of a device with volume textures and Alpha16 unless a test
// takes them away; the slot assignments are recorded.
class BuiltinTexturesTest : public Texture2DTest
{
protected:
    void SetUp() override
    {
        Texture2DTest::SetUp();
        GetGfxCaps().has3DTextures = true;
        GetGfxCaps().textureFormatSupport[kTexFormatAlpha16] = true;
        BuildBuiltinValueNameTables();
        s_Assigned.clear();
    }
    void TearDown() override
    {
        ForgetBuiltinTextures();
        FreeBuiltinValueNameTables();
        Texture2DTest::TearDown();
    }
    void RegisterClasses() override
    {
        Texture2DTest::RegisterClasses();
        RegisterTexture3DClass();
        RegisterCubemapClass();
    }

    static std::vector<Texture*> Builtins()
    {
        dynamic_array<Object*> found(kMemTempAlloc);
        FindObjectsOfClass(ClassID::Texture, found, true);
        // Objects made later take lower instance IDs: creation order is the descending one.
        std::vector<Texture*> textures;
        for (size_t i = found.size(); i-- > 0;)
            textures.push_back(static_cast<Texture*>(found[i]));
        return textures;
    }
    static Texture* Named(const char* name)
    {
        for (Texture* texture : Builtins())
            if (std::strcmp(texture->GetName(), name) == 0)
                return texture;
        return nullptr;
    }
    // Bytes of a texel of level 0 of a 2D built-in.
    static const uint8_t* Texel(const char* name, int32_t x, int32_t y)
    {
        auto* texture = static_cast<Texture2D*>(Named(name));
        return texture->GetWritableImageData(0) +
               (y * texture->GetDataWidth() + x) * GetBytesFromTextureFormat(texture->GetTextureFormat());
    }
    static uint16_t Texel16(const char* name, int32_t x, int32_t y)
    {
        uint16_t value = 0;
        std::memcpy(&value, Texel(name, x, y), sizeof(value));
        return value;
    }

    ScopedService<BuiltinTextureSlotAssignment> slots{&RecordAssignment};
};
} // namespace

TEST_F(BuiltinTexturesTest, TheSixteenTexturesAreMadeInOrderWithTheirSettings)
{
    CreateBuiltinTextures();
    struct Row
    {
        const char* name;
        int32_t dimension, width, height, format, colorSpace, mipCount, wrap, filter;
    };
    const Row rows[] = {
        {"OxlenNormalMap", kTexDim2D, 4, 4, kTexFormatRGBA32, 0, 1, 0, 1},
        {"OxlenWhite", kTexDim2D, 4, 4, kTexFormatRGBA32, 1, 1, 0, 1},
        {"OxlenBlack", kTexDim2D, 4, 4, kTexFormatRGBA32, 1, 1, 0, 1},
        {"OxlenRandomRotation", kTexDim2D, 16, 16, kTexFormatRGBA32, 0, 1, 0, 1},
        {"OxlenRed", kTexDim2D, 4, 4, kTexFormatRGBA32, 1, 3, 0, 1},
        {"OxlenGrey", kTexDim2D, 4, 4, kTexFormatRGBA32, 1, 1, 0, 1},
        {"OxlenGrayscaleRamp", kTexDim2D, 256, 2, kTexFormatRGBA32, 0, 1, 1, 1},
        {"OxlenHalo", kTexDim2D, 64, 64, kTexFormatAlpha8, 0, 1, 1, 1},
        {"OxlenAttenuation", kTexDim2D, 1024, 1, kTexFormatAlpha16, 0, 1, 1, 1},
        {"OxlenBlackCube", kTexDimCube, 1, 1, kTexFormatRGBA32, 1, 1, 1, 1},
        {"OxlenDefault2D", kTexDim2D, 16, 16, kTexFormatRGBA32, 1, 1, 0, 1},
        {"OxlenDefault3D", kTexDim3D, 1, 1, kTexFormatRGBA32, 1, 1, 0, 1},
        {"OxlenDefaultCube", kTexDimCube, 1, 1, kTexFormatRGBA32, 1, 1, 1, 1},
        {"OxlenDitherMask2D", kTexDim2D, 4, 64, kTexFormatAlpha8, 0, 1, 0, 0},
        {"OxlenDitherMask3D", kTexDim3D, 4, 4, kTexFormatAlpha8, 0, 1, 0, 0},
        {"OxlenNHxRoughness", kTexDim2D, 256, 64, kTexFormatAlpha16, 0, 1, 1, 1},
    };
    const std::vector<Texture*> made = Builtins();
    ASSERT_EQ(made.size(), std::size(rows));
    for (size_t i = 0; i < made.size(); ++i)
    {
        const Row& row = rows[i];
        const Texture& texture = *made[i];
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(texture.GetName(), row.name);
        EXPECT_EQ(texture.GetDimension(), row.dimension);
        EXPECT_EQ(texture.GetDataWidth(), row.width);
        EXPECT_EQ(texture.GetDataHeight(), row.height);
        const int32_t format = row.dimension == kTexDim3D
                                   ? static_cast<const Texture3D&>(texture).GetFormat()
                                   : static_cast<const Texture2D&>(texture).GetTextureFormat();
        EXPECT_EQ(format, row.format);
        EXPECT_EQ(texture.GetStoredColorSpace(), row.colorSpace);
        EXPECT_EQ(texture.GetMipmapCount(), row.mipCount);
        EXPECT_EQ(texture.GetWrapMode(), row.wrap);
        EXPECT_EQ(texture.GetFilterMode(), row.filter);
        EXPECT_EQ(texture.GetHideFlags(), 61u);
        if (row.dimension != kTexDim3D || row.filter == 0)
        {
            EXPECT_EQ(texture.GetSettings().m_Aniso, 0);
        }
    }

    // Made once: a second call adds nothing.
    CreateBuiltinTextures();
    EXPECT_EQ(Builtins().size(), std::size(rows));
    EXPECT_EQ(GetWhiteTexture(), Named("OxlenWhite"));
    EXPECT_EQ(GetBlackTexture(), Named("OxlenBlack"));
    EXPECT_EQ(GetHaloTexture(), Named("OxlenHalo"));
    EXPECT_EQ(GetAttenuationTexture(), Named("OxlenAttenuation"));
    EXPECT_EQ(GetBlackCubeTexture(), Named("OxlenBlackCube"));
    EXPECT_EQ(GetBlackTextureID(), Named("OxlenBlack")->GetTextureID());
    EXPECT_EQ(GetBlackCubeTextureID(), Named("OxlenBlackCube")->GetTextureID());
    const int32_t default2D = Named("OxlenDefault2D")->GetTextureID();
    const int32_t expectedDefaults[] = {0,
                                        0,
                                        default2D,
                                        Named("OxlenDefault3D")->GetTextureID(),
                                        Named("OxlenDefaultCube")->GetTextureID(),
                                        default2D,
                                        0};
    for (int32_t dimension = 0; dimension <= 6; ++dimension)
        EXPECT_EQ(GetDefaultTextureID(dimension), expectedDefaults[dimension]) << dimension;
    EXPECT_EQ(GetDefaultTextureID(-1), 0);
    EXPECT_NE(default2D, 0);

    using Slot = std::pair<std::string, std::string>;
    EXPECT_THAT(
        s_Assigned,
        testing::ElementsAre(
            Slot{"white", "OxlenWhite"}, Slot{"black", "OxlenBlack"}, Slot{"red", "OxlenRed"},
            Slot{"gray", "OxlenGrey"}, Slot{"grey", "OxlenGrey"}, Slot{"grayscaleRamp", "OxlenGrayscaleRamp"},
            Slot{"greyscaleRamp", "OxlenGrayscaleRamp"}, Slot{"bump", "OxlenNormalMap"},
            Slot{"blackCube", "OxlenBlackCube"}, Slot{"lightmap", "OxlenBlack"},
            Slot{"oxlen_Lightmap", "OxlenBlack"}, Slot{"oxlen_LightmapInd", "OxlenBlack"},
            Slot{"oxlen_DynamicLightmap", "OxlenBlack"}, Slot{"oxlen_DynamicDirectionality", "OxlenBlack"},
            Slot{"oxlen_DynamicNormal", "OxlenBlack"}, Slot{"_DitherMaskLOD", "OxlenDitherMask3D"},
            Slot{"_DitherMaskLOD2D", "OxlenDitherMask2D"},
            Slot{"oxlen_RandomRotation16", "OxlenRandomRotation"},
            Slot{"oxlen_NHxRoughness", "OxlenNHxRoughness"}, Slot{"oxlen_SpecCube0", "OxlenBlackCube"}));
}

TEST_F(BuiltinTexturesTest, TexelsFollowTheirRules)
{
    CreateBuiltinTextures();
    const auto bytes = [](const uint8_t* texel) { return std::vector<int>(texel, texel + 4); };
    EXPECT_EQ(bytes(Texel("OxlenNormalMap", 3, 2)), (std::vector<int>{127, 127, 255, 127}));
    for (int32_t y : {0, 1})
        for (int32_t x : {0, 1, 128, 255})
            EXPECT_EQ(bytes(Texel("OxlenGrayscaleRamp", x, y)), (std::vector<int>{x, x, x, x}))
                << x << " " << y;
    auto* red = static_cast<Texture2D*>(Named("OxlenRed"));
    for (int32_t level : {0, 1, 2})
    {
        ColorRGBA color;
        ASSERT_TRUE(red->GetPixels(0, 0, 1, 1, level, &color, 0)) << level;
        EXPECT_EQ(color, ColorRGBA(1, 0, 0, 0)) << level;
    }

    // The generator from (0, 1, 0x6C078966, 0x714ACB3F) gives 0x714AC516, 0x714AC336, 0x215638C0, 0x06621CE6.
    const std::vector<int> rotations[] = {
        {17, 192, 63, 17}, {17, 192, 63, 17}, {69, 241, 14, 69}, {141, 254, 1, 141}};
    for (int32_t x = 0; x < 4; ++x)
        EXPECT_EQ(bytes(Texel("OxlenRandomRotation", x, 0)), rotations[x]) << x;

    EXPECT_EQ(*Texel("OxlenHalo", 0, 0), 0);
    EXPECT_EQ(*Texel("OxlenHalo", 31, 31), 255);
    EXPECT_EQ(*Texel("OxlenHalo", 48, 32), 187);

    // The fade starts at x = 656 (u = 0.640625); the last texel keeps 7.
    const auto unfaded = [](int32_t x) {
        return static_cast<int32_t>(1.0f / (1.0f + 25.0f * static_cast<float>(x) / 1024.0f) * 65535.0f +
                                    0.5f);
    };
    EXPECT_EQ(Texel16("OxlenAttenuation", 0, 0), 65535);
    EXPECT_EQ(Texel16("OxlenAttenuation", 655, 0), unfaded(655));
    EXPECT_LT(Texel16("OxlenAttenuation", 656, 0), unfaded(656) - 2);
    EXPECT_EQ(Texel16("OxlenAttenuation", 1023, 0), 7);

    // The specular lookup: nothing at N.H 0, full at N.H 1 but faded by roughness / 0.05 up to 0.05.
    EXPECT_EQ(Texel16("OxlenNHxRoughness", 0, 20), 0);
    EXPECT_EQ(Texel16("OxlenNHxRoughness", 255, 4), 65535);
    EXPECT_EQ(Texel16("OxlenNHxRoughness", 255, 0), 0);
    EXPECT_EQ(Texel16("OxlenNHxRoughness", 255, 1), 20641);

    // Layer L lights L texels up to layer 7 and 16 - (15 - L) above; the volume holds the same bytes.
    auto* volume = static_cast<Texture3D*>(Named("OxlenDitherMask3D"));
    for (int32_t layer = 0; layer < 16; ++layer)
    {
        int32_t lit = 0;
        for (int32_t texel = 0; texel < 16; ++texel)
        {
            const uint8_t value = *Texel("OxlenDitherMask2D", texel % 4, layer * 4 + texel / 4);
            EXPECT_EQ(volume->GetData()[layer * 16 + texel], value);
            lit += value == 255;
        }
        EXPECT_EQ(lit, layer <= 7 ? layer : layer + 1) << layer;
    }
}

TEST_F(BuiltinTexturesTest, WithoutVolumesOrAlpha16TheLookupsNarrowAndTheVolumesAreMissing)
{
    GetGfxCaps().has3DTextures = false;
    GetGfxCaps().textureFormatSupport[kTexFormatAlpha16] = false;
    CreateBuiltinTextures();

    EXPECT_EQ(Builtins().size(), 14u);
    EXPECT_EQ(Named("OxlenDefault3D"), nullptr);
    EXPECT_EQ(Named("OxlenDitherMask3D"), nullptr);
    EXPECT_EQ(GetDefaultTextureID(kTexDim3D), 0);
    EXPECT_THAT(s_Assigned, testing::Contains(std::pair<std::string, std::string>{"_DitherMaskLOD", ""}));
    EXPECT_EQ(static_cast<Texture2D*>(Named("OxlenAttenuation"))->GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_EQ(*Texel("OxlenAttenuation", 0, 0), 255);
    EXPECT_EQ(*Texel("OxlenNHxRoughness", 255, 4), 255);
}

TEST_F(BuiltinTexturesTest, ForgottenTexturesAreMadeAnewAndDestroyedOnesAnswerNull)
{
    CreateBuiltinTextures();
    Texture2D* white = GetWhiteTexture();
    ASSERT_NE(white, nullptr);
    DestroySingleObject(white);
    EXPECT_EQ(GetWhiteTexture(), nullptr);

    ForgetBuiltinTextures();
    EXPECT_EQ(GetDefaultTextureID(kTexDim2D), 0);
    CreateBuiltinTextures();
    ASSERT_NE(GetWhiteTexture(), nullptr);
    EXPECT_STREQ(GetWhiteTexture()->GetName(), "OxlenWhite");
}
