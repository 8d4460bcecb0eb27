#pragma once
#include <cstdint>

class GfxDevice;
struct RenderLoopShaders;
struct StencilState;
struct VertexInputMap;

// The stencil bits the legacy deferred base pass writes and the light passes read: bit 7 always, bit 6 for an
// object neither lightmapped nor lit by light probes, bit 5 for an object wholly beyond the shadow distance,
// bits 0 to 3 for the light-excluded layers; bit 4 marks a light's volume for the light drawn next.
constexpr uint32_t kDeferredStencilAlways = 0x80u;
constexpr uint32_t kDeferredStencilUnlightmapped = 0x40u;
constexpr uint32_t kDeferredStencilBeyondShadows = 0x20u;
constexpr uint32_t kDeferredStencilVolume = 0x10u;
// The base pass writes every bit but the volume bit.
constexpr uint8_t kDeferredBasePassWriteMask = 0xEF;

// Stencil compare functions and operations of the device's state descriptions.
constexpr uint8_t kStencilCompareEqual = 3;
constexpr uint8_t kStencilCompareNotEqual = 6;
constexpr uint8_t kStencilCompareAlways = 8;
constexpr uint8_t kStencilKeep = 0;
constexpr uint8_t kStencilZero = 1;
constexpr uint8_t kStencilReplace = 2;
constexpr uint8_t kStencilInvert = 5;

// Depth compare functions, cull modes and blend factors of the deferred passes.
constexpr uint8_t kDepthLessEqual = 4;
constexpr uint8_t kDepthGreater = 5;
constexpr uint8_t kDepthAlways = 8;
constexpr int32_t kCullOff = 0;
constexpr int32_t kCullFront = 1;
constexpr int32_t kCullBack = 2;
constexpr float kBlendZero = 0.0f;
constexpr float kBlendOne = 1.0f;
constexpr float kBlendDestinationColor = 2.0f;

// An enabled stencil state with the same test and operations on both faces.
const StencilState* CreateDeferredStencilState(GfxDevice& device, uint8_t readMask, uint8_t writeMask,
                                               uint8_t compare, uint8_t pass, uint8_t fail,
                                               uint8_t depthFail);
// The base pass's reference of an object.
uint32_t BasePassStencilReference(bool lightmappedOrProbeLit, bool withinShadowDistance, int32_t layerBit);

// The stencil pre-pass of a light or probe volume: pass 0 of the default material without colour writes or
// culling, depth test less-or-equal without writes, and the stencil inverting bit 4 where the depth test
// fails (compare not-equal against the excluded bits when there are some, else always; reference
// compareBits | referenceHigh). The caller then draws the volume: the pixels it covers an odd number of times
// behind their geometry get bit 4. Answers the pass's channels, null when the pass cannot be set.
const VertexInputMap* SetupLightVolumeStencil(const RenderLoopShaders& shaders, uint32_t compareBits,
                                              uint32_t referenceHigh);
