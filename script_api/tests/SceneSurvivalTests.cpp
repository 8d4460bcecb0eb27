/*
 * Starts the real player in an empty folder and checks which objects outlive a scene load. The
 * fixture brings up the script runtime, the engine, graphics and the first scene in that order,
 * then tears the player down after the test. The test builds a small hierarchy, marks its root
 * through the script API, loads another scene and compares the remaining objects by name and by
 * pointer.
 */
#include "Player/registration/EngineTables.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/Mono/startup/MonoStartup.h"
#include "Runtime/foundation/files/CurrentFolder.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/startup/PlayerQuit.h"
#include "Runtime/player/startup/PlayerScriptRuntime.h"
#include "Runtime/player/startup/PlayerStartupStages.h"
#include "Runtime/serialization/scenes/SceneManager.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// The player's own start: the script runtime over the generated content, the engine, its managers and the
// first scene (on a data folder without scene files, so every scene loads empty).
class SceneSurvivalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The filters have to be in place before any startup call below, because those calls
        // already log.
        m_Console.IgnoreLevel(kConsolePlain, "the player's start and scene loads print their progress");
        // The data has no script manager: the one made from code wakes before its assemblies are named below,
        // finds none of the common entries, and the call of the missing RegisterUECatcher raises in the
        // runtime, logged without a text (the image lacks the trace helpers).
        const char* const kWokenWithoutAssemblies =
            "the script manager made from code wakes without assemblies";
        m_Console.Ignore("Unable to find type [OxlenEngine.dll]", kWokenWithoutAssemblies);
        m_Console.Ignore("Unable to find method ", kWokenWithoutAssemblies);
        m_Console.IgnoreLevel(kConsoleLog, kWokenWithoutAssemblies);
        m_Console.Ignore("The resource Internal-ErrorShader.shader could not be loaded",
                         "the shaders' graphics start finds no built-in resources in this data");
        m_Console.Ignore("The resource Soft.psd could not be loaded",
                         "the empty scenes' render settings, made from code, find no built-in spot cookie");
        // Set before the engine starts, so that its file lookups go to the empty temporary folder.
        SetCurrentFolder(m_Folder.Path().c_str());
        InitializeEngineRuntime(GetEngineTables());
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs, so the
        // cleanup also has to cope with a partly started player.
        ASSERT_TRUE(StartPlayerScriptRuntime("", "", 0, nullptr));
        ASSERT_TRUE(InitializeEngine());
        ASSERT_TRUE(PlayerInitEngineGraphics());
        MonoManager& scripts = GetMonoManager();
        // The names have to be set before the manager is woken again, since waking is what loads
        // from the list; its first wake, during startup, found the list empty.
        scripts.GetAssemblyNames() = {EngineString(api::kOxlenEngineImageName)};
        scripts.AwakeFromLoad(kAwakePlain);
        LoadFirstScene();
    }
    void TearDown() override
    {
        // Cleanup runs while the temporary folder is still current; only then is the old folder
        // restored.
        PlayerCleanup(true);
        ResetCurrentFolder();
    }

    // Builds the object from engine classes without the script API. The transform is attached and
    // parented before Activate, so activation already sees the object in its final place. A null
    // parent makes a root object.
    static GameObject* NewGameObject(const char* name, GameObject* parent = nullptr)
    {
        auto* gameObject = static_cast<GameObject*>(
            ProduceObject(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->SetName(name);
        auto* transform = static_cast<Transform*>(
            ProduceObject(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        if (parent != nullptr)
            transform->SetParent(parent->GetTransformComponent(), kLocalPositionStays);
        gameObject->Activate();
        return gameObject;
    }

    // Sorted, so the tests do not depend on the order in which objects are found; the names are
    // copies and stay valid after the objects are destroyed.
    static std::vector<std::string> GameObjectNames()
    {
        dynamic_array<Object*> found(kMemDynamicArray);
        FindObjectsOfClass(GameObject::kClassID, found, true);
        std::vector<std::string> names;
        // The engine's own hidden objects (the renderers' shared identity transform, hide flags 61) are not
        // the scene's; bit 0 hides an object from the hierarchy.
        constexpr uint32_t kHiddenInHierarchy = 1;
        // The test is on one bit, not the whole value: 61 is odd, so bit 0 is set and that object
        // is left out.
        for (Object* object : found)
            if ((object->GetHideFlags() & kHiddenInHierarchy) == 0)
                names.push_back(object->GetName());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The cast is unchecked, so the caller has to choose a handle type that fits the object.
    template <typename Handle = api::Object> static Handle* HandleOf(Object* object)
    {
        return static_cast<Handle*>(GetOrCreateScriptingWrapper(object));
    }

    // Members are destroyed in reverse order after TearDown, so the console capture goes first and
    // the folder outlives it.
    TemporaryFolder m_Folder;
    ConsoleCapture m_Console;
};

TEST_F(SceneSurvivalTest, ADontDestroyOnLoadObjectKeepsItsHierarchyAcrossASceneLoad)
{
    GameObject* keeper = NewGameObject("Keeper");
    GameObject* child = NewGameObject("KeeperChild", keeper);
    NewGameObject("KeeperGrandchild", child);
    NewGameObject("Doomed");
    GameObject* gone = NewGameObject("Gone");
    // The handle is taken while the object is alive, because the wrapper is needed after the
    // engine object has been destroyed.
    api::Object* goneHandle = HandleOf(gone);
    DestroyObjectImmediate(gone, false);

    api::Object::DontDestroyOnLoad(HandleOf(keeper));
    api::Object::DontDestroyOnLoad(nullptr);
    api::Object::DontDestroyOnLoad(goneHandle);
    // Null and the handle of a destroyed object add nothing. Only the marked root is listed; its
    // child and grandchild survive through the hierarchy without entries of their own.
    EXPECT_EQ(GetSceneManager().GetSurvivors().size(), 1u);

    GetSceneManager().LoadScene("level0", "sharedassets1.assets", 1, kSceneLoadSingle);
    // Doomed was never marked, so the single-mode load removes it, while Gone was destroyed before
    // the load.
    EXPECT_EQ(GameObjectNames(), (std::vector<std::string>{"Keeper", "KeeperChild", "KeeperGrandchild"}));
    Transform* kept = keeper->GetTransformComponent();
    ASSERT_EQ(kept->GetChildCount(), 1u);
    // Comparing pointers shows that the same objects survived, rather than copies with the same
    // names.
    EXPECT_EQ(kept->GetChild(0).GetGameObject(), child);
    ASSERT_EQ(child->GetTransformComponent()->GetChildCount(), 1u);
    EXPECT_TRUE(keeper->IsActiveInHierarchy());
    // Survival is recorded in the scene manager's list; this flag on the object stays clear.
    EXPECT_EQ(keeper->GetHideFlags() & 4u, 0u);
}
} // namespace
