#pragma once
#include <cstdint>

struct JobGroup;

// A fence: the group a schedule call used and the group's version at that time plus 2. The fence is
// complete when the group's version is neither fenceValue - 2 (waiting) nor fenceValue - 1 (running); a
// fence whose group was reused since is therefore complete too. An empty fence (no group) is complete.
struct JobWaitHandle
{
    JobGroup* group = nullptr;
    uint32_t fenceValue = 0;

    bool IsEmpty() const { return group == nullptr; }
};
