#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Strings.h"
#include "game/flow/EventPrompt.h"
#include "game/flow/SceneController.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/transforms/TransformHandle.h"

// The scene controller's event prompt prefab: an active object carrying the prompt below a closed holder, so
// that only its clones, made as root objects, run.
inline OxlenEngine::GameObject* InstallEventPromptPrefab()
{
    auto* holder = script_runtime::New<OxlenEngine::GameObject>();
    holder->ConstructWithName(script_runtime::NewStringFromUtf8("Prompt Holder"));
    holder->SetActive(false);
    auto* prefab = script_runtime::New<OxlenEngine::GameObject>();
    prefab->ConstructWithName(script_runtime::NewStringFromUtf8("Event Prompt"));
    prefab->get_transform()->set_parent(holder->get_transform());
    prefab->AddComponent<Morrowcart::EventPrompt>();
    Morrowcart::SceneController::EventPromptPrefab = prefab;
    return prefab;
}
