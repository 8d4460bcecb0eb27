/*
 * Extends the text mesh fixture to tests of components that live on game objects, such as GUI
 * texts and text meshes. Registering the classes makes them available to NewOnObject, which builds
 * a ready object around one component. The screen size is set after the base's SetUp.
 */
#pragma once
#include "TestBitmapFont.h"

#include "Runtime/imgui/elements/GUIElement.h"
#include "Runtime/imgui/elements/GUILayer.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "Runtime/text/elements/GUIText.h"
#include "Runtime/text/elements/TextMesh.h"

// The text mesh fixture with game objects, GUI elements, text meshes, mesh renderers and materials, and a
// 1024 x 768 screen.
class TextElementTest : public TextMeshTest
{
protected:
    void SetUp() override
    {
        TextMeshTest::SetUp();
        screen.Get().width = 1024;
        screen.Get().height = 768;
    }
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        TextMeshTest::RegisterClasses();
        RegisterShaderClass();
        RegisterMaterialClass();
        RegisterRendererClass();
        RegisterMeshRendererClass();
        RegisterGUIElementClass();
        RegisterGUILayerClass();
        RegisterGUITextClass();
        RegisterTextMeshClass();
    }

    // An active game object with a transform at the position and the component added.
    template <typename T> static T* NewOnObject(const Vector3f& position = Vector3f())
    {
        // The transform is attached and placed and the object activated before the component is
        // added, so the component joins an object that is already active and in position.
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        transform->SetLocalPosition(position);
        gameObject->Activate();
        T* component = Produce<T>();
        component->Reset();
        gameObject->AddComponentInternal(component);
        return component;
    }

    // A member, so it exists from before SetUp until after TearDown.
    ScopedTestScreen screen;
};
