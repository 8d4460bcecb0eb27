#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/threads/ThreadSharedObject.h"
#include "Runtime/shaders/programs/SubProgram.h"
#include "Runtime/shaders/programs/VariantCache.h"
#include "Runtime/shaders/properties/ShaderKeywordSet.h"

#include <cstdint>

namespace Prismatica
{

// Lookup status of FindSubProgram.
enum VariantStatus : int32_t
{
    kVariantFound = 0,
    // The matched variant's GPU program was just rejected and its sets excluded: ask again.
    kVariantRejected = 2,
};

// The index of the candidate that best serves the requested keywords, or -1 when there is no candidate that
// is not excluded. Score: the requested keywords the candidate has, less sixteen for each keyword it has
// that was not requested; the first of the highest scores wins.
int32_t FindBestKeywordMatch(const ShaderKeywordSet& requested,
                             const dynamic_array<ShaderKeywordSet>& candidates,
                             const dynamic_array<ShaderKeywordSet>* excluded);

// The compiled variants of one stage program of a pass, one sub-program per keyword combination, with the
// answers of earlier lookups. Reference counted; made under the shader label (OXLEN_NEW). Sub-programs are
// destroyed through the device.
class Program : public ThreadSharedObject
{
public:
    Program(size_t capacity, int32_t stage);
    ~Program() override;

    // Takes the sub-program. One whose GPU program exists and is not supported is destroyed at once and its
    // keyword set excluded, unless the device is the null renderer.
    void AddSubProgram(SubProgram* subProgram);
    bool HasSubPrograms() const { return m_HasSubPrograms && !m_SubPrograms.empty(); }

    // The variant for the requested keywords (null when none), `used` its keyword set. A variant whose GPU
    // program the device rejects on first use is excluded and answered with status kVariantRejected (not
    // cached); every other answer, null included, is cached. The cached answers are read inline: they serve
    // every draw.
    SubProgram* FindSubProgram(const ShaderKeywordSet& requested, ShaderKeywordSet& used, int32_t& status)
    {
        status = kVariantFound;
        used = requested;
        if (m_SubPrograms.empty() && gpuProgramID == -1)
            return nullptr;
        SubProgram* cached = nullptr;
        if (!m_VariantCache.Find(requested, cached))
            return FindUncached(requested, used, status);
        if (cached != nullptr)
            used = cached->keywords;
        return cached;
    }

    // Excludes the set from matching, once.
    void ExcludeKeywords(const ShaderKeywordSet& keywords);
    // Forgets the cached answers and removes every variant whose keyword set is in the list.
    void RemoveVariants(const dynamic_array<ShaderKeywordSet>& keywordSets);
    // Whether some variant uses SHADOWS_DEPTH, SHADOWS_SCREEN or SHADOWS_CUBE.
    void UpdateUsesShadowKeywords();

    const dynamic_array<SubProgram*>& SubPrograms() const { return m_SubPrograms; }
    const dynamic_array<ShaderKeywordSet>& KeywordSets() const { return m_KeywordSets; }
    const dynamic_array<ShaderKeywordSet>& ExcludedKeywordSets() const { return m_ExcludedKeywordSets; }
    const VariantCache& Cache() const { return m_VariantCache; }
    int32_t Stage() const { return m_Stage; }
    bool UsesShadowKeywords() const { return m_UsesShadowKeywords; }

    // The pass's "GpuProgramID" value; -1 when none.
    int32_t gpuProgramID = -1;

private:
    SubProgram* FindUncached(const ShaderKeywordSet& requested, ShaderKeywordSet& used, int32_t& status);

    dynamic_array<SubProgram*> m_SubPrograms{kMemDynamicArray};
    // The keyword set of each variant, beside the pointers, so that matching reads no sub-program.
    dynamic_array<ShaderKeywordSet> m_KeywordSets{kMemDynamicArray};
    VariantCache m_VariantCache;
    int32_t m_Stage;
    dynamic_array<ShaderKeywordSet> m_ExcludedKeywordSets{kMemDynamicArray};
    bool m_HasSubPrograms = false;
    bool m_UsesShadowKeywords = false;
};

} // namespace Prismatica
