#pragma once
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldBody.h"
#include "support/ChaseRunnerFixture.h"

#include <string>
#include <vector>

namespace field_body_test
{
namespace api = OxlenEngine;

// The field's bodies beside the runners: a body of a class at a place on a dynamic body without gravity
// (moved by its step in one fixed step), a sphere of radius 5, a renderer, a sprite of the named animations
// and a hit-box child with a box trigger of side 14; and target items on trigger spheres of radius 2.
class FieldBodyTest : public chase_runner_test::ChaseRunnerTest
{
protected:
    // A test image of its own registers the runner test's classes too.
    explicit FieldBodyTest(void (*registerTestImage)(script_runtime::ImageBuilder&) =
                               &chase_runner_test::RegisterChaseRunnerTestImage)
        : ChaseRunnerTest(registerTestImage)
    {
    }

    template <typename Body>
    Body* NewBody(const char* className, api::Vector3 at, const std::vector<std::string>& animations,
                  float speed = 40.0f)
    {
        GameObject* bodyObject = NewGameObject(className, false);
        bodyObject->GetTransformComponent()->SetLocalPosition(Vector3f(at.x, at.y, at.z));
        auto* rigidbody = Produce<Rigidbody>();
        rigidbody->Reset();
        rigidbody->SetUseGravity(false);
        constexpr float kStep = static_cast<float>(PlayerLoopFrames::kFrameTime);
        rigidbody->SetMass(Morrowcart::FieldBody::kDefaultForceFactor * kStep * kStep);
        bodyObject->AddComponentInternal(rigidbody);
        auto* sphere = Produce<SphereCollider>();
        sphere->Reset();
        sphere->SetRadius(5.0f);
        bodyObject->AddComponentInternal(sphere);
        bodyObject->AddComponentInternal(Produce<MeshRenderer>());
        SpriteUI::StateSprite* sprite = NewSprite(bodyObject, static_cast<int32_t>(animations.size()), 1);
        for (size_t i = 0; i < animations.size(); ++i)
            (*sprite->states)[i]->name = Morrowcart::NewString(animations[i]);
        auto* body = GameBehaviour<Body>(bodyObject, className);
        body->speed = speed;
        body->target = at;
        body->turnRate = 1.0e6f;
        GameObject* hitBox = NewBox("Hit Box", {0.0f, 0.0f, 0.0f}, 14.0f, 0, false);
        static_cast<BoxCollider*>(hitBox->FindComponentExact(ClassID::BoxCollider))->SetIsTrigger(true);
        GameBehaviour<Morrowcart::CreatureHitBox>(hitBox, "CreatureHitBox");
        hitBox->GetTransformComponent()->SetParent(bodyObject->GetTransformComponent(), false);
        hitBox->Activate();
        bodyObject->Activate();
        field->fieldObjects->Add(body);
        return body;
    }
    // A listed target item at the place.
    Morrowcart::FieldTarget* NewTargetItem(api::Vector3 at)
    {
        GameObject* itemObject = NewGameObject("Item", false);
        itemObject->GetTransformComponent()->SetLocalPosition(Vector3f(at.x, at.y, at.z));
        auto* sphere = Produce<SphereCollider>();
        sphere->Reset();
        sphere->SetRadius(2.0f);
        sphere->SetIsTrigger(true);
        itemObject->AddComponentInternal(sphere);
        auto* item = GameBehaviour<Morrowcart::FieldTarget>(itemObject, "FieldTarget");
        field->fieldObjects->Add(item);
        itemObject->Activate();
        return item;
    }
    static std::string PlayingOn(Morrowcart::FieldBody* body)
    {
        auto* sprite = body->GetComponent<SpriteUI::StateSprite>();
        return sprite->GetCurAnim() != nullptr ? Morrowcart::Utf8(sprite->GetCurAnim()->name) : "";
    }
    static void SetBodyVisible(Morrowcart::FieldBody* body, bool visible)
    {
        auto* renderer =
            static_cast<MeshRenderer*>(static_cast<GameObject*>(body->get_gameObject()->GetCachedPtr())
                                           ->FindComponentExact(ClassID::MeshRenderer));
        if (visible)
            renderer->BecameVisible();
        else
            renderer->BecameInvisible();
    }
    // Frames of 1/8 s for the seconds.
    void RunSeconds(float seconds)
    {
        for (float run = 0.0f; run < seconds - 1.0e-4f;
             run += static_cast<float>(PlayerLoopFrames::kFrameTime))
            RunFrame();
    }
};
} // namespace field_body_test
