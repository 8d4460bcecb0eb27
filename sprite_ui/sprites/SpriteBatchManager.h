#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/math/BoneWeight.h"
#include "script_api/math/Matrix4x4.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/sprites/SpriteMeshManaged.h"
#include "sprite_ui/sprites/SpriteRoot.h"
#include "sprite_ui/support/PooledLinkedList.h"

#include <cstdint>

namespace OxlenEngine
{
struct Mesh;
struct SkinnedMeshRenderer;
struct Texture;
} // namespace OxlenEngine

namespace SpriteUI
{
// Orders slots by ascending draw layer.
struct SpriteDrawLayerComparer : ScriptingObject
{
    void Construct() {}
    // 1 when a's layer is greater, -1 when smaller, 0 when equal.
    int32_t Compare(SpriteMeshManaged* a, SpriteMeshManaged* b);
};

// Draws many sprite quads as one skinned mesh of the SkinnedMeshRenderer on its game object: a slot per
// sprite (four vertices, UVs, colours and bone weights, six triangle indices) and a bone per slot, the
// sprite's own transform, so moving a sprite rewrites no vertex. Slots come from a last-in-first-out free
// list and the arrays grow by whole blocks. The slots raise change flags; LateUpdate uploads each changed
// channel once (everything after growth or reordering). Start-up runs in Awake; sprites asking earlier are
// queued and served in order.
struct SpriteBatchManager : OxlenEngine::MonoBehaviour
{
    // Settings.
    SpriteWinding winding;
    int32_t allocBlockSize;
    bool autoUpdateBounds;
    bool drawBoundingBox;
    bool persistent;
    // State.
    bool initialized;
    PooledLinkedList<SpriteMeshManaged>* availableBlocks;
    bool vertsChanged;
    bool uvsChanged;
    bool colorsChanged;
    bool vertCountChanged;
    bool updateBounds;
    ScriptingArrayOf<SpriteMeshManaged*>* sprites;
    PooledLinkedList<SpriteMeshManaged>* activeBlocks;
    ScriptingList<SpriteMeshManaged*>* spriteDrawOrder;
    SpriteDrawLayerComparer* drawOrderComparer;
    float boundUpdateInterval;
    ScriptingList<SpriteRoot*>* spriteAddQueue;
    OxlenEngine::SkinnedMeshRenderer* meshRenderer;
    OxlenEngine::Mesh* mesh;
    OxlenEngine::Texture* texture;
    ScriptingArrayOf<OxlenEngine::Transform*>* bones;
    ScriptingArrayOf<OxlenEngine::BoneWeight>* boneWeights;
    ScriptingArrayOf<OxlenEngine::Matrix4x4>* bindPoses;
    ScriptingArrayOf<OxlenEngine::Vector3>* vertices;
    ScriptingArrayOf<int32_t>* triIndices;
    ScriptingArrayOf<OxlenEngine::Vector2>* UVs;
    // Never made: the slots' second UV array is none.
    ScriptingArrayOf<OxlenEngine::Vector2>* UVs2;
    ScriptingArrayOf<OxlenEngine::Color>* colors;

    // The settings' defaults and the lists, then the behaviour's construction.
    void Construct();

    // Start-up: the renderer, its mesh and texture, the first block of slots, then the queued sprites.
    void Awake();
    void LateUpdate();
    // Drives EditorRefresh.
    void Update();
    // Outside play what LateUpdate does (no normals or bounds in the rebuild; a vertex upload always asks
    // for bounds); nothing while playing.
    void EditorRefresh();
    void OnDrawGizmos();
    void OnDrawGizmosSelected();

