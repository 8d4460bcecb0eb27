/*
 * Holds one default texture record per dimension and resets it, together with the global LOD limit
 * and the current shader name, around the runtime's start and clean-up. A repeated start does
 * nothing until a clean-up has run.
 */
#include "Runtime/shaders/runtime/ShaderRuntime.h"

#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/gfx_device/TexEnv.h"
#include "Runtime/shaders/prismatica/ParseShaderText.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"

#include <array>
#include <limits>

namespace Prismatica
{
namespace
{
constexpr int32_t kDimensionCount = 6;

std::array<TexEnv, kDimensionCount> MakeDefaultTexEnvs()
{
    std::array<TexEnv, kDimensionCount> records;
    for (int32_t dimension = 0; dimension < kDimensionCount; ++dimension)
    {
        // Record 2, for example, has 2 as both its assigned and its expected dimension.
        records[static_cast<size_t>(dimension)].assignedDimension = dimension;
        records[static_cast<size_t>(dimension)].expectedDimension = dimension;
    }
    return records;
}

bool s_Started = false;
// Static storage, so that a lookup before the start or after the clean-up still finds a record without
// texture.
std::array<TexEnv, kDimensionCount> s_DefaultTexEnvs = MakeDefaultTexEnvs();

void ResetDefaultTexEnvs()
{
    s_DefaultTexEnvs = MakeDefaultTexEnvs();
}
} // namespace

void InitShaderRuntime()
{
    if (s_Started)
        return;
    s_Started = true;
    SetGlobalMaximumShaderLOD(std::numeric_limits<int32_t>::max());
    ResetDefaultTexEnvs();
}

void CleanupShaderRuntime()
{
    ResetDefaultTexEnvs();
    s_Started = false;
    // Swapping with a temporary also gives up the string's storage, which clear() may keep.
    EngineString().swap(CurrentShaderName());
}

const TexEnv& GetDefaultTexEnv(int32_t dimension)
{
    // Keeps the index in range: 6 and -1 both go to the kAnyDimension record.
    if (dimension < 0 || dimension >= kDimensionCount)
        dimension = TexEnv::kAnyDimension;
    return s_DefaultTexEnvs[static_cast<size_t>(dimension)];
}

} // namespace Prismatica
