/*
 * Runs the stand-alone state sprite from construction through waking, starting and copying, and
 * offers the script side factory calls and registration. Awake turns the stored static frame
 * object into staticFrameRecord, and the still image is shown from that record whenever no
 * animation supplies a frame. Start may then hand over to the default animation. Animations live
 * in a fixed-length script array that AddAnimation replaces with a longer one.
 */
#include "sprite_ui/sprites/StateSprite.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/application/Application.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/support/KitArrays.h"

#include <cstring>

namespace SpriteUI
{
namespace api = OxlenEngine;

// The states array is not assigned here; get_States and Awake each make an empty one when they
// find none.
void StateSprite::Construct()
{
    staticTexturePath = script_runtime::NewStringFromUtf8("");
    staticTextureGuid = script_runtime::NewStringFromUtf8("");
    staticFrame = script_runtime::New<SpriteFrameObject>();
    staticFrame->ConstructDefault();
    StateSpriteBase::Construct();
}

ScriptingArrayOf<FrameAnimDef*>* StateSprite::get_States()
{
    // The new array is stored before it is returned, so repeated calls give the same array.
    if (states == nullptr)
        states = NewKitArray<FrameAnimDef*>(0);
    return states;
}

void StateSprite::Awake()
{
    if (states == nullptr)
        states = NewKitArray<FrameAnimDef*>(0);
    // List and record are filled before the base's Awake, so a virtual call made from there, such
    // as RestoreFrameUVs, already finds them.
    staticFrameRecord = staticFrame != nullptr ? staticFrame->ToStruct() : SpriteFrameInfo::Default();
    StateSpriteBase::Awake();
    SetupMesh();
}

void StateSprite::Start()
{
    // Once started is set, a further call must not restart the default animation.
    if (started)
        return;
    SpriteBase::Start();
    // A missing array counts as length 0. With three animations, index 2 plays and index 3 is
    // ignored.
    const int32_t count = animations != nullptr ? static_cast<int32_t>(animations->length) : 0;
    if (playDefaultOnStart && defaultAnimIndex < count && api::Application::get_isPlaying())
        PlayAnimIndex(defaultAnimIndex);
}

void StateSprite::RestoreFrameUVs()
{
    // uvRect is held apart from the frame, so both change together; otherwise GetUVRect would
    // still answer the previous rectangle.
    frame = staticFrameRecord;
    uvRect = frame.uvs;
}

void StateSprite::CopyFrom(SpriteRoot* other)
{
    StateSpriteBase::CopyFrom(other);
    // A source of another sprite class gives only what the base copies.
    StateSprite* source = api::AsInstanceOf<StateSprite>(other);
    if (source == nullptr)
        return;
    // A source that has not started may not have built its record yet, so its frame object is
    // converted instead. With neither, this sprite keeps its own record.
    if (source->started)
        staticFrameRecord = source->staticFrameRecord;
    else if (source->staticFrame != nullptr)
        staticFrameRecord = source->staticFrame->ToStruct();
    if (curAnim != nullptr)
    {
        // An index of -1 marks an animation without a place in the list, so it is played by
        // reference; a listed one is shown by its index.
        if (curAnim->listIndex == -1)
            PlayAnimation(curAnim);
        else
            ShowState(curAnim->listIndex);
    }
    else
    {
        frame = staticFrameRecord;
        uvRect = frame.uvs;
        // A size that follows the texture is worked out again for this sprite; a fixed size is
        // taken from the source.
        if (pixelPerfect || autoResize)
            CalcSize();
        else
            SetSize(source->width, source->height);
    }
    // Comes last because the branches above may have changed the UVs the inset is applied to.
    ReapplyTexelInset();
}

void StateSprite::AddAnimation(UVAnimation* anim)
{
    // With three animations the new array has four places and the animation goes to index 3. The
    // old array is left as it was, so a reference taken earlier does not show the addition.
    const uint64_t count = animations != nullptr ? animations->length : 0;
    ScriptingArrayOf<UVAnimation*>* longer = NewKitArray<UVAnimation*>(count + 1);
    if (count > 0)
        std::memcpy(longer->Elements(), animations->Elements(), sizeof(UVAnimation*) * count);
    (*longer)[count] = anim;
    animations = longer;
}

StateSprite* StateSprite::Create(ScriptingString* name, api::Vector3 position)
{
    auto* gameObject = script_runtime::New<api::GameObject>();
    gameObject->ConstructWithName(name);
    // Placed before the component is added, so code that runs during the adding already sees the
    // position.
    gameObject->get_transform()->set_position(position);
    return api::AsInstanceOf<StateSprite>(
        gameObject->Internal_AddComponentWithType(api::SystemTypeOf<StateSprite>()));
}

StateSprite* StateSprite::CreateRotated(ScriptingString* name, api::Vector3 position,
                                        api::Quaternion rotation)
{
    StateSprite* sprite = Create(name, position);
    // Unlike the position, the rotation is set only after the component exists.
    sprite->get_transform()->set_rotation(rotation);
    return sprite;
}

void RegisterStateSprite(script_runtime::ImageBuilder& image)
{
    // Both factory functions are registered as "Create"; scripts tell them apart by the extra
    // rotation parameter.
    image.Class<StateSprite, StateSpriteBase>("", "StateSprite")
        .Field<&StateSprite::staticTexturePath>("staticTexturePath")
        .Field<&StateSprite::staticTextureGuid>("staticTextureGuid")
        .Field<&StateSprite::staticFrame>("staticFrame")
        .Field<&StateSprite::staticFrameRecord>("staticFrameRecord", kFieldAttributePrivate)
        .Field<&StateSprite::states>("states")
        .Constructor<&StateSprite::Construct>()
        .VirtualMethod<&StateSprite::get_States>("get_States")
        .VirtualMethod<&StateSprite::set_States>("set_States")
        .VirtualMethod<&StateSprite::DefaultFrame>("DefaultFrame")
        .VirtualMethod<&StateSprite::DefaultState>("DefaultState")
        .VirtualMethod<&StateSprite::GetDefaultPixelSize>("GetDefaultPixelSize")
        .VirtualMethod<&StateSprite::HasFreeAnimationList>("HasFreeAnimationList")
        .VirtualMethod<&StateSprite::Aggregate>("Aggregate")
        .VirtualMethod<&StateSprite::Awake>("Awake")
        .VirtualMethod<&StateSprite::Start>("Start")
        .VirtualMethod<&StateSprite::RestoreFrameUVs>("RestoreFrameUVs")
        .VirtualMethod<&StateSprite::CopyFrom>("CopyFrom")
        .Method<&StateSprite::AddAnimation>("AddAnimation")
        .Method<&StateSprite::Create>("Create")
        .Method<&StateSprite::CreateRotated>("Create");
}
} // namespace SpriteUI
