/*
 * Picks the variant of a stage program that best fits a requested keyword set. Sub-programs and
 * their keyword sets sit in two arrays that share indexes, so every add and remove changes both. A
 * lookup the cache cannot answer comes to FindUncached, which scores the sets, makes the GPU
 * program on first use and either caches the answer or excludes the variant. Excluded sets stay
 * out of later matching, and removing variants empties the cache first.
 */
#include "Runtime/shaders/programs/Program.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/gfx_device/GpuProgram.h"
#include "Runtime/shaders/programs/SubProgram.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace Prismatica
{
namespace
{
// SHADOWS_DEPTH, SHADOWS_SCREEN and SHADOWS_CUBE, at their fixed indexes.
constexpr uint64_t kShadowKeywordBits = (uint64_t{1} << 6) | (uint64_t{1} << 7) | (uint64_t{1} << 8);

// This renderer is exempt from the support checks, so its variants are kept without a supported
// GPU program.
bool IsNullRenderer()
{
    return GetGfxDevice().rendererKind == kRendererNull;
}

// For a request of A, B and C, a candidate with A and B scores 2, an empty one 0, and one with A,
// B and D scores 2 - 16 = -14.
int32_t MatchScore(const ShaderKeywordSet& requested, const ShaderKeywordSet& candidate)
{
    int32_t matched = 0;
    int32_t unrequested = 0;
    for (int32_t word = 0; word < 2; ++word)
    {
        matched += std::popcount(candidate.Word(word) & requested.Word(word));
        unrequested += std::popcount(candidate.Word(word) & ~requested.Word(word));
    }
    return matched - 16 * unrequested;
}
} // namespace

int32_t FindBestKeywordMatch(const ShaderKeywordSet& requested,
                             const dynamic_array<ShaderKeywordSet>& candidates,
                             const dynamic_array<ShaderKeywordSet>* excluded)
{
    int32_t best = -1;
    // Starts below any possible score, so a candidate with a negative score can still win when
    // nothing better is left.
    int32_t bestScore = std::numeric_limits<int32_t>::min();
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        if (excluded != nullptr &&
            std::find(excluded->begin(), excluded->end(), candidates[i]) != excluded->end())
            continue;
        const int32_t score = MatchScore(requested, candidates[i]);
        if (score > bestScore)
        {
            best = static_cast<int32_t>(i);
            bestScore = score;
        }
    }
    return best;
}

Program::Program(size_t capacity, int32_t stage) : ThreadSharedObject(kMemShader), m_Stage(stage)
{
    m_SubPrograms.reserve(capacity);
    m_KeywordSets.reserve(capacity);
}

Program::~Program()
{
    GfxDevice& device = GetGfxDevice();
    for (SubProgram* subProgram : m_SubPrograms)
        if (subProgram != nullptr)
            device.DestroySubProgram(subProgram);
}

// A sub-program without a GPU program yet is accepted here; FindUncached checks it when it is
// first chosen.
void Program::AddSubProgram(SubProgram* subProgram)
{
    m_HasSubPrograms = true;
    if (subProgram->gpuProgram != nullptr && !subProgram->gpuProgram->IsSupported() && !IsNullRenderer())
    {
        m_ExcludedKeywordSets.push_back(subProgram->keywords);
        OXLEN_DELETE(subProgram, kMemShader);
        return;
    }
    m_SubPrograms.push_back(subProgram);
    m_KeywordSets.push_back(subProgram->keywords);
}

SubProgram* Program::FindUncached(const ShaderKeywordSet& requested, ShaderKeywordSet& used, int32_t& status)
{
    SubProgram* result = nullptr;
    const int32_t index = FindBestKeywordMatch(requested, m_KeywordSets, &m_ExcludedKeywordSets);
    if (index != -1)
    {
        // Without a match, `used` keeps the requested set that FindSubProgram put there.
        result = m_SubPrograms[static_cast<size_t>(index)];
        used = result->keywords;
        result->EnsureGpuProgram();
        if ((result->gpuProgram == nullptr || !result->gpuProgram->IsSupported()) && !IsNullRenderer())
        {
            // Excluding the variant's own set lets the next lookup choose another one. The
            // rejected variant stays in the arrays, so the indexes remain paired, and nothing is
            // cached for this request.
            ExcludeKeywords(requested);
            ExcludeKeywords(used);
            status = kVariantRejected;
            m_HasSubPrograms = true;
            return result;
        }
    }
    // Stored under the requested set, not the variant's own, so different requests may share one
    // sub-program.
    m_VariantCache.Insert(requested, result);
    return result;
}

void Program::ExcludeKeywords(const ShaderKeywordSet& keywords)
{
    if (std::find(m_ExcludedKeywordSets.begin(), m_ExcludedKeywordSets.end(), keywords) ==
        m_ExcludedKeywordSets.end())
        m_ExcludedKeywordSets.push_back(keywords);
}

void Program::RemoveVariants(const dynamic_array<ShaderKeywordSet>& keywordSets)
{
    // Cached answers may point to the sub-programs destroyed below.
    m_VariantCache.Clear();
    GfxDevice& device = GetGfxDevice();
    for (const ShaderKeywordSet& removed : keywordSets)
    {
        size_t i = 0;
        while (i < m_KeywordSets.size())
        {
            if (!(m_KeywordSets[i] == removed))
            {
                ++i;
                continue;
            }
            SubProgram* subProgram = m_SubPrograms[i];
            // The last variant fills the gap and `i` stays, so the moved one is tested too:
            // removing X from X, Y, X gives X, Y and then Y. The changed order can decide later
            // ties in FindBestKeywordMatch.
            m_SubPrograms[i] = m_SubPrograms.back();
            m_KeywordSets[i] = m_KeywordSets.back();
            m_SubPrograms.pop_back();
            m_KeywordSets.pop_back();
            device.DestroySubProgram(subProgram);
        }
    }
}

// Adding or removing variants does not refresh the stored result, so call this after the list
// changes. All three bits lie below 64, so the first word is enough.
void Program::UpdateUsesShadowKeywords()
{
    m_UsesShadowKeywords =
        std::any_of(m_KeywordSets.begin(), m_KeywordSets.end(),
                    [](const ShaderKeywordSet& set) { return (set.Word(0) & kShadowKeywordBits) != 0; });
}

} // namespace Prismatica
