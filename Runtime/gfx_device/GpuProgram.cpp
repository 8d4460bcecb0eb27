/*
 * Turns a shader's program text into a program of the real device, or reports why it cannot. The
 * text is first classified against the renderer kind and the OpenGL ES capabilities, and the
 * matching device method then builds it and fills the caller's bindings. The support test asks
 * about the current device instead and builds nothing.
 */
#include "Runtime/gfx_device/GpuProgram.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/gfx_device/ProgramText.h"

#include <cstdio>
#include <cstring>

namespace
{
// Unknown texts are quoted by their first characters.
constexpr size_t kQuotedCharacters = 10;

// Before a device exists the kind is kRendererNone, so texts can be judged without touching a
// device.
int32_t RendererKindOf(bool real)
{
    if (!IsGfxDeviceCreated())
        return kRendererNone;
    return real ? GetRealGfxDevice().rendererKind : GetGfxDevice().rendererKind;
}

void ReportUnusableText(const char* text)
{
    if (std::strcmp(text, "!!error") == 0)
    {
        PrintToConsole("Shader had programs with errors, disabling subshader\n");
        return;
    }
    if (text[0] == '\0')
    {
        WarningString("GpuProgram creation error: empty shader string");
        return;
    }
    // One character longer than the quote and zeroed, because strncpy writes no terminator when
    // the text has ten characters or more.
    char start[kQuotedCharacters + 1] = {};
    std::strncpy(start, text, kQuotedCharacters);
    char message[256];
    std::snprintf(
        message, sizeof(message),
        "Failed to create a shader variant (starts with '%s'). You probably have precompiled shader "
        "asset from an old Oxlen version.",
        start);
    WarningString(message);
}
} // namespace

// The record owns both objects, so a caller that needs them longer must not keep plain pointers.
GpuProgramBindings::~GpuProgramBindings()
{
    OXLEN_DELETE(parameters, kMemShader);
    OXLEN_DELETE(vertexInputs, kMemShader);
}

ProgramParameterLayout& GpuProgramBindings::GetParameters()
{
    if (parameters == nullptr)
        parameters = OXLEN_NEW(ProgramParameterLayout, kMemShader);
    return *parameters;
}

VertexInputMap& GpuProgramBindings::GetVertexInputs()
{
    if (vertexInputs == nullptr)
    {
        vertexInputs = OXLEN_NEW(VertexInputMap, kMemShader);
        vertexInputs->Clear();
    }
    return *vertexInputs;
}

GpuProgram* CreateGpuProgramFromText(const char* text, GpuProgramBindings& bindings)
{
    const GpuProgramTextDecision decision =
        DecideGpuProgramBuild(text, RendererKindOf(true), GetGfxCaps().gles);
    if (decision.build == GpuProgramBuild::kGlsl)
        return GetRealGfxDevice().CreateGlslGpuProgram(decision.body, bindings);
    if (decision.build == GpuProgramBuild::kMetal)
        return GetRealGfxDevice().CreateMetalGpuProgram(decision.body, bindings);
    // Only these kinds get a message; a text of another kind that this device does not build
    // returns null silently.
    switch (decision.header.kind)
    {
    case ProgramTextKind::kARB:
    case ProgramTextKind::kError:
    case ProgramTextKind::kOther:
        ReportUnusableText(text);
        break;
    default:
        break;
    }
    return nullptr;
}

bool IsProgramTextUnsupported(const char* text)
{
    return IsProgramTextUnsupportedOn(text, RendererKindOf(false), GetGfxCaps().gles);
}
