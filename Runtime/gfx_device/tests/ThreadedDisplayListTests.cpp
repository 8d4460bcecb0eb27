#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/threaded/ThreadedDisplayList.h"
#include "Runtime/testsupport/gfx_device/SmallPropertySheet.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kColorId = 3;
constexpr int32_t kAbsentId = 4;
constexpr uint32_t kBuiltinVectorId = 0x40000000u | 5u;

std::vector<float> Floats(const uint8_t* bytes, size_t count)
{
    std::vector<float> values(count);
    std::memcpy(values.data(), bytes, count * sizeof(float));
    return values;
}

// One patch resolved against a sheet holding a vector, a float, a matrix, a texture and a buffer id under
// kColorId, and against built-in values whose vector 5 is (9, 8, 7, 6).
class DisplayListPatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const float vector[4] = {1.0f, 2.0f, 3.0f, 4.0f};
        const float single = 0.5f;
        float matrix[16] = {};
        matrix[15] = 2.0f;
        const int32_t bufferID = 12;
        sheet.Put(ShaderPropertyKind::kVector, kColorId, vector, sizeof(vector));
        sheet.Put(ShaderPropertyKind::kFloat, kColorId, &single, sizeof(single));
        sheet.Put(ShaderPropertyKind::kMatrix, kColorId, matrix, sizeof(matrix));
        sheet.PutTexture(kColorId, 2, 33);
        sheet.Put(ShaderPropertyKind::kBuffer, kColorId, &bufferID, sizeof(bufferID));
        // The sheet also holds a vector under the built-in id, which a built-in patch never reads.
        sheet.Put(ShaderPropertyKind::kVector, static_cast<int32_t>(kBuiltinVectorId), vector,
                  sizeof(vector));
        builtins.vectors[5] = Vector4f(9.0f, 8.0f, 7.0f, 6.0f);
        builtins.textures[5].effectiveTextureID = 44;
    }

    std::array<uint8_t, 64> Resolve(ShaderPropertyKind kind, int32_t sourceOffset, uint32_t nameId)
    {
        std::array<uint8_t, 64> target;
        target.fill(0xEE);
        ResolveDisplayListPatch(static_cast<int32_t>(kind), {sourceOffset, nameId, 0, 6, 7}, &sheet, builtins,
                                target.data());
        return target;
    }

    SmallPropertySheet sheet;
    BuiltinShaderValueBlock builtins;
};

TEST_F(DisplayListPatchTest, ValuesComeFromTheSheetByOffsetOrNameAndBuiltinIdsFromTheDevice)
{
    using Kind = ShaderPropertyKind;
    const int32_t vectorOffset = sheet.FindPropertyOffset(Kind::kVector, kColorId);
    EXPECT_EQ(Floats(Resolve(Kind::kVector, vectorOffset, kColorId).data(), 4),
              (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f}));
    // By name, and an offset this sheet does not hold the property at is searched by name too.
    EXPECT_EQ(Floats(Resolve(Kind::kFloat, -1, kColorId).data(), 1), (std::vector<float>{0.5f}));
    EXPECT_EQ(Floats(Resolve(Kind::kFloat, vectorOffset, kColorId).data(), 1), (std::vector<float>{0.5f}));
    EXPECT_EQ(Floats(Resolve(Kind::kMatrix, -1, kColorId).data(), 16)[15], 2.0f);
    int32_t bufferID = 0;
    std::memcpy(&bufferID, Resolve(Kind::kBuffer, -1, kColorId).data(), sizeof(bufferID));
    EXPECT_EQ(bufferID, 12);
    ProgramTextureBinding binding;
    std::memcpy(&binding,
                Resolve(Kind::kTexture, sheet.FindPropertyOffset(Kind::kTexture, kColorId), kColorId).data(),
                sizeof(binding));
    EXPECT_EQ(binding.textureUnit, 6);
    EXPECT_EQ(binding.samplerIndex, 7);
    EXPECT_EQ(binding.textureID, 33);

    // A built-in id ignores the sheet: the vector, its first component, the built-in texture.
    EXPECT_EQ(Floats(Resolve(Kind::kVector, 0, kBuiltinVectorId).data(), 4),
              (std::vector<float>{9.0f, 8.0f, 7.0f, 6.0f}));
    const auto single = Resolve(Kind::kFloat, -1, kBuiltinVectorId);
    EXPECT_EQ(Floats(single.data(), 1), (std::vector<float>{9.0f}));
    EXPECT_EQ(single[4], 0xEE);
    std::memcpy(&binding, Resolve(Kind::kTexture, -1, 0xC0000000u | 5u).data(), sizeof(binding));
    EXPECT_EQ(binding.textureID, 44);
    EXPECT_EQ(binding.textureUnit, 6);
}

TEST_F(DisplayListPatchTest, WhatIsFoundNowhereIsZeroTheIdentityOrAZeroBinding)
{
    using Kind = ShaderPropertyKind;
    const std::vector<float> zeros(4, 0.0f);
    EXPECT_EQ(Floats(Resolve(Kind::kVector, -1, kAbsentId).data(), 4), zeros);
    EXPECT_EQ(Floats(Resolve(Kind::kFloat, 0, kAbsentId).data(), 1), std::vector<float>{0.0f});
    const std::vector<float> matrix = Floats(Resolve(Kind::kMatrix, -1, kAbsentId).data(), 16);
    for (size_t element = 0; element < 16; ++element)
        EXPECT_EQ(matrix[element], element % 5 == 0 ? 1.0f : 0.0f) << element;
    // A texture recorded without a sheet offset is not searched by name; the same with an index outside the
    // built-in table.
    const std::vector<float> zeroBinding(3, 0.0f);
    EXPECT_EQ(Floats(Resolve(Kind::kTexture, -1, kColorId).data(), 3), zeroBinding);
    EXPECT_EQ(Floats(Resolve(Kind::kTexture, -1, 0xC0000000u | 1000u).data(), 3), zeroBinding);
    // No sheet at all.
    std::array<uint8_t, 16> target;
    ResolveDisplayListPatch(static_cast<int32_t>(Kind::kVector), {0, kColorId, 0, 0, 0}, nullptr, builtins,
                            target.data());
    EXPECT_EQ(Floats(target.data(), 4), zeros);
}
} // namespace
