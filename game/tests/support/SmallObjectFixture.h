#pragma once
#include "game/field/AimingActor.h"
#include "support/ChaseRunnerFixture.h"

#include <cstdint>

// Player one's actor that counts its defeats instead of failing the field.
struct SmallObjectAimer : Morrowcart::AimingActor
{
    int32_t defeats;

    void Defeat() override { defeats += 1; }
};

namespace small_object_test
{
using chase_runner_test::ChaseRunnerTest;
namespace api = OxlenEngine;

inline void RegisterSmallObjectTestImage(script_runtime::ImageBuilder& image)
{
    chase_runner_test::RegisterChaseRunnerTestImage(image);
    image.Class<SmallObjectAimer, Morrowcart::AimingActor>("Tests", "SmallObjectAimer")
        .Field<&SmallObjectAimer::defeats>("defeats")
        .VirtualMethod<&SmallObjectAimer::Defeat>("Defeat");
}

// The field's small objects meeting the field's actors and bodies through the physics scene, over the
// runners' scene: a contact object is a trigger box of side 10 on a body without gravity, an actor a plain
// box of the same side whose behaviour is switched off, so that only the contacts run.
class SmallObjectTest : public ChaseRunnerTest
{
protected:
    explicit SmallObjectTest(
        void (*registerTestImage)(script_runtime::ImageBuilder&) = &RegisterSmallObjectTestImage)
        : ChaseRunnerTest(registerTestImage)
    {
    }

    // A trigger box on a body without gravity at the place, inactive until the test has added its parts.
    static GameObject* NewTriggerBody(const char* name, api::Vector3 at, float side = 10.0f)
    {
        GameObject* triggerObject = NewBox(name, at, side, 0, false);
        static_cast<BoxCollider*>(triggerObject->FindComponentExact(ClassID::BoxCollider))
            ->SetIsTrigger(true);
        auto* rigidbody = Produce<Rigidbody>();
        rigidbody->Reset();
        rigidbody->SetUseGravity(false);
        triggerObject->AddComponentInternal(rigidbody);
        return triggerObject;
    }
    template <typename Contact> Contact* NewContactObject(const char* className, api::Vector3 at)
    {
        GameObject* contactObject = NewTriggerBody(className, at);
        auto* contact = GameBehaviour<Contact>(contactObject, className);
        contactObject->Activate();
        return contact;
    }
    template <typename Actor>
    Actor* NewStillActor(const char* className, api::Vector3 at, bool testClass = false)
    {
        GameObject* actorObject = NewBox(className, at, 10.0f, 0, false);
        auto* actor = testClass ? TestBehaviour<Actor>(actorObject, className)
                                : GameBehaviour<Actor>(actorObject, className);
        actor->set_enabled(false);
        actorObject->Activate();
        return actor;
    }
    SmallObjectAimer* NewStillAimer(api::Vector3 at)
    {
        return NewStillActor<SmallObjectAimer>("SmallObjectAimer", at, true);
    }
    static api::Vector3 LocalPosition(OxlenEngine::Component* component)
    {
        return component->get_transform()->get_localPosition();
    }
};
} // namespace small_object_test
