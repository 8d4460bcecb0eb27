/*
 * Keeps parallel arrays with a fixed stretch per slot and copies them into a mesh when change
 * flags are raised. Awake must build the first block before a sprite can be served; AddSprite then
 * takes a free slot, ties its bone to the sprite and places it in the draw order, and RemoveSlot
 * hands it back without shrinking anything. A slot's index fixes its vertices, bone and bind pose,
 * while its position in spriteDrawOrder fixes where its six indices sit in triIndices, so those
 * two must move together. New triangles and bones reach the renderer only through the full rebuild
 * that vertCountChanged requests.
 */
#include "sprite_ui/sprites/SpriteBatchManager.h"

#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/application/Application.h"
#include "script_api/meshes/Mesh.h"
#include "script_api/meshes/SkinnedMeshRenderer.h"
#include "script_api/screen/Gizmos.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitObjects.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// Has to match the name under which UpdateBounds is registered at the end, because the timer calls
// are given the method by name.
constexpr const char* kUpdateBoundsMethod = "UpdateBounds";

// A copy of the array with room for length elements, the old ones at the same positions, the rest zero.
template <typename T> ScriptingArrayOf<T>* Enlarged(ScriptingArrayOf<T>* old, uint64_t length)
{
    ScriptingArrayOf<T>* grown = NewKitArray<T>(length);
    // A null old array simply yields the fresh one. Otherwise length must be at least old->length,
    // since the whole old content is copied.
    if (old != nullptr)
        std::memcpy(static_cast<void*>(grown->Elements()), old->Elements(), old->length * sizeof(T));
    return grown;
}

// Takes a point from space's local coordinates through the world into the bone's local
// coordinates. The callers here pass the same transform twice, which gives the identity apart from
// rounding: vertices are then read as local to the bone itself.
api::Matrix4x4 BindPose(api::Transform* bone, api::Transform* space)
{
    return api::Matrix4x4::op_Multiply(bone->get_worldToLocalMatrix(), space->get_localToWorldMatrix());
}

// A slot's six triangle indices, moved as one.
using TriangleGroup = std::array<int32_t, 6>;

// The two triangles of a slot's quad in the winding's order.
TriangleGroup TrianglesOf(const SpriteMeshManaged* slot, bool clockwise)
{
    // For slot 0, with vertices 0 to 3, clockwise gives 0,3,1 and 3,2,1, and the other winding
    // gives 0,1,3 and 3,1,2. Both share the edge between mv2 and mv4.
    if (clockwise)
        return {slot->mv1, slot->mv4, slot->mv2, slot->mv4, slot->mv3, slot->mv2};
    return {slot->mv1, slot->mv2, slot->mv4, slot->mv4, slot->mv2, slot->mv3};
}

// Element by element: the array's own comparison is a library call, too slow for a check of every group.
bool SameGroup(const TriangleGroup& a, const TriangleGroup& b)
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3] && a[4] == b[4] && a[5] == b[5];
}
} // namespace

// Compares instead of subtracting, so layers far apart cannot overflow into the wrong sign.
int32_t SpriteDrawLayerComparer::Compare(SpriteMeshManaged* a, SpriteMeshManaged* b)
{
    if (a->drawLayer > b->drawLayer)
        return 1;
    return a->drawLayer < b->drawLayer ? -1 : 0;
}

// The array fields are not set here; EnlargeArrays takes a null sprites array as the sign that
// nothing has been built yet.
void SpriteBatchManager::Construct()
{
    winding = SpriteWinding::Clockwise;
    allocBlockSize = 10;
    autoUpdateBounds = true;
    availableBlocks = script_runtime::New<PooledLinkedList<SpriteMeshManaged>>();
    availableBlocks->Construct();
    activeBlocks = script_runtime::New<PooledLinkedList<SpriteMeshManaged>>();
    activeBlocks->Construct();
    spriteDrawOrder = script_runtime::New<ScriptingList<SpriteMeshManaged*>>();
    drawOrderComparer = script_runtime::New<SpriteDrawLayerComparer>();
    MonoBehaviour::Construct();
}

