/*
 * Plays sequences on a super sprite, which shows one state sprite at a time and passes from part
 * to part. The set-up makes two part sprites, and the helpers wrap them into parts, sequences and
 * a started super sprite. Each player loop frame then moves the current part on by one frame, and
 * Trace writes down what is shown until the sequence ends. The parts are shared by the super
 * sprites of one test, and the callback counter is static, so it is reset before each test.
 */
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "sprite_ui/sprites/AnimationTexts.h"
#include "sprite_ui/sprites/SuperSprite.h"
#include "support/StateSpriteFixture.h"

#include <string>
#include <vector>

namespace
{
using namespace SpriteUI;

// Counts the end callbacks of super sprites.
struct SuperDoneRecorder : ScriptingObject
{
    // Static, because each super sprite gets a recorder object of its own and the tests want one
    // sum over all of them.
    static int32_t& Count()
    {
        static int32_t count = 0;
        return count;
    }
    void OnDone(SuperSprite*) { ++Count(); }
};

void RegisterSuperSpriteTestImage(script_runtime::ImageBuilder& image)
{
    RegisterStateSpriteTestImage(image);
    image.Class<SuperDoneRecorder, ScriptingObject>("Tests", "SuperDoneRecorder")
        .Method<&SuperDoneRecorder::OnDone>("OnDone");
}

// The parts A (3 frames) and B (2 frames) at 8 frames per second, so that each frame of the player loop (1/8
// s) shows the next frame.
class SuperSpriteTest : public StateSpriteTest
{
protected:
    SuperSpriteTest() : StateSpriteTest(&RegisterSuperSpriteTestImage) {}

    void SetUp() override
    {
        StateSpriteTest::SetUp();
        SuperDoneRecorder::Count() = 0;
        a = NewStateSprite({Definition("a", 3, 8.0f)}, true, "A");
        b = NewStateSprite({Definition("b", 2, 8.0f)}, true, "B");
    }

    // Holds only the animation's name. The super sprite looks up the animation itself when it is
    // activated and started. The sprite may be null to build a part that should be dropped.
    static SuperSpriteAnimPart* Part(StateSprite* sprite, const char* animName)
    {
        auto* part = script_runtime::New<SuperSpriteAnimPart>();
        part->sprite = sprite;
        part->animName = script_runtime::NewStringFromUtf8(animName);
        return part;
    }
    // The defaults give one forward pass that stays on its last frame. Null entries in the parts
    // are passed on as they are.
    static SuperSpriteAnim* Sequence(const char* name, const std::vector<SuperSpriteAnimPart*>& parts,
                                     int32_t loopCount = 0, bool pingPong = false,
                                     SuperAnimEnd endAction = SuperAnimEnd::KeepLastFrame)
    {
        auto* anim = script_runtime::New<SuperSpriteAnim>();
        anim->Construct();
        anim->name = script_runtime::NewStringFromUtf8(name);
        anim->parts = NewKitArray<SuperSpriteAnimPart*>(parts.size());
        for (size_t i = 0; i < parts.size(); ++i)
            (*anim->parts)[i] = parts[i];
        anim->loopCount = loopCount;
        anim->pingPong = pingPong;
        anim->endAction = endAction;
        return anim;
    }
    // A super sprite with the sequences, started by a frame, its end callbacks counted.
    SuperSprite* NewSuper(const std::vector<SuperSpriteAnim*>& sequences)
    {
        // The member holds only the latest object, so a test that makes two super sprites can
        // reach just the second one through it.
        superObject = NewGameObject("Super", Vector3f(0.0f, 0.0f, 0.0f), false);
        auto* sprite = AddBehaviour<SuperSprite>(superObject, "SuperSprite");
        sprite->anims = NewKitArray<SuperSpriteAnim*>(sequences.size());
        for (size_t i = 0; i < sequences.size(); ++i)
            (*sprite->anims)[i] = sequences[i];
        auto* recorder = script_runtime::New<SuperDoneRecorder>();
        sprite->animDone = static_cast<SuperSpriteDoneDelegate*>(OxlenEngine::Delegate::Create(
            script_runtime::ClassOf<SuperSpriteDoneDelegate>(), recorder,
            ScriptingClassFindMethod(script_runtime::ClassOf<SuperDoneRecorder>(), "OnDone", 1)));
        // Activated only after the sequences and the callback are in place, since the parts are
        // resolved and hidden as the sprite starts.
        superObject->Activate();
        RunFrame();
        return sprite;
    }
    // The shown part and frame after the start and after each frame until the super sprite stops animating.
    std::vector<std::string> Trace(SuperSprite* sprite)
    {
        std::vector<std::string> shown;
        // The limit of 40 frames stops an endless sequence, which then ends the list with
        // "running" instead of "end".
        for (int32_t frame = 0; frame < 40 && sprite->animating; ++frame)
        {
            StateSpriteBase* current = sprite->get_CurrentSprite();
            // The entry is added before the player loop runs, so the first one is the frame shown
            // by the start itself.
            shown.push_back((current == a ? "A" : "B") + std::to_string(ShownFrame(current)));
            RunFrame();
        }
        shown.push_back(sprite->animating ? "running" : "end");
        return shown;
    }

