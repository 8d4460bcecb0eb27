/*
 * Checks the companions' figures and reactions during a crossing, and the separate behaviour that
 * hits the field objects it touches. NewDisplay sets party records, method and sprites before it
 * calls Start, after which the number of companions and the visible figures are settled. The tests
 * then call OnTriggerEnter themselves and move SceneController::GameTime by hand, so the spacing
 * between reactions depends on no real clock. An accepted contact marks the target as hit and
 * plays the reaction look on one sprite.
 */
#include "game/field/CrossingPartyDisplay.h"
#include "script_api/physics/PhysicsComponents.h"
#include "support/CrossingFixture.h"

#include <string>
#include <vector>

namespace
{
using namespace crossing_test;
using Morrowcart::CrossingPartyDisplay;
using Morrowcart::SceneController;

// The party display over a run of the method, at stage 1: four figures and four reactions, state sprites of
// the looks "A0" to "A3"; a reaction interval of 2 s. Its messages are called by the test.
class CrossingPartyDisplayTest : public CrossingTest
{
protected:
    static constexpr float kInterval = 2.0f;

    CrossingPartyDisplay* NewDisplay(int32_t method, int32_t companions)
    {
        Store::StageIndex = 1;
        // Slot 0 is left out, as it is not one of the companions. Slots up to the wanted number
        // live, odd ones well and even ones under a condition, and the rest are dead: 3 gives
        // well, under condition, well, dead. A companion under a condition must count like a well
        // one.
        for (uint64_t slot = 1; slot < kPartySize; ++slot)
            Store::MemberInSlot(slot)->Status =
                static_cast<int32_t>(slot) <= companions
                    ? (slot % 2 == 0 ? Morrowcart::MemberRecord::kUnderCondition
                                     : Morrowcart::MemberRecord::kWell)
                    : Morrowcart::MemberRecord::kDead;
        conditions->method = method;
        run = GameBehaviour<Morrowcart::CrossingRun>(NewGameObject("Run", false), "CrossingRun");
        run->conditions = conditions;
        display = GameBehaviour<CrossingPartyDisplay>(NewGameObject("Party", false), "CrossingPartyDisplay");
        display->run = run;
        display->reactionInterval = kInterval;
        display->figures = Morrowcart::NewArray<SpriteUI::StateSpriteBase*>(4);
        display->reactions = Morrowcart::NewArray<SpriteUI::StateSpriteBase*>(4);
        for (uint64_t k = 0; k < 4; ++k)
        {
            (*display->figures)[k] = NewLooks(("Figure " + std::to_string(k)).c_str());
            (*display->reactions)[k] = NewLooks(("Reaction " + std::to_string(k)).c_str());
        }
        display->Start();
        return display;
    }
    SpriteUI::StateSprite* NewLooks(const char* name)
    {
        GameObject* gameObject = NewGameObject(name, false);
        SpriteUI::StateSprite* sprite = NewSprite(gameObject, 4, 1);
        gameObject->Activate();
        return sprite;
    }
    static std::string Look(SpriteUI::StateSpriteBase* sprite)
    {
        return sprite->GetCurAnim() != nullptr ? Text(sprite->GetCurAnim()->name) : "none";
    }
    // A contact with a new field object after the spacing has passed: the reaction sprite that played the
    // stage's reaction look ("A2"), -1 for none; the sprites are put back to rest first.
    int32_t ReactionToNewContact()
    {
        for (uint64_t k = 0; k < 4; ++k)
            (*display->reactions)[k]->PlayAnimIndex(0);
        // The step of 2.01 s is just past the 2 s interval, so the time since the last reaction
        // cannot be what stops this one.
        SceneController::GameTime += kInterval + 0.01f;
        Morrowcart::WanderingTarget* target = NewFieldObject({0.0f, 0.0f, 0.0f});
        display->OnTriggerEnter(target->GetComponent<api::Collider>());
        int32_t reacted = -1;
        for (uint64_t k = 0; k < 4; ++k)
            if (Look((*display->reactions)[k]) == "A2")
                reacted = static_cast<int32_t>(k);
        // Hit and reaction go together: a refused contact must leave the new target unhit as well.
        EXPECT_EQ(target->hit, reacted >= 0);
        return reacted;
    }

