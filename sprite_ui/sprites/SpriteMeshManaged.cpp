/*
 * Lets a sprite draw through four vertices of a mesh that a batch manager shares among its slots.
 * Positions and UVs are kept in the slot's own small arrays, and a push copies them to the slot's
 * places in the shared arrays and tells the manager that the channel changed. Colours skip the own
 * arrays. The manager, the buffers and the colour indices must be set before a sprite is bound,
 * since binding writes the colour at once.
 */
#include "sprite_ui/sprites/SpriteMeshManaged.h"

#include "script_api/meshes/SkinnedMeshRenderer.h"
#include "sprite_ui/sprites/SpriteBatchManager.h"
#include "sprite_ui/sprites/SpriteRoot.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/support/PooledListRegistration.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

void SpriteMeshManaged::Construct()
{
    vertices = NewKitArray<api::Vector3>(4);
    uvs = NewKitArray<api::Vector2>(4);
    uvs2 = NewKitArray<api::Vector2>(4);
}

void SpriteMeshManaged::SetBuffers(ScriptingArrayOf<api::Vector3>* verts, ScriptingArrayOf<api::Vector2>* uv,
                                   ScriptingArrayOf<api::Vector2>* uv2, ScriptingArrayOf<api::Color>* cols)
{
    // The slot only borrows these arrays. After a reallocation, writes through the old pointers
    // would no longer reach what the manager uploads.
    sharedVertices = verts;
    sharedUVs = uv;
    sharedUVs2 = uv2;
    sharedColors = cols;
}

void SpriteMeshManaged::set_Manager(SpriteBatchManager* value)
{
    manager = value;
    // A null manager leaves the cached material and texture in place.
    if (value == nullptr)
        return;
    material = SharedMaterialOf(value->meshRenderer);
    if (api::Texture* mainTexture = MainTextureOf(material))
        texture = mainTexture;
}

void SpriteMeshManaged::set_Sprite(SpriteRoot* value)
{
    sprite = value;
    if (value != nullptr)
        SetColor(value->color);
}

void SpriteMeshManaged::Init()
{
    // The flag keeps Start from running again on a sprite that has already started.
    if (!sprite->started)
        sprite->Start();
    sprite->ApplyFrameUVsInMesh();
    sprite->ApplySizeInMesh(texture);
    sprite->SetColor(sprite->color);
}

void SpriteMeshManaged::PushVertices()
{
    // Entries 0 to 3 are top-left, bottom-left, bottom-right and top-right, matching mv1 to mv4.
    ScriptingArrayOf<api::Vector3>& own = *vertices;
    PushQuad(own[0], own[1], own[2], own[3]);
}

void SpriteMeshManaged::PushUVs()
{
    ScriptingArrayOf<api::Vector2>& shared = *sharedUVs;
    // For a slot with uv1 to uv4 equal to 8, 9, 10 and 11, own entry 0 lands at 8 and own entry 3
    // at 11. There is no hidden check: showing the slot rebuilds only its vertices, so UVs changed
    // in the meantime must already be in place.
    shared[uv1] = (*uvs)[0];
    shared[uv2] = (*uvs)[1];
    shared[uv3] = (*uvs)[2];
    shared[uv4] = (*uvs)[3];
    // The shared second array may be null even when the flag is set; the first channel is pushed
    // all the same.
    if (useUV2 && sharedUVs2 != nullptr)
    {
        ScriptingArrayOf<api::Vector2>& second = *sharedUVs2;
        second[uv1] = (*uvs2)[0];
        second[uv2] = (*uvs2)[1];
        second[uv3] = (*uvs2)[2];
        second[uv4] = (*uvs2)[3];
    }
    manager->UpdateUVs();
}

void SpriteMeshManaged::SetColor(api::Color color)
{
    ScriptingArrayOf<api::Color>& shared = *sharedColors;
    shared[cv1] = color;
    shared[cv2] = color;
    shared[cv3] = color;
    shared[cv4] = color;
    manager->UpdateColors();
}

void SpriteMeshManaged::Hide(bool hide)
{
    if (hide)
    {
        // With all corners at one point the quad covers no area, so it vanishes while the other
        // slots and the triangle list stay untouched.
        for (int32_t i = 0; i < 4; ++i)
            (*vertices)[i] = {0.0f, 0.0f, 0.0f};
        PushVertices();
        // Set only after the push, because a push from a hidden slot is dropped and the old quad
        // would stay visible.
        hidden = true;
        return;
    }
    // Cleared first for the same reason: the rebuild below has to push its vertices.
    hidden = false;
    // Hiding zeroed the own vertices, so they are computed anew: a pixel-perfect sprite works out
    // its size again, any other reuses its stored width and height.
    if (sprite->pixelPerfect)
        sprite->CalcSize();
    else
        sprite->SetSize(sprite->width, sprite->height);
}

