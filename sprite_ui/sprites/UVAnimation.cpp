/*
 * Steps a cursor through an array of frame records and works out the timing of the whole run.
 * Frames come from a grid, a wrapped strip, a definition or a caller's array; NextFrame then moves
 * frameCursor by direction and decides at either end whether to turn, loop or stop. ResetCursor
 * and StartReversed park the cursor just outside the frames, so the first step lands on the first
 * or the last one. The seek methods write the same cursor, so stepping continues from there.
 * Durations rest on the cached passTime, which RecalcPassTime has to refresh after a change of
 * rate or frame count.
 */
#include "sprite_ui/sprites/UVAnimation.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "sprite_ui/sprites/AnimationTexts.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitStrings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// Marked noreturn because callers go straight on to the array access or allocation after their
// check, without an else.
[[noreturn]] void RaiseOutOfRange(const char* message)
{
    script_runtime::RaiseCoreException("System", "IndexOutOfRangeException", message);
}

// The clamp matters because of the cast: a negative count turned into an unsigned 64-bit value
// would ask for an enormous array.
ScriptingArrayOf<SpriteFrameInfo>* NewFrames(int32_t count)
{
    return NewKitArray<SpriteFrameInfo>(static_cast<uint64_t>(std::max(count, 0)));
}

SpriteFrameInfo DefaultFrameAt(float x, float y, api::Vector2 cellSize)
{
    SpriteFrameInfo record = SpriteFrameInfo::Default();
    // The rectangle is position first, then size, not two corners. The other members keep their
    // defaults.
    record.uvs = {x, y, cellSize.x, cellSize.y};
    return record;
}
} // namespace

void UVAnimation::Construct()
{
    frames = NewFrames(0);
    // One before the first frame, so that a forward step lands on frame 0.
    frameCursor = -1;
    direction = 1;
    framesPerSecond = 15.0f;
    listIndex = -1;
}

// Copies progress as well as settings, so a copy taken in the middle of a run continues from the
// same frame and loop.
void UVAnimation::ConstructCopy(UVAnimation* other)
{
    Construct();
    const int32_t count = other->get_FrameCount();
    frames = NewFrames(count);
    // A count of 0 also covers a null frame array in the other animation, which must not be
    // dereferenced.
    if (count > 0)
        std::memcpy(frames->Elements(), other->frames->Elements(), sizeof(SpriteFrameInfo) * count);
    name = other->name;
    loopCount = other->loopCount;
    pingPong = other->pingPong;
    framesPerSecond = other->framesPerSecond;
    endAction = other->endAction;
    frameCursor = other->frameCursor;
    direction = other->direction;
    loopsDone = other->loopsDone;
    reversed = other->reversed;
    // Computed from the copied rate and frames rather than taken over, so it is right even if the
    // other's cached value was out of date.
    RecalcPassTime();
}

UVAnimation* UVAnimation::Clone()
{
    auto* copy = script_runtime::New<UVAnimation>();
    copy->ConstructCopy(this);
    return copy;
}

void UVAnimation::ResetCursor()
{
    frameCursor = -1;
    direction = 1;
    loopsDone = 0;
    reversed = false;
}

void UVAnimation::StartReversed()
{
    direction = -1;
    // One past the last frame: with 4 frames the cursor is 4 and the first backward step gives 3.
    // Until that step GetCurrentFrameRecord raises, since 4 is not a valid index.
    frameCursor = get_FrameCount();
    loopsDone = 0;
    reversed = true;
}

void UVAnimation::SetDirection(int32_t dir)
{
    if (dir < 0)
    {
        direction = -1;
        reversed = true;
    }
    else
    {
        // Zero ends up here too, so this method never stores a direction of 0, with which
        // NextFrame would not move.
        direction = 1;
    }
}

int32_t UVAnimation::get_FrameCount()
{
    return frames != nullptr ? static_cast<int32_t>(frames->length) : 0;
}