    StateSprite* a = nullptr;
    StateSprite* b = nullptr;
    GameObject* superObject = nullptr;
};

using Shown = std::vector<std::string>;

TEST_F(SuperSpriteTest, PartsPlayInTurnAndTheEndCallsBackOnceBeforeTheEndAction)
{
    SuperSprite* sprite =
        NewSuper({Sequence("jump", {Part(a, "a"), Part(b, "b")}, 0, false, SuperAnimEnd::DeactivateObject)});
    // Starting the super sprite hides the parts before anything is played. Playing then shows only
    // the first one.
    EXPECT_TRUE(a->hidden);
    EXPECT_TRUE(b->hidden);
    sprite->PlayAnimIndex(0);
    EXPECT_FALSE(a->hidden);
    EXPECT_TRUE(b->hidden);
    EXPECT_EQ(Trace(sprite), (Shown{"A0", "A1", "A2", "B0", "B1", "end"}));
    EXPECT_TRUE(a->hidden);
    EXPECT_EQ(SuperDoneRecorder::Count(), 1);
    EXPECT_FALSE(superObject->IsSelfActive());
    // The super sprite listens to a part through the part's own end callback and must not leave it
    // set after the sequence.
    EXPECT_EQ(b->animDone, nullptr);
}

TEST_F(SuperSpriteTest, PingPongTurnsAtTheLastPartAndLoopsRestartAtTheFirst)
{
    SuperSprite* pingPong = NewSuper({Sequence("swing", {Part(a, "a"), Part(b, "b")}, 0, true)});
    pingPong->PlayAnimIndex(0);
    // On the way back the turning frame B1 is not repeated, but the earlier part plays all its
    // frames in reverse, from A2 to A0.
    EXPECT_EQ(Trace(pingPong), (Shown{"A0", "A1", "A2", "B0", "B1", "B0", "A2", "A1", "A0", "end"}));
    EXPECT_EQ(SuperDoneRecorder::Count(), 1);

    // A loop count of 1 means one repeat, so the five frames are shown twice before the end.
    SuperSprite* looping = NewSuper({Sequence("twice", {Part(a, "a"), Part(b, "b")}, 1)});
    looping->PlayAnimName(script_runtime::NewStringFromUtf8("twice"));
    EXPECT_EQ(Trace(looping), (Shown{"A0", "A1", "A2", "B0", "B1", "A0", "A1", "A2", "B0", "B1", "end"}));
}

TEST_F(SuperSpriteTest, DoAnimLeavesAPlayingSequenceAndHidingPausesAndResumes)
{
    SuperSprite* sprite = NewSuper({Sequence("jump", {Part(a, "a"), Part(b, "b")})});
    ScriptingString* jump = script_runtime::NewStringFromUtf8("jump");
    sprite->DoAnimName(jump);
    RunFrame();
    // The second call meets a playing sequence and must leave it on frame 1.
    sprite->DoAnimName(jump);
    EXPECT_EQ(ShownFrame(a), 1) << "not restarted";

    sprite->Hide(true);
    EXPECT_TRUE(sprite->IsHidden());
    EXPECT_FALSE(a->animating);
    RunFrame();
    EXPECT_EQ(ShownFrame(a), 1);
    // Unlike a single state sprite, the super sprite resumes its part when it is shown again, and
    // from the same frame.
    sprite->Hide(false);
    EXPECT_TRUE(a->animating);
    RunFrame();
    EXPECT_EQ(ShownFrame(a), 2);

    // Ten frames are more than the rest of the sequence needs. Once it has ended, DoAnim starts it
    // again from the first part.
    for (int32_t frame = 0; frame < 10; ++frame)
        RunFrame();
    EXPECT_FALSE(sprite->animating);
    sprite->DoAnimName(jump);
    EXPECT_TRUE(sprite->animating);
    EXPECT_EQ(sprite->get_CurrentSprite(), a);
    EXPECT_EQ(ShownFrame(a), 0);
}

TEST_F(SuperSpriteTest, DeactivatedHidingLeavesOnlyTheCurrentPartActive)
{
    SuperSpriteAnim* sequence = Sequence("jump", {Part(a, "a"), Part(b, "b")});
    // With this set, hidden parts have their objects switched off, not just their sprites hidden.
    // It is set before the start, which already applies it.
    sequence->deactivateHidden = true;
    SuperSprite* sprite = NewSuper({sequence});
    EXPECT_FALSE(a->get_gameObject()->get_activeSelf());
    sprite->PlayAnimIndex(0);
    EXPECT_TRUE(a->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(b->get_gameObject()->get_activeSelf());
    // Three frames lead from A0 over A1 and A2 to B0, the moment the active object changes.
    for (int32_t frame = 0; frame < 3; ++frame)
        RunFrame();
    EXPECT_FALSE(a->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(b->get_gameObject()->get_activeSelf());
}

TEST_F(SuperSpriteTest, APartOnAnInactiveObjectResolvesAndStaysInactiveAndMissingAnimationsAreLogged)
{
    // This sprite has not woken up before the super sprite starts, so its animations do not exist
    // yet when the part is resolved.
    GameObject* sleeping = NewGameObject("Sleeping", Vector3f(0.0f, 0.0f, 0.0f), false);
    auto* asleep = AddBehaviour<StateSprite>(sleeping, "StateSprite");
    asleep->states = NewKitArray<FrameAnimDef*>(1);
    (*asleep->states)[0] = Definition("nap", 2);
    SuperSpriteAnimPart* napping = Part(asleep, "nap");
    SuperSpriteAnimPart* missing = Part(a, "fly");
    // Has to exist before the super sprite is made, because the missing animation is logged while
    // it starts.
    ConsoleCapture console;
    SuperSprite* sprite = NewSuper({Sequence("rest", {napping, nullptr, Part(nullptr, "x"), missing})});
    EXPECT_NE(napping->anim, nullptr);
    EXPECT_FALSE(sleeping->IsSelfActive());
    EXPECT_TRUE(console.Contains(std::string(AnimationTexts::kPartAnimationMissingBefore) + "fly" +
                                 AnimationTexts::kPartAnimationMissingMiddle + "A" +
                                 AnimationTexts::kPartAnimationMissingAfter));
    // Of four parts the null one and the one without a sprite go. The part whose animation was not
    // found stays in the sequence.
    EXPECT_EQ((*sprite->anims)[0]->parts->length, 2u) << "parts without a sprite are dropped";
}

TEST_F(SuperSpriteTest, PlayDefaultRestartsTheDefaultSequenceFromItsFirstPart)
{
    SuperSprite* sprite =
        NewSuper({Sequence("idle", {Part(a, "a"), Part(b, "b")}, 0, false, SuperAnimEnd::PlayDefault)});
    sprite->PlayAnimIndex(0);
    // Five frames lead over A1, A2, B0 and B1 to the end. The restart follows in that same frame,
    // so A0 is shown again with one callback counted.
    for (int32_t frame = 0; frame < 5; ++frame)
        RunFrame();
    EXPECT_EQ(SuperDoneRecorder::Count(), 1);
    EXPECT_TRUE(sprite->animating);
    EXPECT_EQ(sprite->get_CurrentSprite(), a);
    EXPECT_EQ(ShownFrame(a), 0);
    EXPECT_TRUE(b->hidden);
}
} // namespace