void SpriteBatchManager::Awake()
{
    // AddSprite may have made the queue already if a sprite asked before this ran, and that queue
    // must be kept.
    if (spriteAddQueue == nullptr)
        spriteAddQueue = script_runtime::New<ScriptingList<SpriteRoot*>>();
    auto* skinned = get_gameObject()->GetComponent<api::SkinnedMeshRenderer>();
    meshRenderer = skinned;
    if (skinned != nullptr)
    {
        if (api::Material* material = SharedMaterialOf(skinned))
            texture = material->get_mainTexture();
        // A renderer without a mesh gets an empty one, so that Upload has a target. Without a
        // renderer, mesh is not assigned here; slots are still handed out, and Upload returns
        // early while there is no live mesh.
        if (!Exists(skinned->get_sharedMesh()))
        {
            auto* created = script_runtime::New<api::Mesh>();
            created->Construct();
            skinned->set_sharedMesh(created);
        }
        mesh = skinned->get_sharedMesh();
    }
    if (persistent)
    {
        api::Object::DontDestroyOnLoad(this);
        if (mesh != nullptr)
            api::Object::DontDestroyOnLoad(mesh);
    }
    // The lists made in Construct are filled here, so this has to come before the queue is served.
    EnlargeArrays(allocBlockSize);
    get_transform()->set_rotation(api::Quaternion::get_identity());
    // Must be set before the loop below: until then AddSprite appends to the very queue being
    // walked, and the loop would never reach its end.
    initialized = true;
    // Served in the order asked; a sprite asking again during this gets its slot once.
    for (int32_t i = 0; i < spriteAddQueue->GetCount(); ++i)
        AddSprite((*spriteAddQueue)[i]);
    spriteAddQueue->Clear();
}

void SpriteBatchManager::LateUpdate()
{
    Upload(true);
}

void SpriteBatchManager::Update()
{
    EditorRefresh();
}

void SpriteBatchManager::EditorRefresh()
{
    // While playing, LateUpdate does the uploading, so this path stays out of its way.
    if (api::Application::get_isPlaying())
        return;
    Upload(false);
}

void SpriteBatchManager::Upload(bool playing)
{
    api::Mesh* engineMesh = Alive(mesh);
    // Returning before any flag is touched keeps the pending changes for a later call that finds a
    // live mesh.
    if (engineMesh == nullptr)
        return;
    // The rebuild writes every channel, so the flags of the single channels are cleared with it
    // and nothing is sent twice. It is also the one path that uploads bones, bind poses, weights
    // and triangles, which is why reordering raises this flag even though the vertex count stays
    // the same.
    if (vertCountChanged)
    {
        vertCountChanged = false;
        vertsChanged = false;
        uvsChanged = false;
        colorsChanged = false;
        updateBounds = false;
        if (Exists(meshRenderer))
            meshRenderer->set_bones(bones);
        // The old content goes first and the triangles come last, so the indices never refer to
        // vertices the mesh does not have yet.
        engineMesh->ClearKeepingLayout();
        engineMesh->set_vertices(vertices);
        engineMesh->set_bindposes(bindPoses);
        engineMesh->set_boneWeights(boneWeights);
        engineMesh->set_uv(UVs);
        engineMesh->set_colors(colors);
        engineMesh->set_triangles(triIndices);
        if (playing)
        {
            engineMesh->RecalculateNormals();
            if (autoUpdateBounds)
                engineMesh->RecalculateBounds();
        }
        return;
    }
    // Raising updateBounds here feeds the next step, which must follow the vertex upload so that
    // the bounds are computed from the new positions. With autoUpdateBounds off during play,
    // bounds change only when UpdateBounds was asked for.
    if (vertsChanged)
    {
        vertsChanged = false;
        if (autoUpdateBounds || !playing)
            updateBounds = true;
        engineMesh->set_vertices(vertices);
    }
    if (updateBounds)
    {
        engineMesh->RecalculateBounds();
        updateBounds = false;
    }
    if (colorsChanged)
    {
        colorsChanged = false;
        engineMesh->set_colors(colors);
    }
    if (uvsChanged)
    {
        uvsChanged = false;
        engineMesh->set_uv(UVs);
    }
}

void SpriteBatchManager::OnDrawGizmos()
{
    if (drawBoundingBox)
        DrawBounds();
}

void SpriteBatchManager::OnDrawGizmosSelected()
{
    DrawBounds();
}

