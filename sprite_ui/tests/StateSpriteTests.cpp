/*
 * Checks how a state sprite turns its definitions into animations and what becomes of both when
 * sprites are copied, extended or created from code. Definitions are read when the sprite wakes
 * up, so tests that need special settings make them before that or before the first player loop
 * frame. An animation's list index ties it to its definition. Clones and added animations carry -1
 * instead, which changes how DoAnim treats them.
 */
#include "Runtime/testsupport/ConsoleCapture.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/ChildStateSprite.h"
#include "support/StateSpriteFixture.h"

#include <string>

namespace
{
using namespace SpriteUI;

class StateSpriteStructureTest : public StateSpriteTest
{
protected:
    // An animation may have no name at all, so null is turned into a text that can be compared.
    static std::string NameOf(UVAnimation* anim)
    {
        return anim->name != nullptr ? script_runtime::StringToUtf8(anim->name) : "(none)";
    }
};

TEST_F(StateSpriteStructureTest, AwakeBuildsOneAnimationPerDefinitionWithItsListIndex)
{
    FrameAnimDef* empty = Definition("empty", 0);
    // Null rather than an empty array. Such a definition is not read at all, so neither its name
    // nor its position reaches the animation.
    empty->frameObjects = nullptr;
    StateSprite* sprite = NewStateSprite({Definition("idle", 2), Definition("walk", 3), empty});
    ASSERT_EQ(sprite->animations->length, 3u);
    EXPECT_EQ(AnimOf(sprite, 0)->listIndex, 0);
    EXPECT_EQ(AnimOf(sprite, 1)->listIndex, 1);
    EXPECT_EQ(NameOf(AnimOf(sprite, 1)), "walk");
    EXPECT_EQ(AnimOf(sprite, 1)->get_FrameCount(), 3);
    // A definition without frame objects gives an animation without frames, without name, at 15 per second.
    EXPECT_EQ(AnimOf(sprite, 2)->get_FrameCount(), 0);
    EXPECT_EQ(NameOf(AnimOf(sprite, 2)), "(none)");
    EXPECT_FLOAT_EQ(AnimOf(sprite, 2)->framesPerSecond, 15.0f);
    EXPECT_EQ(AnimOf(sprite, 2)->listIndex, -1);

    // The static frame is the sprite's frame until an animation plays.
    EXPECT_EQ(ShownFrame(sprite), -1);
    // Showing a state makes its animation current and puts its first frame on the mesh.
    sprite->ShowState(1);
    EXPECT_EQ(ShownFrame(sprite), 0);
    EXPECT_EQ(sprite->GetCurAnim(), AnimOf(sprite, 1));
}

TEST_F(StateSpriteStructureTest, TheDefaultAnimationPlaysAtStartOnlyWhenListed)
{
    // Index 1 is in the list of three and 5 is beyond it. The second must leave the sprite on no
    // animation without raising.
    for (int32_t defaultIndex : {1, 5})
    {
        SCOPED_TRACE(defaultIndex);
        StateSprite* sprite =
            NewStateSprite({Definition("a", 2), Definition("b", 2), Definition("c", 2)}, false);
        sprite->playDefaultOnStart = true;
        sprite->defaultAnimIndex = defaultIndex;
        RunFrame();
        EXPECT_EQ(sprite->curAnim, defaultIndex == 1 ? AnimOf(sprite, 1) : nullptr);
        EXPECT_EQ(sprite->animating, defaultIndex == 1);
    }
}

TEST_F(StateSpriteStructureTest, CopiesCloneAnAwokenSourcesAnimationsAndBuildAnUnawokenSourcesFresh)
{
    StateSprite* source = NewStateSprite({Definition("idle", 2), Definition("walk", 4)});
    source->PlayAnimIndex(1);
    source->AdvanceAnim(0.1f);
    StateSprite* copy = NewStateSprite({Definition("other", 1)});
    copy->CopyFrom(source);
    ASSERT_EQ(copy->animations->length, 2u);
    // A different object with the same cursor: the clone takes over how far the source has played
    // but moves on its own afterwards.
    EXPECT_NE(AnimOf(copy, 1), AnimOf(source, 1));
    EXPECT_EQ(AnimOf(copy, 1)->frameCursor, AnimOf(source, 1)->frameCursor);
    EXPECT_GE(AnimOf(copy, 1)->frameCursor, 1);
    EXPECT_EQ(AnimOf(copy, 1)->listIndex, -1);
    // The copy's animations are no list entries, so DoAnim by index always restarts.
    copy->PlayAnimIndex(1);
    copy->AdvanceAnim(0.1f);
    // Frame 1 is reached first, so that the frame 0 below can only come from a restart.
    EXPECT_EQ(ShownFrame(copy), 1);
    copy->DoAnimIndex(1);
    EXPECT_EQ(ShownFrame(copy), 0);

    // On an inactive object the sprite does not wake up and has no animations to clone, only
    // definitions.
    GameObject* sleeping = NewGameObject("Sleeping", Vector3f(0.0f, 0.0f, 0.0f), false);
    auto* unawoken = AddBehaviour<StateSprite>(sleeping, "StateSprite");
    unawoken->states = NewKitArray<FrameAnimDef*>(1);
    (*unawoken->states)[0] = Definition("jump", 3);
    StateSprite* fresh = NewStateSprite({});
    fresh->CopyFrom(unawoken);
    ASSERT_EQ(fresh->animations->length, 1u);
    EXPECT_EQ(NameOf(AnimOf(fresh, 0)), "jump");
    // Built from the definition, the animation gets its real list index and an unplayed cursor of
    // -1, unlike the clones above.
    EXPECT_EQ(AnimOf(fresh, 0)->listIndex, 0);
    EXPECT_EQ(AnimOf(fresh, 0)->frameCursor, -1);
}

TEST_F(StateSpriteStructureTest, ACopyShowsTheSourcesStaticFrameOrReplaysItsOwnState)
{
    StateSprite* still = NewStateSprite({Definition("idle", 2)});
    StateSprite* playing = NewStateSprite({Definition("idle", 3)});
    playing->PlayAnimIndex(0);
    playing->AdvanceAnim(0.1f);
    // The source has not started, so the new UVs are set only on its static frame object. The copy
    // must read them from there.
    StateSprite* source = NewStateSprite({Definition("idle", 2)}, false);
    source->staticFrame->uvs = {0.5f, 0.25f, 0.25f, 0.25f};

    still->CopyFrom(source);
    EXPECT_FLOAT_EQ(still->frame.uvs.x, 0.5f) << "the frame object of an unstarted source";
    EXPECT_FLOAT_EQ(still->staticFrameRecord.uvs.y, 0.25f);

    // A sprite with an animation of the list shows that state again, from the source's clones.
    playing->CopyFrom(source);
    EXPECT_EQ(playing->curAnim, AnimOf(playing, 0));
    // Two frames instead of three prove that the current animation is the source's clone and not
    // the one that was playing. It starts over at frame 0, although frame 1 was shown before.
    EXPECT_EQ(AnimOf(playing, 0)->get_FrameCount(), 2);
    EXPECT_EQ(ShownFrame(playing), 0);
}

TEST_F(StateSpriteStructureTest, CopyAllCopiesTheDefinitionsDeeply)
{
    StateSprite* source = NewStateSprite({Definition("idle", 2), Definition("walk", 3)});
    source->packOption = true;
    StateSprite* copy = NewStateSprite({});
    copy->CopyAll(source);
    ASSERT_EQ(copy->states->length, 2u);
    EXPECT_NE((*copy->states)[1], (*source->states)[1]);
    (*copy->states)[1]->name = script_runtime::NewStringFromUtf8("sprint");
    EXPECT_EQ(script_runtime::StringToUtf8((*source->states)[1]->name), "walk");
    EXPECT_EQ(NameOf(AnimOf(copy, 1)), "walk");
    // The animations are built from the copied definitions, so they have real list indices, where
    // CopyFrom would leave -1.
    EXPECT_EQ(AnimOf(copy, 1)->listIndex, 1);
    EXPECT_EQ(AnimOf(copy, 1)->get_FrameCount(), 3);
    EXPECT_TRUE(copy->packOption);
}

TEST_F(StateSpriteStructureTest, AddedAnimationsGoLastAndRestartOnDoAnim)
{
    StateSprite* sprite = NewStateSprite({Definition("idle", 2)});
    auto* extra = script_runtime::New<UVAnimation>();
    extra->Construct();
    extra->BuildFromDefinition(Definition("extra", 3), 9);
    // Takes back the index from the build, so the animation counts as no list entry. AddAnimation
    // leaves it at -1 even though the animation then sits at position 1.
    extra->listIndex = -1;
    sprite->AddAnimation(extra);
    ASSERT_EQ(sprite->animations->length, 2u);
    EXPECT_EQ(AnimOf(sprite, 1), extra);
    EXPECT_EQ(extra->listIndex, -1);
    sprite->DoAnimIndex(1);
    sprite->AdvanceAnim(0.1f);
    // DoAnim recognises a running animation by its list index. With -1 nothing matches, so the
    // call starts it again.
    sprite->DoAnimIndex(1);
    EXPECT_EQ(ShownFrame(sprite), 0) << "restarted although running";
}

TEST_F(StateSpriteStructureTest, CreatedSpritesAndChildSpritesAreReadyToPlay)
{
    StateSprite* created = StateSprite::Create(script_runtime::NewStringFromUtf8("Made"),
                                               OxlenEngine::Vector3{1.0f, 2.0f, 3.0f});
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(ScriptingStringToUtf8(created->get_gameObject()->get_name()), "Made");
    EXPECT_FLOAT_EQ(created->get_transform()->get_position().y, 2.0f);
    // Without definitions the array is empty but not null, so animations can be looked up or added
    // right away.
    ASSERT_NE(created->animations, nullptr);
    EXPECT_EQ(created->animations->length, 0u);

    GameObject* gameObject = NewGameObject("Child", Vector3f(0.0f, 0.0f, 0.0f));
    auto* child = AddBehaviour<ChildStateSprite>(gameObject, "ChildStateSprite");
    // The child sprite gets its states array without any being assigned, so code may read its
    // length at once.
    ASSERT_NE(child->states, nullptr);
    EXPECT_EQ(child->animations->length, 0u);
    child->Setup(3.0f, 2.0f, meshes.NewMaterial(meshes.NewTexture(64, 64)));
    EXPECT_FLOAT_EQ(child->width, 3.0f);
    // The texture size is taken from the material's texture, separately from the 3 by 2 size of
    // the sprite.
    ExpectVector(child->textureSize, {64.0f, 64.0f});
}
} // namespace
