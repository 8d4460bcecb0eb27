/*
 * Compiles Metal shader text into one function and feeds its parameters from a packed stream of
 * values. The text opens with a header that picks the stage; a failed compile is logged and leaves
 * the program marked unsupported. ApplyGpuProgram walks the stream in the order of the parameter
 * layout, converts the first constant buffer's values into a block, and passes the rest on to the
 * textures. Entries carry no names, so stream and layout must agree exactly.
 */
#include "Runtime/gfx_device/metal/GpuProgramMetal.h"

#include "Platform/Metal/Metal.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/HalfFloat.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kEntryPoint = "xlatMtlMain";
constexpr size_t kHeaderLength = 8;
constexpr size_t kVectorEntryBytes = 16;

// The entry of a prepared matrix: its word count, then the words.
const uint8_t* SkipValue(const ProgramValueParam& param, const uint8_t* values)
{
    // A lone vector takes 16 bytes whatever its column count. Other entries start with a word
    // count: 16 words make (16 + 1) * 4 = 68 bytes to step over.
    if (param.rowCount == 1 && param.isMatrix == 0 && param.arraySize <= 1)
        return values + kVectorEntryBytes;
    int32_t words = 0;
    std::memcpy(&words, values, sizeof(words));
    return values + (static_cast<size_t>(words) + 1) * 4;
}
} // namespace

// Rounds toward zero and stops at the limits: for a short, 40000.7 gives 32767 and -1.9 gives -1.
// The limits are tested before the cast because casting an out-of-range value is undefined.
int64_t SaturatedInteger(float value, int64_t lowest, int64_t highest)
{
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(static_cast<double>(value));
    if (truncated <= static_cast<double>(lowest))
        return lowest;
    if (truncated >= static_cast<double>(highest))
        return highest;
    return static_cast<int64_t>(truncated);
}

// Values are packed without padding, and the result is the number of bytes written: three halves
// take 6, three floats 12.
size_t WriteConvertedValues(uint8_t* destination, const float* values, int32_t count, int32_t valueType,
                            bool boolAsByte)
{
    size_t written = 0;
    for (int32_t index = 0; index < count; ++index)
    {
        const float value = values[index];
        if (valueType == kMetalValueFloat)
        {
            std::memcpy(destination + written, &value, 4);
            written += 4;
        }
        else if (valueType == kMetalValueHalf)
        {
            const uint16_t half = FloatToHalf(value);
            std::memcpy(destination + written, &half, 2);
            written += 2;
        }
        else if (valueType == kMetalValueShort)
        {
            const auto converted = static_cast<int16_t>(SaturatedInteger(value, INT16_MIN, INT16_MAX));
            std::memcpy(destination + written, &converted, 2);
            written += 2;
        }
        else if (valueType == kMetalValueBool && boolAsByte)
            destination[written++] = value != 0.0f ? 1 : 0;
        else
        {
            // Bools also come here when boolAsByte is false; 0.5 is then cut to 0, while the byte
            // form stores 1.
            const auto converted = static_cast<int32_t>(SaturatedInteger(value, INT32_MIN, INT32_MAX));
            std::memcpy(destination + written, &converted, 4);
            written += 4;
        }
    }
    return written;
}

GpuProgramMetal::GpuProgramMetal(MTLDevice& device, const char* text)
{
    implementationValue = kImplementationValue;
    const std::string whole = text != nullptr ? text : "";
    // Text without this header, null text included, counts as stage 2.
    m_Stage = whole.compare(0, kHeaderLength, "metal_vs") == 0 ? 1 : 2;
    programKind = m_Stage;
    // One character after the header is skipped too, so the source starts at index 9; text that
    // ends before that compiles as empty source.
    const std::string source =
        whole.size() > kHeaderLength + 1 ? whole.substr(kHeaderLength + 1) : std::string();
    NSError error;
    MTLLibrary* library = device.NewLibraryWithSource(source, &error);
    if (library == nullptr)
    {
        const std::string description =
            error.localizedDescription.empty() ? "<unknown>" : error.localizedDescription;
        char message[2048];
        std::snprintf(message, sizeof(message), "%s\n%s\n", description.c_str(),
                      error.localizedFailureReason.c_str());
        ErrorString(message);
        PrintLongText(source.c_str());
    }
    else
    {
        m_Function = library->NewFunctionWithName(kEntryPoint);
        if (m_Function == nullptr)
        {
            char message[128];
            std::snprintf(message, sizeof(message), "Metal: Failed to get shader entry point '%s'",
                          kEntryPoint);
            ErrorString(message);
        }
        // The function outlives the library and is released by the destructor.
        library->Release();
    }
    if (m_Function == nullptr)
        unsupported = true;
}

GpuProgramMetal::~GpuProgramMetal()
{
    if (m_Function != nullptr)
        m_Function->Release();
}

const uint8_t* GpuProgramMetal::ApplyGpuProgram(GfxDevice& device, const ProgramParameterLayout& parameters,
                                                const uint8_t* values, uint8_t* block) const
{
    // These values are not written to the block, but they come first in the stream and must be
    // stepped over.
    for (const ProgramValueParam& param : parameters.valueParams)
        values = SkipValue(param, values);
    for (size_t buffer = 0; buffer < parameters.constantBuffers.size(); ++buffer)
        for (const ProgramValueParam& param : parameters.constantBuffers[buffer].params)
        {
            const uint8_t* next = SkipValue(param, values);
            // Later buffers and a null block still walk their entries, so that the texture data
            // behind them is found.
            if (buffer == 0 && block != nullptr)
            {
                uint8_t* destination = block + param.location;
                if (next == values + kVectorEntryBytes)
                {
                    float vector[4];
                    std::memcpy(vector, values, sizeof(vector));
                    WriteConvertedValues(destination, vector, param.columnCount, param.valueType, true);
                }
                else
                {
                    // Missing words stay 0 and extra ones are cut off at 16, the size of the
                    // array; next still passes the whole entry.
                    float matrix[16] = {};
                    int32_t words = 0;
                    std::memcpy(&words, values, sizeof(words));
                    std::memcpy(matrix, values + 4, static_cast<size_t>(std::min(words, 16)) * 4);
                    // Matrix shorts wrap where vector shorts saturate: 70000 becomes 4464 here and
                    // 32767 there. Negative values become 0.
                    if (param.valueType == kMetalValueShort)
                        for (int index = 0; index < 16; ++index)
                        {
                            // To an unsigned 32-bit integer, then its low 16 bits.
                            const auto converted = static_cast<uint16_t>(
                                static_cast<uint32_t>(SaturatedInteger(matrix[index], 0, UINT32_MAX)) &
                                0xFFFFu);
                            std::memcpy(destination + index * 2, &converted, 2);
                        }
                    else
                        WriteConvertedValues(destination, matrix, 16, param.valueType, true);
                }
            }
            values = next;
        }
    return parameters.ApplyTextures(device, m_Stage, values);
}
