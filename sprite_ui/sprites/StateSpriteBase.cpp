/*
 * Builds and copies the animation list of a state sprite and registers the class with the script
 * runtime. Awake turns the definitions a subclass supplies through get_States into one UVAnimation
 * each, and playback later picks from that list by index or name. CopyFrom takes over another
 * sprite's animations, while CopyAll also duplicates the definitions and builds from the
 * duplicates. Until Awake or one of the copies has filled the list, an index or name has nothing
 * to find.
 */
#include "sprite_ui/sprites/StateSpriteBase.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/materials/Materials.h"
#include "script_api/textures/Textures.h"
#include "sprite_ui/sprites/ISpriteMesh.h"
#include "sprite_ui/sprites/SpriteMesh.h"
#include "sprite_ui/support/KitArrays.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

void StateSpriteBase::Construct()
{
    replayGuardTime = -1.0f;
    SpriteBase::Construct();
}

// Definition i ends up at position i, and the same i goes to BuildFromDefinition so that the
// animation carries its own index: three definitions give animations 0, 1 and 2. Playback relies
// on this when it reports the current state. An empty array gives an empty list; a null one raises
// before anything is allocated.
ScriptingArrayOf<UVAnimation*>* StateSpriteBase::BuildAnimations(ScriptingArrayOf<FrameAnimDef*>* definitions)
{
    if (definitions == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    ScriptingArrayOf<UVAnimation*>* built = NewKitArray<UVAnimation*>(definitions->length);
    for (uint64_t i = 0; i < definitions->length; ++i)
    {
        auto* anim = script_runtime::New<UVAnimation>();
        anim->Construct();
        anim->BuildFromDefinition((*definitions)[i], static_cast<int32_t>(i));
        (*built)[i] = anim;
    }
    return built;
}

void StateSpriteBase::Awake()
{
    // Calls SpriteRoot's version directly, so an Awake in SpriteBase would be passed over. The
    // definitions are read after it, and a null array from get_States raises inside
    // BuildAnimations.
    SpriteRoot::Awake();
    animations = BuildAnimations(get_States());
}

void StateSpriteBase::Setup(float w, float h, api::Material* material)
{
    width = w;
    height = h;
    // A managed sprite keeps the material it has; the argument is ignored for it. The cast gives
    // null for a missing mesh or one that is no SpriteMesh, and then only the size is stored
    // before SetupMesh.
    if (!managed)
        if (SpriteMesh* own = api::AsInstanceOf<SpriteMesh>(spriteMesh))
            own->set_Material(material);
    SetupMesh();
}

void StateSpriteBase::SetupWithMeshMaterial(float w, float h)
{
    // Passes the mesh's present material back in, so only the size changes. Without a mesh the
    // material is null, which Setup then has no mesh to give to.
    Setup(w, h, spriteMesh != nullptr ? spriteMesh->get_Material() : nullptr);
}

void StateSpriteBase::CopyFrom(SpriteRoot* other)
{
    SpriteBase::CopyFrom(other);
    // Null when the other sprite is no state sprite; the base copy above is then the whole result.
    StateSpriteBase* source = api::AsInstanceOf<StateSpriteBase>(other);
    if (source == nullptr)
        return;
    // A source that has its mesh hands over its built animations, so its list must not be null
    // here. An empty list ends the copy and leaves this sprite's own animations as they were.
    if (source->spriteMesh != nullptr)
    {
        ScriptingArrayOf<UVAnimation*>* sourceAnimations = source->animations;
        if (sourceAnimations == nullptr)
            script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
        if (sourceAnimations->length == 0)
            return;
        // Each animation is cloned, not shared, because playing changes its cursor and direction:
        // with shared objects, one sprite's playback would move the other's frames.
        animations = NewKitArray<UVAnimation*>(sourceAnimations->length);
        for (uint64_t i = 0; i < sourceAnimations->length; ++i)
            (*animations)[i] = (*sourceAnimations)[i]->Clone();
        return;
    }
    if (get_States() == nullptr)
        return;
    animations = BuildAnimations(source->get_States());
}

void StateSpriteBase::CopyAll(SpriteRoot* other)
{
    // The qualified call runs only the base copy. This class's CopyFrom would also fill the
    // animations from the source, which the build from the copied definitions below replaces
    // anyway.
    SpriteBase::CopyFrom(other);
    StateSpriteBase* source = api::AsInstanceOf<StateSpriteBase>(other);
    if (source == nullptr)
        return;
    ScriptingArrayOf<FrameAnimDef*>* sourceStates = source->get_States();
    if (sourceStates == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    // New definition objects are made one by one, so that a later change to a definition of one
    // sprite does not reach the other. Two source states give two new definitions in the same
    // order.
    ScriptingArrayOf<FrameAnimDef*>* states = NewKitArray<FrameAnimDef*>(sourceStates->length);
    for (uint64_t i = 0; i < sourceStates->length; ++i)
    {
        auto* definition = script_runtime::New<FrameAnimDef>();
        definition->Construct();
        definition->CopyFrom((*sourceStates)[i]);
        (*states)[i] = definition;
    }
    // The definitions have to be stored first, since the next line reads them back through
    // get_States and builds from what the subclass returns.
    set_States(states);
    animations = BuildAnimations(get_States());
    packOption = source->packOption;
}

void StateSpriteBase::ResetDefaults()
{
    SpriteBase::ResetDefaults();
    if (curAnim == nullptr)
        return;
    // Leaves the pump while curAnim is still set. A sprite without a current animation has
    // returned above with only the base reset done.
    if (animating)
        LeavePump();
    curAnim = nullptr;
}

// Several C++ methods are registered under one script name, for example PlayAnimIndex and
// PlayAnimName both as "PlayAnim"; scripts tell them apart by their parameters. The distinct C++
// names let each be named as a template argument without a cast. A new overload therefore needs
// its own C++ name here and the shared name in the string. get_States and set_States are
// registered as abstract, matching the pure virtuals a subclass has to supply.
void RegisterStateSpriteBase(script_runtime::ImageBuilder& image)
{
    image
        .Class<StateSpriteBase, SpriteBase>("", "StateSpriteBase",
                                            kTypeAttributePublic | kTypeAttributeAbstract)
        .Field<&StateSpriteBase::sourceTextures>("sourceTextures")
        .Field<&StateSpriteBase::frameObjects>("frameObjects")
        .Field<&StateSpriteBase::packOption>("packOption")
        .Field<&StateSpriteBase::animations>("animations", kFieldAttributePrivate)
        .Field<&StateSpriteBase::curAnim>("curAnim", kFieldAttributePrivate)
        .Field<&StateSpriteBase::replayGuardTime>("replayGuardTime", kFieldAttributePrivate)
        .AbstractMethod<ScriptingArrayOf<FrameAnimDef*>*()>("get_States")
        .AbstractMethod<void(ScriptingArrayOf<FrameAnimDef*>*)>("set_States")
        .VirtualMethod<&StateSpriteBase::DefaultFrame>("DefaultFrame")
        .VirtualMethod<&StateSpriteBase::DefaultState>("DefaultState")
        .VirtualMethod<&StateSpriteBase::GetDefaultPixelSize>("GetDefaultPixelSize")
        .VirtualMethod<&StateSpriteBase::HasFreeAnimationList>("HasFreeAnimationList")
        .Method<&StateSpriteBase::GetPackedMaterial>("GetPackedMaterial")
        .Method<&StateSpriteBase::get_PackOption>("get_PackOption")
        .Method<&StateSpriteBase::set_PackOption>("set_PackOption")
        .VirtualMethod<&StateSpriteBase::Aggregate>("Aggregate")
        .Method<&StateSpriteBase::get_SourceTextures>("get_SourceTextures")
        .Method<&StateSpriteBase::get_FrameObjects>("get_FrameObjects")
        .VirtualMethod<&StateSpriteBase::Awake>("Awake")
        .VirtualMethod<&StateSpriteBase::CopyFrom>("CopyFrom")
        .VirtualMethod<&StateSpriteBase::ShowState>("ShowState")
        .VirtualMethod<&StateSpriteBase::ResetDefaults>("ResetDefaults")
        .VirtualMethod<&StateSpriteBase::PlayAnimIndex>("PlayAnim")
        .VirtualMethod<&StateSpriteBase::PlayAnimName>("PlayAnim")
        .VirtualMethod<&StateSpriteBase::PlayAnimReversedIndex>("PlayAnimReversed")
        .VirtualMethod<&StateSpriteBase::PlayAnimReversedName>("PlayAnimReversed")
        .VirtualMethod<&StateSpriteBase::StopAnim>("StopAnim")
        .VirtualMethod<&StateSpriteBase::JoinPump>("JoinPump")
        .VirtualMethod<&StateSpriteBase::LeavePump>("LeavePump")
        .VirtualMethod<&StateSpriteBase::AdvanceAnim>("AdvanceAnim")
        .VirtualMethod<&StateSpriteBase::IndexOfAnim>("IndexOfAnim")
        .Method<&StateSpriteBase::Setup>("Setup")
        .Method<&StateSpriteBase::SetupWithMeshMaterial>("Setup")
        .Method<&StateSpriteBase::CopyAll>("CopyAll")
        .Method<&StateSpriteBase::PlayAnimFrom>("PlayAnim")
        .Method<&StateSpriteBase::PlayAnimation>("PlayAnim")
        .Method<&StateSpriteBase::PlayAnimIndexFrom>("PlayAnim")
        .Method<&StateSpriteBase::PlayAnimNameFrom>("PlayAnim")
        .Method<&StateSpriteBase::PlayAnimationReversed>("PlayAnimReversed")
        .Method<&StateSpriteBase::PlayAnimReversedFrom>("PlayAnimReversed")
        .Method<&StateSpriteBase::PlayAnimReversedIndexFrom>("PlayAnimReversed")
        .Method<&StateSpriteBase::PlayAnimReversedNameFrom>("PlayAnimReversed")
        .Method<&StateSpriteBase::DoAnimIndex>("DoAnim")
        .Method<&StateSpriteBase::DoAnimName>("DoAnim")
        .Method<&StateSpriteBase::DoAnimation>("DoAnim")
        .Method<&StateSpriteBase::SetCurFrame>("SetCurFrame")
        .Method<&StateSpriteBase::ShowAnimFrame>("ShowAnimFrame")
        .Method<&StateSpriteBase::ShowAnimFrameName>("ShowAnimFrame")
        .Method<&StateSpriteBase::ShowAnimFrameIndex>("ShowAnimFrame")
        .Method<&StateSpriteBase::UnpauseAnim>("UnpauseAnim")
        .Method<&SpriteBase::FireAnimDone>("FireAnimDone")
        .Method<&StateSpriteBase::GetCurAnim>("GetCurAnim")
        .Method<&StateSpriteBase::GetAnim>("GetAnim");
}
} // namespace SpriteUI
