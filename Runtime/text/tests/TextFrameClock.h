#pragma once
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/testsupport/Produce.h"

#include <cstdint>

// The frame count text marks glyphs and meshes with: a time manager in its managers-table slot, made at the
// first advance (before it the count is 0, as without a time manager) and moved on frame by frame. Used in a
// started object model whose classes include the time manager's; the manager leaves its slot when the object
// model stops.
class TextFrameClock
{
public:
    // Runs time manager updates until the frame count reaches the frame (none when it is there already).
    void AdvanceTo(int32_t frame)
    {
        if (m_Time == nullptr)
        {
            m_Time = Produce<TimeManager>();
            SetManagerInSlot(kTimeManagerSlot, m_Time);
        }
        while (m_Time->GetFrameCount() < frame)
            m_Time->Update();
    }

private:
    TimeManager* m_Time = nullptr;
};