// With 3 frames and loopCount 1 a plain run hands out 0, 1, 2, 0, 1, 2 and then returns false. A
// ping-pong with loopCount 0 gives 0, 1, 2, 1, 0. At the end the cursor stays put, so further
// calls also return false unless the state or settings change.
bool UVAnimation::NextFrame(SpriteFrameInfo& record)
{
    const int32_t count = get_FrameCount();
    if (count <= 0)
        return false;
    const int32_t next = frameCursor + direction;
    if (next >= 0 && next < count)
    {
        frameCursor = next;
    }
    else if (direction >= 1 && pingPong)
    {
        // The far end of a forward pass turns without counting a loop or showing the last frame twice.
        frameCursor = std::clamp(frameCursor - 1, 0, count - 1);
        direction = -1;
    }
    else
    {
        // Tested before counting, so loopCount is the number of repeats after the first run; -1
        // bypasses it.
        if (loopCount != -1 && loopsDone >= loopCount)
            return false;
        ++loopsDone;
        if (pingPong)
        {
            // A forward ping-pong end was taken by the branch above, so direction is -1 here and
            // subtracting it moves from frame 0 to 1, without showing frame 0 twice. The clamp
            // keeps the cursor at 0 when there is a single frame.
            frameCursor = std::clamp(frameCursor - direction, 0, count - 1);
            direction = -direction;
        }
        else
        {
            frameCursor = reversed ? count - 1 : 0;
        }
    }
    record = (*frames)[static_cast<size_t>(frameCursor)];
    return true;
}

SpriteFrameInfo UVAnimation::GetCurrentFrameRecord()
{
    // Before the first forward step the cursor is -1, and this reads frame 0 instead. An animation
    // without frames still raises.
    return GetFrame(std::max(frameCursor, 0));
}

SpriteFrameInfo UVAnimation::GetFrame(int32_t index)
{
    if (index < 0 || index >= get_FrameCount())
        RaiseOutOfRange(AnimationTexts::kIndexOutOfRange);
    return (*frames)[static_cast<size_t>(index)];
}

void UVAnimation::SetCursor(int32_t index)
{
    frameCursor = std::clamp(index, -1, get_FrameCount() + 1);
}

void UVAnimation::SeekPosition(float fraction)
{
    const int32_t count = get_FrameCount();
    fraction = ClampFraction(fraction);
    // With no counted repeats the fraction spans one pass, and direction and loopsDone are left
    // alone. For 11 frames, 0.5 gives frame 5.
    if (loopCount <= 0)
    {
        frameCursor = static_cast<int32_t>(fraction * static_cast<float>(count - 1));
        return;
    }
    // The share of one run in the total. With loopCount 3 it is 0.25, so a fraction of 0.625 gives
    // loopsDone 2 and a local position of 0.5; a plain animation of 11 frames then stands at frame
    // 5.
    const float slice = 1.0f / static_cast<float>(loopCount + 1);
    loopsDone = static_cast<int32_t>(std::floor(fraction / slice));
    const float local = (fraction - slice * static_cast<float>(loopsDone)) / slice;
    const float lastIndex = static_cast<float>(count - 1);
    if (!pingPong)
    {
        // Truncated, so the last frame is reached only when local is a full 1.
        frameCursor = static_cast<int32_t>(local * lastIndex);
    }
    else if (local < 0.5f)
    {
        // The first half of a ping-pong run covers the forward pass, hence the doubling: with 5
        // frames a local position of 0.25 gives frame 2.
        frameCursor = static_cast<int32_t>(local * 2.0f * lastIndex);
        direction = 1;
    }
    else
    {
        // The second half counts back from the last frame. With 5 frames, 0.5 gives frame 4 and
        // 0.75 gives frame 2; direction has to be set as well, so that the next step goes on
        // backward.
        frameCursor = count - static_cast<int32_t>((local - 0.5f) * 2.0f * lastIndex) - 1;
        direction = -1;
    }
}

// Moves within the current pass only: direction and loopsDone stay as they are. With 5 frames a
// fraction of 0.5 gives frame 2.
void UVAnimation::SeekClipPosition(float fraction)
{
    frameCursor = static_cast<int32_t>(static_cast<float>(get_FrameCount() - 1) * fraction);
}

// Call this after changing framesPerSecond or the frames directly, as nothing else notices the
// change. 30 frames at 15 per second make 2 seconds. The rate must not be 0, or the division gives
// infinity.
void UVAnimation::RecalcPassTime()
{
    passTime = 1.0f / framesPerSecond * static_cast<float>(get_FrameCount());
}

// Uses the cached passTime. A pass of 2 seconds with loopCount 2 lasts 6 seconds, or 12 with
// pingPong, where there and back count as two full passes.
float UVAnimation::GetTotalDuration()
{
    if (loopCount < 0)
        return -1.0f;
    const float pass = pingPong ? passTime * 2.0f : passTime;
    return pass + pass * static_cast<float>(loopCount);
}

int32_t UVAnimation::GetTotalFramesShown()
{
    if (loopCount == -1)
        return -1;
    // The first run plus the repeats: 10 frames with loopCount 2 make 30, doubled to 60 for a
    // ping-pong.
    const int32_t shown = (loopCount + 1) * get_FrameCount();
    return pingPong ? shown * 2 : shown;
}

