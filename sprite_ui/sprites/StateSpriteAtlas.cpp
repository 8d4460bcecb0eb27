/*
 * Collects what packing a state sprite into a texture atlas needs: the source textures with their
 * frames, the material to pack into and a default pixel size. Aggregate has AggregateStates gather
 * texture and frame pairs into roomy temporary arrays, which KeepAtlasParts then trims into
 * sourceTextures and frameObjects, where equal indices belong together. Assets are reached only
 * through the hooks passed in, and a missing hook gives null instead of an error. The base works
 * on its list of states, while StateSprite adds its static frame and texture.
 */
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/debug/Debug.h"
#include "script_api/meshes/SkinnedMeshRenderer.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/textures/Textures.h"
#include "sprite_ui/sprites/AnimationTexts.h"
#include "sprite_ui/sprites/ISpriteMesh.h"
#include "sprite_ui/sprites/SpriteBatchManager.h"
#include "sprite_ui/sprites/SpriteTexts.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitObjects.h"

#include <algorithm>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// Lets the loops below treat a missing list as an empty one.
uint64_t LengthOf(ScriptingArrayOf<FrameAnimDef*>* states)
{
    return states != nullptr ? states->length : 0;
}

bool IsEmpty(ScriptingString* text)
{
    return text == nullptr || text->length == 0;
}

SpriteFrameObject* NewDefaultFrame()
{
    auto* frame = script_runtime::New<SpriteFrameObject>();
    frame->ConstructDefault();
    return frame;
}

ScriptingObject* TextureType()
{
    return api::SystemTypeOf<api::Texture>();
}

ScriptingString* PathOf(ScriptingString* guid, GUIDToAssetPathDelegate* pathHook)
{
    return pathHook != nullptr ? pathHook->Invoke(guid) : nullptr;
}

ScriptingString* GuidOf(ScriptingString* path, AssetPathToGUIDDelegate* guidHook)
{
    return guidHook != nullptr ? guidHook->Invoke(path) : nullptr;
}

// The hook's asset as a texture; null without a hook or a live texture.
api::Texture* AssetAt(ScriptingString* path, LoadAssetAtPathDelegate* assetHook)
{
    return assetHook != nullptr ? ExistingAs<api::Texture>(assetHook->Invoke(path, TextureType())) : nullptr;
}

// The sprite's name between the atlas texts' prefix and the suffix.
ScriptingString* AtlasText(StateSpriteBase* sprite, const char* after)
{
    const EngineString text =
        EngineString(SpriteTexts::kAtlasNameBefore) + ScriptingStringToUtf8(sprite->get_name()) + after;
    return ScriptingStringNew(text.c_str());
}
} // namespace

// An empty list raises an exception, while a first state without frame objects gives null.
// GetDefaultPixelSize asks DefaultState first and returns early on null, so with the base's
// versions of both it does not reach the exception.
SpriteFrameObject* StateSpriteBase::DefaultFrame()
{
    ScriptingArrayOf<FrameAnimDef*>* states = get_States();
    if (LengthOf(states) == 0)
        script_runtime::RaiseCoreException("System", "IndexOutOfRangeException",
                                           AnimationTexts::kIndexOutOfRange);
    ScriptingArrayOf<SpriteFrameObject*>* frames = (*states)[0]->frameObjects;
    return frames != nullptr && frames->length > 0 ? (*frames)[0] : nullptr;
}

FrameAnimDef* StateSpriteBase::DefaultState()
{
    ScriptingArrayOf<FrameAnimDef*>* states = get_States();
    return LengthOf(states) > 0 ? (*states)[0] : nullptr;
}

api::Vector2 StateSpriteBase::GetDefaultPixelSize(GUIDToAssetPathDelegate* pathHook,
                                                  LoadTextureAtPathDelegate* textureHook)
{
    FrameAnimDef* state = DefaultState();
    // Without a first GUID the size is zero at once, even if the sprite mesh has a material that
    // could be measured.
    if (state == nullptr || state->frameGuids == nullptr || state->frameGuids->length == 0)
        return {0.0f, 0.0f};
    SpriteFrameObject* frame = DefaultFrame();
    if (frame == nullptr)
    {
        api::Debug::LogWarning(AtlasText(this, SpriteTexts::kNoDefaultFrameAfter));
        return {0.0f, 0.0f};
    }
    // The source texture is preferred; the material is measured only when the hooks give no
    // texture.
    if (api::Texture* texture = TextureOfGuid((*state->frameGuids)[0], pathHook, textureHook))
        return ScaledTextureSize(texture, frame->scaleFactor);
    if (spriteMesh == nullptr)
        return {0.0f, 0.0f};
    // The frame's UVs are fractions of the material's texture: a width of 0.25 on a texture 1024
    // pixels wide gives 256 pixels.
    const api::Vector2 size = PixelSizeOf(MainTextureOf(spriteMesh->get_Material()));
    return {frame->uvs.width * size.x, frame->uvs.height * size.y};
}

