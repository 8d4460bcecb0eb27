#pragma once
#include <cstdint>

namespace Prismatica
{

// The light modes a pass's LightMode tag names, by index.
enum LightMode : int32_t
{
    kLightModeAlways = 0,
    kLightModeVertex = 1,
    kLightModeVertexLM = 2,
    kLightModeVertexLMRGBM = 3,
    kLightModeForwardBase = 4,
    kLightModeForwardAdd = 5,
    kLightModePrepassBase = 6,
    kLightModePrepassFinal = 7,
    kLightModeShadowCaster = 8,
    kLightModeShadowCollector = 9,
    kLightModeDeferred = 10,
    kLightModeMeta = 11,
    kLightModeCount = 12,
};

// Render paths by bit: 0 vertex-lit, 1 vertex-lit lightmapped, 2 forward, 3 legacy deferred, 4 deferred; 5
// stands for the passes that serve no render path.
constexpr int32_t kRenderPathCount = 5;
constexpr int32_t kRenderPathNone = 5;
// The lit paths: vertex-lit, forward and legacy deferred.
constexpr int32_t kLitRenderPathMask = (1 << 0) | (1 << 2) | (1 << 3);

// The light mode whose text equals the given one without ASCII case; -1 when none does.
int32_t FindLightMode(const char* text);
// The render path bit of a light mode (kRenderPathNone for those of no path).
int32_t RenderPathOfLightMode(int32_t lightMode);
// Whether a pass of the light mode marks its path in the sub-shader's render path mask.
bool LightModeCountsTowardMask(int32_t lightMode);

// The queue a Queue tag's text names: one of the queue names (compared upper-cased) alone, or followed by a
// signed base-10 offset. False when the text names none.
bool ParseQueueName(const char* text, int32_t& queue);

} // namespace Prismatica
