/*
 * Checks how a SpriteBatchManager packs many sprites into one skinned mesh: which slot a sprite
 * gets, in which order the quads are drawn and what a frame uploads. A slot has a fixed index,
 * which decides its four vertices and its bone, and a separate position in the draw order, which
 * decides where its six triangle indices stand. The fixture builds managers and sprites inactive,
 * fills in their fields and then activates them, since start-up and joining happen in Awake. Tests
 * read the manager's arrays directly for immediate effects and the recorded mesh for what a frame
 * sent out.
 */
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/SpriteBatchManager.h"
#include "support/SpriteFixture.h"

#include <algorithm>
#include <vector>

namespace
{
using namespace SpriteUI;
using Channel = TestEngineMeshes::Channel;
using Group = std::vector<int32_t>;

// Makes managers and managed sprites and reads back their slots, index groups and draw order. The
// object and renderer fields hold what was made last, so a test that makes a second manager loses
// the first one's objects from here.
class SpriteBatchManagerTest : public SpriteTest
{
protected:
    // A manager on an object with a skinned renderer whose material has a 256 × 256 texture; awake (started
    // up) unless told otherwise.
    SpriteBatchManager* NewManager(bool awake = true, SpriteWinding winding = SpriteWinding::Clockwise)
    {
        // Made inactive, so that the renderer, the material and the winding are in place before
        // the manager starts up.
        managerObject = NewGameObject("Manager", Vector3f(0.0f, 0.0f, 0.0f), false);
        renderer = meshes.AddSkinnedMeshRenderer(HandleOf<OxlenEngine::GameObject>(managerObject));
        meshes.SetSharedMaterial(renderer, meshes.NewMaterial(meshes.NewTexture(256, 256)));
        auto* manager = AddBehaviour<SpriteBatchManager>(managerObject, "SpriteBatchManager");
        manager->winding = winding;
        if (awake)
            managerObject->Activate();
        return manager;
    }
    // A 4 × 2 sprite of the manager on a layer, joining in its Awake.
    SpriteRoot* NewManaged(SpriteBatchManager* manager, int32_t layer = 0)
    {
        // Inactive as well: the sprite joins in its Awake, which must already find its manager,
        // layer and size.
        GameObject* gameObject = NewGameObject("Managed", Vector3f(0.0f, 0.0f, 0.0f), false);
        auto* sprite = AddBehaviour<SpriteRoot>(gameObject, "SpriteRoot");
        sprite->managed = true;
        sprite->manager = manager;
        sprite->drawLayer = layer;
        sprite->width = 4.0f;
        sprite->height = 2.0f;
        gameObject->Activate();
        lastSpriteObject = gameObject;
        return sprite;
    }
    // An unchecked cast, right only while the sprite is managed; an unmanaged sprite has another
    // kind of mesh here. A sprite without a slot gives null.
    static SpriteMeshManaged* SlotOf(SpriteRoot* sprite)
    {
        return static_cast<SpriteMeshManaged*>(sprite->spriteMesh);
    }
    // Takes a position in the draw order, not a slot index. A quad has six indices, so position 9
    // starts at element 54.
    static Group GroupAt(SpriteBatchManager* manager, int32_t position)
    {
        const int32_t* group = manager->triIndices->Elements() + 6 * position;
        return {group, group + 6};
    }
    // Slot i owns the vertices 4i to 4i + 3. Slot 1 gives 4, 7, 5 and 7, 6, 5: two triangles that
    // share the edge from 7 to 5.
    static Group Clockwise(int32_t i)
    {
        return {4 * i, 4 * i + 3, 4 * i + 1, 4 * i + 3, 4 * i + 2, 4 * i + 1};
    }
    // The six indices a sort writes for the slot.
    static Group SortedGroup(const SpriteMeshManaged* s, SpriteWinding winding)
    {
        // The clockwise branch gives the same six numbers as Clockwise for the slot's index; the
        // other branch lists the corners the other way round.
        return winding == SpriteWinding::CounterClockwise
                   ? Group{s->mv1, s->mv2, s->mv4, s->mv4, s->mv2, s->mv3}
                   : Group{s->mv1, s->mv4, s->mv2, s->mv4, s->mv3, s->mv2};
    }
    // Gives -1 for a slot that is not in the draw order.
    static int32_t PositionOf(SpriteBatchManager* manager, SpriteMeshManaged* slot)
    {
        for (int32_t p = 0; p < manager->spriteDrawOrder->GetCount(); ++p)
            if ((*manager->spriteDrawOrder)[p] == slot)
                return p;
        return -1;
    }
    static std::vector<SpriteMeshManaged*> DrawOrder(SpriteBatchManager* manager)
    {
        // The list's backing array can be longer than the list, so the count sets the end. The
        // result is a copy, which lets a test compare the order before and after a call.
        SpriteMeshManaged** order = manager->spriteDrawOrder->items->Elements();
        return {order, order + manager->spriteDrawOrder->GetCount()};
    }
    // What a sort leaves (equal layers in any order): every slot once, the layers ascending along the order
    // and each position's six indices those of its slot in the manager's winding.
    static void ExpectOrderAsSorted(SpriteBatchManager* manager)
    {
        std::vector<SpriteMeshManaged*> order = DrawOrder(manager);
        for (size_t p = 0; p < order.size(); ++p)
        {
            if (p > 0)
            {
                EXPECT_LE(order[p - 1]->drawLayer, order[p]->drawLayer) << "position " << p;
            }
            EXPECT_EQ(GroupAt(manager, static_cast<int32_t>(p)), SortedGroup(order[p], manager->winding))
                << "position " << p;
        }
        std::vector<SpriteMeshManaged*> slots(manager->sprites->Elements(),
                                              manager->sprites->Elements() + manager->sprites->length);
        // Both lists are sorted by address just to compare their contents: a slot that is drawn
        // twice or left out makes them differ.
        std::sort(order.begin(), order.end());
        std::sort(slots.begin(), slots.end());
        EXPECT_EQ(order, slots);
    }
    TestEngineMeshes::MeshRecord SharedMesh(SpriteBatchManager* manager)
    {
        // Returned by value, so a result shows the mesh at the time of the call; tests ask again
        // after a frame.
        return meshes.Mesh(manager->mesh);
    }

