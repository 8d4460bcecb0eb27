/*
 * Walks field bodies through a real physics world and checks how they pick a target, turn, steer
 * round obstacles, choose a facing and react to a startle. The fixture builds a scene with a field
 * controller and a chase target, and its helpers make complete bodies and trigger spheres. A
 * body's step reads the shared controller and applies a force, and the frame run after it turns
 * that force into movement, so the two must alternate in that order. Game time is a static that
 * the tests set by hand, separate from the frames they run.
 */
#include "Runtime/meshes/renderers/MeshFilter.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/physics/colliders/SphereCollider.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/materials/PhysicMaterial.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/field/DirectionalActor.h"
#include "game/field/FacingTexts.h"
#include "game/field/FieldBody.h"
#include "game/field/FieldController.h"
#include "game/flow/SceneController.h"
#include "game/state/ScriptValues.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/random/Random.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/SpriteFrame.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/sprites/UVAnimation.h"
#include "sprite_ui/support/KitArrays.h"
#include "support/GameSceneFixture.h"

#include <cmath>
#include <string>

namespace
{
void RegisterNoFieldBodyClasses(script_runtime::ImageBuilder&) {}

// Field bodies on real rigid bodies and sphere colliders, stepped by the physics in each frame's fixed step
// (1/8 s, without gravity): a body's mass is its force factor × the fixed step², so that a frame's force
// moves it by exactly its step. The field controller (inactive, at the origin, 400 × 300 units) has a player
// at (-50, 20), the chase target. Each body carries a state sprite with the five facing animations.
class FieldBodyTest : public GameSceneTest
{
protected:
    // One eighth is exact in binary floating point, so products such as 80 × 0.125 = 10 units a
    // frame, or 90 × 0.125 = 11.25 degrees a frame, carry no rounding of their own and the tests
    // can compare tightly.
    static constexpr float kFrame = 0.125f;

    FieldBodyTest() : GameSceneTest(&RegisterNoFieldBodyClasses) {}

    void RegisterFurtherClasses() override
    {
        GameSceneTest::RegisterFurtherClasses();
        RegisterPhysicMaterialClass();
        RegisterPhysicsManagerClass();
        RegisterRendererClass();
        RegisterRigidbodyClass();
        RegisterColliderClass();
        RegisterSphereColliderClass();
        // The state sprites make their mesh filter and renderer.
        RegisterMeshFilterClass();
        RegisterMeshRendererClass();
    }
    // The base fixture comes first because the objects made here need its scene. The physics
    // manager takes its slot before a body is produced, and the controller's statics are
    // initialised before Instance is assigned, so that the assignment is not overwritten.
    void SetUp() override
    {
        GameSceneTest::SetUp();
        CreateSceneRendererList(nullptr);
        SetManagerInSlot(kPhysicsManagerSlot, Produce<PhysicsManager>());
        Morrowcart::FieldController::InitializeStatics();
        // A round start for the phase tests. It lies 1099 seconds after the -999 that a new body
        // holds as its phase starts, so a fresh body is in neither phase.
        Morrowcart::SceneController::GameTime = 100.0f;
        Morrowcart::SceneController::ScreenExtent = OxlenEngine::Vector2{400.0f, 300.0f};
        GameObject* fieldObject = NewGameObject("Field", false);
        field = GameBehaviour<Morrowcart::FieldController>(fieldObject, "FieldController");
        field->lengthFactor = 1.0f;
        // The controller's object stays inactive, so its own waking does not register it; the
        // bodies reach it through this static.
        Morrowcart::FieldController::Instance = field;
        GameObject* playerObject = NewGameObject("Player");
        field->player = GameBehaviour<Morrowcart::DirectionalActor>(playerObject, "DirectionalActor");
        field->player->get_transform()->set_localPosition({-50.0f, 20.0f, 0.0f});
        // From here on every frame is 1/8 s, the frame time the bodies' steps read too.
        RunFrame();
    }
    // The base fixture tears its objects down first, while the physics manager and the renderer
    // list they may still use are in place. The slot is then cleared, so that no later test finds
    // this test's manager.
    void TearDown() override
    {
        GameSceneTest::TearDown();
        SetManagerInSlot(kPhysicsManagerSlot, nullptr);
        DestroySceneRendererList(nullptr);
    }

