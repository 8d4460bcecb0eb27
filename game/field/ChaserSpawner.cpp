#include "game/field/ChaserSpawner.h"

#include "Platform/script_runtime/Registration.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void RegisterChaserSpawner(script_runtime::ImageBuilder& image)
{
    image.Class<ChaserSpawner, api::MonoBehaviour>("", "ChaserSpawner")
        .Field<&ChaserSpawner::bonusMode>("bonusMode")
        .StaticField("Instance", &ChaserSpawner::Instance)
        .Method<&ChaserSpawner::Start>("Start")
        .Method<&ChaserSpawner::get_Instance>("get_Instance");
    ChaserSpawner::InitializeStatics();
}
} // namespace Morrowcart