void SpriteBatchManager::DrawBounds()
{
    if (!Exists(meshRenderer))
        return;
    api::Gizmos::set_color(api::Color::get_yellow());
    const api::Bounds bounds = meshRenderer->get_bounds();
    const api::Vector3 centre = bounds.get_center();
    const api::Vector3 size = bounds.get_size();
    // Each arm of the centre cross is 1.5% of the largest side: a box 2 units wide gets arms of
    // 0.03 either way, 0.06 from end to end.
    const float s = 0.015f * std::max({size.x, size.y, size.z});
    for (api::Vector3 axis : {api::Vector3::get_up(), api::Vector3::get_right(), api::Vector3::get_forward()})
    {
        const api::Vector3 reach = api::Vector3::op_MultiplyVectorScalar(axis, s);
        api::Gizmos::DrawLine(api::Vector3::op_Subtraction(centre, reach),
                              api::Vector3::op_Addition(centre, reach));
    }
    api::Gizmos::DrawWireCube(centre, size);
}

// Plain scaling by the texture size, with no flip of y, which suits widths and heights: 64 pixels
// of a 256-pixel texture become 0.25. Without a texture the result is zero.
api::Vector2 SpriteBatchManager::PixelSpaceToUVSpace(api::Vector2 xy)
{
    if (!Exists(texture))
        return {0.0f, 0.0f};
    const api::Vector2 size = PixelSizeOf(texture);
    return {xy.x / size.x, xy.y / size.y};
}

api::Vector2 SpriteBatchManager::PixelSpaceToUVSpaceInts(int32_t x, int32_t y)
{
    return PixelSpaceToUVSpace({static_cast<float>(x), static_cast<float>(y)});
}

// For positions, unlike PixelSpaceToUVSpace: y is flipped and the last pixel maps exactly onto the
// edge. In a 256 by 256 texture, pixel (0, 0) becomes (0, 1) and pixel (255, 255) becomes (1, 0).
// Without a texture the result is zero.
api::Vector2 SpriteBatchManager::PixelCoordToUVCoord(api::Vector2 xy)
{
    if (!Exists(texture))
        return {0.0f, 0.0f};
    const api::Vector2 size = PixelSizeOf(texture);
    return {xy.x / (size.x - 1.0f), 1.0f - xy.y / (size.y - 1.0f)};
}

api::Vector2 SpriteBatchManager::PixelCoordToUVCoordInts(int32_t x, int32_t y)
{
    return PixelCoordToUVCoord({static_cast<float>(x), static_cast<float>(y)});
}

// Binds the four vertices wholly to the bone that has the slot's own index. As neither index nor
// vertices change later, the weights are written once per slot and survive its reuse by another
// sprite.
void SpriteBatchManager::SetupBoneWeights(SpriteMeshManaged* slot)
{
    for (int32_t vertex : {slot->mv1, slot->mv2, slot->mv3, slot->mv4})
    {
        api::BoneWeight& weight = (*boneWeights)[vertex];
        weight = {};
        weight.m_BoneIndex0 = slot->index;
        weight.m_Weight0 = 1.0f;
    }
}

// Makes one-slot arrays for EnlargeArrays to grow from. The slot made here joins neither the free
// list nor the draw order, and EnlargeArrays replaces it with a new one at index 0.
void SpriteBatchManager::InitArrays()
{
    bones = NewKitArray<api::Transform*>(1);
    (*bones)[0] = get_transform();
    sprites = NewKitArray<SpriteMeshManaged*>(1);
    SpriteMeshManaged* slot = script_runtime::New<SpriteMeshManaged>();
    slot->Construct();
    slot->index = 0;
    slot->mv1 = 0, slot->mv2 = 1, slot->mv3 = 2, slot->mv4 = 3;
    (*sprites)[0] = slot;
    vertices = NewKitArray<api::Vector3>(4);
    UVs = NewKitArray<api::Vector2>(4);
    colors = NewKitArray<api::Color>(4);
    boneWeights = NewKitArray<api::BoneWeight>(4);
    triIndices = NewKitArray<int32_t>(6);
    bindPoses = NewKitArray<api::Matrix4x4>(1);
    SetupBoneWeights(slot);
}

