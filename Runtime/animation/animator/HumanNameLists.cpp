/*
 * Builds two process-wide lists of display names, for human bones and for human muscles, body
 * names first and then the left and right hands. The getters return references to these lists,
 * whose contents change with each build or free.
 */
#include "Runtime/animation/animator/HumanNameLists.h"

#include "Runtime/animation/vantor/human/Human.h"
#include "Runtime/animation/vantor/human/HumanBodyTables.h"

namespace
{
std::vector<EngineString> g_BoneNames;
std::vector<EngineString> g_MuscleNames;

// "<side> <finger> <segment>" for every finger and each of its bone or muscle segments, finger by finger.
void AppendHandNames(std::vector<EngineString>& names, const char* side, uint32_t segmentCount,
                     const char* (*segmentName)(uint32_t))
{
    // One counter runs over both levels: with 3 segments per finger, k = 7 is finger 2, segment 1.
    for (uint32_t k = 0; k < vantor::kFingerCount * segmentCount; ++k)
    {
        EngineString name(side);
        name += " ";
        name += vantor::GetFingerName(k / segmentCount);
        name += " ";
        name += segmentName(k % segmentCount);
        names.push_back(std::move(name));
    }
}
} // namespace

void BuildHumanNameLists()
{
    // Starting from empty lists keeps a second build from appending every name twice.
    FreeHumanNameLists();
    for (uint32_t bone = 0; bone < vantor::kHumanBoneCount; ++bone)
        g_BoneNames.emplace_back(vantor::GetBoneName(bone));
    for (const char* side : {"Left", "Right"})
        AppendHandNames(g_BoneNames, side, vantor::kPhalangeCount, &vantor::GetPhalangeName);
    for (uint32_t muscle = 0; muscle < vantor::kHumanMuscleCount; ++muscle)
        g_MuscleNames.emplace_back(vantor::GetMuscleName(muscle));
    for (const char* side : {"Left", "Right"})
        AppendHandNames(g_MuscleNames, side, vantor::kFingerMuscleCount, &vantor::GetFingerMuscleName);
}

void FreeHumanNameLists()
{
    // Swapping with an empty vector gives the memory back, which clear() would not.
    std::vector<EngineString>().swap(g_BoneNames);
    std::vector<EngineString>().swap(g_MuscleNames);
}

const std::vector<EngineString>& GetHumanBoneNames()
{
    return g_BoneNames;
}

const std::vector<EngineString>& GetHumanMuscleNames()
{
    return g_MuscleNames;
}
