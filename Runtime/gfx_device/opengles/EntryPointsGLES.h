#pragma once
#include <GLES3/gl32.h>
// The extension header builds on the core one.
#include <GLES2/gl2ext.h>

#include <cstdint>

// An entry point whose signature only desktop GL defines.
using GenericProcGLES = void (*)();

// The OpenGL ES entry points the call layer calls, each named after the GL function it holds (or an
// extension function of the same signature); null when it could not be resolved.
struct EntryPointsGLES
{
#define OXLEN_GLES_ENTRY(name, type) type name = nullptr;
#include "Runtime/gfx_device/opengles/EntryPointListGLES.h"
#undef OXLEN_GLES_ENTRY
};

// Looks a GL function up by name in the running program's own symbol namespace (the handle is opened once,
// lazily, with local binding); null when absent.
void* LookupGLEntryPoint(const char* name);

class CallLayerGLES;

// Fills the table for the API level: core names first, then the alternative names of entries still empty,
// some only when the context reports their extension.
void LoadEntryPointsGLES(EntryPointsGLES& entries, CallLayerGLES& callLayer, int32_t apiLevel);
