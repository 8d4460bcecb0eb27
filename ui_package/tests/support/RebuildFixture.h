#pragma once
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "Runtime/text/canvas/Canvas.h"
#include "script_api/canvas/Canvas.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "support/UIPackageFixture.h"

#include <string>

// The package's fixture with canvases (their frame hooks drive the canvas update registry) and meshes, and
// game objects whose transforms are rect transforms.
class RebuildTest : public UIPackageTest
{
protected:
    void SetUp() override
    {
        UIPackageTest::SetUp();
        g_RebuildTrace.clear();
        g_DuringRebuild = nullptr;
    }
    void TearDown() override
    {
        g_DuringRebuild = nullptr;
        g_RebuildTrace.clear();
        UIPackageTest::TearDown();
    }
    void RegisterFurtherClasses() override
    {
        UIPackageTest::RegisterFurtherClasses();
        RegisterCanvasClass();
        RegisterMeshClass();
    }

    // The frame's canvas hook: the script canvas's before-render event, on which the registry updates.
    static void RunCanvasHook() { GetModuleHooks().Call(kHookCanvasWillRender); }

    // A new game object with a rect transform at its parent's origin, active unless told otherwise.
    static OxlenEngine::GameObject* NewRect(const char* name, OxlenEngine::GameObject* parent = nullptr,
                                            bool active = true)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        gameObject->SetName(name);
        ::RectTransform* transform = Produce<::RectTransform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        if (parent != nullptr)
            transform->SetParent(static_cast<GameObject*>(parent->GetCachedPtr())->GetTransformComponent(),
                                 kWorldPositionStays);
        if (active)
            gameObject->Activate();
        return HandleOf<OxlenEngine::GameObject>(gameObject);
    }

    static OxlenEngine::RectTransform* RectOf(OxlenEngine::GameObject* gameObject)
    {
        return static_cast<OxlenEngine::RectTransform*>(gameObject->get_transform());
    }

    // A rebuild recorder labelled with its game object's name.
    static RebuildRecorder* Recorder(OxlenEngine::GameObject* gameObject)
    {
        auto* recorder = Add<RebuildRecorder>(gameObject, "RebuildRecorder");
        recorder->label = gameObject->get_name();
        return recorder;
    }

    static UIPackage::ICanvasElement* AsElement(ScriptingObject* object)
    {
        return script_runtime::ObjectAs<UIPackage::ICanvasElement>(object);
    }
};
