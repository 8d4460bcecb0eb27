/*
 * Gives each test a freshly started object model, so that a test can produce managers and other
 * objects by type. Serialization starts first, then the object model with the list of class
 * registrations, and the initialization over all classes comes last because it needs them
 * registered. A derived fixture that overrides SetUp has to call this one before it produces
 * anything. One that overrides TearDown calls this one last, after taking its own objects out of
 * the slots and lists they were put in.
 */
#pragma once
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/objects/EditorExtension.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/behaviours/Behaviour.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/player/settings/GraphicsSettings.h"
#include "Runtime/player/settings/PlayerSettings.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/serialization/bundles/AssetBundle.h"
#include "Runtime/serialization/resources/PreloadData.h"
#include "Runtime/serialization/resources/ResourceManager.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/testsupport/Produce.h"

#include <gtest/gtest.h>

// The classes of the player and of the libraries below it, started as the engine starts them, with a live
// registry and the managers table's class IDs; every object a test leaves registered is
// destroyed (which empties its managers-table slots) before the classes are cleaned up.
class PlayerClassesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartSerialization();
        // The registrations are handed over as a callback instead of being run here, so
        // StartObjectModel decides when they happen within its own startup.
        StartObjectModel(&RegisterPlayerAndLowerClasses);
        PostInitializeAllClasses();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the object model was started on top of serialization and goes
        // first. Pointers to objects the test produced are dangling after this line.
        StopObjectModel();
        StopSerialization();
    }

private:
    // Static, since it is passed as a plain function pointer; the context argument is not used.
    static void RegisterPlayerAndLowerClasses(void*)
    {
        using Registration = void (*)();
        // Base classes before the classes derived from them, as the engine's class table orders them.
        constexpr Registration kRegistrations[] = {
            &RegisterAssetBundleClass,        &RegisterNamedObjectClass,
            &RegisterEditorExtensionClass,    &RegisterQualitySettingsClass,
            &RegisterGlobalGameManagerClass,  &RegisterGameManagerClass,
            &RegisterComponentClass,          &RegisterBehaviourClass,
            &RegisterRectTransformClass,      &RegisterTransformClass,
            &RegisterTextAssetClass,          &RegisterMonoBehaviourClass,
            &RegisterGameObjectClass,         &RegisterPreloadDataClass,
            &RegisterLevelGameManagerClass,   &RegisterMonoScriptClass,
            &RegisterTimeManagerClass,        &RegisterInputManagerClass,
            &RegisterGraphicsSettingsClass,   &RegisterTagManagerClass,
            &RegisterDelayedCallManagerClass, &RegisterMonoManagerClass,
            &RegisterPlayerSettingsClass,     &RegisterBuildSettingsClass,
            &RegisterResourceManagerClass,    &RegisterRuntimeInitializeOnLoadManagerClass,
        };
        // Runs the entries one after another in array order. The array's size follows from its
        // entries, so another class needs only its registration function added above.
        for (Registration registerClass : kRegistrations)
            registerClass();
    }
};
