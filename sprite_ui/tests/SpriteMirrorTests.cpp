/*
 * Checks the edit-time comparison that lets a sprite notice changed fields and apply them. Outside
 * play the first CheckEditorChanges creates a mirror holding the current values, and later calls
 * compare the sprite with it and act on differences. The tests therefore start objects while
 * playing, switch the playing flag off, take that first snapshot where a change must be detected,
 * alter fields and check again.
 */
#include "sprite_ui/sprites/AnimatedSprite.h"
#include "sprite_ui/sprites/SpriteBatchManager.h"
#include "sprite_ui/sprites/SpriteMirrors.h"
#include "support/NotPlaying.h"
#include "support/SpriteFixture.h"

namespace
{
using namespace SpriteUI;

// The edit-time check of sprites, with the script API's playing flag answering false where a test asks for
// it.
class SpriteMirrorTest : public SpriteTest
{
protected:
    // A started manager on an object with a skinned renderer and a material with a 256 × 256 texture.
    SpriteBatchManager* NewManager()
    {
        GameObject* gameObject = NewGameObject("Manager", Vector3f(0.0f, 0.0f, 0.0f), false);
        OxlenEngine::Component* renderer =
            meshes.AddSkinnedMeshRenderer(HandleOf<OxlenEngine::GameObject>(gameObject));
        meshes.SetSharedMaterial(renderer, meshes.NewMaterial(meshes.NewTexture(256, 256)));
        auto* manager = AddBehaviour<SpriteBatchManager>(gameObject, "SpriteBatchManager");
        gameObject->Activate();
        return manager;
    }
    // Counts the blocks in use, which is one for each sprite the manager holds.
    static int32_t Slots(SpriteBatchManager* manager) { return manager->activeBlocks->count; }
};

TEST_F(SpriteMirrorTest, WhilePlayingTheCheckChangesNothing)
{
    SpriteRoot* sprite = StartedSprite();
    // Both flags would have visible effects outside play, so the unchanged state and the null
    // mirror show that the check returned early.
    sprite->pixelPerfect = true;
    sprite->startHidden = true;
    sprite->CheckEditorChanges();
    EXPECT_EQ(sprite->mirror, nullptr);
    EXPECT_FALSE(sprite->autoResize);
    EXPECT_FALSE(sprite->get_IsHidden());
}

TEST_F(SpriteMirrorTest, PixelPerfectTicksAutoResizeAndStartHiddenHidesOrShowsAtOnce)
{
    SpriteRoot* sprite = StartedSprite();
    ScopedNotPlaying editing;
    // The first check creates the mirror; with pixelPerfect still off, autoResize must stay off
    // too.
    sprite->CheckEditorChanges();
    ASSERT_NE(sprite->mirror, nullptr);
    EXPECT_FALSE(sprite->autoResize);

    sprite->pixelPerfect = true;
    sprite->CheckEditorChanges();
    EXPECT_TRUE(sprite->autoResize);
    // The mirror has to take over the derived value as well as the field that was edited, or the
    // next check would see autoResize as another change.
    EXPECT_TRUE(static_cast<SpriteRootMirror*>(sprite->mirror)->autoResize);

    for (bool hide : {true, false})
    {
        sprite->startHidden = hide;
        sprite->CheckEditorChanges();
        EXPECT_EQ(sprite->get_IsHidden(), hide);
    }
}

TEST_F(SpriteMirrorTest, ANewManagerTakesTheSlotAndAClearedOneOnlyGivesItUp)
{
    SpriteBatchManager* first = NewManager();
    SpriteBatchManager* second = NewManager();
    GameObject* gameObject = NewGameObject("Managed", Vector3f(0.0f, 0.0f, 0.0f), false);
    auto* sprite = AddBehaviour<SpriteRoot>(gameObject, "SpriteRoot");
    sprite->managed = true;
    // Manager and flag are set before activation, so that the sprite takes its slot in the first
    // manager as it starts.
    sprite->manager = first;
    gameObject->Activate();
    RunFrame();
    ASSERT_EQ(Slots(first), 1);

    ScopedNotPlaying editing;
    // This snapshot records the first manager; without it the swap below would have nothing to be
    // compared with.
    sprite->CheckEditorChanges();
    sprite->manager = second;
    sprite->CheckEditorChanges();
    EXPECT_EQ(Slots(first), 0);
    EXPECT_EQ(Slots(second), 1);
    // Moving the slot is not enough: the sprite's mesh must also point to the new manager.
    EXPECT_EQ(static_cast<SpriteMeshManaged*>(sprite->spriteMesh)->manager, second);

    // Clearing the manager frees the slot but leaves the managed flag set, so that flag alone does
    // not prove that a sprite has a manager.
    sprite->manager = nullptr;
    sprite->CheckEditorChanges();
    EXPECT_EQ(Slots(second), 0);
    EXPECT_TRUE(sprite->managed);
}

TEST_F(SpriteMirrorTest, AChangedPixelRectangleDerivesTheUVsAgain)
{
    GameObject* gameObject = NewGameObject("Animated", Vector3f(0.0f, 0.0f, 0.0f), false);
    OxlenEngine::Component* renderer = meshes.AddMeshRenderer(HandleOf<OxlenEngine::GameObject>(gameObject));
    meshes.SetSharedMaterial(renderer, meshes.NewMaterial(meshes.NewTexture(256, 128)));
    auto* sprite = AddBehaviour<AnimatedSprite>(gameObject, "AnimatedSprite");
    // The pixel rectangle starts at x = 0, which gives a UV x of 0 as the starting point for the
    // change below.
    sprite->lowerLeftPixel = {0.0f, 31.0f};
    sprite->pixelDimensions = {32.0f, 16.0f};
    gameObject->Activate();
    RunFrame();
    EXPECT_FLOAT_EQ(sprite->uvRect.x, 0.0f);

    ScopedNotPlaying editing;
    sprite->CheckEditorChanges();
    // An animated sprite needs its own kind of mirror, one that goes beyond the fields of the base
    // mirror.
    EXPECT_NE(dynamic_cast<AnimatedSpriteMirror*>(static_cast<SpriteRootMirror*>(sprite->mirror)), nullptr);
    sprite->lowerLeftPixel = {64.0f, 31.0f};
    sprite->CheckEditorChanges();
    // Moving the rectangle to pixel 64 of the 256-wide texture gives 64 / 256 = 0.25.
    EXPECT_FLOAT_EQ(sprite->uvRect.x, 0.25f);
    EXPECT_TRUE(sprite->uvsInitialized);
}
} // namespace
