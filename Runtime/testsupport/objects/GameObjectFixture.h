#pragma once
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/objects/ObjectModelFixture.h"
#include "Runtime/testsupport/objects/TestComponents.h"

#include <string>

// Builds game objects the way loading and code do, for the tests of game objects and messages.
class GameObjectTest : public ObjectModelTest
{
protected:
    // A named, inactive game object without components.
    GameObject* NewGameObject(const char* name)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        gameObject->SetName(name);
        return gameObject;
    }

    // A game object with a transform, active unless asked otherwise.
    GameObject* NewGameObjectWithTransform(const char* name, bool active = true)
    {
        GameObject* gameObject = NewGameObject(name);
        AddComponent<Transform>(*gameObject);
        if (active)
            gameObject->Activate();
        return gameObject;
    }

    template <typename T> T* AddComponent(GameObject& gameObject)
    {
        T* component = Produce<T>();
        component->Reset();
        gameObject.AddComponentInternal(component);
        return component;
    }

    TestComponent* AddTestComponent(GameObject& gameObject, const std::string& label)
    {
        TestComponent* component = Produce<TestComponent>();
        component->label = label;
        gameObject.AddComponentInternal(component);
        return component;
    }

    // Links the child's transform below the parent's, both ways, as loading leaves them.
    static void AttachChild(GameObject& parent, GameObject& child)
    {
        Transform* parentTransform = parent.GetTransformComponent();
        Transform* childTransform = child.GetTransformComponent();
        parentTransform->AppendChildInternal(childTransform);
        childTransform->SetParentInternal(parentTransform);
    }
};