void UVAnimation::SetFrames(ScriptingArrayOf<SpriteFrameInfo>* records)
{
    // The array is kept by reference, so later changes the caller makes to it show up here. Null
    // is accepted and counts as no frames. The cursor is not moved.
    frames = records;
    RecalcPassTime();
}

// Old frames keep their indexes, so a cursor in the middle of a run still points at the same
// record. Appending 2 frames to 4 puts them at 4 and 5. Null adds nothing but still replaces the
// array with an equal copy.
void UVAnimation::AppendFrames(ScriptingArrayOf<SpriteFrameInfo>* records)
{
    const int32_t oldCount = get_FrameCount();
    const int32_t addedCount = records != nullptr ? static_cast<int32_t>(records->length) : 0;
    ScriptingArrayOf<SpriteFrameInfo>* joined = NewFrames(oldCount + addedCount);
    if (oldCount > 0)
        std::memcpy(joined->Elements(), frames->Elements(), sizeof(SpriteFrameInfo) * oldCount);
    if (addedCount > 0)
        std::memcpy(joined->Elements() + oldCount, records->Elements(), sizeof(SpriteFrameInfo) * addedCount);
    SetFrames(joined);
}

ScriptingArrayOf<SpriteFrameInfo>* UVAnimation::BuildGrid(api::Vector2 start, api::Vector2 cellSize,
                                                          int32_t framesPerRow, int32_t rows, int32_t total)
{
    if (total < 1)
        RaiseOutOfRange(AnimationTexts::kFrameTotalBelowOne);
    // Frame 0 is set up front because the loops below do not run when framesPerRow or rows is
    // below 1.
    frames = NewFrames(total);
    (*frames)[0] = DefaultFrameAt(start.x, start.y, cellSize);
    int32_t cell = 0;
    // Stops at whichever comes first, the end of the grid or the total; records past framesPerRow
    // × rows stay as NewFrames made them. V falls from row to row: starting at (0, 0.75) with
    // cells of 0.25 and 4 per row, cell 5 lies at (0.25, 0.5).
    for (int32_t row = 0; row < rows && cell < total; ++row)
        for (int32_t column = 0; column < framesPerRow && cell < total; ++column, ++cell)
            (*frames)[static_cast<size_t>(cell)] =
                DefaultFrameAt(start.x + static_cast<float>(column) * cellSize.x,
                               start.y - static_cast<float>(row) * cellSize.y, cellSize);
    RecalcPassTime();
    return frames;
}

ScriptingArrayOf<SpriteFrameInfo>* UVAnimation::BuildWrapped(api::Vector2 start, api::Vector2 cellSize,
                                                             int32_t total)
{
    if (total < 1)
        RaiseOutOfRange(AnimationTexts::kFrameTotalBelowOne);
    frames = NewFrames(total);
    float x = start.x;
    float y = start.y;
    for (int32_t i = 0; i < total; ++i)
    {
        if (i > 0)
        {
            const float rightEdge = x + cellSize.x;
            // Asks whether the next cell would still fit, with a margin so that rounding does not
            // push a cell ending at 1 to the next row. Starting at x 0.5 with width 0.25, the
            // cells lie at 0.5 and 0.75, and the third wraps.
            if (rightEdge + cellSize.x > 1.01f)
            {
                // New rows begin at the left edge of the texture, not at start.x.
                x = 0.0f;
                y -= cellSize.y;
            }
            else
            {
                x = rightEdge;
            }
        }
        (*frames)[static_cast<size_t>(i)] = DefaultFrameAt(x, y, cellSize);
    }
    return frames;
}

// Registered to scripts as a second BuildWrapped. The separate C++ name keeps the member pointer
// in the registration unambiguous.
ScriptingArrayOf<SpriteFrameInfo>* UVAnimation::BuildWrappedInGrid(api::Vector2 start, api::Vector2 cellSize,
                                                                   int32_t, int32_t, int32_t total)
{
    return BuildWrapped(start, cellSize, total);
}

