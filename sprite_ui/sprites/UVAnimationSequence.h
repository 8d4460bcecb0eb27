#pragma once
#include "sprite_ui/sprites/UVAnimationGrid.h"

namespace SpriteUI
{
// The animation of the animated sprite: a named run of grid-cut clips played one after another, looping and
// running back and forth as a whole. It hands out one frame record per step and reports the end of the run.
// Each clip keeps its own cursor, direction and loops; the sequence drives them.
struct UVAnimationSequence : ScriptingObject
{
    ScriptingString* name;
    // Extra passes after the first; -1 loops for ever.
    int32_t loopCount;
    bool pingPong;
    float framesPerSecond;
    FrameAnimEnd endAction;
    ScriptingArrayOf<UVAnimationGrid*>* clips;
    int32_t listIndex;
    int32_t curClip;
    int32_t direction;
    int32_t loopsDone;
    // Seconds of the whole run; -1 when endless.
    float duration;
    bool lastClipResult;
    // The position within the whole run of the frame handed out last.
    int32_t sequenceFrame;

    void Construct();
    // The settings, cursor and duration with clones of the other's clips; listIndex, lastClipResult and
    // sequenceFrame keep their initial values.
    void ConstructCopy(UVAnimationSequence* other);
    UVAnimationSequence* Clone();
    // Every clip builds its frames from the sprite; then the duration.
    ScriptingArrayOf<UVAnimationGrid*>* BuildFromSprite(SpriteRoot* sprite);
    // The next frame of the run into the record; false once the sequence has ended.
    bool NextFrame(SpriteFrameInfo& record);
    UVAnimationGrid* GetCurrentClip();
    SpriteFrameInfo GetCurrentFrameRecord();
    void ResetCursor();
    // Every clip reversed, the run at its last frame; loopsDone stays.
    void StartReversed();
    float CalcDuration();
    // The frames of all clips over their own loops (the sequence's loops not counted); -1 when a clip is
    // endless.
    int32_t GetFramesShown();
    // Clip indices at or past the clip count change nothing.
    void AppendFrames(int32_t clipIndex, ScriptingArrayOf<SpriteFrameInfo>* records);
    void SetClipFrames(int32_t clipIndex, ScriptingArrayOf<SpriteFrameInfo>* records);
    void AppendClip(UVAnimationGrid* clip);
    // A fraction of all passes; SeekPassPosition a fraction of one pass.
    void SeekPosition(float fraction);
    void SeekPassPosition(float fraction);
    float get_Duration() { return duration; }
    int32_t get_SequenceFrame() { return sequenceFrame; }
    int32_t get_CurClip() { return curClip; }
    void set_CurClip(int32_t value) { curClip = value; }
    int32_t get_Direction() { return direction; }
    void set_Direction(int32_t value) { direction = value; }

private:
    int32_t ClipCount();
    // The clip at the index; outside the clips System.IndexOutOfRangeException, a missing clip
    // System.NullReferenceException.
    UVAnimationGrid* ClipAt(int32_t index);
    // The clip rewound; entered backward it is reversed and stepped once.
    void EnterClip(int32_t index, SpriteFrameInfo& record);
};

void RegisterUVAnimationSequence(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
