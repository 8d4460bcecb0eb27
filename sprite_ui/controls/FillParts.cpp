/*
 * Draws a bar as two sprites that meet at a fraction: the owner's own sprite, cut from the right,
 * and a second sprite on a child object, cut from the left. MakeEmptyPart copies the owner's look
 * once, at the time of the call, and ShowFilledFraction then moves the meeting point.
 * IndexLayerStates prepares the extra layers by looking up one state index per layer. Nothing is
 * stored here between calls; the results live in the sprites and arrays handed back to the
 * control.
 */
#include "sprite_ui/controls/FillParts.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/materials/Materials.h"
#include "script_api/math/Quaternion.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/ControlTexts.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/sprites/ChildStateSprite.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/ISpriteMesh.h"
#include "sprite_ui/sprites/SpriteBatchManager.h"
#include "sprite_ui/sprites/UVAnimation.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/support/KitStrings.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// A null array counts as empty and missing entries are skipped, so fn can use its sprite
// unchecked.
template <typename Fn> void ForEachSprite(ScriptingArrayOf<SpriteRoot*>* sprites, Fn fn)
{
    if (sprites == nullptr)
        return;
    for (uint64_t i = 0; i < sprites->length; ++i)
        if (SpriteRoot* sprite = (*sprites)[i]; Exists(sprite))
            fn(sprite);
}
} // namespace

bool HasFrames(FrameAnimDef* definition)
{
    return definition != nullptr && definition->frameObjects != nullptr &&
           definition->frameObjects->length > 0;
}

void PlayDefinition(ChildStateSprite& sprite, FrameAnimDef* definition)
{
    // Without frames the sprite keeps the animations it already has.
    if (!HasFrames(definition))
        return;
    auto* animation = script_runtime::New<UVAnimation>();
    animation->Construct();
    animation->BuildFromDefinition(definition, 0);
    // This replaces the whole array, so index 0 is the only animation left afterwards.
    sprite.animations = NewKitArray<UVAnimation*>(1);
    (*sprite.animations)[0] = animation;
    sprite.PlayAnimIndexFrom(0, 0);
}

ScriptingArrayOf<int32_t>* IndexLayerStates(ScriptingArrayOf<SpriteRoot*>* layers, const char* stateName,
                                            const std::string& ownerName)
{
    const uint64_t count = layers != nullptr ? layers->length : 0;
    // A null layer list gives an empty array rather than null; otherwise entry i belongs to layer
    // i.
    ScriptingArrayOf<int32_t>* states = NewKitArray<int32_t>(count);
    for (uint64_t i = 0; i < count; ++i)
    {
        SpriteRoot* layer = (*layers)[i];
        if (!Exists(layer))
        {
            LogKitError(ControlTexts::kNullLayerBefore + ownerName + ControlTexts::kNullLayerAfter);
            // The 0 left in this slot is also a valid state index, so check that the layer exists
            // before using it.
            continue;
        }
        (*states)[i] = layer->IndexOfAnim(ScriptingStringNew(stateName));
        // -1 stays in the array as the mark of a layer without this state, and that layer's look
        // is not touched.
        if ((*states)[i] != -1)
            layer->ShowState((*states)[i]);
    }
    return states;
}

ChildStateSprite* MakeEmptyPart(SpriteControlBase& owner, FrameAnimDef* emptyDefinition)
{
    api::GameObject* own = owner.get_gameObject();
    auto* child = script_runtime::New<api::GameObject>();
    child->ConstructWithName(ScriptingStringNew(
        (script_runtime::StringToUtf8(own->get_name()) + ControlTexts::kEmptyPartSuffix).c_str()));
    api::Transform* childTransform = child->get_transform();
    // Parented before the local values are set, so that zero offset, unit scale and identity
    // rotation are relative to the owner and the part lies exactly over it.
    childTransform->set_parentInternal(owner.get_transform());
    childTransform->set_localPosition({0.0f, 0.0f, 0.0f});
    childTransform->set_localScale({1.0f, 1.0f, 1.0f});
    childTransform->set_localRotation(api::Quaternion::get_identity());
    child->set_layer(own->get_layer());
    auto* emptyPart = api::AsInstanceOf<ChildStateSprite>(
        child->Internal_AddComponentWithType(api::SystemTypeOf<ChildStateSprite>()));

    emptyPart->plane = owner.plane;
    emptyPart->autoResize = owner.autoResize;
    emptyPart->pixelPerfect = owner.pixelPerfect;
    emptyPart->persistent = owner.persistent;
    emptyPart->exemptFromClipping = owner.exemptFromClipping;
    emptyPart->texelInset = owner.texelInset;

    // A managed owner with a manager gets a batched part. A managed owner without one only logs an
    // error, and the part is still set up and returned. An unmanaged owner shares its renderer's
    // material with the part.
    if (owner.managed && Exists(owner.manager))
    {
        emptyPart->set_Managed(true);
        owner.manager->AddSprite(emptyPart);
        emptyPart->SetDrawLayer(owner.drawLayer);
    }
    else if (owner.managed)
    {
        LogKitError(ControlTexts::kNoBatchManagerBefore + script_runtime::StringToUtf8(own->get_name()) +
                    ControlTexts::kNoBatchManagerAfter);
    }
    else if (auto* renderer = own->GetComponent<api::MeshRenderer>(); Exists(renderer))
    {
        if (auto* emptyRenderer = child->GetComponent<api::MeshRenderer>(); Exists(emptyRenderer))
            emptyRenderer->set_sharedMaterial(renderer->get_sharedMaterial());
    }

    emptyPart->SetColor(owner.color);
    emptyPart->SetAnchor(owner.anchor);
    // The material comes from the owner's mesh, so without a mesh the part gets no size or
    // material here.
    if (owner.spriteMesh != nullptr)
        emptyPart->Setup(owner.width, owner.height, owner.spriteMesh->get_Material());
    PlayDefinition(*emptyPart, emptyDefinition);
    emptyPart->set_RenderCamera(owner.renderCamera);
    // Comes after the animation has started, so the part of a hidden owner ends up hidden too.
    emptyPart->Hide(owner.get_IsHidden());
    return emptyPart;
}

void ShowFilledFraction(SpriteControlBase& owner, ChildStateSprite* emptyPart,
                        ScriptingArrayOf<SpriteRoot*>* fillLayers, ScriptingArrayOf<SpriteRoot*>* emptyLayers,
                        float f)
{
    // With f = 0.25 the owner is given 0.25 and the empty part 0.75, which together make the full
    // width. f is used as given, without clamping.
    owner.TruncateRight(f);
    if (Exists(emptyPart))
        emptyPart->TruncateLeft(1.0f - f);
    ForEachSprite(fillLayers, [f](SpriteRoot* layer) { layer->TruncateRight(f); });
    // Must follow the owner's truncation, which also reaches its layers; run earlier, the empty
    // layers would end up cut from the wrong side.
    ForEachSprite(emptyLayers, [f](SpriteRoot* layer) { layer->TruncateLeft(1.0f - f); });
}
} // namespace SpriteUI