// A null definition or a null frame list leaves the animation exactly as it was. Otherwise frames
// and settings are replaced, while cursor, direction and loopsDone are kept, so a fresh run needs
// ResetCursor.
void UVAnimation::BuildFromDefinition(FrameAnimDef* definition, int32_t index)
{
    if (definition == nullptr || definition->frameObjects == nullptr)
        return;
    ScriptingArrayOf<SpriteFrameObject*>* objects = definition->frameObjects;
    const int32_t count = static_cast<int32_t>(objects->length);
    frames = NewFrames(count);
    listIndex = index;
    name = definition->name;
    loopCount = definition->loopCount;
    pingPong = definition->pingPong;
    framesPerSecond = definition->framesPerSecond;
    endAction = definition->endAction;
    for (int32_t i = 0; i < count; ++i)
    {
        SpriteFrameObject* object = (*objects)[static_cast<size_t>(i)];
        if (object == nullptr)
        {
            const std::string animationName = name != nullptr ? script_runtime::StringToUtf8(name) : "";
            LogKitError(std::string(AnimationTexts::kFrameBuildFailed) + animationName +
                        AnimationTexts::kFrameBuildFailedMiddle + AnimationTexts::kMissingFrameObjectBefore +
                        std::to_string(i) + AnimationTexts::kMissingFrameObjectAfter);
            // Frames converted so far are kept and the array keeps its full length, so the
            // passTime computed below counts the unconverted records too.
            break;
        }
        (*frames)[static_cast<size_t>(i)] = object->ToStruct();
    }
    RecalcPassTime();
}

// The strings are the names scripts see. SetDirection is bound twice, as a method and as the
// setter of StepDirection, so a change to it affects both.
void RegisterUVAnimation(script_runtime::ImageBuilder& image)
{
    image.Enum<FrameAnimEnd>("", "FrameAnimEnd");
    image
        .Class<UVAnimation, ScriptingObject>("", "UVAnimation",
                                             kTypeAttributePublic | kTypeAttributeSerializable)
        .Field<&UVAnimation::frames>("frames", kFieldAttributePrivate)
        .Field<&UVAnimation::frameCursor>("frameCursor", kFieldAttributePrivate)
        .Field<&UVAnimation::direction>("direction", kFieldAttributePrivate)
        .Field<&UVAnimation::loopsDone>("loopsDone", kFieldAttributePrivate)
        .Field<&UVAnimation::reversed>("reversed", kFieldAttributePrivate)
        .Field<&UVAnimation::passTime>("passTime", kFieldAttributePrivate)
        .Field<&UVAnimation::name>("name")
        .Field<&UVAnimation::loopCount>("loopCount")
        .Field<&UVAnimation::pingPong>("pingPong")
        .Field<&UVAnimation::framesPerSecond>("framesPerSecond")
        .Field<&UVAnimation::listIndex>("listIndex")
        .Field<&UVAnimation::endAction>("endAction")
        .Constructor<&UVAnimation::Construct>()
        .Constructor<&UVAnimation::ConstructCopy>()
        .Method<&UVAnimation::Clone>("Clone")
        .Method<&UVAnimation::ResetCursor>("ResetCursor")
        .Method<&UVAnimation::StartReversed>("StartReversed")
        .Method<&UVAnimation::SetDirection>("SetDirection")
        .Method<&UVAnimation::get_StepDirection>("get_StepDirection")
        .Method<&UVAnimation::SetDirection>("set_StepDirection")
        .Method<&UVAnimation::get_CurrentFrame>("get_CurrentFrame")
        .Method<&UVAnimation::get_FrameCount>("get_FrameCount")
        .Method<&UVAnimation::NextFrame>("NextFrame")
        .Method<&UVAnimation::GetCurrentFrameRecord>("GetCurrentFrameRecord")
        .Method<&UVAnimation::GetFrame>("GetFrame")
        .Method<&UVAnimation::SetCursor>("SetCursor")
        .Method<&UVAnimation::SeekPosition>("SeekPosition")
        .Method<&UVAnimation::SeekClipPosition>("SeekClipPosition")
        .Method<&UVAnimation::RecalcPassTime>("RecalcPassTime")
        .Method<&UVAnimation::GetPassTime>("GetPassTime")
        .Method<&UVAnimation::GetTotalDuration>("GetTotalDuration")
        .Method<&UVAnimation::GetTotalFramesShown>("GetTotalFramesShown")
        .Method<&UVAnimation::SetFrames>("SetFrames")
        .Method<&UVAnimation::AppendFrames>("AppendFrames")
        .Method<&UVAnimation::BuildGrid>("BuildGrid")
        .Method<&UVAnimation::BuildWrapped>("BuildWrapped")
        .Method<&UVAnimation::BuildWrappedInGrid>("BuildWrapped")
        .Method<&UVAnimation::BuildFromDefinition>("BuildFromDefinition");
}
} // namespace SpriteUI
