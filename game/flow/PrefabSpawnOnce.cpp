/*
 * Replaces a placeholder object with a fresh instance of its prefab.
 */
#include "game/flow/PrefabSpawnOnce.h"

#include "Platform/script_runtime/Registration.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void PrefabSpawnOnce::Start()
{
    // Must come before DestroyNow, which removes the object that holds this component and its
    // prefab field.
    api::Object::Instantiate(prefab);
    api::Object::DestroyNow(get_gameObject());
}

void RegisterPrefabSpawnOnce(script_runtime::ImageBuilder& image)
{
    image.Class<PrefabSpawnOnce, api::MonoBehaviour>("", "PrefabSpawnOnce")
        .Field<&PrefabSpawnOnce::prefab>("prefab")
        .Method<&PrefabSpawnOnce::Start>("Start")
        .Method<&PrefabSpawnOnce::Cleanup>("OnDestroy");
}
} // namespace Morrowcart
