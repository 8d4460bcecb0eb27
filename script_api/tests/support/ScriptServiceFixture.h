#pragma once
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptTypes.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"

#include <initializer_list>
#include <string>
#include <vector>

// The engine with the script asset and script behaviour classes, the script runtime with the engine image and
// a test image of script classes (whose start installs the runtime's own script service), and an awake script
// manager over both, for each test: the object model's add path as a running game reaches scripts.
class ScriptServiceTest : public ScriptApiTest
{
protected:
    explicit ScriptServiceTest(script_runtime::ImageDefinition testImage) : m_TestImage(testImage) {}

    std::vector<script_runtime::ImageDefinition> TestImages() override { return {m_TestImage}; }

    void RegisterFurtherClasses() override
    {
        RegisterTextAssetClass();
        RegisterMonoScriptClass();
        RegisterMonoBehaviourClass();
    }

    void SetUp() override
    {
        ScriptApiTest::SetUp();
        auto* manager = static_cast<MonoManager*>(
            ProduceObject(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        manager->GetAssemblyNames() = {EngineString(OxlenEngine::kOxlenEngineImageName),
                                       m_TestImage.fileName};
        {
            ConsoleCapture quiet;
            manager->AwakeFromLoad(kAwakePlain);
        }
    }

    // Script assets of the test image's classes of the namespace, woken so that they hold their caches.
    void MakeScripts(const char* namespaceName, std::initializer_list<const char*> names)
    {
        for (const char* name : names)
        {
            auto* script = static_cast<MonoScript*>(
                ProduceObject(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            script->Init("", name, namespaceName, m_TestImage.fileName, false);
            script->AwakeFromLoad(kAwakePlain);
        }
    }

    // Engine components by class name, script behaviours as "<script class> (Script)".
    static std::vector<std::string> ComponentNames(::GameObject& gameObject)
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            ::Component& component = gameObject.GetComponentAtIndex(i);
            auto* behaviour = dynamic_cast<::MonoBehaviour*>(&component);
            names.push_back(behaviour != nullptr
                                ? std::string(behaviour->GetScriptClassName().c_str()) + " (Script)"
                                : std::string(component.GetClassName()));
        }
        return names;
    }

private:
    script_runtime::ImageDefinition m_TestImage;
};
