#pragma once
#include "game/field/ChaseRunner.h"
#include "game/field/DirectionalActor.h"
#include "game/field/FieldMarkers.h"
#include "game/field/RunnerTexts.h"
#include "support/FieldShotFixture.h"

#include <string>
#include <vector>

// A player-side actor that counts its defeats.
struct DefeatCountingActor : Morrowcart::DirectionalActor
{
    int32_t defeats;

    void Defeat() override { defeats += 1; }
};

namespace chase_runner_test
{
using field_shot_test::FieldShotTest;
namespace api = OxlenEngine;

inline void RegisterChaseRunnerTestImage(script_runtime::ImageBuilder& image)
{
    image.Class<DefeatCountingActor, Morrowcart::DirectionalActor>("Tests", "DefeatCountingActor")
        .Field<&DefeatCountingActor::defeats>("defeats")
        .VirtualMethod<&DefeatCountingActor::Defeat>("Defeat");
}

// The animations a runner's sprite has: the body's five facings, the two facing sets of the watched runner,
// the defeat and the two stuns.
inline const std::vector<std::string>& RunnerAnimations()
{
    static const std::vector<std::string> names = {"Face0",
                                                   "Face1",
                                                   "Face2",
                                                   "Face3",
                                                   "Face4",
                                                   "Up",
                                                   "UpDiagonal",
                                                   "Side",
                                                   "DownDiagonal",
                                                   "Down",
                                                   "CarryUp",
                                                   "CarryUpDiagonal",
                                                   "CarrySide",
                                                   "CarryDownDiagonal",
                                                   "CarryDown",
                                                   std::string(Morrowcart::RunnerTexts::kDefeatAnim),
                                                   std::string(Morrowcart::RunnerTexts::kStunAnim),
                                                   std::string(Morrowcart::RunnerTexts::kStunLowAnim)};
    return names;
}

// The field's runners over the shots' scene: the field's object list, a player (a directional actor at
// (150, 0) that counts its defeats) and runners of the class made at a place: a dynamic body without gravity
// whose mass makes a fixed step's force move it by its step, a sphere of radius 5, a renderer, a sprite of
// the runner animations, the speed (40 unless told otherwise), and a hit-box child with a box trigger of
// side 14, reaching beyond the sphere. The runners' animations have runnerFrames frames at runnerFrameRate
// frames a second (one frame that never advances unless a test says otherwise).
class ChaseRunnerTest : public FieldShotTest
{
protected:
    // A test image of its own registers the runner test's classes too.
    explicit ChaseRunnerTest(
        void (*registerTestImage)(script_runtime::ImageBuilder&) = &RegisterChaseRunnerTestImage)
        : FieldShotTest(registerTestImage)
    {
    }

    void SetUp() override
    {
        FieldShotTest::SetUp();
        field->fieldObjects = script_runtime::New<ScriptingList<Morrowcart::FieldObject*>>();
        GameObject* playerObject = NewGameObject("Player", false);
        playerObject->GetTransformComponent()->SetLocalPosition(Vector3f(150.0f, 0.0f, 0.0f));
        player = TestBehaviour<DefeatCountingActor>(playerObject, "DefeatCountingActor");
        playerObject->Activate();
        field->player = player;
    }

    template <typename Runner = Morrowcart::ChaseRunner>
    Runner* NewRunner(const char* className, api::Vector3 at, bool linked = true, float speed = 40.0f)
    {
        GameObject* runnerObject = NewGameObject("Runner", false);
        runnerObject->GetTransformComponent()->SetLocalPosition(Vector3f(at.x, at.y, at.z));
        auto* rigidbody = Produce<Rigidbody>();
        rigidbody->Reset();
        rigidbody->SetUseGravity(false);
        constexpr float kStep = static_cast<float>(PlayerLoopFrames::kFrameTime);
        rigidbody->SetMass(Morrowcart::FieldBody::kDefaultForceFactor * kStep * kStep);
        runnerObject->AddComponentInternal(rigidbody);
        auto* sphere = Produce<SphereCollider>();
        sphere->Reset();
        sphere->SetRadius(5.0f);
        runnerObject->AddComponentInternal(sphere);
        runnerObject->AddComponentInternal(Produce<MeshRenderer>());
        NamedSprite(runnerObject, runnerFrames, runnerFrameRate);
        auto* runner = GameBehaviour<Runner>(runnerObject, className);
        runner->speed = speed;
        runner->target = at;
        runner->turnRate = 1.0e6f;
        runner->linkedActor = linked ? player : nullptr;
        GameObject* hitBox = NewBox("Hit Box", {0.0f, 0.0f, 0.0f}, 14.0f, 0, false);
        static_cast<BoxCollider*>(hitBox->FindComponentExact(ClassID::BoxCollider))->SetIsTrigger(true);
        GameBehaviour<Morrowcart::CreatureHitBox>(hitBox, "CreatureHitBox");
        hitBox->GetTransformComponent()->SetParent(runnerObject->GetTransformComponent(), false);
        hitBox->Activate();
        runnerObject->Activate();
        field->fieldObjects->Add(runner);
        field->activeCount += 1;
        return runner;
    }
    static SpriteUI::StateSprite* NamedSprite(GameObject* gameObject, int32_t frames = 1,
                                              float framesPerSecond = 0.001f)
    {
        const std::vector<std::string>& names = RunnerAnimations();
        SpriteUI::StateSprite* sprite = NewSprite(gameObject, static_cast<int32_t>(names.size()), frames);
        for (size_t i = 0; i < names.size(); ++i)
        {
            (*sprite->states)[i]->name = Morrowcart::NewString(names[i]);
            (*sprite->states)[i]->framesPerSecond = framesPerSecond;
        }
        return sprite;
    }
    static std::string PlayingOn(Morrowcart::ChaseRunner* runner)
    {
        auto* sprite = runner->GetComponent<SpriteUI::StateSprite>();
        return sprite->GetCurAnim() != nullptr ? Morrowcart::Utf8(sprite->GetCurAnim()->name) : "";
    }
    static void SetVisible(Morrowcart::ChaseRunner* runner, bool visible)
    {
        auto* renderer =
            static_cast<MeshRenderer*>(static_cast<GameObject*>(runner->get_gameObject()->GetCachedPtr())
                                           ->FindComponentExact(ClassID::MeshRenderer));
        if (visible)
            renderer->BecameVisible();
        else
            renderer->BecameInvisible();
    }
    static bool Alive(ScriptingObject* object)
    {
        return api::Object::op_Implicit(static_cast<api::Object*>(object));
    }
    static bool Listed(ScriptingList<Morrowcart::FieldObject*>* list, Morrowcart::FieldObject* object)
    {
        for (int32_t i = 0; i < list->GetCount(); ++i)
            if ((*list)[i] == object)
                return true;
        return false;
    }

    DefeatCountingActor* player = nullptr;
    int32_t runnerFrames = 1;
    float runnerFrameRate = 0.001f;
};
} // namespace chase_runner_test