int32_t SpriteBatchManager::EnlargeArrays(int32_t count)
{
    int32_t first = 0;
    if (sprites == nullptr)
    {
        InitArrays();
        // InitArrays already made room for one slot. With a count of 10, nine are added to that
        // one, and first stays 0 so that all ten slots are set up below.
        count -= 1;
    }
    else
    {
        first = static_cast<int32_t>(sprites->length);
    }
    const uint64_t slots = sprites->length + static_cast<uint64_t>(count);
    sprites = Enlarged(sprites, slots);
    bones = Enlarged(bones, slots);
    bindPoses = Enlarged(bindPoses, slots);
    vertices = Enlarged(vertices, 4 * slots);
    boneWeights = Enlarged(boneWeights, 4 * slots);
    UVs = Enlarged(UVs, 4 * slots);
    colors = Enlarged(colors, 4 * slots);
    triIndices = Enlarged(triIndices, 6 * slots);

    // Growth made new arrays, so the existing slots must be pointed at them; otherwise they would
    // go on writing into the old ones, which are no longer uploaded.
    for (int32_t i = 0; i < first; ++i)
        (*sprites)[i]->SetBuffers(vertices, UVs, UVs2, colors);
    api::Transform* own = get_transform();
    for (int32_t i = first; i < static_cast<int32_t>(slots); ++i)
    {
        SpriteMeshManaged* slot = script_runtime::New<SpriteMeshManaged>();
        slot->Construct();
        (*sprites)[i] = slot;
        slot->index = i;
        slot->set_Manager(this);
        slot->SetBuffers(vertices, UVs, UVs2, colors);
        // Slot 3 owns vertices 12 to 15, and its UVs and colours use the same numbers.
        slot->mv1 = slot->uv1 = slot->cv1 = 4 * i;
        slot->mv2 = slot->uv2 = slot->cv2 = 4 * i + 1;
        slot->mv3 = slot->uv3 = slot->cv3 = 4 * i + 2;
        slot->mv4 = slot->uv4 = slot->cv4 = 4 * i + 3;
        availableBlocks->Add(slot);
        // New slots are always clockwise; SortDrawingOrder writes the manager's winding.
        WriteTriangles(i, slot, true);
        // The order has held one entry for each earlier slot, so this one lands at position i,
        // matching the triangle group just written there. Free slots stay in the order too.
        spriteDrawOrder->Add(slot);
        (*bones)[i] = own;
        (*bindPoses)[i] = BindPose(own, own);
        SetupBoneWeights(slot);
    }
    vertsChanged = true;
    uvsChanged = true;
    colorsChanged = true;
    vertCountChanged = true;
    return first;
}

// Walks the active slots and compares with the engine's own object equality, so the cost grows
// with the number of sprites in use.
bool SpriteBatchManager::AlreadyAdded(SpriteRoot* sprite)
{
    for (SpriteMeshManaged* slot = activeBlocks->head; slot != nullptr; slot = slot->next)
        if (api::Object::op_Equality(slot->sprite, sprite))
            return true;
    return false;
}

// Gives null when the object carries no SpriteRoot, and also when the sprite was only queued.
SpriteMeshManaged* SpriteBatchManager::AddSpriteOf(api::GameObject* gameObject)
{
    SpriteRoot* sprite = gameObject->GetComponent<SpriteRoot>();
    return sprite != nullptr ? AddSprite(sprite) : nullptr;
}

