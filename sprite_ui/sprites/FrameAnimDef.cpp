/*
 * Builds, fills in and copies the frame list of one animation state, and registers the type with
 * the script runtime. Both constructors end in EnsureArrays, which leaves all three arrays
 * non-null. CopyFrom demands those arrays of its source, so a definition that has not been through
 * EnsureArrays or a copy can be refused. Each new frame object starts from a frame record, either
 * the default one or one read from the source.
 */
#include "sprite_ui/sprites/FrameAnimDef.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "sprite_ui/support/KitArrays.h"

#include <algorithm>
#include <cstring>

namespace SpriteUI
{
namespace
{
ScriptingArrayOf<ScriptingString*>* CopyTexts(ScriptingArrayOf<ScriptingString*>* texts)
{
    // The copy holds the same string references in an array of its own, so replacing an entry in
    // one definition leaves the other alone.
    ScriptingArrayOf<ScriptingString*>* copy = NewKitArray<ScriptingString*>(texts->length);
    if (texts->length > 0)
        std::memcpy(copy->Elements(), texts->Elements(), sizeof(ScriptingString*) * texts->length);
    return copy;
}

SpriteFrameObject* NewFrameObject(SpriteFrameInfo record)
{
    auto* object = script_runtime::New<SpriteFrameObject>();
    object->Construct(record);
    return object;
}
} // namespace

void FrameAnimDef::Construct()
{
    framesPerSecond = 15.0f;
    EnsureArrays();
}

void FrameAnimDef::ConstructWithName(ScriptingString* value)
{
    name = value;
    Construct();
}

void FrameAnimDef::EnsureArrays()
{
    if (framePaths == nullptr)
        framePaths = NewKitArray<ScriptingString*>(0);
    if (frameGuids == nullptr)
        frameGuids = NewKitArray<ScriptingString*>(0);
    // Objects are kept only when there is one for each identifier; otherwise the whole array is
    // replaced, and records held in the old objects do not carry over. With 2 identifiers and 3
    // paths, three default frames are made.
    if (frameObjects != nullptr && frameObjects->length == frameGuids->length)
        return;
    const uint64_t count = std::max(frameGuids->length, framePaths->length);
    frameObjects = NewKitArray<SpriteFrameObject*>(count);
    for (uint64_t i = 0; i < count; ++i)
        (*frameObjects)[i] = NewFrameObject(SpriteFrameInfo::Default());
}

void FrameAnimDef::CopyFrom(FrameAnimDef* other)
{
    if (other->framePaths == nullptr || other->frameGuids == nullptr || other->frameObjects == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    ScriptingArrayOf<SpriteFrameObject*>* objects = other->frameObjects;
    // All source checks come before the first assignment; moving one below it could leave a
    // half-copied definition behind a raise.
    for (uint64_t i = 0; i < objects->length; ++i)
        if ((*objects)[i] == nullptr)
            script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    name = other->name;
    loopCount = other->loopCount;
    pingPong = other->pingPong;
    framesPerSecond = other->framesPerSecond;
    endAction = other->endAction;
    framePaths = CopyTexts(other->framePaths);
    frameGuids = CopyTexts(other->frameGuids);
    // The loop reads through the local pointer, so copying a definition onto itself still finds
    // the old objects after this field is replaced.
    frameObjects = NewKitArray<SpriteFrameObject*>(objects->length);
    for (uint64_t i = 0; i < objects->length; ++i)
        (*frameObjects)[i] = NewFrameObject((*objects)[i]->ToStruct());
}

void RegisterFrameAnimDef(script_runtime::ImageBuilder& image)
{
    image
        .Class<FrameAnimDef, ScriptingObject>("", "FrameAnimDef",
                                              kTypeAttributePublic | kTypeAttributeSerializable)
        .Field<&FrameAnimDef::name>("name")
        .Field<&FrameAnimDef::loopCount>("loopCount")
        .Field<&FrameAnimDef::pingPong>("pingPong")
        .Field<&FrameAnimDef::framesPerSecond>("framesPerSecond")
        .Field<&FrameAnimDef::endAction>("endAction")
        .Field<&FrameAnimDef::framePaths>("framePaths")
        .Field<&FrameAnimDef::frameGuids>("frameGuids")
        .Field<&FrameAnimDef::frameObjects>("frameObjects")
        .Constructor<&FrameAnimDef::Construct>()
        .Constructor<&FrameAnimDef::ConstructWithName>()
        .Method<&FrameAnimDef::EnsureArrays>("EnsureArrays")
        .Method<&FrameAnimDef::CopyFrom>("CopyFrom");
}
} // namespace SpriteUI
