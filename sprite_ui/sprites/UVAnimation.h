#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Vector2.h"
#include "sprite_ui/sprites/SpriteFrame.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct FrameAnimDef;

// What a sprite does once an animation has shown its last frame (a value of serialized data).
enum class FrameAnimEnd : int32_t
{
    KeepLastFrame = 0,
    ShowStaticFrame = 1,
    PlayDefault = 2,
    HideSprite = 3,
    DeactivateObject = 4,
    DestroyObject = 5,
};

// A frame animation: frame records, a rate, a loop count, a ping-pong switch, an end action and a cursor
// stepping through the frames forward or backward and counting loops. The sprite asks it for the next frame
// whenever one is due. Stepping and seeking allocate nothing; arrays are made only when frames are built,
// set, appended or copied.
struct UVAnimation : ScriptingObject
{
    ScriptingArrayOf<SpriteFrameInfo>* frames;
    // The frame handed out last; -1 before the first step.
    int32_t frameCursor;
    // +1 or -1.
    int32_t direction;
    int32_t loopsDone;
    // Started backward: a plain loop restarts at the last frame.
    bool reversed;
    // Seconds for one pass: (1 / framesPerSecond) × frame count.
    float passTime;
    ScriptingString* name;
    // Passes after the first; -1 repeats without end.
    int32_t loopCount;
    bool pingPong;
    float framesPerSecond;
    // Position in the owning sprite's animation list; -1 for an animation from elsewhere.
    int32_t listIndex;
    FrameAnimEnd endAction;

    // The initial values with an empty frame array.
    void Construct();
    // New copies of the other's frames, its settings and cursor; listIndex stays -1.
    void ConstructCopy(UVAnimation* other);
    UVAnimation* Clone();

    void ResetCursor();
    // The next step hands out the last frame.
    void StartReversed();
    // Negative: backward and reversed; otherwise forward, the reversed mark unchanged.
    void SetDirection(int32_t dir);
    int32_t get_StepDirection() { return direction; }
    int32_t get_CurrentFrame() { return frameCursor; }
    int32_t get_FrameCount();
    // One step of the cursor into the record; false once the run has ended (the record then untouched).
    bool NextFrame(SpriteFrameInfo& record);
    // The record at max(cursor, 0); GetFrame the record at the index. Outside the frames both raise
    // System.IndexOutOfRangeException.
    SpriteFrameInfo GetCurrentFrameRecord();
    SpriteFrameInfo GetFrame(int32_t index);
    // The cursor clamped to -1 .. frame count + 1.
    void SetCursor(int32_t index);
    // Places the cursor inside the whole run (loops and ping-pong passes included).
    void SeekPosition(float fraction);
    // The cursor at (frame count - 1) × fraction, truncated; the fraction is not clamped.
    void SeekClipPosition(float fraction);
    void RecalcPassTime();
    float GetPassTime() { return passTime; }
    // -1 for an endless animation.
    float GetTotalDuration();
    int32_t GetTotalFramesShown();
    void SetFrames(ScriptingArrayOf<SpriteFrameInfo>* records);
    void AppendFrames(ScriptingArrayOf<SpriteFrameInfo>* records);
    // Frames from a grid given in UV space, top row first; a total below 1 raises
    // System.IndexOutOfRangeException and changes nothing.
    ScriptingArrayOf<SpriteFrameInfo>* BuildGrid(OxlenEngine::Vector2 start, OxlenEngine::Vector2 cellSize,
                                                 int32_t framesPerRow, int32_t rows, int32_t total);
    // Frames left to right, wrapping to the next row past 1.01; passTime stays as it was.
    ScriptingArrayOf<SpriteFrameInfo>* BuildWrapped(OxlenEngine::Vector2 start, OxlenEngine::Vector2 cellSize,
                                                    int32_t total);
    // The same; frames per row and rows are ignored.
    ScriptingArrayOf<SpriteFrameInfo>* BuildWrappedInGrid(OxlenEngine::Vector2 start,
                                                          OxlenEngine::Vector2 cellSize, int32_t framesPerRow,
                                                          int32_t rows, int32_t total);
    // The frames and settings of a definition; a missing frame object is logged and ends the conversion.
    void BuildFromDefinition(FrameAnimDef* definition, int32_t index);
};

// The fraction clamped to 0..1; NaN counts as 0.
inline float ClampFraction(float fraction)
{
    return fraction > 0.0f ? (fraction < 1.0f ? fraction : 1.0f) : 0.0f;
}

// Registers FrameAnimEnd and UVAnimation.
void RegisterUVAnimation(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
