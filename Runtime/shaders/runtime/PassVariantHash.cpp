/*
 * Hashes one buffer holding a pass's address, a keyword set and the parameter values of the
 * selected variants. A first walk over the stages picks the variants and adds up their sizes, and
 * a second writes their values into the buffer allocated in between, so both must agree on
 * variants and sizes.
 */
#include "Runtime/foundation/hash/MurmurHash2.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/shaders/programs/Program.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/properties/PropertySheet.h"
#include "Runtime/shaders/runtime/HashScratchBuffer.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/PassState.h"

#include <cstring>

namespace Prismatica
{
namespace
{
constexpr uint32_t kVariantHashSeed = 0x9747b28c;
// The pass pointer and the keyword set lead the hashed bytes.
constexpr size_t kHeaderSize = sizeof(const Pass*) + sizeof(ShaderKeywordSet);
// With 8-byte pointers this leaves 16 bytes for the keyword set; a change in either size alone
// stops the build.
static_assert(kHeaderSize == 24);
} // namespace

uint32_t ComputeVariantHash(const Pass& pass, const ShaderKeywordSet& keywords, const PropertySheet* material,
                            const GlobalShaderState& global)
{
    SubProgram* selected[PassState::kStageCount] = {};
    size_t size = kHeaderSize;
    for (int32_t stage = 0; stage < PassState::kStageCount; ++stage)
    {
        Program* program = pass.state.programs[stage];
        if (program == nullptr)
            continue;
        ShaderKeywordSet used;
        int32_t status = kVariantFound;
        SubProgram* subProgram = program->FindSubProgram(keywords, used, status);
        // A stage whose lookup does not report a found variant adds no bytes to the hash.
        if (subProgram == nullptr || status != kVariantFound)
            continue;
        selected[stage] = subProgram;
        // Variants with 64 and 32 bytes of values give 24 + 64 + 32 = 120.
        size += static_cast<size_t>(subProgram->parameters->valueSize);
    }

    HashScratchBuffer buffer(size);
    uint8_t* data = buffer.Data();
    // The address itself is hashed, not the pass's contents, so the result has no meaning in
    // another run of the program.
    const Pass* passPointer = &pass;
    std::memcpy(data, &passPointer, sizeof(passPointer));
    std::memcpy(data + sizeof(passPointer), &keywords, sizeof(keywords));
    ShaderPropertySources sources;
    sources.material = material;
    sources.global = &global.sheet;
    sources.builtins = &GetGfxDevice().builtinValues;
    uint8_t* values = data + kHeaderSize;
    for (SubProgram* subProgram : selected)
    {
        if (subProgram == nullptr)
            continue;
        bool missing = false;
        subProgram->parameters->PrepareValues(sources, values, values, nullptr, missing);
        values += subProgram->parameters->valueSize;
    }
    return MurmurHash2Standard(data, size, kVariantHashSeed);
}

} // namespace Prismatica
