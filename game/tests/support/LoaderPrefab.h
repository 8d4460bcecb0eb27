#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Strings.h"
#include "game/flow/SceneController.h"
#include "game/screens/SceneLoader.h"
#include "script_api/objects/EngineObjectHandles.h"

// The scene controller's loader prefab, as every scene of the game keeps one: a closed object with a scene
// loader. A level load then instantiates a loader that records the level (no player loop runs it on).
inline OxlenEngine::GameObject* InstallLoaderPrefab()
{
    auto* prefab = script_runtime::New<OxlenEngine::GameObject>();
    prefab->ConstructWithName(script_runtime::NewStringFromUtf8("Loader"));
    prefab->SetActive(false);
    prefab->AddComponent<Morrowcart::SceneLoader>();
    Morrowcart::SceneController::LoaderPrefab = prefab;
    return prefab;
}
