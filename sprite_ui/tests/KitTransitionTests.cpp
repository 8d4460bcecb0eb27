/*
 * Runs transitions on frames that the tests advance by hand and compares the recorded delegate
 * calls, positions and scales with what is expected. A test builds a transition with
 * NewTransition, gives it subjects and elements, starts it and moves time on with Frame. TakeCalls
 * hands over the calls gathered so far and empties the record, so an expectation sees just what
 * happened since the last one. The test of lists needs no frames, since it checks how elements are
 * copied and when a transition counts as edited.
 */
#include "support/TweenFixture.h"

#include <gmock/gmock.h>

namespace
{
using SpriteUI::AnimType;
using SpriteUI::KitAnimationParams;
using SpriteUI::KitTransition;
using SpriteUI::KitTransitionList;
using ::testing::ElementsAre;

class KitTransitionTest : public TweenTest
{
protected:
    // Both delegates are bound here, so a start and an end each leave a line in the recorded
    // calls. No main subject is set; a test must do that before Start has an effect.
    KitTransition* NewTransition(const char* name = "Normal")
    {
        KitTransition* transition = KitTransition::Make(ScriptingStringNew(name));
        transition->AddTransitionStartDelegate(Bound<SpriteUI::TransitionStartDelegate>("OnTransitionStart"));
        transition->AddTransitionEndDelegate(Bound<SpriteUI::TransitionEndDelegate>("OnTransitionEnd"));
        return transition;
    }
    // The transition makes the record for the new element and the values are written into it
    // afterwards, so this has to run before the Start that should use them.
    static KitAnimationParams* Element(KitTransition* transition, AnimType kind, AnimMode mode, Vector3 value,
                                       float duration)
    {
        KitAnimationParams* record = transition->AddElementOfKind(kind);
        record->mode = mode;
        record->vec = value;
        record->duration = duration;
        return record;
    }
};

TEST_F(KitTransitionTest, WithoutElementsTheEndFollowsTheStartAtOnce)
{
    KitTransition* transition = NewTransition();
    transition->Start();
    // Without a main subject Start reports nothing at all, neither a start nor an end.
    EXPECT_TRUE(TakeCalls().empty());
    transition->set_MainSubject(Subject("Button"));
    transition->Start();
    EXPECT_THAT(TakeCalls(), ElementsAre("transition start", "transition end"));
    EXPECT_FALSE(transition->IsRunningAtAll());
}

TEST_F(KitTransitionTest, TheLastFiniteTweenEndsTheTransitionWhileEndlessOnesRunOn)
{
    KitTransition* transition = NewTransition();
    OxlenEngine::GameObject* subject = Subject("Button");
    transition->set_MainSubject(subject);
    // The negative duration makes this tween endless, so the transition does not wait for it
    // before it reports its end.
    Element(transition, AnimType::AnimatePosition, AnimMode::By, {1.0f, 0.0f, 0.0f}, -1.0f);
    Element(transition, AnimType::AnimateScale, AnimMode::To, {2.0f, 2.0f, 2.0f}, 0.3f);
    transition->Start();
    EXPECT_THAT(TakeCalls(), ElementsAre("transition start"));
    EXPECT_TRUE(transition->IsRunning());
    Frame(0.2f);
    EXPECT_TRUE(TakeCalls().empty());
    // Two frames of 0.2 s make 0.4 s, past the 0.3 s of the scale tween, so the end falls into
    // this second frame.
    Frame(0.2f);
    EXPECT_THAT(TakeCalls(), ElementsAre("transition end"));
    // IsRunning covers the finite tweens, while IsRunningAtAll also counts the endless position
    // tween that is still going.
    EXPECT_FALSE(transition->IsRunning());
    EXPECT_TRUE(transition->IsRunningAtAll());
    ExpectVector(subject->get_transform()->get_localScale(), {2.0f, 2.0f, 2.0f});
    // End also stops the endless tween and reports the end again, so a listener can get two ends
    // for one start.
    transition->End();
    EXPECT_THAT(TakeCalls(), ElementsAre("transition end"));
    EXPECT_FALSE(transition->IsRunningAtAll());
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), 0);
}

TEST_F(KitTransitionTest, StartingAgainEndsTheRunningTweensFirstWithByTweensAtTheirEnd)
{
    KitTransition* transition = NewTransition();
    OxlenEngine::GameObject* subject = Subject("Button");
    transition->set_MainSubject(subject);
    Element(transition, AnimType::AnimatePosition, AnimMode::By, {10.0f, 0.0f, 0.0f}, 1.0f);
    transition->Start();
    Frame(0.5f);
    ExpectVector(Position(subject), {5.0f, 0.0f, 0.0f});
    // Drops the first start from the record, so that the next expectation holds the calls of the
    // restart alone.
    TakeCalls();
    transition->Start();
    EXPECT_THAT(TakeCalls(), ElementsAre("transition end", "transition start"));
    // The restart moved the By tween from 5 to its end at 10 before the new run began. The second
    // run adds its own 10 and reaches 20; starting from the halfway point it would have reached
    // 15.
    ExpectVector(Position(subject), {10.0f, 0.0f, 0.0f});
    Frame(1.0f);
    ExpectVector(Position(subject), {20.0f, 0.0f, 0.0f});
    EXPECT_THAT(TakeCalls(), ElementsAre("transition end"));
}

