#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/field/AimReticle.h"
#include "game/field/SlideInMover.h"
#include "game/field/SpriteBlinker.h"
#include "script_api/random/Random.h"
#include "support/SmallObjectFixture.h"

#include <cmath>
#include <vector>

// Player one's actor that records the shots it is asked for instead of firing them.
struct ShotRecordingAimer : Morrowcart::AimingActor
{
    std::vector<OxlenEngine::Vector3>* shots;

    void Shoot(float dx, float dy) override { shots->push_back({dx, dy, 0.0f}); }
};

namespace
{
using small_object_test::SmallObjectTest;
namespace api = OxlenEngine;
using Morrowcart::SceneController;

void RegisterPresenterTestImage(script_runtime::ImageBuilder& image)
{
    small_object_test::RegisterSmallObjectTestImage(image);
    image.Class<ShotRecordingAimer, Morrowcart::AimingActor>("Tests", "ShotRecordingAimer")
        .VirtualMethod<&ShotRecordingAimer::Shoot>("Shoot");
}

class FieldPresenterTest : public SmallObjectTest
{
protected:
    FieldPresenterTest() : SmallObjectTest(&RegisterPresenterTestImage) {}

    void SetUp() override
    {
        SmallObjectTest::SetUp();
        // The field hold lives on a scene controller that is an engine object, held inactive.
        SceneController::Instance =
            GameBehaviour<SceneController>(NewGameObject("Scene", false), "SceneController");
    }