    // A body at the place, walking at the speed.
    Morrowcart::FieldBody* NewBody(OxlenEngine::Vector3 at, float speed, bool withBody = true)
    {
        // The object is made inactive and activated last, so its components wake with the rigid
        // body, collider, sprite states and speeds already set. Without a rigid body the rest is
        // built just the same, which isolates that one difference.
        GameObject* bodyObject = NewGameObject("Body", false);
        bodyObject->GetTransformComponent()->SetLocalPosition(Vector3f(at.x, at.y, at.z));
        if (withBody)
        {
            auto* rigidbody = Produce<Rigidbody>();
            rigidbody->Reset();
            rigidbody->SetUseGravity(false);
            // With a force of 2300 × step, the acceleration is step / kFrame², the velocity after
            // one fixed step is step / kFrame, and the distance covered is therefore exactly the
            // step. Changing the body's force factor or kFrame alone would break the distances the
            // tests expect.
            rigidbody->SetMass(2300.0f * kFrame * kFrame);
            bodyObject->AddComponentInternal(rigidbody);
        }
        auto* sphere = Produce<SphereCollider>();
        sphere->Reset();
        sphere->SetRadius(5.0f);
        bodyObject->AddComponentInternal(sphere);
        auto* sprite = GameBehaviour<SpriteUI::StateSprite>(bodyObject, "StateSprite");
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(5);
        for (int32_t i = 0; i < 5; ++i)
        {
            auto* definition = script_runtime::New<SpriteUI::FrameAnimDef>();
            // The definitions take five consecutive role names starting at index 14, in facing
            // order. The tests see them as Face0 to Face4, so the order of the array and of the
            // names must stay in line.
            definition->ConstructWithName(Morrowcart::NewString(Morrowcart::FacingTexts::kRoleNames[14 + i]));
            definition->framesPerSecond = 4.0f;
            definition->loopCount = -1;
            // Two frames are the least that let a test move the cursor off the first frame and
            // notice a restart.
            definition->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(2);
            for (int32_t frame = 0; frame < 2; ++frame)
            {
                auto* frameObject = script_runtime::New<SpriteUI::SpriteFrameObject>();
                frameObject->ConstructDefault();
                (*definition->frameObjects)[frame] = frameObject;
            }
            (*sprite->states)[i] = definition;
        }
        auto* body = GameBehaviour<Morrowcart::FieldBody>(bodyObject, "FieldBody");
        body->speed = speed;
        // 3600 degrees a second is 450 a frame, more than a full circle, so the body reaches any
        // heading within one step. Tests about turning lower the rate themselves.
        body->turnRate = 3600.0f;
        bodyObject->Activate();
        return body;
    }
    // A trigger sphere of the radius at the place.
    OxlenEngine::SphereCollider* NewObstacle(OxlenEngine::Vector3 at, float radius)
    {
        GameObject* obstacleObject = NewGameObject("Obstacle", false);
        obstacleObject->GetTransformComponent()->SetLocalPosition(Vector3f(at.x, at.y, at.z));
        auto* sphere = Produce<SphereCollider>();
        sphere->Reset();
        sphere->SetRadius(radius);
        // A trigger takes part in no collision response, so a bend in a body's path comes from its
        // steering and not from the physics pushing it aside.
        sphere->SetIsTrigger(true);
        obstacleObject->AddComponentInternal(sphere);
        obstacleObject->Activate();
        return Handle<OxlenEngine::SphereCollider>(sphere);
    }
    // The body's step, then the frame whose fixed step moves it.
    void StepFrame(Morrowcart::FieldBody* body)
    {
        // The force must be applied before the frame runs, because that frame's fixed step
        // consumes it. The other way round, the position read after this call would lag one step
        // behind.
        body->Step();
        RunFrame();
    }
    static std::string PlayingAnimation(Morrowcart::FieldBody* body)
    {
        // A sprite may have no current animation; an empty name then makes the comparison fail
        // with a readable message instead of dereferencing null.
        SpriteUI::UVAnimation* animation = body->GetSprite()->GetCurAnim();
        return animation != nullptr ? Morrowcart::Utf8(animation->name) : std::string();
    }
    static bool Mirrored(Morrowcart::FieldBody* body)
    {
        // Mirroring is a half turn about the y axis and not a negative scale, hence the angle near
        // 180, with a tolerance for the conversion from the rotation.
        return std::fabs(body->get_transform()->get_eulerAngles().y - 180.0f) < 1e-3f;
    }

