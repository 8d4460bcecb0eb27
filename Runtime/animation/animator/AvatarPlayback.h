#pragma once
#include "Runtime/animation/vantor/blob/BlobCopy.h"
#include "Runtime/animation/vantor/memory/VantorAllocator.h"

#include <cstdint>
#include <vector>

namespace vantor
{
struct AvatarMemory;
struct ControllerMemory;
} // namespace vantor

// One recorded frame: copies of the avatar memory and of the controller memory (none without a controller),
// and the frame's time.
struct AvatarPlaybackFrame
{
    vantor::AvatarMemory* avatarMemory = nullptr;
    vantor::BlobCopyStorage avatarStorage;
    vantor::ControllerMemory* controllerMemory = nullptr;
    vantor::BlobCopyStorage controllerStorage;
    float time = 0.0f;
};

// An Animator's recorder: the evaluated frames kept in a ring (or an unbounded list) to be played back,
// backwards too. The frame capacity is -1 until a ring is made (recording then only warns), 0 for an
// unbounded list, N for a ring of N frames; the indices are -1 while nothing is recorded.
class AvatarPlayback
{
public:
    static constexpr int32_t kNoFrames = -1;
    static constexpr int32_t kUnbounded = 0;

    explicit AvatarPlayback(MemoryLabel label);
    virtual ~AvatarPlayback();
    AvatarPlayback(const AvatarPlayback&) = delete;
    AvatarPlayback& operator=(const AvatarPlayback&) = delete;

    // Drops every frame and makes room for the capacity's frames.
    void SetFrameCapacity(int32_t capacity);
    int32_t GetFrameCapacity() const { return m_FrameCapacity; }

    // Copies both memories as the frame after the cursor's, its time the cursor frame's plus the step (0 for
    // the first); in a full ring it replaces the oldest frame.
    void RecordFrame(vantor::AvatarMemory& avatarMemory, vantor::ControllerMemory* controllerMemory,
                     float deltaTime);
    // The last frame not later than the time (the first one when every frame is later), with its time and the
    // time of the frame after it; the cursor moves there. Null while nothing is recorded.
    const AvatarPlaybackFrame* FindFrame(float time, float& frameTime, float& nextFrameTime);

    // The cursor frame's and the last frame's times; -1 while nothing is recorded.
    float GetCurrentTime() const;
    float GetStopTime() const;
    int32_t GetStartIndex() const { return m_StartIndex; }
    int32_t GetEndIndex() const { return m_EndIndex; }
    int32_t GetCursorIndex() const { return m_CursorIndex; }

private:
    int32_t Next(int32_t index) const;
    void ReleaseFrame(AvatarPlaybackFrame& frame);
    void ReleaseFrames();

    std::vector<AvatarPlaybackFrame> m_Frames;
    int32_t m_FrameCapacity = kNoFrames;
    int32_t m_StartIndex = -1;
    int32_t m_EndIndex = -1;
    int32_t m_CursorIndex = -1;
    vantor::memory::VantorAllocator m_Allocator;
};