    // A reticle below the parent at the local place: its four pieces at the origin of the reticle, moved out
    // by the spread at its start.
    Morrowcart::AimReticle* NewReticle(api::Transform* parent, api::Vector3 at, float spread)
    {
        GameObject* reticleObject = NewGameObject("Reticle", false);
        api::Transform* reticleTransform = Handle<api::GameObject>(reticleObject)->get_transform();
        reticleTransform->SetParent(parent, false);
        reticleTransform->set_localPosition(at);
        auto* reticle = GameBehaviour<Morrowcart::AimReticle>(reticleObject, "AimReticle");
        reticle->spread = spread;
        api::GameObject** pieces[] = {&reticle->leftPiece, &reticle->rightPiece, &reticle->bottomPiece,
                                      &reticle->topPiece};
        for (api::GameObject** piece : pieces)
        {
            *piece = Handle<api::GameObject>(NewGameObject("Piece"));
            (*piece)->get_transform()->SetParent(reticleTransform, false);
        }
        reticleObject->Activate();
        return reticle;
    }
    static float LocalX(api::GameObject* piece) { return piece->get_transform()->get_localPosition().x; }
    static float LocalY(api::GameObject* piece) { return piece->get_transform()->get_localPosition().y; }
};

TEST_F(FieldPresenterTest,
       ASlideInMoverClosesItsShareOfTheWayEachFrameUntilWithinFiveAndFactorZeroNeverArrives)
{
    struct Case
    {
        float factor;
        int32_t framesToArrive;
    };
    // 888 units from the start (the half width 200 + 750) to the target (200 − 138): halved each frame, it
    // is within 5 after 8 frames.
    for (const Case& c : {Case{0.5f, 8}, Case{0.0f, -1}})
    {
        GameObject* setObject = NewGameObject("Set", false);
        auto* set = GameBehaviour<Morrowcart::SlideInMover>(setObject, "SlideInMover");
        set->mover = Handle<api::GameObject>(NewGameObject("Mover"));
        set->lerpFactor = c.factor;
        setObject->Activate();
        std::vector<float> xs;
        int32_t arrivedAfter = -1;
        for (int32_t frame = 1; frame <= 12; ++frame)
        {
            RunFrame();
            xs.push_back(set->mover->get_transform()->get_localPosition().x);
            if (set->arrived && arrivedAfter < 0)
                arrivedAfter = frame;
        }
        EXPECT_EQ(arrivedAfter, c.framesToArrive) << c.factor;
        EXPECT_FLOAT_EQ(set->target.x, 62.0f);
        if (c.factor == 0.0f)
        {
            EXPECT_FLOAT_EQ(xs.back(), 950.0f);
            continue;
        }
        EXPECT_FLOAT_EQ(xs[0], 62.0f + 444.0f);
        EXPECT_FLOAT_EQ(xs[1], 62.0f + 222.0f);
        // Once arrived it stops where it was.
        EXPECT_FLOAT_EQ(xs.back(), xs[static_cast<size_t>(c.framesToArrive - 1)]);
        api::Object::DestroyNow(set->get_gameObject());
    }
}

TEST_F(FieldPresenterTest, ASpriteBlinkerHidesAndShowsItsSpriteEachIntervalUntilBlinkingIsCleared)
{
    GameObject* blinkerObject = NewGameObject("Blinker", false);
    SpriteUI::StateSprite* sprite = NewSprite(blinkerObject, 1, 1);
    auto* blinker = GameBehaviour<Morrowcart::SpriteBlinker>(blinkerObject, "SpriteBlinker");
    EXPECT_FLOAT_EQ(blinker->interval, 1.0f);
    EXPECT_TRUE(blinker->blinking);
    blinker->interval = 0.25f;
    blinker->sprite = sprite;
    blinkerObject->Activate();
    // Frames of 1/8 s: two frames an interval.
    std::string seen;
    for (int32_t frame = 0; frame < 9; ++frame)
    {
        RunFrame();
        seen += sprite->get_IsHidden() ? 'h' : 's';
    }
    blinker->blinking = false;
    for (int32_t frame = 0; frame < 8; ++frame)
    {
        RunFrame();
        seen += sprite->get_IsHidden() ? 'h' : 's';
    }
    EXPECT_EQ(seen.substr(0, 9), "sshhsshhs");
    // The round under way finishes; the next check ends the loop, leaving the sprite shown.
    EXPECT_EQ(seen.substr(seen.size() - 4), "ssss");
    EXPECT_EQ(seen.find('h', 12), std::string::npos) << seen;
}

TEST_F(FieldPresenterTest, AReticleHoldsTheActorClosesItsPiecesAndLeftAloneGoesAfterTheHoldTimeWithoutAShot)
{
    std::vector<api::Vector3> shots;
    GameObject* actorObject = NewGameObject("Player A", false);
    TestBehaviour<ShotRecordingAimer>(actorObject, "ShotRecordingAimer")->shots = &shots;
    api::Transform* view = Handle<api::GameObject>(NewGameObject("View"))->get_transform();
    Morrowcart::AimReticle* reticle = NewReticle(view, {0.0f, 0.0f, 0.0f}, 100.0f);
    RunFrame();
    EXPECT_TRUE(SceneController::IsFieldHold());
    // Out by the spread at the start, then 12.5 units closer a frame (speed 100) while the left piece is left
    // of −24.
    EXPECT_FLOAT_EQ(LocalX(reticle->leftPiece), -87.5f);
    EXPECT_FLOAT_EQ(LocalX(reticle->rightPiece), 87.5f);
    EXPECT_FLOAT_EQ(LocalY(reticle->bottomPiece), -87.5f);
    EXPECT_FLOAT_EQ(LocalY(reticle->topPiece), 87.5f);
    for (int32_t frame = 0; frame < 6; ++frame)
        RunFrame();
    EXPECT_FLOAT_EQ(LocalX(reticle->leftPiece), -12.5f);
    EXPECT_LT(reticle->stamp, 0.0f);
    RunFrame();
    EXPECT_FLOAT_EQ(reticle->stamp, SceneController::GameTime);
    EXPECT_FLOAT_EQ(LocalX(reticle->leftPiece), -12.5f);
    SceneController::GameTime += 1.0f;
    RunFrame();
    EXPECT_TRUE(Alive(reticle)) << "the hold time has not passed";
    SceneController::GameTime += 0.01f;
    RunFrame();
    EXPECT_FALSE(Alive(reticle));
    EXPECT_FALSE(SceneController::IsFieldHold());
    EXPECT_TRUE(shots.empty());
}

TEST_F(FieldPresenterTest, AFiredReticleShootsFromTheActorTowardAPointInsideItsPiecesAndReleasesTheHold)
{
    std::vector<api::Vector3> shots;
    GameObject* actorObject = NewGameObject("Player A", false);
    auto* actor = TestBehaviour<ShotRecordingAimer>(actorObject, "ShotRecordingAimer");
    actor->shots = &shots;
    // Only found by its name: its own messages stay off.
    actor->set_enabled(false);
    actorObject->Activate();
    GameObject* viewObject = NewGameObject("View");
    api::Transform* view = Handle<api::GameObject>(viewObject)->get_transform();
    view->set_position({50.0f, 20.0f, 0.0f});

    // Pieces 10 units out on each side leave a single point: the reticle's own place, (30, 40) in the view,
    // 80 right and 60 up of the actor at the view's (−50, −20).
    Morrowcart::AimReticle* narrow = NewReticle(view, {30.0f, 40.0f, 0.0f}, 10.0f);
    RunFrame();
    ASSERT_TRUE(SceneController::IsFieldHold());
    narrow->Fire();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0].x, 0.8f, 1e-5f);
    EXPECT_NEAR(shots[0].y, 0.6f, 1e-5f);
    EXPECT_FALSE(SceneController::IsFieldHold());
    RunFrame();
    EXPECT_FALSE(Alive(narrow));

    // Wide pieces, after one frame's closing at −187.5 and 187.5 about the reticle at (150, 0): the point is
    // drawn x first, then y, each 10 units inside the pieces.
    Morrowcart::AimReticle* wide = NewReticle(view, {150.0f, 0.0f, 0.0f}, 200.0f);
    RunFrame();
    SeedGlobalRandomState(11);
    const float x = api::Random::Range(-177.5f, 177.5f) + 150.0f;
    const float y = api::Random::Range(-177.5f, 177.5f);
    SeedGlobalRandomState(11);
    wide->Fire();
    ASSERT_EQ(shots.size(), 2u);
    const float length = std::hypot(x + 50.0f, y + 20.0f);
    EXPECT_NEAR(shots[1].x, (x + 50.0f) / length, 1e-5f);
    EXPECT_NEAR(shots[1].y, (y + 20.0f) / length, 1e-5f);
}
} // namespace
