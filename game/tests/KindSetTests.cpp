/*
 * Drives the pieces placed on the shots' field through whole frames and compares positions, frame
 * rates, texts and loader state with values worked out by hand. Objects whose start matters are
 * made inactive, filled with their references and then activated, so that the start finds them
 * set. Random choices are checked by seeding the global generator, drawing the expected values and
 * seeding again with the same number before the tested code draws. SceneController and
 * GameStateStore hold static state that outlives a test.
 */
#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/field/FieldHud.h"
#include "game/field/FieldMarkers.h"
#include "game/field/FieldSetTexts.h"
#include "game/field/KindSets.h"
#include "game/field/SceneJumpButton.h"
#include "game/screens/SceneLoader.h"
#include "game/state/GameStateStore.h"
#include "script_api/random/Random.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/UVAnimation.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/FieldShotFixture.h"
#include "support/LoaderPrefab.h"
#include "support/ResultHudFixture.h"
#include "support/SmallObjectFixture.h"
#include "support/TestFont.h"

#include <string>
#include <vector>

namespace
{
using field_shot_test::FieldShotTest;
using small_object_test::SmallObjectTest;
namespace api = OxlenEngine;

// The kind sets on the shots' field: a screen of 400 × 300 units (a half width of 200), the clock at 100.
class KindSetTest : public FieldShotTest
{
protected:
    // A slide-in set over a set object holding two state sprites whose first animations run at 4 frames a
    // second.
    Morrowcart::SlideInSet* NewSlideInSet()
    {
        // The sprites are activated first, then their holder, and the set last, when setObject
        // already points at the finished holder.
        GameObject* setHolder = NewGameObject("Set Object", false);
        for (const char* name : {"Cart", "Ox"})
        {
            GameObject* spriteObject = NewGameObject(name, false);
            SpriteUI::StateSprite* sprite = NewSprite(spriteObject, 1, 2);
            (*sprite->states)[0]->framesPerSecond = 4.0f;
            // The loop's order becomes the child order, Cart before Ox, which is the order of
            // FirstRates and of the random factors.
            spriteObject->GetTransformComponent()->SetParent(setHolder->GetTransformComponent(), false);
            spriteObject->Activate();
        }
        setHolder->Activate();
        GameObject* setObject = NewGameObject("Slide In Set", false);
        auto* set = GameBehaviour<Morrowcart::SlideInSet>(setObject, "SlideInSet");
        set->setObject = Handle<api::GameObject>(setHolder);
        setObject->Activate();
        return set;
    }
    // Walks the children in sibling order, so each child must carry a StateSprite with at least
    // one animation.
    static std::vector<float> FirstRates(Morrowcart::SlideInSet* set)
    {
        std::vector<float> rates;
        api::Transform* holder = set->setObject->get_transform();
        for (int32_t i = 0; i < holder->get_childCount(); ++i)
            rates.push_back((*holder->GetChild(i)->GetComponent<SpriteUI::StateSprite>()->animations)[0]
                                ->framesPerSecond);
        return rates;
    }
    // Reads the object that slides, which is not the one the behaviour sits on.
    static float SetX(Morrowcart::SlideInSet* set)
    {
        return set->setObject->get_transform()->get_position().x;
    }
};

TEST_F(KindSetTest, ASlideInSetStartsBeyondTheRightEdgeAndClosesFrameTimeTimesSpeedOfTheWayEachFrame)
{
    // Frames of 0.02 s at the speed 0.25: half a percent of the way left each frame.
    frames.reset();
    frames.emplace(0.02);
    Morrowcart::SlideInSet* set = NewSlideInSet();
    EXPECT_FLOAT_EQ(set->speed, 0.25f);
    // The two factors are drawn in advance and the seed is then set back, so the start's own draws
    // give the same numbers. A further draw before them would make the rates below differ.
    SeedGlobalRandomState(9);
    const float first = api::Random::Range(1.0f, 1.5f);
    const float second = api::Random::Range(1.0f, 1.5f);
    SeedGlobalRandomState(9);
    RunFrame();
    EXPECT_FLOAT_EQ(set->target.x, -50.0f);
    // The start placed the set at 200 + 750; the frame's update then closed 0.5 % of the 1000 units.
    EXPECT_NEAR(SetX(set), 950.0f - 5.0f, 1e-3f);
    EXPECT_EQ(FirstRates(set), (std::vector<float>{4.0f * first, 4.0f * second}));
    float before = SetX(set);
    for (int i = 0; i < 5; ++i)
    {
        RunFrame();
        // Each step is a share of what is left, so the distance to -50 shrinks by a constant
        // factor, from 995 to about 990 in the first pass, while the steps get shorter.
        EXPECT_NEAR(SetX(set) - -50.0f, (before - -50.0f) * 0.995f, 1e-3f) << i;
        before = SetX(set);
    }
    // Six frames have closed about 30 of the 1000 units (0.995 to the sixth power is 0.970), so
    // the set must still be sliding.
    EXPECT_FALSE(set->arrived);
}

TEST_F(KindSetTest, ASlideInSetArrivesWithinFiveUnitsOfItsStopAndItsSpritesThenRunAtTenFramesASecond)
{
    Morrowcart::SlideInSet* set = NewSlideInSet();
    // The start runs in this frame and places the set far out, so the position written next has to
    // come after it.
    RunFrame();
    // Frames of 1/8 s close 1/32 of the way: 5.1 units off becomes 4.94.
    set->setObject->get_transform()->set_position({-50.0f + 5.1f, 0.0f, 0.0f});
    RunFrame();
    EXPECT_TRUE(set->arrived);
    // The fixed rate replaces the random ones, which is why this test needs no seed.
    EXPECT_EQ(FirstRates(set), (std::vector<float>{10.0f, 10.0f}));
    // Once arrived it no longer moves.
    set->setObject->get_transform()->set_position({300.0f, 0.0f, 0.0f});
    RunFrame();
    EXPECT_FLOAT_EQ(SetX(set), 300.0f);
}

TEST_F(KindSetTest, AVariantSetShowsOneDrawnVariantAndTakesItsChoices)
{
    GameObject* setObject = NewGameObject("Variant Set", false);
    auto* set = GameBehaviour<Morrowcart::VariantSet>(setObject, "VariantSet");
    set->variants = Morrowcart::NewArray<api::GameObject*>(3);
    set->aChoices = Morrowcart::NewArray<api::GameObject*>(3);
    set->bChoices = Morrowcart::NewArray<api::GameObject*>(3);
    for (uint64_t i = 0; i < 3; ++i)
    {
        (*set->variants)[i] = Handle<api::GameObject>(NewGameObject("Variant", false));
        (*set->aChoices)[i] = Handle<api::GameObject>(NewGameObject("Start"));
        (*set->bChoices)[i] = Handle<api::GameObject>(NewGameObject("Reward", false));
    }
    SeedGlobalRandomState(3);
    // The upper bound is exclusive, so the draw is 0, 1 or 2. The one index then picks from all
    // three arrays, which must have the same length.
    const int32_t drawn = api::Random::RandomRangeInt(0, 3);
    SeedGlobalRandomState(3);
    setObject->Activate();
    RunFrame();
    EXPECT_EQ(set->chosenIndex, drawn);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ((*set->variants)[static_cast<uint64_t>(i)]->get_activeSelf(), i == drawn) << i;
    EXPECT_EQ(set->chosenA, (*set->aChoices)[static_cast<uint64_t>(drawn)]);
    EXPECT_EQ(set->chosenB, (*set->bChoices)[static_cast<uint64_t>(drawn)]);
    EXPECT_FALSE(set->chosenB->get_activeSelf()) << "the reward waits for the goal";
}

TEST_F(KindSetTest, TheCountdownShowsTheWholeSecondsUntilTheFieldsEnd)
{
    // The seconds are rounded to the nearest: 140 - 125.4 leaves 14.6 and shows 15, 140 - 139.9
    // leaves 0.1 and shows 0. Cutting off would show 14, rounding up would end on 1.
    field->endTime = 140.0f;
    GameObject* setObject = NewGameObject("Countdown", false);
    auto* countdown = GameBehaviour<Morrowcart::CountdownText>(setObject, "CountdownText");
    countdown->text = NewTestLabel("Countdown Text", NewTestFontAsset("Font"));
    setObject->Activate();
    const std::string prefix(Morrowcart::FieldSetTexts::kCountdownPrefix);
    for (const auto& [clock, shown] :
         {std::pair{100.0f, "40"}, std::pair{125.4f, "15"}, std::pair{139.9f, "0"}})
    {
        Morrowcart::SceneController::GameTime = clock;
        RunFrame();
        EXPECT_EQ(Morrowcart::Utf8(countdown->text->get_Text()), prefix + shown) << clock;
    }
}

TEST_F(KindSetTest, TheJumpButtonLoadsTheRouteSceneWithoutTheCover)
{
    // Go makes a loader, so the prefab has to be installed first. The button's own object can stay
    // inactive because Go is called directly.
    InstallLoaderPrefab();
    GameObject* buttonObject = NewGameObject("Jump", false);
    auto* button = GameBehaviour<Morrowcart::SceneJumpButton>(buttonObject, "SceneJumpButton");
    button->Go();
    EXPECT_EQ(Morrowcart::Utf8(Morrowcart::SceneController::CurrentLevelName),
              Morrowcart::FieldSetTexts::kJumpScene);
    auto* loader = Morrowcart::SceneController::ActiveLoader->GetComponent<Morrowcart::SceneLoader>();
    EXPECT_EQ(Morrowcart::Utf8(loader->levelName), Morrowcart::FieldSetTexts::kJumpScene);
    EXPECT_LT(loader->startTime, Morrowcart::SceneController::GameTime) << "the cover counts as over";
}
TEST_F(SmallObjectTest, PlayerOnesActorThatTouchesTheFinishMarkerEndsTheFieldAsASuccess)
{
    // In practice a success only shows the result screen; a failure would show its practice panel.
    Morrowcart::GameStateStore::ScriptedRun = true;
    field->hud = result_hud_test::NewResultHud(NewTestFontAsset("Font"));
    NewStillAimer({-100.0f, 0.0f, 0.0f});
    RunFrame();
    // The plain body lies 4 units from its aimer, as the marker below does from its own, so the
    // two contacts differ in the object touched and not in the distance.
    GameObject* plain = NewTriggerBody("Plain", {-96.0f, 0.0f, 0.0f});
    plain->Activate();
    RunFrame();
    EXPECT_FALSE(field->hud->get_gameObject()->get_activeSelf()) << "only the marker ends the field";

    // This aimer stands 200 units from the first one, well away from the plain body.
    NewStillAimer({100.0f, 0.0f, 0.0f});
    RunFrame();
    NewContactObject<Morrowcart::FieldMarkerC>("FieldMarkerC", {104.0f, 0.0f, 0.0f});
    RunFrame();
    EXPECT_TRUE(field->hud->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(field->hud->practicePanel->get_activeSelf());
    EXPECT_TRUE(Morrowcart::GameStateStore::ScriptedRun);
    // The flag is static and would otherwise stay set for later tests.
    Morrowcart::GameStateStore::ScriptedRun = false;
}
} // namespace
