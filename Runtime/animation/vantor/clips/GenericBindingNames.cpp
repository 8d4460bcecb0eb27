/*
 * Fills one process-wide table with the text names of the generic channels and an index of them
 * sorted by CRC-32. The build writes names group by group, hashes the finished texts and sorts
 * last, so the stages depend on that order. No lock guards the table, so the build has to finish
 * before other threads read it.
 */
#include "Runtime/animation/vantor/clips/GenericBindingNames.h"

#include "Runtime/animation/vantor/human/HumanBodyTables.h"
#include "Runtime/foundation/hash/CRC32.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace vantor
{
namespace
{
GenericBindingNameTable g_GenericBindingNames;

constexpr const char* kFixedNames[] = {"MotionT.x", "MotionT.y", "MotionT.z", "MotionQ.x", "MotionQ.y",
                                       "MotionQ.z", "MotionQ.w", "RootT.x",   "RootT.y",   "RootT.z",
                                       "RootQ.x",   "RootQ.y",   "RootQ.z",   "RootQ.w"};
constexpr const char* kGoalBoneNames[kHumanGoalCount] = {"LeftFoot", "RightFoot", "LeftHand", "RightHand"};
constexpr const char* kAxisSuffixes[] = {".x", ".y", ".z", ".w"};

void SetName(uint32_t channel, const char* name)
{
    // snprintf terminates even a name it has to cut, and the strlen in the hashing step relies on
    // that.
    std::snprintf(g_GenericBindingNames.m_Names[channel], kGenericBindingNameSize, "%s", name);
}

void SetName(uint32_t channel, const char* stem, const char* part, const char* suffix)
{
    // The stem "LeftFoot", the part "T" and the suffix ".x" give "LeftFootT.x".
    std::snprintf(g_GenericBindingNames.m_Names[channel], kGenericBindingNameSize, "%s%s%s", stem, part,
                  suffix);
}

void SetFingerNames(uint32_t firstChannel, const char* hand)
{
    for (uint32_t finger = 0; finger < kFingerCount; ++finger)
    {
        // The values of one finger lie side by side, so the finger index moves in strides of the
        // per-finger count.
        for (uint32_t value = 0; value < kFingerMuscleCount; ++value)
            std::snprintf(g_GenericBindingNames.m_Names[firstChannel + kFingerMuscleCount * finger + value],
                          kGenericBindingNameSize, "%s.%s.%s", hand, GetFingerName(finger),
                          GetFingerMuscleName(value));
    }
}
} // namespace

const GenericBindingNameTable& GetGenericBindingNames()
{
    return g_GenericBindingNames;
}

void BuildGenericBindingNames()
{
    // Runs over channels 0 to 93: 14 fixed names, 4 goals of 7 and the muscles. The later groups
    // start from their own constants, so this count must end where they begin.
    uint32_t channel = 0;
    for (const char* name : kFixedNames)
        SetName(channel++, name);
    for (const char* bone : kGoalBoneNames)
    {
        for (uint32_t axis = 0; axis < 3; ++axis)
            SetName(channel++, bone, "T", kAxisSuffixes[axis]);
        for (uint32_t axis = 0; axis < 4; ++axis)
            SetName(channel++, bone, "Q", kAxisSuffixes[axis]);
    }
    for (uint32_t muscle = 0; muscle < kHumanMuscleCount; ++muscle)
        SetName(channel++, GetMuscleName(muscle));
    SetFingerNames(kFirstLeftFingerChannel, "LeftHand");
    SetFingerNames(kFirstRightFingerChannel, "RightHand");
    for (uint32_t tdof = 0; tdof < kHumanTDoFCount; ++tdof)
    {
        const char* bone = GetBoneName(static_cast<uint32_t>(GetTDoFBoneIndex(tdof)));
        // Tdof 2 with axis 1 lands at 134 + 3 * 2 + 1 = 141.
        for (uint32_t axis = 0; axis < 3; ++axis)
            SetName(kFirstTDoFChannel + 3 * tdof + axis, bone, "TDOF", kAxisSuffixes[axis]);
    }
    for (uint32_t i = 0; i < kGenericBindingCount; ++i)
    {
        const char* name = g_GenericBindingNames.m_Names[i];
        // The position travels with the hash, because sorting moves the entry away from its
        // channel's slot.
        g_GenericBindingNames.m_Sorted[i] = {i,
                                             CRC32Done(CRC32Update(CRC32Begin(), name, std::strlen(name)))};
    }
    // std::sort is not stable, so entries with equal hashes would come out in no promised order.
    std::sort(std::begin(g_GenericBindingNames.m_Sorted), std::end(g_GenericBindingNames.m_Sorted),
              [](const GenericBindingIndexEntry& a, const GenericBindingIndexEntry& b)
              { return a.m_Hash < b.m_Hash; });
}
} // namespace vantor