SpriteMeshManaged* SpriteBatchManager::AddSprite(SpriteRoot* sprite)
{
    // Adding twice is harmless: a sprite already held by this manager gets its present slot back,
    // which also covers one that was queued more than once.
    if (sprite->manager == this && sprite->get_AddedToManager())
        return static_cast<SpriteMeshManaged*>(sprite->spriteMesh);
    // Before Awake there are no slots. The caller gets null, and the sprite receives its slot
    // through set_SpriteMesh when the queue is served.
    if (!initialized)
    {
        if (spriteAddQueue == nullptr)
            spriteAddQueue = script_runtime::New<ScriptingList<SpriteRoot*>>();
        spriteAddQueue->Add(sprite);
        return nullptr;
    }
    // The head is read straight after this, so allocBlockSize has to be at least 1.
    if (availableBlocks->get_Empty())
        EnlargeArrays(allocBlockSize);
    SpriteMeshManaged* slot = availableBlocks->head;
    const int32_t i = slot->index;
    // Both lists are linked through the slot's own fields, so it must leave the free list before
    // it joins the active one.
    availableBlocks->Remove(slot);
    sprite->set_SpriteMesh(slot);
    sprite->manager = this;
    sprite->set_AddedToManager(true);
    // Has to be set before PlaceInDrawOrder, which reads the layer from the slot and not from the
    // sprite.
    slot->drawLayer = sprite->drawLayer;
    // From here the quad follows the sprite's transform: the slot's vertices are in the sprite's
    // local space, and the renderer applies the bone's movement.
    api::Transform* bone = sprite->get_transform();
    (*bones)[i] = bone;
    (*bindPoses)[i] = BindPose(bone, bone);
    activeBlocks->Add(slot);
    slot->Init();
    PlaceInDrawOrder(slot);
    // The new bone and the new triangle order need the full rebuild, even when no array has grown.
    vertCountChanged = true;
    vertsChanged = true;
    uvsChanged = true;
    return slot;
}

SpriteRoot* SpriteBatchManager::CreateSprite(api::GameObject* prefab)
{
    return CreateSpritePlaced(prefab, {0.0f, 0.0f, 0.0f}, api::Quaternion::get_identity());
}

// Null means the copy could not be made as a game object or has no SpriteRoot. A sprite is
// returned even if Awake has not run, in which case it is still waiting for its slot.
SpriteRoot* SpriteBatchManager::CreateSpritePlaced(api::GameObject* prefab, api::Vector3 position,
                                                   api::Quaternion rotation)
{
    auto* copy = api::CastTo<api::GameObject>(api::Object::InstantiatePlaced(prefab, position, rotation));
    if (copy == nullptr)
        return nullptr;
    SpriteRoot* sprite = copy->GetComponent<SpriteRoot>();
    AddSpriteOf(copy);
    return sprite;
}

void SpriteBatchManager::RemoveSprite(SpriteRoot* sprite)
{
    SpriteMeshManaged* slot = api::AsInstanceOf<SpriteMeshManaged>(sprite->spriteMesh);
    if (slot == nullptr)
        return;
    if (sprite->manager == this)
    {
        // AddSprite's early return tests both of these marks, so they must be cleared for the
        // sprite to be added again.
        sprite->manager = nullptr;
        sprite->set_AddedToManager(false);
    }
    RemoveSlot(slot);
}

void SpriteBatchManager::RemoveSlot(SpriteMeshManaged* slot)
{
    // With all four corners at one point on one bone the quad has no area and draws nothing, so
    // its triangles can stay in the mesh until the slot is reused.
    for (int32_t vertex : {slot->mv1, slot->mv2, slot->mv3, slot->mv4})
        (*vertices)[vertex] = {0.0f, 0.0f, 0.0f};
    activeBlocks->Remove(slot);
    // A sprite may be removed after the manager itself was destroyed, when its transform can no
    // longer be asked for. Otherwise the bone entry stops referring to the sprite's transform.
    if (api::Object::op_Implicit(this))
        (*bones)[slot->index] = get_transform();
    slot->Clear();
    // Has to precede set_Sprite(nullptr), as the sprite is reached through the slot.
    if (slot->sprite != nullptr)
        slot->sprite->set_SpriteMesh(nullptr);
    slot->set_Sprite(nullptr);
    availableBlocks->Add(slot);
    vertsChanged = true;
}

int32_t SpriteBatchManager::DrawPosition(SpriteMeshManaged* slot)
{
    for (int32_t p = 0; p < spriteDrawOrder->GetCount(); ++p)
        if ((*spriteDrawOrder)[p] == slot)
            return p;
    return -1;
}

