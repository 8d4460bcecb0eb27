#pragma once
#include "Runtime/testsupport/objects/GameObjectFixture.h"
#include "support/TestBehaviours.h"

#include <string>

// Game objects with test behaviours, over the update managers the Behaviour class creates.
class BehaviourTest : public GameObjectTest
{
protected:
    void RegisterFixtureClasses() override { RegisterTestBehaviourClass(); }

    // A test behaviour, enabled or not, added to the game object (and so registered when the game object
    // is active and the behaviour enabled).
    TestBehaviour* AddBehaviour(GameObject& gameObject, const std::string& label, int32_t executionOrder = 0,
                                bool enabled = true, bool usesUpdateManager = false)
    {
        TestBehaviour* behaviour = Produce<TestBehaviour>();
        behaviour->label = label;
        behaviour->executionOrder = executionOrder;
        behaviour->usesUpdateManager = usesUpdateManager;
        behaviour->SetEnabled(enabled);
        gameObject.AddComponentInternal(behaviour);
        return behaviour;
    }
};
