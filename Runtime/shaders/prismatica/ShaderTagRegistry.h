#pragma once
#include <cstdint>

// The process-wide shader tag registry: tag names and tag values share one map from text to ID, the texts
// compared without ASCII case. A new text takes the registry's current size as its ID.

// The IDs of the 12 texts registered first.
enum FixedShaderTag : int32_t
{
    kTagLightMode = 0,
    kTagShadowCaster = 1,
    kTagShadowCollector = 2,
    kTagVertex = 3,
    kTagVertexLM = 4,
    kTagVertexLMRGBM = 5,
    kTagTrue = 6,
    kTagQueue = 7,
    kTagRequireOptions = 8,
    kTagForceNoShadowCasting = 9,
    kTagIgnoreProjector = 10,
    kTagShadowSupport = 11,
};

// Empties the registry and registers the 12 texts of fixed ID (0 "LIGHTMODE" to 11 "SHADOWSUPPORT"). Run by
// StartShaders.
void CreateShaderTagRegistry();
// Frees every text. Run by StopShaders.
void DestroyShaderTagRegistry();

// The text's ID, registering the text when it is new. A null text gives -1.
int32_t GetShaderTagID(const char* text);
// The text registered under the ID, as it was written when registered; "<unknown tag>" when no text has it.
const char* GetShaderTagName(int32_t id);