// Both positions must lie within the draw order. The order and the triangle groups are rotated
// alike, so group p keeps belonging to the slot at position p.
void SpriteBatchManager::MoveDrawPosition(int32_t from, int32_t to)
{
    SpriteMeshManaged** order = spriteDrawOrder->items->Elements();
    auto* groups = reinterpret_cast<TriangleGroup*>(triIndices->Elements());
    if (from < to)
    {
        // Moving 0 to 2 turns A B C D into B C A D; in the other branch, moving 3 to 1 turns it
        // into A D B C.
        std::rotate(order + from, order + from + 1, order + to + 1);
        std::rotate(groups + from, groups + from + 1, groups + to + 1);
    }
    else if (to < from)
    {
        std::rotate(order + to, order + from, order + from + 1);
        std::rotate(groups + to, groups + from, groups + from + 1);
    }
    // Triangles are uploaded only by the full rebuild, so that is what has to be requested here.
    vertCountChanged = true;
}

// Later triangles are drawn over earlier ones, so the front is the end of the order. If the last
// slot has layer 5, this one gets 6. Only the slot's layer changes; the sprite's own drawLayer is
// left alone and is copied again when it is next added.
void SpriteBatchManager::MoveToFront(SpriteMeshManaged* slot)
{
    const int32_t a = DrawPosition(slot);
    if (a < 0)
        return;
    const int32_t last = spriteDrawOrder->GetCount() - 1;
    slot->drawLayer = (*spriteDrawOrder)[last]->drawLayer + 1;
    MoveDrawPosition(a, last);
}

void SpriteBatchManager::MoveToBack(SpriteMeshManaged* slot)
{
    const int32_t a = DrawPosition(slot);
    if (a < 0)
        return;
    slot->drawLayer = (*spriteDrawOrder)[0]->drawLayer - 1;
    MoveDrawPosition(a, 0);
}

// Does nothing if toMove already comes after the reference. Otherwise it takes the reference's
// position, which slides down by one: from 1 to 3, the reference ends at 2 and toMove right behind
// it at 3.
void SpriteBatchManager::MoveInFrontOf(SpriteMeshManaged* toMove, SpriteMeshManaged* reference)
{
    const int32_t a = DrawPosition(toMove);
    const int32_t b = DrawPosition(reference);
    // A missing reference has b at -1, which is below any valid a, so the second test covers it.
    if (a < 0 || b < a)
        return;
    toMove->drawLayer = reference->drawLayer + 1;
    MoveDrawPosition(a, b);
}

void SpriteBatchManager::MoveBehind(SpriteMeshManaged* toMove, SpriteMeshManaged* reference)
{
    const int32_t a = DrawPosition(toMove);
    const int32_t b = DrawPosition(reference);
    // Here b needs its own test, because a missing reference at -1 would pass the comparison with
    // a.
    if (a < 0 || b < 0 || a < b)
        return;
    toMove->drawLayer = reference->drawLayer - 1;
    MoveDrawPosition(a, b);
}

// The index array is seen as groups of six: position 2 covers entries 12 to 17.
void SpriteBatchManager::WriteTriangles(int32_t position, SpriteMeshManaged* slot, bool clockwise)
{
    reinterpret_cast<TriangleGroup*>(triIndices->Elements())[position] = TrianglesOf(slot, clockwise);
}

// One pass over the order checks that the other slots are sorted and hold the triangles a sort writes, and
// counts the slots the placed one must pass: those before it on a greater layer, or after it on a smaller
// one (in a sorted order only one kind can exist). It then moves as a sort would leave it, next to its
// equals, and writes its own triangles; ties keep no order, as in the sort.
void SpriteBatchManager::PlaceInDrawOrder(SpriteMeshManaged* slot)
{
    SpriteMeshManaged** order = spriteDrawOrder->items->Elements();
    const auto* groups = reinterpret_cast<const TriangleGroup*>(triIndices->Elements());
    const int32_t count = spriteDrawOrder->GetCount();
    const bool clockwise = winding != SpriteWinding::CounterClockwise;
    const int32_t layer = slot->drawLayer;
    int32_t from = -1;
    int32_t greaterBefore = 0;
    int32_t smallerAfter = 0;
    SpriteMeshManaged* previous = nullptr;
    for (int32_t p = 0; p < count; ++p)
    {
        SpriteMeshManaged* s = order[p];
        if (s == slot)
        {
            // The placed slot is left out of the checks, since its layer has just changed and its
            // triangles are rewritten at the end. previous is not updated either, so its two
            // neighbours are compared with each other.
            from = p;
            continue;
        }
        // Moving one slot is correct only if the rest is in order. A changed winding, freshly
        // grown slots under a counter-clockwise winding, or a layer set by MoveInFrontOf or
        // MoveBehind can break that, and the full sort then puts everything right.
        if ((previous != nullptr && s->drawLayer < previous->drawLayer) ||
            !SameGroup(groups[p], TrianglesOf(s, clockwise)))
        {
            SortDrawingOrder();
            return;
        }
        if (from < 0 && s->drawLayer > layer)
            ++greaterBefore;
        else if (from >= 0 && s->drawLayer < layer)
            ++smallerAfter;
        previous = s;
    }
    if (from < 0)
    {
        SortDrawingOrder();
        return;
    }
    // A slot of layer 1 at position 3 after layers 0, 2, 5 passes two greater ones and goes to 1.
    // A slot of layer 3 at position 0 before layers 1, 2, 5 passes two smaller ones and goes to 2.
    const int32_t to = from - greaterBefore + smallerAfter;
    MoveDrawPosition(from, to);
    WriteTriangles(to, slot, clockwise);
}