void RegisterSpriteMeshManaged(script_runtime::ImageBuilder& image)
{
    using Slot = SpriteMeshManaged;
    // The interface comes before the class because the class looks it up through ClassOf.
    RegisterPooledListItemInterface<Slot>(image, "SpriteMeshManaged");
    image.Class<Slot, ScriptingObject>("", "SpriteMeshManaged")
        .Implements(script_runtime::ClassOf<ISpriteMesh>())
        .Implements(script_runtime::ClassOf<IPooledListItem<Slot>>())
        .Field<&Slot::sprite>("sprite", kFieldAttributePrivate)
        .Field<&Slot::hidden>("hidden", kFieldAttributePrivate)
        .Field<&Slot::index>("index")
        .Field<&Slot::drawLayer>("drawLayer")
        .Field<&Slot::manager>("manager", kFieldAttributePrivate)
        .Field<&Slot::prev>("prev", kFieldAttributePrivate)
        .Field<&Slot::next>("next", kFieldAttributePrivate)
        .Field<&Slot::vertices>("vertices", kFieldAttributePrivate)
        .Field<&Slot::uvs>("uvs", kFieldAttributePrivate)
        .Field<&Slot::uvs2>("uvs2", kFieldAttributePrivate)
        .Field<&Slot::useUV2>("useUV2", kFieldAttributePrivate)
        .Field<&Slot::material>("material", kFieldAttributePrivate)
        .Field<&Slot::texture>("texture", kFieldAttributePrivate)
        .Field<&Slot::sharedVertices>("sharedVertices", kFieldAttributePrivate)
        .Field<&Slot::sharedUVs>("sharedUVs", kFieldAttributePrivate)
        .Field<&Slot::sharedUVs2>("sharedUVs2", kFieldAttributePrivate)
        .Field<&Slot::sharedColors>("sharedColors", kFieldAttributePrivate)
        .Field<&Slot::mv1>("mv1")
        .Field<&Slot::mv2>("mv2")
        .Field<&Slot::mv3>("mv3")
        .Field<&Slot::mv4>("mv4")
        .Field<&Slot::uv1>("uv1")
        .Field<&Slot::uv2>("uv2")
        .Field<&Slot::uv3>("uv3")
        .Field<&Slot::uv4>("uv4")
        .Field<&Slot::cv1>("cv1")
        .Field<&Slot::cv2>("cv2")
        .Field<&Slot::cv3>("cv3")
        .Field<&Slot::cv4>("cv4")
        .Constructor<&Slot::Construct>()
        .VirtualMethod<&Slot::get_Sprite>("get_Sprite")
        .VirtualMethod<&Slot::set_Sprite>("set_Sprite")
        .VirtualMethod<&Slot::get_Texture>("get_Texture")
        .VirtualMethod<&Slot::get_Material>("get_Material")
        .VirtualMethod<&Slot::get_vertices>("get_vertices")
        .VirtualMethod<&Slot::get_uvs>("get_uvs")
        .VirtualMethod<&Slot::get_uvs2>("get_uvs2")
        .VirtualMethod<&Slot::get_UseUV2>("get_UseUV2")
        .VirtualMethod<&Slot::set_UseUV2>("set_UseUV2")
        .VirtualMethod<&Slot::Init>("Init")
        .VirtualMethod<&Slot::PushVertices>("PushVertices")
        .VirtualMethod<&Slot::PushUVs>("PushUVs")
        .VirtualMethod<&Slot::SetColor>("SetColor")
        .VirtualMethod<&Slot::Hide>("Hide")
        .VirtualMethod<&Slot::IsHidden>("IsHidden")
        .Method<&Slot::SetBuffers>("SetBuffers")
        .Method<&Slot::Clear>("Clear")
        .Method<&Slot::get_Manager>("get_Manager")
        .Method<&Slot::set_Manager>("set_Manager")
        .Method<&Slot::get_prev>("get_prev")
        .Method<&Slot::set_prev>("set_prev")
        .Method<&Slot::get_next>("get_next")
        .Method<&Slot::set_next>("set_next");
    RegisterPooledListOf<Slot>(image, "SpriteMeshManaged");
}
} // namespace SpriteUI