api::Material* StateSpriteBase::GetPackedMaterial(ScriptingString*& errorText)
{
    // The text is filled in before the outcome is known and stays set on success, so callers must
    // judge by the returned material and not by the text.
    errorText = AtlasText(this, SpriteTexts::kNoPackedMaterialAfter);
    if (!managed)
    {
        if (spriteMesh != nullptr)
            return spriteMesh->get_Material();
        // Without a sprite mesh, the material comes from the renderer on the game object.
        return SharedMaterialOf(get_gameObject()->GetComponent<api::MeshRenderer>());
    }
    if (Exists(manager))
        return SharedMaterialOf(manager->meshRenderer);
    errorText = AtlasText(this, SpriteTexts::kNoPackManagerAfter);
    return nullptr;
}

void StateSpriteBase::Aggregate(GUIDToAssetPathDelegate* pathHook, LoadAssetAtPathDelegate* assetHook,
                                AssetPathToGUIDDelegate* guidHook)
{
    // Empty paths still take a place here and no extra room is asked for; StateSprite passes true
    // and 1 instead.
    KeepAtlasParts(AggregateStates(get_States(), pathHook, assetHook, guidHook, false, 0));
}

// Takes each state from the longer of its GUID and path lists and rewrites the state on the way.
// After a run from paths the state has as many GUIDs as paths, so the next run takes the GUID
// branch and empties the paths.
StateSpriteBase::AtlasParts StateSpriteBase::AggregateStates(ScriptingArrayOf<FrameAnimDef*>* states,
                                                             GUIDToAssetPathDelegate* pathHook,
                                                             LoadAssetAtPathDelegate* assetHook,
                                                             AssetPathToGUIDDelegate* guidHook,
                                                             bool skipEmptyPaths, uint64_t extra)
{
    // An upper bound on the pairs: states with 4 GUIDs and no paths, then 1 GUID and 3 paths, plus
    // an extra of 1, make 4 + 3 + 1 = 8.
    uint64_t room = extra;
    for (uint64_t s = 0; s < LengthOf(states); ++s)
    {
        FrameAnimDef* state = (*states)[s];
        // Must come before the lengths are read, here and in the second loop, which relies on the
        // arrays being there.
        state->EnsureArrays();
        room += std::max(state->frameGuids->length, state->framePaths->length);
    }
    AtlasParts parts{NewKitArray<api::Texture*>(room), NewKitArray<SpriteFrameObject*>(room), 0};
    // Writes both halves at one index and then moves the count, which keeps the arrays in step.
    // There is no bounds check: the room counted above has to cover every call.
    auto add = [&parts](api::Texture* texture, SpriteFrameObject* frame)
    {
        (*parts.textures)[parts.count] = texture;
        (*parts.frames)[parts.count] = frame;
        ++parts.count;
    };
    for (uint64_t s = 0; s < LengthOf(states); ++s)
    {
        FrameAnimDef* state = (*states)[s];
        // A tie goes to the GUIDs, and so does a state with both lists empty, which adds nothing.
        // This branch keeps the existing frame objects, so there must be at least one for each
        // GUID.
        if (state->frameGuids->length >= state->framePaths->length)
        {
            for (uint64_t k = 0; k < state->frameGuids->length; ++k)
                add(AssetAt(PathOf((*state->frameGuids)[k], pathHook), assetHook), (*state->frameObjects)[k]);
            state->framePaths = NewKitArray<ScriptingString*>(0);
            continue;
        }
        const uint64_t count = state->framePaths->length;
        // The paths are the fuller list, so GUIDs and frames are rebuilt at their length, and
        // earlier frame objects of the state are replaced.
        state->frameGuids = NewKitArray<ScriptingString*>(count);
        state->frameObjects = NewKitArray<SpriteFrameObject*>(count);
        // Every path gets a frame, including those skipped below, so frameObjects has no null
        // entries.
        for (uint64_t i = 0; i < count; ++i)
            (*state->frameObjects)[i] = NewDefaultFrame();
        for (uint64_t i = 0; i < count; ++i)
        {
            ScriptingString* path = (*state->framePaths)[i];
            // A skipped path keeps its index in the state's arrays but adds no pair, so the count
            // can end below the room.
            if (skipEmptyPaths && IsEmpty(path))
                continue;
            (*state->frameGuids)[i] = GuidOf(path, guidHook);
            add(AssetAt(path, assetHook), (*state->frameObjects)[i]);
        }
    }
    return parts;
}