void SpriteBatchManager::SortDrawingOrder()
{
    SpriteMeshManaged** order = spriteDrawOrder->items->Elements();
    SpriteDrawLayerComparer* comparer = drawOrderComparer;
    // The sort is not stable, so slots on the same layer may change places among themselves.
    std::sort(order, order + spriteDrawOrder->GetCount(),
              [comparer](SpriteMeshManaged* a, SpriteMeshManaged* b) { return comparer->Compare(a, b) < 0; });
    // Only the slots were sorted, so each group is written afresh to match its position. This is
    // also how a changed winding reaches existing slots.
    const bool clockwise = winding != SpriteWinding::CounterClockwise;
    for (int32_t p = 0; p < spriteDrawOrder->GetCount(); ++p)
        WriteTriangles(p, order[p], clockwise);
    vertCountChanged = true;
}

// Looks up by slot index, not draw position, and returns free slots as well. An index out of
// range, or a call before the arrays exist, gives null.
SpriteMeshManaged* SpriteBatchManager::GetSprite(int32_t i)
{
    if (sprites == nullptr || i < 0 || static_cast<uint64_t>(i) >= sprites->length)
        return nullptr;
    return (*sprites)[i];
}

// Each tick merely raises the updateBounds flag; the bounds are recomputed by the next Upload.
void SpriteBatchManager::ScheduleBoundsUpdate(float seconds)
{
    boundUpdateInterval = seconds;
    InvokeRepeating(ScriptingStringNew(kUpdateBoundsMethod), seconds, seconds);
}

void SpriteBatchManager::CancelBoundsUpdate()
{
    CancelInvoke(ScriptingStringNew(kUpdateBoundsMethod));
}

