/*
 * Stands in for a graphics device where shader programs are made, set up and destroyed, without
 * compiling anything. The text passed in decides what kind of program comes back, and the public
 * counters and vectors keep what the calls passed for a test to inspect.
 */
#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GpuProgram.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/shaders/programs/SubProgram.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <cstring>
#include <utility>
#include <vector>

namespace Prismatica
{

class TestGpuProgram final : public GpuProgram
{
public:
    void Apply() override {}
};

// Makes a program from every text; a text starting with "bad" gives an unsupported one, "both" one of the
// combined kind (6). Sub-programs are destroyed as the real device does; threadable set-ups keep the values.
class ProgramDevice final : public RecordingGfxDevice
{
public:
    GpuProgram* CreateGpuProgram(const char* text, GpuProgramBindings&) override
    {
        // Counts unsupported programs too: a "bad" text still gives a non-null program, of kind 1.
        ++created;
        auto* program = OXLEN_NEW(TestGpuProgram, kMemShader);
        program->unsupported = std::strncmp(text, "bad", 3) == 0;
        program->programKind = std::strncmp(text, "both", 4) == 0 ? 6 : 1;
        return program;
    }
    void DestroySubProgram(Prismatica::SubProgram* program) override
    {
        ++destroyed;
        // Destructor and release are separate steps, so the sub-program's memory must come from
        // the kMemShader allocator.
        program->~SubProgram();
        OXLEN_FREE(kMemShader, program);
    }
    void SetGpuProgramName(GpuProgram*, const char*) override {}
    void SetShadersThreadable(GpuProgram* const* programs, ProgramParameterLayout* const* parameters,
                              const uint8_t* const* values) override
    {
        RecordingGfxDevice::SetShadersThreadable(programs, parameters, values);
        // Only the latest call's values are kept. Stages without a layout are skipped, so an index
        // is not a stage number: if only stage 1 has a layout, its bytes are at index 0.
        threadableValues.clear();
        for (int32_t stage = 0; stage < kShaderStageCount; ++stage)
            if (parameters[stage] != nullptr)
                threadableValues.emplace_back(values[stage], values[stage] + parameters[stage]->valueSize);
    }

    void RegisterConstantBuffer(int32_t nameId, int32_t size) override
    {
        constantBuffers.emplace_back(nameId, size);
    }

    // Counts GPU programs, whereas destroyed counts sub-programs, so the two need not match.
    int32_t created = 0;
    int32_t destroyed = 0;
    std::vector<std::pair<int32_t, int32_t>> constantBuffers;
    std::vector<std::vector<uint8_t>> threadableValues;
};

} // namespace Prismatica
