#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "sprite_ui/sprites/SpriteFrame.h"
#include "sprite_ui/sprites/UVAnimation.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
// The serialized definition of one state's frame animation, from which a UVAnimation is built. Only the
// frame objects and the first five fields matter at run time; the two string arrays serve the edit-time atlas
// builder.
struct FrameAnimDef : ScriptingObject
{
    ScriptingString* name;
    int32_t loopCount;
    bool pingPong;
    float framesPerSecond;
    FrameAnimEnd endAction;
    ScriptingArrayOf<ScriptingString*>* framePaths;
    ScriptingArrayOf<ScriptingString*>* frameGuids;
    ScriptingArrayOf<SpriteFrameObject*>* frameObjects;

    // 15 frames per second, then EnsureArrays.
    void Construct();
    void ConstructWithName(ScriptingString* value);
    // Missing string arrays become empty; frame objects not as many as the identifiers are replaced by
    // max(identifiers, paths) new frame objects.
    void EnsureArrays();
    // The settings, new copies of both string arrays and copies of the frame objects; a source array or frame
    // object that is missing raises System.NullReferenceException and leaves this definition as it was.
    void CopyFrom(FrameAnimDef* other);
};

void RegisterFrameAnimDef(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
