/*
 * Keeps copies of an Animator's avatar and controller memory as frames that can be found again by
 * time. A positive capacity makes the frames a ring, while the unbounded mode appends to a growing
 * list. The start, end and cursor indices mark the recorded range and the current frame, and are
 * -1 while there is none. Each frame owns its copies until ReleaseFrame returns them to
 * m_Allocator.
 */
#include "Runtime/animation/animator/AvatarPlayback.h"

#include "Runtime/animation/vantor/avatar/AvatarRecords.h"
#include "Runtime/animation/vantor/controller/ControllerRecords.h"
#include "Runtime/foundation/logging/Logging.h"

AvatarPlayback::AvatarPlayback(MemoryLabel label) : m_Allocator(label) {}

AvatarPlayback::~AvatarPlayback()
{
    ReleaseFrames();
}

void AvatarPlayback::SetFrameCapacity(int32_t capacity)
{
    ReleaseFrames();
    m_FrameCapacity = capacity;
    if (capacity > 0)
        m_Frames.resize(static_cast<size_t>(capacity));
}

// An index of -1 leads to 0 in both modes, which is how the first frame gets its slot. With a
// capacity of 3, index 2 wraps to 0.
int32_t AvatarPlayback::Next(int32_t index) const
{
    return m_FrameCapacity > 0 ? (index + 1) % m_FrameCapacity : index + 1;
}

void AvatarPlayback::ReleaseFrame(AvatarPlaybackFrame& frame)
{
    if (frame.avatarStorage.start != nullptr)
        m_Allocator.Deallocate(frame.avatarStorage.start);
    if (frame.controllerStorage.start != nullptr)
        m_Allocator.Deallocate(frame.controllerStorage.start);
    // Resetting the record clears the storage pointers, so releasing the same slot again frees
    // nothing.
    frame = AvatarPlaybackFrame();
}

void AvatarPlayback::ReleaseFrames()
{
    for (AvatarPlaybackFrame& frame : m_Frames)
        ReleaseFrame(frame);
    m_Frames.clear();
    m_StartIndex = m_EndIndex = m_CursorIndex = -1;
}

void AvatarPlayback::RecordFrame(vantor::AvatarMemory& avatarMemory,
                                 vantor::ControllerMemory* controllerMemory, float deltaTime)
{
    if (m_FrameCapacity == kNoFrames)
    {
        WarningString("Could not record Animator. Frame allocation has failed.");
        return;
    }
    AvatarPlaybackFrame frame;
    // Read before the cursor moves, because the new time counts on from the current frame's.
    frame.time = m_CursorIndex < 0 ? 0.0f : m_Frames[static_cast<size_t>(m_CursorIndex)].time + deltaTime;
    frame.avatarMemory =
        vantor::CopyBlob(avatarMemory, vantor::kAvatarMemoryAlignment, m_Allocator, frame.avatarStorage);
    if (controllerMemory != nullptr)
        frame.controllerMemory = vantor::CopyBlob(*controllerMemory, vantor::kControllerMemoryAlignment,
                                                  m_Allocator, frame.controllerStorage);

    const bool empty = m_CursorIndex < 0;
    m_CursorIndex = Next(m_CursorIndex);
    // The first frame takes the start from -1 to 0. After that the start moves only when the
    // cursor runs into it: with a capacity of 3, the fourth frame reuses slot 0 and the start
    // becomes 1.
    if (empty || m_CursorIndex == m_StartIndex)
        m_StartIndex = Next(m_StartIndex);
    m_EndIndex = m_CursorIndex;
    if (m_FrameCapacity == kUnbounded)
    {
        m_Frames.push_back(frame);
        return;
    }
    AvatarPlaybackFrame& slot = m_Frames[static_cast<size_t>(m_CursorIndex)];
    ReleaseFrame(slot);
    slot = frame;
}

const AvatarPlaybackFrame* AvatarPlayback::FindFrame(float time, float& frameTime, float& nextFrameTime)
{
    if (m_StartIndex < 0)
        return nullptr;
    int32_t taken = m_EndIndex;
    // Finds the last frame not later than the time. For frames at 0, 0.5 and 1, a time of 0.7
    // gives the one at 0.5, with 1 as the next time. A time before the first frame gives the
    // first, and one past the end gives the last.
    for (int32_t index = m_StartIndex, previous = m_StartIndex;; previous = index, index = Next(index))
    {
        if (m_Frames[static_cast<size_t>(index)].time > time)
        {
            taken = previous;
            break;
        }
        if (index == m_EndIndex)
            break;
    }
    m_CursorIndex = taken;
    const AvatarPlaybackFrame& frame = m_Frames[static_cast<size_t>(taken)];
    frameTime = frame.time;
    nextFrameTime = taken == m_EndIndex ? frame.time : m_Frames[static_cast<size_t>(Next(taken))].time;
    return &frame;
}

float AvatarPlayback::GetCurrentTime() const
{
    return m_CursorIndex < 0 ? -1.0f : m_Frames[static_cast<size_t>(m_CursorIndex)].time;
}

float AvatarPlayback::GetStopTime() const
{
    return m_EndIndex < 0 ? -1.0f : m_Frames[static_cast<size_t>(m_EndIndex)].time;
}