    Morrowcart::FieldController* field = nullptr;
};

TEST_F(FieldBodyTest, ABodyWalksToItsTargetByThePhysicsStepAndStandsPausedOnceThere)
{
    Morrowcart::FieldBody* body = NewBody({0.0f, 0.0f, 0.0f}, 80.0f);
    EXPECT_FLOAT_EQ(body->forceFactor, 2300.0f);
    EXPECT_FLOAT_EQ(body->companionPhaseStart, -999.0f);
    body->target = {100.0f, 0.0f, 0.0f};
    // Speed 80 gives a step of 10 units a frame, so the squared step is 100 and the body stands at
    // x = 10 afterwards.
    StepFrame(body);
    EXPECT_FLOAT_EQ(body->stepSq, 100.0f);
    EXPECT_EQ(PlayingAnimation(body), "Face2") << "heading 180: to the right, unmirrored";
    EXPECT_TRUE(body->GetSprite()->get_IsAnimating());
    EXPECT_NEAR(body->GetPosition().x, 10.0f, 1e-2f) << "the force moved it by one step";
    // Eight of these frames take the body from 10 to 90. There the remaining distance of 10 equals
    // the step and counts as arrival, so the other twelve must leave it standing.
    for (int frame = 0; frame < 20; ++frame)
        StepFrame(body);
    EXPECT_NEAR(body->GetPosition().x, 90.0f, 1e-2f) << "one step short of the target counts as there";

    // Exactly one step from its target it has arrived: no step, the animation paused, no move.
    body->target = {body->GetPosition().x - 10.0f, body->GetPosition().y, 0.0f};
    const float standing = body->GetPosition().x;
    // The bound is inclusive: a distance of 10 against a step of 10 is already arrival, now in the
    // opposite direction as well. The squared step then reads 0 and the velocity is cleared, so
    // the body does not drift on.
    StepFrame(body);
    EXPECT_EQ(body->stepSq, 0.0f);
    EXPECT_FALSE(body->GetSprite()->get_IsAnimating());
    EXPECT_FLOAT_EQ(body->GetPosition().x, standing);
    EXPECT_TRUE(OxlenEngine::Vector3::op_Equality(
        body->GetComponent<OxlenEngine::Rigidbody>()->get_velocity(), OxlenEngine::Vector3::get_zero()));

    // A zero target is the controller's position; a body without a rigid body does not step.
    body->target = OxlenEngine::Vector3::get_zero();
    // The controller is moved off the origin first; at the origin a replaced target could not be
    // told from the zero one.
    field->get_transform()->set_localPosition({30.0f, 0.0f, 0.0f});
    body->BeginMove();
    EXPECT_TRUE(body->moving);
    EXPECT_FLOAT_EQ(body->target.x, 30.0f);
    Morrowcart::FieldBody* still = NewBody({0.0f, 50.0f, 0.0f}, 80.0f, false);
    still->target = {100.0f, 50.0f, 0.0f};
    // The target lies 100 units off at heading 180, so neither arrival nor a heading already
    // reached explains the result: without a rigid body the step ends before it turns or moves
    // anything.
    still->heading = 10.0f;
    StepFrame(still);
    EXPECT_EQ(still->stepSq, 0.0f);
    EXPECT_FLOAT_EQ(still->heading, 10.0f);
}

TEST_F(FieldBodyTest, TheHeadingTurnsAtItsRateAlongTheShorterArcAndWithoutARateOnlyReportsEachStep)
{
    Morrowcart::FieldBody* body = NewBody({0.0f, 0.0f, 0.0f}, 100.0f);
    body->turnRate = 90.0f;
    // So far away that the body neither arrives nor sees the direction change while it walks.
    body->target = {100000.0f, 0.0f, 0.0f};
    // At 90 degrees a second a frame turns 11.25 degrees: 15 frames make 168.75, the sixteenth
    // makes exactly 180, and the one after must not overshoot.
    for (int frame = 0; frame < 15; ++frame)
        StepFrame(body);
    EXPECT_FLOAT_EQ(body->heading, 168.75f);
    StepFrame(body);
    EXPECT_FLOAT_EQ(body->heading, 180.0f) << "two seconds from 0 to 180";
    StepFrame(body);
    EXPECT_FLOAT_EQ(body->heading, 180.0f);
    // From 10 toward 350 the shorter arc passes 0 and wraps.
    body->heading = 10.0f;
    // The angle is atan2(-176.3, 1000), about -10 degrees, which is 350. Going down from 10 is an
    // arc of 20 degrees against 340 going up, so one frame gives 10 - 11.25 = -1.25, wrapped to
    // 358.75.
    body->target = {body->GetPosition().x - 1000.0f, body->GetPosition().y - 176.3f, 0.0f};
    StepFrame(body);
    EXPECT_NEAR(body->heading, 358.75f, 1e-3f);

    body->turnRate = 0.0f;
    body->heading = 0.0f;
    body->target = {100000.0f, 0.0f, 0.0f};
    // Capturing starts here, after the turning steps, and three frames show that the report comes
    // at every step and not just once.
    ReportCapture reports;
    for (int frame = 0; frame < 3; ++frame)
        StepFrame(body);
    EXPECT_TRUE(reports.ExpectTexts(testing::ElementsAre("The field body Body has no turn rate.",
                                                         "The field body Body has no turn rate.",
                                                         "The field body Body has no turn rate.")));
    EXPECT_EQ(body->heading, 0.0f);
}

TEST_F(FieldBodyTest, AnObstacleIsForgottenFarOffIgnoredBeyondTheGoalAndSteeredRoundInTheWay)
{
    Morrowcart::FieldBody* body = NewBody({0.0f, 0.0f, 0.0f}, 100.0f);
    body->avoidStrength = 1.0f;
    body->target = {1000.0f, 0.0f, 0.0f};
    // Speed 100 makes a step of 12.5, so the next point is 87.5 from the centre, while the
    // obstacle is remembered only within 1.5 × 10 = 15.
    body->SetObstacle(NewObstacle({100.0f, 0.0f, 0.0f}, 10.0f));
    StepFrame(body);
    EXPECT_EQ(body->obstacle, nullptr) << "the next point is 87.5 from it, beyond 1.5 radii";

    // Nearer to the goal than to the obstacle: kept, and the step goes straight.
    Morrowcart::FieldBody* near = NewBody({0.0f, -200.0f, 0.0f}, 100.0f);
    OxlenEngine::SphereCollider* beside = NewObstacle({0.0f, -150.0f, 0.0f}, 40.0f);
    // The next point is about 51.5 from this centre, inside 1.5 × 40 = 60, so the obstacle is
    // kept. The goal is 20 away and the obstacle 50, so there is nothing to steer round before the
    // goal.
    near->SetObstacle(beside);
    near->target = {20.0f, -200.0f, 0.0f};
    StepFrame(near);
    EXPECT_EQ(near->obstacle, beside);
    EXPECT_FLOAT_EQ(near->lastStep.x, 12.5f);
    EXPECT_FLOAT_EQ(near->lastStep.y, 0.0f);

    // In the way: the path bends away from the sphere's centre, and the body still arrives.
    Morrowcart::FieldBody* walker = NewBody({0.0f, 200.0f, 0.0f}, 100.0f);
    walker->avoidStrength = 1.0f;
    // The centre lies 5 units above the straight path, so the way round leads downward. The path
    // itself would cut through the sphere's radius of 30.
    OxlenEngine::SphereCollider* rock = NewObstacle({60.0f, 205.0f, 0.0f}, 30.0f);
    walker->target = {300.0f, 200.0f, 0.0f};
    float lowest = 200.0f;
    int frames = 0;
    // The loop ends one step short of the goal, at 300 - 12.5, where the body counts as arrived. A
    // straight walk takes 23 frames; the limit of 100 leaves room for the detour and stops a stuck
    // body.
    for (; frames < 100 && walker->GetPosition().x < 287.5f; ++frames)
    {
        if (walker->GetPosition().x < 90.0f)
            walker->SetObstacle(rock);
        // The obstacle is handed over again before each step up to x = 90, the sphere's far edge,
        // since the body drops it when out of range. The first next point (12.5, 200) is about
        // 47.8 from the centre, beyond 1.5 × 30 = 45, so a single handover would be lost.
        StepFrame(walker);
        lowest = std::min(lowest, walker->GetPosition().y);
    }
    EXPECT_LT(lowest, 198.0f) << "steered below the sphere";
    // Further frames show that the body stays within one step of the goal and does not walk past
    // it.
    for (int frame = 0; frame < 40; ++frame)
        StepFrame(walker);
    const OxlenEngine::Vector3 end = walker->GetPosition();
    EXPECT_LE(std::hypot(end.x - 300.0f, end.y - 200.0f), 12.5f) << end.x << ", " << end.y;
}

TEST_F(FieldBodyTest, AKinematicBodyKeepsItsVelocity)
{
    Morrowcart::FieldBody* body = NewBody({0.0f, 0.0f, 0.0f}, 80.0f);
    auto* rigidbody = body->GetComponent<OxlenEngine::Rigidbody>();
    static_cast<Rigidbody*>(rigidbody->GetCachedPtr())->SetIsKinematic(true);
    rigidbody->set_velocity({3.0f, 4.0f, 0.0f});
    const OxlenEngine::Vector3 before = rigidbody->get_velocity();
    // Makes sure the kinematic body really took the velocity; with a zero velocity the comparison
    // below would hold without proving anything.
    ASSERT_FLOAT_EQ(before.y, 4.0f);
    body->target = {100.0f, 0.0f, 0.0f};
    // Called directly, without a frame, so that a changed velocity could only come from the step
    // itself.
    body->MoveStep();
    EXPECT_TRUE(OxlenEngine::Vector3::op_Equality(rigidbody->get_velocity(), before));
}

TEST_F(FieldBodyTest, FacingFollowsTheAngleInEightSectorsMirroredForTheLeftHalf)
{
    Morrowcart::FieldBody* body = NewBody({0.0f, 0.0f, 0.0f}, 80.0f);
    struct Case
    {
        float angle;
        const char* animation;
        int32_t facing;
        bool mirrored;
    };
    // The sectors are 45 degrees wide and centred on 90, 135 and so on. A border angle goes to the
    // sector nearer 90: 112.5 and 67.5 (given as 427.5) both give facing 0. Larger angles wrap:
    // 1000 - 720 = 280, in sector 4. Facings 6 and 7 reuse Face2 and Face1 mirrored, and facings 0
    // and 4 occur both ways, depending on the side.
    for (const Case& c :
         {Case{90.0f, "Face0", 0, false}, Case{112.5f, "Face0", 0, false}, Case{113.0f, "Face1", 1, false},
          Case{180.0f, "Face2", 2, false}, Case{247.5f, "Face3", 3, false}, Case{270.0f, "Face4", 4, false},
          Case{271.0f, "Face4", 4, true}, Case{0.0f, "Face2", 6, true}, Case{427.5f, "Face0", 0, true},
          Case{1000.0f, "Face4", 4, true}, Case{22.5f, "Face1", 7, true}})
    {
        body->FaceByAngle(c.angle);
        EXPECT_EQ(PlayingAnimation(body), c.animation) << c.angle;
        EXPECT_EQ(body->facing, c.facing) << c.angle;
        EXPECT_EQ(Mirrored(body), c.mirrored) << c.angle;
    }
    // The sprite is looked up again only once the cached one is gone.
    SpriteUI::StateSpriteBase* cached = body->GetSprite();
    EXPECT_EQ(body->sprite, cached);
    EXPECT_EQ(body->GetSprite(), cached);

    // Toward (x, y): the angle atan2(y, -x); the running animation of the same name is not restarted.
    body->FaceToward(1.0f, 0.0f);
    EXPECT_EQ(body->facing, 2);
    // Moves the cursor off the start. The next direction (1, 0.1) is about 174 degrees, still in
    // sector 2, so a cursor back at 0 would mean the animation was restarted.
    body->GetSprite()->SetCurFrame(1);
    body->FaceToward(1.0f, 0.1f);
    EXPECT_EQ(body->GetSprite()->GetCurAnim()->frameCursor, 1);
    // This was the object's sole state sprite, so the new lookup finds nothing, and the body must
    // not hand out the destroyed one from its cache.
    OxlenEngine::Object::DestroyImmediateNow(cached);
    EXPECT_FALSE(OxlenEngine::Object::op_Implicit(body->GetSprite()));
    EXPECT_NE(body->GetSprite(), cached) << "looked up again";
}

// A facing of the role shown before plays its animation again once another one ran or the sprite paused.
TEST_F(FieldBodyTest, AFacingOfTheSameRolePlaysAgainAfterAnotherAnimationOrAPause)
{
    Morrowcart::FieldBody* body = NewBody({0.0f, 0.0f, 0.0f}, 80.0f);
    SpriteUI::StateSpriteBase* sprite = body->GetSprite();
    body->FaceByAngle(180.0f);
    ASSERT_EQ(PlayingAnimation(body), "Face2");
    // Played on the sprite itself, behind the body's back: the body's facing is still 2, so
    // comparing facings alone would wrongly skip the replay.
    sprite->PlayAnimName(Morrowcart::NewString("Face4"));
    body->FaceByAngle(180.0f);
    EXPECT_EQ(PlayingAnimation(body), "Face2") << "after another animation";
    // A paused sprite still names Face2 as its current animation, so the name alone does not show
    // the replay; the animating state does.
    sprite->PauseAnim();
    body->FaceByAngle(180.0f);
    EXPECT_EQ(PlayingAnimation(body), "Face2");
    EXPECT_TRUE(sprite->get_IsAnimating()) << "after a pause";
}

TEST_F(FieldBodyTest, AStartleChoosesTheCompanionOrTheHoldPhaseByItsChance)
{
    Morrowcart::FieldBody* body = NewBody({10.0f, 5.0f, 0.0f}, 80.0f);
    const OxlenEngine::Vector3 chase = body->NextTarget();
    EXPECT_FLOAT_EQ(chase.x, -50.0f);
    EXPECT_FLOAT_EQ(chase.y, 20.0f);
    EXPECT_FALSE(body->InCompanionPhase());

    // Seeds whose first unit draw is below the chance, and at or above it.
    const auto seedDrawing = [](bool below)
    {
        for (uint64_t seed = 1;; ++seed)
        {
            SeedGlobalRandomState(seed);
            if ((OxlenEngine::Random::get_value() < 0.1f) == below)
            {
                SeedGlobalRandomState(seed);
                return;
            }
        }
    };
    seedDrawing(true);
    body->Startle();
    EXPECT_FLOAT_EQ(body->companionPhaseStart, 100.0f);
    EXPECT_FLOAT_EQ(body->holdPhaseStart, -999.0f);
    // The companion phase lasts 5 seconds with an exclusive end: 4.9 seconds after the start it
    // still runs, at exactly 5 it is over.
    Morrowcart::SceneController::GameTime = 104.9f;
    EXPECT_TRUE(body->InCompanionPhase());
    EXPECT_FLOAT_EQ(body->NextTarget().x, -50.0f) << "without a helper, the chase target";
    Morrowcart::SceneController::GameTime = 105.0f;
    EXPECT_FALSE(body->InCompanionPhase());

    seedDrawing(false);
    body->Startle();
    EXPECT_FLOAT_EQ(body->holdPhaseStart, 105.0f);
    // The hold phase is much shorter: 0.15 seconds in, the target is the body's own position, and
    // by 0.2 seconds it is the chase target again.
    Morrowcart::SceneController::GameTime = 105.15f;
    EXPECT_FLOAT_EQ(body->NextTarget().x, 10.0f) << "it holds where it stands";
    EXPECT_FLOAT_EQ(body->NextTarget().y, 5.0f);
    Morrowcart::SceneController::GameTime = 105.2f;
    EXPECT_FLOAT_EQ(body->NextTarget().x, -50.0f);
}
} // namespace