void StateSpriteBase::KeepAtlasParts(const AtlasParts& parts)
{
    // Sized by the count and not by the room: 8 places with 6 pairs give arrays of 6, without
    // unused entries at the end.
    sourceTextures = NewKitArray<api::Texture*>(parts.count);
    frameObjects = NewKitArray<SpriteFrameObject*>(parts.count);
    for (uint64_t i = 0; i < parts.count; ++i)
    {
        (*sourceTextures)[i] = (*parts.textures)[i];
        (*frameObjects)[i] = (*parts.frames)[i];
    }
}

api::Vector2 StateSpriteBase::ScaledTextureSize(api::Texture* texture, api::Vector2 scaleFactor)
{
    const api::Vector2 size = PixelSizeOf(texture);
    // A scale factor of 0.5 leaves the size unchanged: 128 * (1 / (2 * 0.5)) = 128. A factor of
    // 0.25 doubles it to 256, and 1 halves it to 64. Neither component may be zero.
    return {size.x * (1.0f / (2.0f * scaleFactor.x)), size.y * (1.0f / (2.0f * scaleFactor.y))};
}

api::Texture* StateSpriteBase::TextureOfGuid(ScriptingString* guid, GUIDToAssetPathDelegate* pathHook,
                                             LoadTextureAtPathDelegate* textureHook)
{
    // Both hooks are needed, since the path from the first is what the second loads.
    if (pathHook == nullptr || textureHook == nullptr)
        return nullptr;
    return ExistingAs<api::Texture>(textureHook->Invoke(pathHook->Invoke(guid), TextureType()));
}

FrameAnimDef* StateSprite::DefaultState()
{
    // The same index picks the default animation in Start, so states and animations have to be in
    // the same order for both to mean one state.
    if (states == nullptr || defaultAnimIndex < 0 ||
        static_cast<uint64_t>(defaultAnimIndex) >= states->length)
        return nullptr;
    return (*states)[defaultAnimIndex];
}

api::Vector2 StateSprite::GetDefaultPixelSize(GUIDToAssetPathDelegate* pathHook,
                                              LoadTextureAtPathDelegate* textureHook)
{
    // Only the static texture counts here; unlike the base, there is no fallback to the mesh's
    // material.
    if (IsEmpty(staticTextureGuid))
        return {0.0f, 0.0f};
    api::Texture* texture = TextureOfGuid(staticTextureGuid, pathHook, textureHook);
    if (texture == nullptr || staticFrame == nullptr)
        return {0.0f, 0.0f};
    return ScaledTextureSize(texture, staticFrame->scaleFactor);
}

void StateSprite::Aggregate(GUIDToAssetPathDelegate* pathHook, LoadAssetAtPathDelegate* assetHook,
                            AssetPathToGUIDDelegate* guidHook)
{
    // The extra place is reserved for the static frame. The states field is passed as it is, and
    // null counts as no states.
    AtlasParts parts = AggregateStates(states, pathHook, assetHook, guidHook, true, 1);
    // A GUID longer than one character decides and its path is looked up again, replacing the
    // stored one; otherwise the GUID is looked up from the path.
    if (staticTextureGuid != nullptr && staticTextureGuid->length > 1)
        staticTexturePath = PathOf(staticTextureGuid, pathHook);
    else
        staticTextureGuid = GuidOf(staticTexturePath, guidHook);
    (*parts.textures)[parts.count] = AssetAt(staticTexturePath, assetHook);
    (*parts.frames)[parts.count] = staticFrame;
    // The static pair was written just past the counted ones, so the count must grow before
    // KeepAtlasParts, or that pair would be dropped. It is added even when its texture is not
    // found.
    ++parts.count;
    KeepAtlasParts(parts);
}
} // namespace SpriteUI
