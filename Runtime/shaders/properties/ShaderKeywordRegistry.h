#pragma once
#include <cstdint>

// The process-wide shader keyword registry: keyword names interned into the indexes of a ShaderKeywordSet,
// handed out in order of first use after the 31 built-in keywords.

// Empties the registry and registers the built-in keywords at their fixed indexes (0 "SPOT" to
// 30 "LOD_FADE_CROSSFADE"). Run by StartShaders.
void CreateShaderKeywordRegistry();
// Frees every keyword name. Run by StopShaders.
void DestroyShaderKeywordRegistry();

// The keyword's index. A new name takes the registry's current size while fewer than 128 names are held;
// past that it is reported once and shares index 127. A null name gives -1.
int32_t GetOrCreateShaderKeyword(const char* name);
