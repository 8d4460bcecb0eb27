#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/shaders/prismatica/ParserState.h"

#include <cstdint>

namespace Prismatica
{
class Pass;

// An ordered list of passes with the sub-shader's tags and the facts ComputeInfo derives from them. It holds
// one reference to each of its passes.
class SubShader
{
public:
    SubShader() = default;
    // The same passes in the same order, one more reference each.
    SubShader(const SubShader& source);
    SubShader& operator=(const SubShader&) = delete;
    // Releases each pass once.
    ~SubShader();

    // Appends the pass, taking over one reference the caller holds.
    void AddPass(Pass* pass);
    int32_t PassCount() const { return static_cast<int32_t>(passes.size()); }
    Pass* GetPass(int32_t index) const { return passes[static_cast<size_t>(index)]; }

    // Reads each pass's light mode and drops the unsupported ones with every pass of their render path;
    // false when the sub-shader cannot be used at all (a pass it cannot lose failed, or none is left).
    bool RemoveUnsupportedPasses();
    // The render path mask, the lighting and shadow facts and the queue, from the passes and the tags.
    void ComputeInfo();
    // The index of the first pass whose LightMode is ShadowCaster; -1 when none.
    int32_t FindShadowCasterPass() const;

    // The value id of a tag of the sub-shader; -1 when it has no such tag.
    int32_t GetTag(int32_t tagID) const;

    dynamic_array<Pass*> passes = dynamic_array<Pass*>(kMemShader);
    ParserTags tags;
    int32_t lod = 0;
    int32_t renderPathMask = 0;
    bool hasForwardAddPass = false;
    bool forwardAddSupportsShadows = false;
    bool needsLighting = false;
    bool castsShadows = true;
    int32_t shadowCasterPassIndex = -1;
    // -1 when the sub-shader names no queue.
    int32_t queue = -1;

private:
    void RemovePass(size_t index);
};

} // namespace Prismatica
