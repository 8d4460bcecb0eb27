#pragma once
#include "game/field/PointerActor.h"
#include "support/ChaseRunnerFixture.h"
#include "support/TestFont.h"

#include <string>
#include <vector>

namespace creature_test
{
using chase_runner_test::ChaseRunnerTest;
namespace api = OxlenEngine;

// The field's creatures over the runners' scene: a creature is made at a place on a dynamic body without
// gravity (its mass making a fixed step's force move it by its step), a box trigger of side 10, a renderer
// and a state sprite of the named animations (each of the frames); the behaviour is switched off, so that
// the test calls its messages itself.
class CreatureTest : public ChaseRunnerTest
{
protected:
    using ChaseRunnerTest::ChaseRunnerTest;
    // Both lists: the field's objects and the pools' game objects.
    using ChaseRunnerTest::Listed;
    using FieldShotTest::Listed;

    template <typename Creature>
    Creature* NewCreature(const char* className, api::Vector3 at, const std::vector<std::string>& animations,
                          int32_t frames = 1)
    {
        GameObject* creatureObject = NewGameObject(className, false);
        creatureObject->GetTransformComponent()->SetLocalPosition(Vector3f(at.x, at.y, at.z));
        auto* rigidbody = Produce<Rigidbody>();
        rigidbody->Reset();
        rigidbody->SetUseGravity(false);
        constexpr float kStep = static_cast<float>(PlayerLoopFrames::kFrameTime);
        rigidbody->SetMass(Morrowcart::FieldBody::kDefaultForceFactor * kStep * kStep);
        creatureObject->AddComponentInternal(rigidbody);
        auto* box = Produce<BoxCollider>();
        box->Reset();
        box->SetSize(Vector3f(10.0f, 10.0f, 10.0f));
        box->SetIsTrigger(true);
        creatureObject->AddComponentInternal(box);
        creatureObject->AddComponentInternal(Produce<MeshRenderer>());
        SpriteUI::StateSprite* sprite =
            NewSprite(creatureObject, static_cast<int32_t>(animations.size()), frames);
        for (size_t i = 0; i < animations.size(); ++i)
            (*sprite->states)[i]->name = Morrowcart::NewString(animations[i]);
        auto* creature = GameBehaviour<Creature>(creatureObject, className);
        creature->set_enabled(false);
        creatureObject->Activate();
        field->fieldObjects->Add(creature);
        return creature;
    }
    static std::string PlayingOnCreature(api::Component* creature)
    {
        auto* sprite = creature->GetComponent<SpriteUI::StateSprite>();
        return sprite->GetCurAnim() != nullptr ? Morrowcart::Utf8(sprite->GetCurAnim()->name) : "";
    }
    static bool SpriteRuns(api::Component* creature)
    {
        return creature->GetComponent<SpriteUI::StateSprite>()->get_IsAnimating();
    }
    // A still pointer-steered actor at the place, its messages switched off, on a box of side 10.
    Morrowcart::PointerActor* NewStillPointer(api::Vector3 at)
    {
        GameObject* pointerObject = NewBox("Pointer", at, 10.0f, 0, false);
        auto* pointer = GameBehaviour<Morrowcart::PointerActor>(pointerObject, "PointerActor");
        pointer->set_enabled(false);
        pointerObject->Activate();
        return pointer;
    }
    static api::Collider* ColliderOf(api::Component* component)
    {
        return component->GetComponent<api::Collider>();
    }
};
} // namespace creature_test
