/*
 * Holds one variant's source text until the device has made a GPU program from it. The constructor
 * allocates an empty parameter layout and clears the channels; EnsureGpuProgram may replace both
 * with what the device reports, and the destructor releases the program and the layout.
 */
#include "Runtime/shaders/programs/SubProgram.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GpuProgram.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/shaders/prismatica/ParseShaderText.h"

#include <cstdint>
#include <utility>

namespace Prismatica
{

SubProgram::SubProgram(const char* text, ShaderPropertyUses* usedProperties)
    : parameters(OXLEN_NEW(ProgramParameterLayout, kMemShader)), text(text), shaderName(CurrentShaderName()),
      usedProperties(usedProperties)
{
    channels.Clear();
}

SubProgram::~SubProgram()
{
    if (gpuProgram != nullptr)
        GetGfxDevice().DestroyGpuProgram(gpuProgram);
    OXLEN_DELETE(parameters, kMemShader);
}

void SubProgram::EnsureGpuProgram()
{
    if (gpuProgram != nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    GpuProgramBindings bindings;
    bindings.callerValue = reinterpret_cast<intptr_t>(usedProperties);
    bindings.shaderName = shaderName.c_str();
    gpuProgram = device.CreateGpuProgram(text.c_str(), bindings);
    if (gpuProgram != nullptr)
        device.SetGpuProgramName(gpuProgram, shaderName.c_str());
    // The swap leaves the former layout in `bindings`, so `parameters` is never null here.
    if (bindings.parameters != nullptr)
        std::swap(parameters, bindings.parameters);
    if (bindings.vertexInputs != nullptr)
        channels = *bindings.vertexInputs;
    // After a failed creation the text and name are kept, so a later call can try again.
    if (gpuProgram != nullptr)
    {
        text.clear();
        shaderName.clear();
    }
}

} // namespace Prismatica
