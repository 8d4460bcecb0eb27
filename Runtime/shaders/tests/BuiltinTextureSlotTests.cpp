/*
 * Creates the built-in textures on a test device and checks that each name leads to a slot in the
 * device's builtin values holding the right texture id and dimension. It then prepares bindings
 * from empty slots to see which default texture stands in. The textures are forgotten before the
 * base fixture tears down.
 */
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/shaders/properties/TexEnvOperations.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/Texture3D.h"
#include "ShaderTestFixture.h"

#include <gtest/gtest.h>

namespace
{
// The built-in textures made with the shaders started, so that they fill the device's slots.
class BuiltinTextureSlotTest : public ShaderTest
{
protected:
    void TearDown() override
    {
        ForgetBuiltinTextures();
        ShaderTest::TearDown();
    }
    void RegisterClasses() override
    {
        ShaderTest::RegisterClasses();
        RegisterTexture2DClass();
        RegisterTexture3DClass();
        RegisterCubemapClass();
    }

    Prismatica::TexEnv& Slot(const char* name)
    {
        int32_t index = 0;
        // An unknown name is recorded as a failure but does not stop the test, since ASSERT_TRUE
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(LookupBuiltinTextureName(name, index)) << name;
        return device.builtinValues.textures[index];
    }
};
} // namespace

TEST_F(BuiltinTextureSlotTest, TheBuiltinsFillTheDeviceSlotsAndBindWhereNoTextureIsSet)
{
    CreateBuiltinTextures();
    const uint32_t white = static_cast<uint32_t>(GetWhiteTexture()->GetTextureID());
    EXPECT_EQ(Slot("white").effectiveTextureID, white);
    EXPECT_EQ(Slot("white").assignedDimension, kTexDim2D);
    EXPECT_EQ(Slot("oxlen_SpecCube0").effectiveTextureID, static_cast<uint32_t>(GetBlackCubeTextureID()));
    EXPECT_EQ(Slot("oxlen_SpecCube0").assignedDimension, kTexDimCube);
    // The recording device has no volume textures: the volume dither slot holds none.
    EXPECT_EQ(Slot("_DitherMaskLOD").effectiveTextureID, 0u);

    struct Case
    {
        int32_t expected;
        int32_t bound;
    };
    // A cube slot falls back to the default cube and an any-dimension slot to the 2D default; 3D
    // and 1 have no default here, so 0 is bound.
    for (const Case& c : {Case{kTexDimCube, GetDefaultTextureID(kTexDimCube)},
                          Case{Prismatica::TexEnv::kAnyDimension, GetDefaultTextureID(kTexDim2D)},
                          Case{kTexDim3D, 0}, Case{1, 0}})
    {
        Prismatica::TexEnv empty;
        empty.expectedDimension = c.expected;
        ProgramTextureBinding binding;
        Prismatica::PrepareTextureBinding(empty, 2, 0, binding);
        EXPECT_EQ(binding.textureID, c.bound) << c.expected;
        // The fallback shows in the binding alone: the empty slot still reads 2D after a cube was
        // bound for it.
        EXPECT_EQ(empty.assignedDimension, kTexDim2D) << c.expected;
    }
    // Without this, the cube case could pass with 0 on both sides.
    EXPECT_NE(GetDefaultTextureID(kTexDimCube), 0);
}
