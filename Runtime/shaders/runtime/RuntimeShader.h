#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/shaders/runtime/LightModes.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Prismatica
{
class PropertySheet;
class SubShader;

// The largest sub-shader LOD drawn by shaders whose own maximum LOD is -1.
int32_t GetGlobalMaximumShaderLOD();
void SetGlobalMaximumShaderLOD(int32_t lod);

// A built shader: its sub-shaders (made under the shader label and owned), which of them serves each render
// path and which is active, and the facts of the active one.
class RuntimeShader
{
public:
    RuntimeShader();
    // Destroys the sub-shaders and releases the default property sheet.
    ~RuntimeShader();
    RuntimeShader(const RuntimeShader&) = delete;
    RuntimeShader& operator=(const RuntimeShader&) = delete;

    // Recomputes every sub-shader's facts, the sub-shader of each render path, the active sub-shader and its
    // queue, projector and batching facts.
    void ChooseSubShaders();
    // Destroys, from the last to the first, the sub-shaders that keep no supported pass.
    void RemoveUnsupportedSubShaders();

    // The tag's value id in the active sub-shader (activeOnly), or in the first sub-shader that has the tag;
    // -1 when absent.
    int32_t GetTag(int32_t tagID, bool activeOnly) const;
    // The sub-shader's own queue, or the shader's when the sub-shader names none.
    int32_t GetSubShaderQueue(int32_t index) const;
    // Whether draws at the LOD fade value may not be batched: DisableBatching mode 1 always, mode 2 when the
    // fade is not 0 (the fade is then a per-object value the shader reads).
    bool IsBatchingDisabled(float lodFade) const;

    SubShader& GetActiveSubShader() const { return *subShaders[static_cast<size_t>(activeSubShaderIndex)]; }

    dynamic_array<SubShader*> subShaders = dynamic_array<SubShader*>(kMemShader);
    // Per render path bit, the index of the sub-shader serving it; -1 when none.
    int32_t subShaderPerRenderPath[kRenderPathCount] = {-1, -1, -1, -1, -1};
    int32_t activeSubShaderIndex = 0;
    int32_t queue = 2000;
    // -1: the global maximum LOD.
    int32_t maximumLOD = -1;
    bool ignoreProjector = false;
    // 0 batching allowed, 1 "true", 2 "LodFading".
    int32_t disableBatchingMode = 0;
    bool needsLighting = false;
    dynamic_array<int32_t> statePropertyIds = dynamic_array<int32_t>(kMemShader);
    // Shared and reference counted; one reference held here.
    PropertySheet* defaultProperties;
    EngineString customEditorName;
    EngineString fallbackName;
    // (dependency name, shader name) pairs.
    std::vector<std::pair<EngineString, EngineString>> dependencies;
};

} // namespace Prismatica
