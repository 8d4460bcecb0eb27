#pragma once
#include "Runtime/gfx_device/GpuProgram.h"

#include <cstddef>
#include <cstdint>
#include <string>

class GfxDevice;
class MTLDevice;
class MTLFunction;
class ProgramParameterLayout;

// A Metal GPU program: one stage (a "metal_vs" text is the vertex stage, any other the fragment stage) whose
// source, from the text's tenth character, defines the entry function "xlatMtlMain". A failed compile or a
// missing entry leaves it unsupported. At draw time it writes its first constant buffer's values into its
// stage block and hands its textures to the device.
class GpuProgramMetal final : public GpuProgram
{
public:
    static constexpr int32_t kImplementationValue = 2;

    GpuProgramMetal(MTLDevice& device, const char* text);
    ~GpuProgramMetal() override;

    // Binding happens in ApplyGpuProgram.
    void Apply() override {}
    // Writes the prepared values (a vector's 16 bytes, a matrix's word count and words; the top level and
    // every constant buffer) of the first constant buffer into the block, converted by each parameter's value
    // type, binds the textures that follow through the device, and answers the position after them.
    const uint8_t* ApplyGpuProgram(GfxDevice& device, const ProgramParameterLayout& parameters,
                                   const uint8_t* values, uint8_t* block) const;

    int32_t Stage() const { return m_Stage; }
    MTLFunction* Function() const { return m_Function; }
    const std::string& Label() const { return m_Label; }
    void SetLabel(std::string label) { m_Label = std::move(label); }

private:
    MTLFunction* m_Function = nullptr;
    std::string m_Label;
    int32_t m_Stage = 2;
};

// Value types of Metal program parameters.
constexpr int32_t kMetalValueFloat = 0;
constexpr int32_t kMetalValueBool = 2;
constexpr int32_t kMetalValueHalf = 3;
constexpr int32_t kMetalValueShort = 4;

// Writes the values converted by the value type at the destination: floats as they are, halves, 16-bit
// shorts, one-byte bools (1 for not 0) or 32-bit integers; float-to-integer conversions saturate and NaN
// gives 0. Answers the bytes written.
size_t WriteConvertedValues(uint8_t* destination, const float* values, int32_t count, int32_t valueType,
                            bool boolAsByte);
// A float to a saturated integer of the range; NaN gives 0.
int64_t SaturatedInteger(float value, int64_t lowest, int64_t highest);