    GameObject* managerObject = nullptr;
    GameObject* lastSpriteObject = nullptr;
    OxlenEngine::Component* renderer = nullptr;
};

TEST_F(SpriteBatchManagerTest, SlotsAreHandedOutFromTheTopOfEachBlockAndAGrowthAddsABlock)
{
    SpriteBatchManager* manager = NewManager();
    ASSERT_TRUE(manager->get_IsInitialized());
    ASSERT_EQ(manager->sprites->length, 10u);
    // Before any sort, position and slot index agree, so slot i's group stands at position i. One
    // vertex of each quad is sampled for its binding: slot i hangs with full weight on bone i.
    for (int32_t i = 0; i < 10; ++i)
    {
        EXPECT_EQ(GroupAt(manager, i), Clockwise(i));
        EXPECT_EQ((*manager->boneWeights)[4 * i + 2].m_BoneIndex0, i);
        EXPECT_EQ((*manager->boneWeights)[4 * i + 2].m_Weight0, 1.0f);
    }
    for (int32_t expected = 9; expected >= 0; --expected)
        EXPECT_EQ(SlotOf(NewManaged(manager))->index, expected);
    // The ten slots are used up, so the arrays grow by another ten: 20 slots, 80 vertices and 120
    // indices. The new block is handed out from its top as well, so the sprite gets slot 19, whose
    // first vertex is 4 * 19 = 76.
    SpriteRoot* eleventh = NewManaged(manager);
    EXPECT_EQ(manager->sprites->length, 20u);
    EXPECT_EQ(manager->vertices->length, 80u);
    EXPECT_EQ(manager->triIndices->length, 120u);
    EXPECT_EQ(SlotOf(eleventh)->index, 19);
    EXPECT_EQ(SlotOf(eleventh)->mv1, 76);
    EXPECT_EQ((*manager->bones)[19], eleventh->get_transform());
    EXPECT_EQ(manager->GetSprite(19), SlotOf(eleventh));
    // Index 20 is one past the end and gives null instead of reading outside the array.
    EXPECT_EQ(manager->GetSprite(20), nullptr);
    // The slot's quad went into the shared arrays at its indices.
    ExpectVector((*manager->vertices)[76], {-2.0f, 1.0f, 0.0f});
    // Vertex 76 is the upper left corner of the centred 4 × 2 quad, and 78, two further on, is the
    // lower right one.
    ExpectVector((*manager->vertices)[78], {2.0f, -1.0f, 0.0f});
}

TEST_F(SpriteBatchManagerTest, ARemovedSlotIsZeroedAndHandedOutNextAndTheSameSpriteKeepsItsSlot)
{
    SpriteBatchManager* manager = NewManager();
    SpriteRoot* first = NewManaged(manager);
    SpriteRoot* second = NewManaged(manager);
    SpriteMeshManaged* slot = SlotOf(first);
    const std::vector<SpriteMeshManaged*> order = DrawOrder(manager);
    // Adding a sprite that has a slot returns that slot and leaves the draw order alone.
    EXPECT_EQ(manager->AddSprite(first), slot);
    EXPECT_EQ(DrawOrder(manager), order);

    manager->RemoveSprite(first);
    EXPECT_EQ(first->spriteMesh, nullptr);
    EXPECT_EQ(first->manager, nullptr);
    EXPECT_FALSE(first->get_AddedToManager());
    // A removed slot stays in the draw order with its triangles; with all four vertices at zero
    // the quad has no area and nothing of it is drawn.
    for (int32_t v = slot->mv1; v <= slot->mv4; ++v)
        ExpectVector((*manager->vertices)[v], {0.0f, 0.0f, 0.0f});
    // The bone entry falls back to the manager's own transform, so it no longer refers to the
    // removed sprite.
    EXPECT_EQ((*manager->bones)[slot->index], manager->get_transform());
    EXPECT_EQ(DrawOrder(manager), order);

    // Slots 0 to 7 are free too, but the one given back last, index 9, goes out first.
    SpriteRoot* third = NewManaged(manager);
    EXPECT_EQ(SlotOf(third), slot);
    EXPECT_EQ(SlotOf(second)->index, 8);
}

TEST_F(SpriteBatchManagerTest, SpritesAskingBeforeStartUpGetTheirSlotsInTheOrderAsked)
{
    SpriteBatchManager* manager = NewManager(false);
    std::vector<SpriteRoot*> queued;
    for (int32_t i = 0; i < 3; ++i)
        queued.push_back(NewManaged(manager));
    // Without start-up there are no slots to give, so the sprites wait in the queue with no mesh.
    EXPECT_EQ(queued[0]->spriteMesh, nullptr);
    EXPECT_EQ(manager->spriteAddQueue->GetCount(), 3);
    // Start-up empties the queue from its front, so the first to ask gets the top slot, 9.
    managerObject->Activate();
    EXPECT_EQ(SlotOf(queued[0])->index, 9);
    EXPECT_EQ(SlotOf(queued[1])->index, 8);
    EXPECT_EQ(SlotOf(queued[2])->index, 7);
}

TEST_F(SpriteBatchManagerTest, SortingGroupsTheLayersAndWritesTheManagersWinding)
{
    for (SpriteWinding winding : {SpriteWinding::Clockwise, SpriteWinding::CounterClockwise})
    {
        SCOPED_TRACE(static_cast<int>(winding));
        SpriteBatchManager* manager = NewManager(true, winding);
        // Added as 2, 0, 1, so that neither the order of adding nor its reverse happens to be the
        // sorted one.
        SpriteMeshManaged* two = SlotOf(NewManaged(manager, 2));
        SpriteMeshManaged* zero = SlotOf(NewManaged(manager, 0));
        SpriteMeshManaged* one = SlotOf(NewManaged(manager, 1));
        EXPECT_LT(PositionOf(manager, zero), PositionOf(manager, one));
        EXPECT_LT(PositionOf(manager, one), PositionOf(manager, two));
        for (int32_t p = 0; p < manager->spriteDrawOrder->GetCount(); ++p)
            EXPECT_EQ(GroupAt(manager, p), SortedGroup((*manager->spriteDrawOrder)[p], winding));
        // Growth writes new slots clockwise whatever the winding.
        EXPECT_EQ(manager->EnlargeArrays(5), 10);
        // The growth returned 10, the slot count before it and so the index of the first new slot.
        // The new groups keep the clockwise order until a sort writes them again.
        for (int32_t i = 10; i < 15; ++i)
            EXPECT_EQ(GroupAt(manager, i), Clockwise(i));
    }
}

// An add places its sprite where a sort of the whole order would; equal layers, a growth that appends free
// slots of layer 0 behind higher layers, a winding changed since the last sort and a layer written straight
// into a slot all end as after a sort.
TEST_F(SpriteBatchManagerTest, AnAddLeavesTheDrawOrderASortGives)
{
    struct Case
    {
        SpriteWinding winding;
        std::vector<int32_t> layers;
    };
    // Twelve layers a case, so the eleventh add makes the arrays grow in the middle of the run.
    // The third case has nothing but equal layers; in the last one all are negative and belong
    // ahead of the free slots on layer 0.
    const Case cases[] = {
        {SpriteWinding::Clockwise, {2, 0, 1, 2, 2, 0, -1, 5, 1, 0, 3, 3}},
        {SpriteWinding::CounterClockwise, {0, 0, 1, 1, 0, -2, 0, 4, 4, 0, 0, -3}},
        {SpriteWinding::Clockwise, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {SpriteWinding::Clockwise, {-1, -2, -1, -3, -1, -1, -2, -4, -1, -5, -6, -1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.layers));
        SpriteBatchManager* manager = NewManager(true, c.winding);
        for (int32_t layer : c.layers)
        {
            NewManaged(manager, layer);
            ExpectOrderAsSorted(manager);
        }
        // No group is rewritten by the assignment itself. The check after the next add looks at
        // each position in the new winding, so that add has to rewrite them all, not just the
        // group it places.
        manager->winding = c.winding == SpriteWinding::Clockwise ? SpriteWinding::CounterClockwise
                                                                 : SpriteWinding::Clockwise;
        NewManaged(manager, 1);
        ExpectOrderAsSorted(manager);
        (*manager->spriteDrawOrder)[0]->drawLayer = 9;
        // The slot drawn first has just been given layer 9 without a sort, so the order is broken;
        // this add must repair it as well as place its own sprite.
        NewManaged(manager, 0);
        ExpectOrderAsSorted(manager);
    }
}

TEST_F(SpriteBatchManagerTest, MovesChangeOnlyTheMoversLayerAndDoNothingWhenAlreadyInPlace)
{
    SpriteBatchManager* manager = NewManager();
    SpriteRoot* back = NewManaged(manager, 0);
    SpriteRoot* front = NewManaged(manager, 5);
    // Of the ten slots only this one is on layer 5; the rest, used or free, are on layer 0, so it
    // is drawn last.
    SpriteMeshManaged* last = (*manager->spriteDrawOrder)[manager->spriteDrawOrder->GetCount() - 1];
    ASSERT_EQ(last, SlotOf(front));
    const std::vector<SpriteMeshManaged*> order = DrawOrder(manager);
    const Group lastGroup = GroupAt(manager, 9);
    manager->MoveToFront(last);
    // The slot goes from 5 to 6 although it was last already. Only the slot's layer moves; the
    // sprite keeps the 5 it was given.
    EXPECT_EQ(last->drawLayer, 6);
    EXPECT_EQ(front->drawLayer, 5);
    EXPECT_EQ(DrawOrder(manager), order);
    EXPECT_EQ(GroupAt(manager, 9), lastGroup);

    // The slot is already in front of the other, so neither its layer nor the order changes.
    manager->MoveInFrontOf(SlotOf(front), SlotOf(back));
    EXPECT_EQ(SlotOf(front)->drawLayer, 6);
    EXPECT_EQ(DrawOrder(manager), order);

    // Moving the back sprite in front of the front one takes its group along.
    const Group backGroup = GroupAt(manager, PositionOf(manager, SlotOf(back)));
    // The back sprite lands one layer above its target, 6 + 1 = 7, at the last position, and the
    // target slides down from 9 to 8.
    manager->MoveInFrontOf(SlotOf(back), SlotOf(front));
    EXPECT_EQ(PositionOf(manager, SlotOf(back)), 9);
    EXPECT_EQ(PositionOf(manager, SlotOf(front)), 8);
    EXPECT_EQ(GroupAt(manager, 9), backGroup);
    EXPECT_EQ(SlotOf(back)->drawLayer, 7);
    manager->MoveToBack(SlotOf(front));
    EXPECT_EQ(PositionOf(manager, SlotOf(front)), 0);
    // The group captured at position 9 before any move turns up at position 0 unchanged: groups
    // travel whole with their slots.
    EXPECT_EQ(GroupAt(manager, 0), lastGroup);
}

TEST_F(SpriteBatchManagerTest, AFrameUploadsOnlyWhatChanged)
{
    SpriteBatchManager* manager = NewManager();
    SpriteRoot* sprite = NewManaged(manager);
    RunFrame();
    // The first frame rebuilds everything, in the rebuild's order, and hands the renderer its bones.
    EXPECT_EQ(SharedMesh(manager).uploads[Channel::kTriangles], 1);
    EXPECT_EQ(SharedMesh(manager).calls,
              (std::vector<Channel>{Channel::kClears, Channel::kVertices, Channel::kBindposes,
                                    Channel::kBoneWeights, Channel::kUV, Channel::kColors,
                                    Channel::kTriangles, Channel::kNormals, Channel::kBounds}));
    // The first sprite has slot 9, so its transform must be the renderer's bone 9.
    const auto& bones = static_cast<SkinnedMeshRenderer*>(renderer->GetCachedPtr())->GetBones();
    ASSERT_GE(bones.size(), 10u);
    EXPECT_EQ(bones[9].GetInstanceID(), sprite->get_transform()->GetInstanceID());

    // Counts start again from zero here; a frame in which nothing changed must upload nothing at
    // all.
    meshes.ResetUploads();
    RunFrame();
    for (int32_t channel = 0; channel < Channel::kChannelCount; ++channel)
        EXPECT_EQ(SharedMesh(manager).uploads[channel], 0) << "channel " << channel;

    // From here on only the colours may be sent, and only once.
    sprite->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    RunFrame();
    for (int32_t channel = 0; channel < Channel::kChannelCount; ++channel)
        EXPECT_EQ(SharedMesh(manager).uploads[channel], channel == Channel::kColors ? 1 : 0)
            << "channel " << channel;
    // Slot 9 starts at vertex 4 * 9 = 36.
    EXPECT_EQ(SharedMesh(manager).colors[36].r, 1.0f);
    EXPECT_EQ(SharedMesh(manager).colors[36].g, 0.0f);
}

TEST_F(SpriteBatchManagerTest, ScheduledBoundsUpdatesRecalculateTheBoundsAtTheirPeriod)
{
    SpriteBatchManager* manager = NewManager();
    // With the automatic update off, what is counted below comes from the schedule alone.
    manager->autoUpdateBounds = false;
    NewManaged(manager);
    RunFrame();
    meshes.ResetUploads();
    manager->ScheduleBoundsUpdate(2.0f);
    // Frames of 1/8 second.
    std::vector<int32_t> boundsAfter;
    for (int32_t frame = 1; frame <= 40; ++frame)
    {
        RunFrame();
        boundsAfter.push_back(SharedMesh(manager).uploads[Channel::kBounds]);
    }
    // Two seconds are 16 frames, so the updates fall due around frames 16 and 32. Entry 14 is the
    // count after frame 15 and entry 17 the count after frame 18: the checks stand a little to
    // either side and do not pin the exact frame.
    EXPECT_EQ(boundsAfter[14], 0);
    EXPECT_EQ(boundsAfter[17], 1);
    EXPECT_EQ(boundsAfter[30], 1);
    EXPECT_EQ(boundsAfter[33], 2);
    manager->CancelBoundsUpdate();
    meshes.ResetUploads();
    // Twenty frames are 2.5 seconds, longer than the period, so a schedule still alive would show.
    for (int32_t frame = 0; frame < 20; ++frame)
        RunFrame();
    EXPECT_EQ(SharedMesh(manager).uploads[Channel::kBounds], 0);
}

TEST_F(SpriteBatchManagerTest, PixelHelpersFollowTheTexture)
{
    SpriteBatchManager* manager = NewManager();
    // Pixel rows count from the top and V from the bottom, so pixel (0, 0) becomes V = 1. A size
    // is only divided, not flipped: 64 / 256 = 0.25 and 32 / 256 = 0.125. Without a texture there
    // is nothing to divide by and the result is zero.
    ExpectVector(manager->PixelCoordToUVCoordInts(0, 0), {0.0f, 1.0f});
    ExpectVector(manager->PixelSpaceToUVSpaceInts(64, 32), {0.25f, 0.125f});
    manager->texture = nullptr;
    ExpectVector(manager->PixelSpaceToUVSpaceInts(64, 32), {0.0f, 0.0f});
}

// Each plane's build lands in the slot's own array and, in the same order, at the slot's shared indices, and
// raises the vertex upload.
TEST_F(SpriteBatchManagerTest, AVertexBuildFillsTheSlotsOwnArrayAndItsSharedVertices)
{
    SpriteBatchManager* manager = NewManager();
    SpriteRoot* sprite = NewManaged(manager);
    SpriteMeshManaged* slot = SlotOf(sprite);
    sprite->anchor = AnchorPoint::UpperLeft;
    sprite->offset = {1.0f, 2.0f, 3.0f};
    struct Case
    {
        SpritePlane plane;
        std::vector<Vector3> vertices;
    };
    // The first corner is the offset itself, because the anchor is the upper left. In XY the width
    // 4 runs along x and the height 2 down y; in XZ the height goes down z, from 3 to 1; in YZ the
    // width goes along z, from 3 to 7.
    const Case cases[] = {
        {SpritePlane::XY, {{1.0f, 2.0f, 3.0f}, {1.0f, 0.0f, 3.0f}, {5.0f, 0.0f, 3.0f}, {5.0f, 2.0f, 3.0f}}},
        {SpritePlane::XZ, {{1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 1.0f}, {5.0f, 2.0f, 1.0f}, {5.0f, 2.0f, 3.0f}}},
        {SpritePlane::YZ, {{1.0f, 2.0f, 3.0f}, {1.0f, 0.0f, 3.0f}, {1.0f, 0.0f, 7.0f}, {1.0f, 2.0f, 7.0f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.plane));
        // Takes the flag down, so that finding it up after SetPlane is the work of this build and
        // not of an earlier one.
        manager->LateUpdate();
        sprite->SetPlane(c.plane);
        ExpectVertices(Vertices(sprite), c.vertices);
        const int32_t shared[] = {slot->mv1, slot->mv2, slot->mv3, slot->mv4};
        ExpectVertices({(*manager->vertices)[shared[0]], (*manager->vertices)[shared[1]],
                        (*manager->vertices)[shared[2]], (*manager->vertices)[shared[3]]},
                       c.vertices);
        EXPECT_TRUE(manager->vertsChanged);
    }
}

TEST_F(SpriteBatchManagerTest, AHiddenSlotStaysZeroUntilShown)
{
    SpriteBatchManager* manager = NewManager();
    SpriteRoot* sprite = NewManaged(manager);
    SpriteMeshManaged* slot = SlotOf(sprite);
    sprite->Hide(true);
    // Sends out the hiding itself first; otherwise its own vertex change would still be flagged
    // when the flag is checked below.
    manager->LateUpdate();
    sprite->SetSize(8.0f, 8.0f);
    for (int32_t v = slot->mv1; v <= slot->mv4; ++v)
        ExpectVector((*manager->vertices)[v], {0.0f, 0.0f, 0.0f});
    // The build still reaches the slot's own array; nothing is pushed or uploaded.
    ExpectVector((*slot->vertices)[0], {-4.0f, 4.0f, 0.0f});
    EXPECT_FALSE(manager->vertsChanged);
    // The slot has no second UV array: asking for second UVs pushes the first set only.
    slot->set_UseUV2(true);
    sprite->SetUVRect({0.0f, 0.0f, 0.5f, 0.5f});
    // The third vertex is the lower right corner: the rectangle's right edge 0.5 and its bottom 0.
    ExpectVector((*manager->UVs)[slot->uv3], {0.5f, 0.0f});

    // Showing pushes what was built while hidden, so the quad appears at 8 × 8 and not at its
    // former 4 × 2.
    sprite->Hide(false);
    ExpectVector((*manager->vertices)[slot->mv1], {-4.0f, 4.0f, 0.0f});
}

TEST_F(SpriteBatchManagerTest, DisablingLeavesEnablingRejoinsAndUnmanagingTakesAnOwnMesh)
{
    SpriteBatchManager* manager = NewManager();
    SpriteRoot* sprite = NewManaged(manager);
    GameObject* gameObject = lastSpriteObject;
    RunFrame();
    // Leaving drops the slot, but lastManager remembers where to return; the enable below finds
    // the manager through it and gets slot 9 back.
    gameObject->Deactivate(kDeactivateNormal);
    EXPECT_EQ(sprite->spriteMesh, nullptr);
    EXPECT_EQ(sprite->lastManager, manager);
    gameObject->Activate();
    EXPECT_EQ(SlotOf(sprite)->index, 9);
    EXPECT_EQ(sprite->manager, manager);

    sprite->SetDrawLayer(3);
    EXPECT_EQ(SlotOf(sprite)->drawLayer, 3);
    sprite->set_Managed(false);
    // The manager had this one sprite, so no block is active once it has left, and the sprite now
    // draws through a SpriteMesh of its own.
    EXPECT_EQ(manager->activeBlocks->get_Count(), 0);
    EXPECT_NE(OxlenEngine::AsInstanceOf<SpriteMesh>(sprite->spriteMesh), nullptr);
}
} // namespace
