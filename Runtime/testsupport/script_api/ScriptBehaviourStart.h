#pragma once
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/serialization/resources/ResourceManager.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/engine/PlayerLoopFrames.h"
#include "script_api/OxlenEngineImage.h"

#include <initializer_list>

// What fixtures of script behaviours add to the script API's start: the classes of script assets and
// behaviours with those the player loop's frames read, and an awake script manager over the images.

// Text and script assets, the script behaviour, the player loop's managers and the resource manager.
inline void RegisterScriptBehaviourClasses()
{
    RegisterTextAssetClass();
    RegisterMonoScriptClass();
    RegisterMonoBehaviourClass();
    RegisterPlayerLoopClasses();
    RegisterResourceManagerClass();
}

// A script manager awoken over the script API's image and the named ones after it (the gaps of the engine's
// image it reports are expected).
inline MonoManager* MakeAwakeScriptManager(std::initializer_list<const char*> furtherImages)
{
    ConsoleCapture quiet;
    MonoManager* manager = Produce<MonoManager>();
    manager->GetAssemblyNames() = {EngineString(OxlenEngine::kOxlenEngineImageName)};
    for (const char* image : furtherImages)
        manager->GetAssemblyNames().push_back(EngineString(image));
    manager->AwakeFromLoad(kAwakePlain);
    return manager;
}
