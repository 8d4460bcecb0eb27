#pragma once
#include "Runtime/objects/gameobject/AddComponent.h"
#include "Runtime/testsupport/objects/GameObjectFixture.h"
#include "support/ComponentStandIns.h"

#include <string>
#include <vector>

// Game objects over the component stand-ins, with the class names of a game object's components.
class ComponentRulesTest : public GameObjectTest
{
protected:
    void RegisterFixtureClasses() override { RegisterComponentStandIns(); }

    static std::vector<std::string> ComponentClassNames(const GameObject& gameObject)
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
            names.push_back(gameObject.GetComponentAtIndex(i).GetClassName());
        return names;
    }
};
