#pragma once
#include <cstdint>

class GfxDevice;
struct StencilState;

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

// An enabled stencil state with the same test and operations on both faces.
const StencilState* CreateDeferredStencilState(GfxDevice& device, uint8_t readMask, uint8_t writeMask,
                                               uint8_t compare, uint8_t pass, uint8_t fail,
                                               uint8_t depthFail);
// The base pass's reference of an object.
uint32_t BasePassStencilReference(bool lightmappedOrProbeLit, bool withinShadowDistance, int32_t layerBit);
