#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstdint>

class RenderSurfaceBase;
class Shader;
struct DeferredDepthOutputs;
struct RenderLoopContext;
struct RenderQueueEntry;

// The slots of the render loop context's built-in texture table the deferred loops fill.
constexpr int32_t kBuiltinSlotDepthNormals = 4;
constexpr int32_t kBuiltinSlotDeferredDepth = 5;
constexpr int32_t kBuiltinSlotBasePassDepth = 6;
constexpr int32_t kBuiltinSlotNormalsSpecular = 7;
constexpr int32_t kBuiltinSlotLightBuffer = 8;

// The temporary render textures' settings the deferred loops ask for: depth buffer formats, colour formats
// (the device's default and default high-dynamic-range ones, or depth), read/write modes (4: the depth copy
// reads the buffer as stored) and the point filter.
constexpr int32_t kDeferredNoDepthBuffer = 0;
constexpr int32_t kDeferredDepthBuffer24 = 2;
constexpr int32_t kDeferredDepthFormat = 1;
constexpr int32_t kDeferredDefaultFormat = 7;
constexpr int32_t kDeferredDefaultHDRFormat = 9;
constexpr int32_t kDeferredReadWriteDefault = 0;
constexpr int32_t kDeferredReadWriteDepthCopy = 4;
constexpr int32_t kDeferredPointFilter = 0;

// A camera-sized temporary render texture named, point filtered, created and held in the slot of the
// context's built-in texture table; 0 when the pool gives none.
int32_t GetDeferredTexture(RenderLoopContext& context, int32_t slot, const char* name, int32_t depthFormat,
                           int32_t format, int32_t readWrite);

// The shader's base-pass ("PREPASSBASE") sub-shader; -1 without one or without the shaders library.
int32_t GetPrepassBaseSubShader(Shader* shader);

// On OpenGL ES 2 devices (kind 8), which cannot read the depth buffer: "Deferred BasePassDepth", a depth
// texture with the depth of every opaque entry that has a base pass, drawn with its base passes one entry at
// a time (no batching). Answers the texture, bound, or 0.
int32_t RenderBasePassDepth(RenderLoopContext& context, const dynamic_array<RenderQueueEntry>& opaque);
// On devices of kinds 11 and 17: the bound depth buffer resolved into "Deferred Depth", which becomes the
// outputs' depth texture with hasDepthTexture set. Nothing on other devices or without a texture.
void CopyDeferredDepth(RenderLoopContext& context, DeferredDepthOutputs& outputs);
// The depth of the fallback entries (all of them, else those that receive shadows and have a forward
// sub-shader) into the given surfaces (the colour surface of the render texture colorTextureID) with their
// shadow-caster passes; the device's global depth bias is set
// back to (0, 0) afterwards. Nothing for an empty list.
void RenderFallbackDepth(RenderLoopContext& context, const dynamic_array<RenderQueueEntry>& fallback,
                         int32_t colorTextureID, RenderSurfaceBase* colorSurface,
                         RenderSurfaceBase* depthSurface, bool allObjects);
// "Camera DepthNormals" from the deferred buffers with "Hidden/Internal-CombineDepthNormals", cleared to
// (0.5, 0.5, 1, 1) first, then the global "_CameraDepthNormalsTexture"; 0 without the shader.
int32_t CombineDepthNormals(RenderLoopContext& context);