    OxlenEngine::Vector2 PixelSpaceToUVSpace(OxlenEngine::Vector2 xy);
    OxlenEngine::Vector2 PixelSpaceToUVSpaceInts(int32_t x, int32_t y);
    OxlenEngine::Vector2 PixelCoordToUVCoord(OxlenEngine::Vector2 xy);
    OxlenEngine::Vector2 PixelCoordToUVCoordInts(int32_t x, int32_t y);
    void SetupBoneWeights(SpriteMeshManaged* slot);
    void InitArrays();
    // Grows every array by count slots; the first new slot's index. The first growth holds exactly count.
    int32_t EnlargeArrays(int32_t count);
    bool AlreadyAdded(SpriteRoot* sprite);
    SpriteMeshManaged* AddSpriteOf(OxlenEngine::GameObject* gameObject);
    SpriteMeshManaged* AddSprite(SpriteRoot* sprite);
    SpriteRoot* CreateSprite(OxlenEngine::GameObject* prefab);
    SpriteRoot* CreateSpritePlaced(OxlenEngine::GameObject* prefab, OxlenEngine::Vector3 position,
                                   OxlenEngine::Quaternion rotation);
    void RemoveSprite(SpriteRoot* sprite);
    // Zeroes the slot's vertices and frees it; it keeps its draw position, layer and triangles.
    void RemoveSlot(SpriteMeshManaged* slot);
    void MoveToFront(SpriteMeshManaged* slot);
    void MoveToBack(SpriteMeshManaged* slot);
    void MoveInFrontOf(SpriteMeshManaged* toMove, SpriteMeshManaged* reference);
    void MoveBehind(SpriteMeshManaged* toMove, SpriteMeshManaged* reference);
    void SortDrawingOrder();
    SpriteMeshManaged* GetSprite(int32_t i);
    void UpdatePositions() { vertsChanged = true; }
    void UpdateUVs() { uvsChanged = true; }
    void UpdateColors() { colorsChanged = true; }
    void UpdateBounds() { updateBounds = true; }
    // UpdateBounds after the seconds and then at that period, until cancelled.
    void ScheduleBoundsUpdate(float seconds);
    void CancelBoundsUpdate();
    bool get_IsInitialized() { return initialized; }

private:
    // LateUpdate's upload; outside play the rebuild skips normals and bounds and vertices always ask for
    // bounds.
    void Upload(bool playing);
    // The position of the slot in the draw order; -1 when it is not there.
    int32_t DrawPosition(SpriteMeshManaged* slot);
    // Moves the slot at one draw position, with its six indices, to another; the ones between close up.
    void MoveDrawPosition(int32_t from, int32_t to);
    void WriteTriangles(int32_t position, SpriteMeshManaged* slot, bool clockwise);
    // Leaves the draw order and triangles as SortDrawingOrder would after the slot's layer was set, by moving
    // that one slot when the others are in sorted order already; sorts otherwise.
    void PlaceInDrawOrder(SpriteMeshManaged* slot);
    void DrawBounds();
};

// The slot's vertex writes, defined where the manager is complete so that the sprite's vertex build inlines
// them.
inline void SpriteMeshManaged::SetVertices(OxlenEngine::Vector3 v0, OxlenEngine::Vector3 v1,
                                           OxlenEngine::Vector3 v2, OxlenEngine::Vector3 v3)
{
    ScriptingArrayOf<OxlenEngine::Vector3>& own = *vertices;
    own[0] = v0;
    own[1] = v1;
    own[2] = v2;
    own[3] = v3;
    PushQuad(v0, v1, v2, v3);
}

inline void SpriteMeshManaged::PushQuad(OxlenEngine::Vector3 v0, OxlenEngine::Vector3 v1,
                                        OxlenEngine::Vector3 v2, OxlenEngine::Vector3 v3)
{
    if (hidden)
        return;
    ScriptingArrayOf<OxlenEngine::Vector3>& shared = *sharedVertices;
    shared[mv1] = v0;
    shared[mv2] = v1;
    shared[mv3] = v2;
    shared[mv4] = v3;
    manager->UpdatePositions();
}

void RegisterSpriteBatchManager(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