    Morrowcart::CrossingRun* run = nullptr;
    CrossingPartyDisplay* display = nullptr;
};

TEST_F(CrossingPartyDisplayTest, TheCompanionsReactInTurnOneAlwaysWithTheFirstAndNoneNever)
{
    struct Case
    {
        int32_t companions;
        std::vector<int32_t> reactions;
    };
    // The turn starts at sprite 1 and wraps at the number of companions: with 3 it runs 1, 2, 0,
    // and with 4 it reaches 3 before 0. A single companion wraps to 0 each time.
    const Case cases[] = {{3, {1, 2, 0, 1, 2, 0, 1}}, {1, {0, 0, 0}}, {0, {-1, -1}}, {4, {1, 2, 3, 0, 1}}};
    for (const Case& c : cases)
    {
        NewDisplay(1, c.companions);
        EXPECT_EQ(display->companions, c.companions);
        for (uint64_t k = 0; k < 4; ++k)
        {
            EXPECT_EQ(Look((*display->reactions)[k]), "A0");
            EXPECT_EQ((*display->figures)[k]->get_IsHidden(), static_cast<int32_t>(k) >= c.companions) << k;
            if (static_cast<int32_t>(k) < c.companions)
            {
                EXPECT_EQ(Look((*display->figures)[k]), "A1") << k;
            }
        }
        std::vector<int32_t> reacted;
        for (size_t i = 0; i < c.reactions.size(); ++i)
            reacted.push_back(ReactionToNewContact());
        EXPECT_EQ(reacted, c.reactions) << c.companions;
    }
}

TEST_F(CrossingPartyDisplayTest, TheFordHidesEveryFigureAndIgnoresContacts)
{
    // Three companions are alive here, so the hidden figures come from method 0 and not from an
    // empty party.
    NewDisplay(0, 3);
    for (uint64_t k = 0; k < 4; ++k)
        EXPECT_TRUE((*display->figures)[k]->get_IsHidden()) << k;
    EXPECT_EQ(ReactionToNewContact(), -1);
}

TEST_F(CrossingPartyDisplayTest, AHitTargetAContactInsideTheSpacingAndAFinishedRunCauseNoReaction)
{
    NewDisplay(2, 3);
    EXPECT_EQ(ReactionToNewContact(), 1);
    const float reactedAt = SceneController::GameTime;
    EXPECT_EQ(display->lastReactionTime, reactedAt);
    EXPECT_GE(display->reactionExtra, 0.0f);
    EXPECT_LE(display->reactionExtra, kInterval);

    // Inside the spacing the contact is ignored entirely: the target stays unhit.
    Morrowcart::WanderingTarget* early = NewFieldObject({0.0f, 0.0f, 0.0f});
    // Lands halfway between reactionExtra and the interval: an extra of 1 s gives 1.5 s after the
    // reaction, past the extra but still short of 2 s. The extra alone thus does not end the
    // spacing.
    SceneController::GameTime = reactedAt + (display->reactionExtra + kInterval) * 0.5f;
    display->OnTriggerEnter(early->GetComponent<api::Collider>());
    EXPECT_FALSE(early->hit);
    EXPECT_EQ(display->lastReactionTime, reactedAt);

    // A target already hit causes none; neither does anything once the run is done.
    SceneController::GameTime += kInterval;
    // The clock now stands beyond the interval again, so the hit mark is the reason left for
    // refusing this contact.
    early->TakeShot();
    display->OnTriggerEnter(early->GetComponent<api::Collider>());
    EXPECT_EQ(display->lastReactionTime, reactedAt);
    run->done = true;
    EXPECT_EQ(ReactionToNewContact(), -1);
    // A collider without a field object is passed over.
    run->done = false;
    // With the run going again and the spacing over, it is the absence of a field object that
    // prevents a reaction.
    GameObject* plain = NewBox("Plain", {0.0f, 0.0f, 0.0f});
    display->OnTriggerEnter(Handle<api::GameObject>(plain)->GetComponent<api::Collider>());
    EXPECT_EQ(display->lastReactionTime, reactedAt);
}

TEST_F(CrossingPartyDisplayTest, HitOnContactHitsEveryFieldObjectEvenOneAlreadyHit)
{
    auto* hitter = GameBehaviour<Morrowcart::HitOnContact>(NewGameObject("Hitter", false), "HitOnContact");
    Morrowcart::WanderingTarget* target = NewFieldObject({0.0f, 0.0f, 0.0f});
    api::Collider* collider = target->GetComponent<api::Collider>();
    hitter->OnTriggerEnter(collider);
    EXPECT_TRUE(target->hit);
    EXPECT_FALSE(collider->get_enabled());
    // Just the mark is cleared; the collider is still disabled from the first contact. The second
    // call sets the mark again, whatever the collider's state.
    target->hit = false;
    hitter->OnTriggerEnter(collider);
    EXPECT_TRUE(target->hit);
    GameObject* plain = NewBox("Plain", {0.0f, 0.0f, 0.0f});
    // Nothing is checked afterwards: the call only has to return normally for a collider without a
    // field object.
    hitter->OnTriggerEnter(Handle<api::GameObject>(plain)->GetComponent<api::Collider>());
}
} // namespace