// Makes both classes known to the script runtime under their script names. The private helpers,
// such as Upload and PlaceInDrawOrder, are not registered.
void RegisterSpriteBatchManager(script_runtime::ImageBuilder& image)
{
    using Manager = SpriteBatchManager;
    image.Class<SpriteDrawLayerComparer, ScriptingObject>("", "SpriteDrawLayerComparer")
        .Constructor<&SpriteDrawLayerComparer::Construct>()
        .Method<&SpriteDrawLayerComparer::Compare>("Compare");
    // Some C++ methods with different names share one script name and become overloads there:
    // AddSpriteOf and AddSprite are both AddSprite, told apart by their parameter types.
    image.Class<Manager, api::MonoBehaviour>("", "SpriteBatchManager")
        .Field<&Manager::winding>("winding")
        .Field<&Manager::allocBlockSize>("allocBlockSize")
        .Field<&Manager::autoUpdateBounds>("autoUpdateBounds")
        .Field<&Manager::drawBoundingBox>("drawBoundingBox")
        .Field<&Manager::persistent>("persistent")
        .Field<&Manager::initialized>("initialized", kFieldAttributePrivate)
        .Field<&Manager::availableBlocks>("availableBlocks", kFieldAttributePrivate)
        .Field<&Manager::vertsChanged>("vertsChanged", kFieldAttributePrivate)
        .Field<&Manager::uvsChanged>("uvsChanged", kFieldAttributePrivate)
        .Field<&Manager::colorsChanged>("colorsChanged", kFieldAttributePrivate)
        .Field<&Manager::vertCountChanged>("vertCountChanged", kFieldAttributePrivate)
        .Field<&Manager::updateBounds>("updateBounds", kFieldAttributePrivate)
        .Field<&Manager::sprites>("sprites", kFieldAttributePrivate)
        .Field<&Manager::activeBlocks>("activeBlocks", kFieldAttributePrivate)
        .Field<&Manager::spriteDrawOrder>("spriteDrawOrder", kFieldAttributePrivate)
        .Field<&Manager::drawOrderComparer>("drawOrderComparer", kFieldAttributePrivate)
        .Field<&Manager::boundUpdateInterval>("boundUpdateInterval", kFieldAttributePrivate)
        .Field<&Manager::spriteAddQueue>("spriteAddQueue", kFieldAttributePrivate)
        .Field<&Manager::meshRenderer>("meshRenderer", kFieldAttributePrivate)
        .Field<&Manager::mesh>("mesh", kFieldAttributePrivate)
        .Field<&Manager::texture>("texture", kFieldAttributePrivate)
        .Field<&Manager::bones>("bones", kFieldAttributePrivate)
        .Field<&Manager::boneWeights>("boneWeights", kFieldAttributePrivate)
        .Field<&Manager::bindPoses>("bindPoses", kFieldAttributePrivate)
        .Field<&Manager::vertices>("vertices", kFieldAttributePrivate)
        .Field<&Manager::triIndices>("triIndices", kFieldAttributePrivate)
        .Field<&Manager::UVs>("UVs", kFieldAttributePrivate)
        .Field<&Manager::UVs2>("UVs2", kFieldAttributePrivate)
        .Field<&Manager::colors>("colors", kFieldAttributePrivate)
        .Constructor<&Manager::Construct>()
        .Method<&Manager::Awake>("Awake")
        .Method<&Manager::LateUpdate>("LateUpdate")
        .Method<&Manager::Update>("Update")
        .Method<&Manager::EditorRefresh>("EditorRefresh")
        .Method<&Manager::OnDrawGizmos>("OnDrawGizmos")
        .Method<&Manager::OnDrawGizmosSelected>("OnDrawGizmosSelected")
        .Method<&Manager::PixelSpaceToUVSpace>("PixelSpaceToUVSpace")
        .Method<&Manager::PixelSpaceToUVSpaceInts>("PixelSpaceToUVSpace")
        .Method<&Manager::PixelCoordToUVCoord>("PixelCoordToUVCoord")
        .Method<&Manager::PixelCoordToUVCoordInts>("PixelCoordToUVCoord")
        .Method<&Manager::SetupBoneWeights>("SetupBoneWeights")
        .Method<&Manager::InitArrays>("InitArrays")
        .Method<&Manager::EnlargeArrays>("EnlargeArrays")
        .Method<&Manager::AlreadyAdded>("AlreadyAdded")
        .Method<&Manager::AddSpriteOf>("AddSprite")
        .Method<&Manager::AddSprite>("AddSprite")
        .Method<&Manager::CreateSprite>("CreateSprite")
        .Method<&Manager::CreateSpritePlaced>("CreateSprite")
        .Method<&Manager::RemoveSprite>("RemoveSprite")
        .Method<&Manager::RemoveSlot>("RemoveSprite")
        .Method<&Manager::MoveToFront>("MoveToFront")
        .Method<&Manager::MoveToBack>("MoveToBack")
        .Method<&Manager::MoveInFrontOf>("MoveInFrontOf")
        .Method<&Manager::MoveBehind>("MoveBehind")
        .Method<&Manager::SortDrawingOrder>("SortDrawingOrder")
        .Method<&Manager::GetSprite>("GetSprite")
        .Method<&Manager::UpdatePositions>("UpdatePositions")
        .Method<&Manager::UpdateUVs>("UpdateUVs")
        .Method<&Manager::UpdateColors>("UpdateColors")
        .Method<&Manager::UpdateBounds>("UpdateBounds")
        .Method<&Manager::ScheduleBoundsUpdate>("ScheduleBoundsUpdate")
        .Method<&Manager::CancelBoundsUpdate>("CancelBoundsUpdate")
        .Method<&Manager::get_IsInitialized>("get_IsInitialized");
}
} // namespace SpriteUI
