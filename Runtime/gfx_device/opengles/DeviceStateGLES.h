#pragma once
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/gfx_device/opengles/ConstantBufferSetGLES.h"
#include "Runtime/gfx_device/opengles/MemoryBarriersGLES.h"
#include "Runtime/gfx_device/opengles/RenderStatesGLES.h"
#include "Runtime/gfx_device/opengles/TextureUnitCacheGLES.h"

#include <cstdint>

class CallLayerGLES;
class GlslGpuProgramGLES;
class UniformCacheGLES;
struct BuiltinMatrixParamSlots;

// Dirty bits of the device state's matrices.
constexpr uint32_t kDirtyWorld = 1u << 0;
constexpr uint32_t kDirtyView = 1u << 1;
constexpr uint32_t kDirtyProjection = 1u << 2;
constexpr uint32_t kDirtyAll = kDirtyWorld | kDirtyView | kDirtyProjection;

constexpr int32_t kRandomWriteTargetCount = 8;

// The OpenGL ES device's state record: its call layer, the transforms it was given and what it last sent.
struct DeviceStateGLES
{
    DeviceStateGLES();

    CallLayerGLES* callLayer = nullptr;
    Matrix4x4f worldMatrix;
    Matrix4x4f projectionMatrix;
    Matrix4x4f worldViewMatrix;
    uint32_t dirtyBits = kDirtyAll;
    ConstantBufferSetGLES constantBuffers;
    RenderStateCachesGLES stateCaches;
    TextureUnitCacheGLES textureUnits;
    // The bound GLSL program and its parameters, with the parts every draw reads; null when none is bound.
    GlslGpuProgramGLES* activeProgram = nullptr;
    ProgramParameterLayout* activeParameters = nullptr;
    const BuiltinMatrixParamSlots* builtinMatrices = nullptr;
    const dynamic_array<ProgramConstantBuffer>* programConstantBuffers = nullptr;
    UniformCacheGLES* uniformCache = nullptr;
    // The state objects applied last, and the substitutes: the depth state for a depth target without
    // storage, the blend state for a blend state that writes no colour.
    const BlendStateGLES* blendState = nullptr;
    const DepthStateGLES* depthState = nullptr;
    const StencilStateGLES* stencilState = nullptr;
    const RasterStateGLES* rasterState = nullptr;
    const DepthStateGLES* defaultDepthState = nullptr;
    const BlendStateGLES* colorWritesOffBlendState = nullptr;
    int32_t stencilReference = -1;
    bool invertFrontFace = false;
    bool sRGBWriteRequested = false;
    // Random-write targets: each slot holds a texture id or a compute buffer id (0 none); the highest slot
    // set, -1 when none.
    int32_t randomWriteTextures[kRandomWriteTargetCount] = {};
    int32_t randomWriteBuffers[kRandomWriteTargetCount] = {};
    int32_t highestRandomWrite = -1;
    MemoryBarriersGLES barriers;
};

// The active device state (set by the OpenGL ES device's initialisation); null before.
DeviceStateGLES* GetActiveDeviceStateGLES();
void SetActiveDeviceStateGLES(DeviceStateGLES* state);
// Sets every dirty bit of the active device state (a changed element array binding invalidates the
// per-draw set-up).
void MarkActiveDeviceStateDirty();
// Makes the GL program current through the active call layer when it is not, sets the patch vertex count for
// a program with tessellation, and sets every dirty bit so that the next draw sends every per-object matrix.
void UseProgramCached(uint32_t program, bool tessellation, int32_t patchVertices);