TEST_F(KitTransitionTest, EndLeavesToTweensWhereTheyAreAndStopSafeMovesThemToTheirEnd)
{
    KitTransition* transition = NewTransition();
    OxlenEngine::GameObject* subject = Subject("Button");
    transition->set_MainSubject(subject);
    Element(transition, AnimType::AnimatePosition, AnimMode::To, {10.0f, 0.0f, 0.0f}, 1.0f);
    transition->Start();
    Frame(0.5f);
    transition->End();
    // A To tween stays at 5 when End is called, because its target is absolute and a later run can
    // still reach it.
    ExpectVector(Position(subject), {5.0f, 0.0f, 0.0f});
    transition->Start();
    Frame(0.5f);
    // The second run begins at 5 with 5 left to go, so half of its time gives 5 + 2.5 = 7.5.
    ExpectVector(Position(subject), {7.5f, 0.0f, 0.0f});
    transition->Pause();
    Frame(0.5f);
    ExpectVector(Position(subject), {7.5f, 0.0f, 0.0f});
    transition->Unpause();
    transition->StopSafe();
    ExpectVector(Position(subject), {10.0f, 0.0f, 0.0f});
    EXPECT_FALSE(transition->IsRunningAtAll());
}

TEST_F(KitTransitionTest, SubSubjectsAreRemovedLatestFirstAndTakeOnlyColourKinds)
{
    KitTransition* transition = NewTransition();
    OxlenEngine::GameObject* label = Subject("Label");
    OxlenEngine::GameObject* icon = Subject("Icon");
    transition->AddSubSubject(label);
    transition->AddSubSubject(icon);
    transition->AddSubSubject(label);
    // New sub-subjects go to the head, so the list reads label, icon, label. Removal takes the
    // first match from the head, which leaves icon, label.
    transition->RemoveSubSubject(label);
    ASSERT_EQ(transition->get_SubSubjects()->get_Count(), 2);
    EXPECT_EQ(transition->get_SubSubjects()->head->val, icon);
    EXPECT_EQ(transition->get_SubSubjects()->head->next->val, label);

    // A position element moves the main subject only.
    OxlenEngine::GameObject* button = Subject("Button");
    transition->set_MainSubject(button);
    Element(transition, AnimType::AnimatePosition, AnimMode::By, {4.0f, 0.0f, 0.0f}, 1.0f);
    transition->Start();
    // Three subjects are set but one tween runs, because the position element creates none for the
    // two sub-subjects.
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), 1);
    Frame(1.0f);
    ExpectVector(Position(button), {4.0f, 0.0f, 0.0f});
    ExpectVector(Position(label), {0.0f, 0.0f, 0.0f});
}

TEST_F(KitTransitionTest, ListsCopyElementsAndSkipEditedTransitionsWithoutForce)
{
    KitTransition* source = NewTransition("Normal");
    KitAnimationParams* record =
        Element(source, AnimType::AnimateScale, AnimMode::By, {2.0f, 2.0f, 2.0f}, 0.5f);
    KitTransition* over = NewTransition("Over");
    KitTransition* edited = NewTransition("Active");
    // Adding and removing an element leaves the transition empty but marked as edited, which is
    // the state an unforced copy must respect.
    edited->AddElement();
    edited->RemoveElementAt(0);
    EXPECT_TRUE(edited->edited);
    ScriptingArrayOf<KitTransition*>* transitions = SpriteUI::NewKitArray<KitTransition*>(3);
    (*transitions)[0] = source;
    (*transitions)[1] = over;
    (*transitions)[2] = edited;
    KitTransitionList* list = script_runtime::New<KitTransitionList>();
    list->ConstructWith(transitions);

    list->CopyToOthers(0, false);
    ASSERT_EQ(over->animationTypes->length, 1u);
    EXPECT_EQ((*over->animationTypes)[0], AnimType::AnimateScale);
    KitAnimationParams* copied = (*over->animationParams)[0];
    // The copy is a record of its own that points to its new owner. A shared record would let a
    // change in one transition show up in the other.
    EXPECT_NE(copied, record);
    EXPECT_EQ(copied->transition, over);
    EXPECT_EQ(copied->duration, 0.5f);
    // Being copied to does not count as an edit, so the target stays open to later unforced
    // copies.
    EXPECT_FALSE(over->edited);
    EXPECT_EQ(edited->animationTypes->length, 0u);
    list->CopyToOthers(0, true);
    EXPECT_EQ(edited->animationTypes->length, 1u);

    ScriptingArrayOf<ScriptingString*>* names = list->GetTransitionNames();
    EXPECT_EQ(Text((*names)[2]), "Active");
    ScriptingArrayOf<ScriptingString*>* elements = source->GetElementNames();
    EXPECT_EQ(Text((*elements)[0]), "0 - AnimateScale");
    // The flag is cleared first to show that setting the kind an element already has is no edit,
    // while a different kind is.
    source->edited = false;
    source->SetElementType(0, AnimType::AnimateScale);
    EXPECT_FALSE(source->edited);
    source->SetElementType(0, AnimType::AnimatePosition);
    EXPECT_TRUE(source->edited);
}
} // namespace
