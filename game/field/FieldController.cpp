#include "game/field/FieldController.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/DirectionalActor.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void FieldController::InitializeStatics()
{
    Instance = nullptr;
    AimInputOpen = true;
}

void FieldController::Awake()
{
    Instance = this;
}

bool FieldController::LocksPlayerInput() const
{
    switch (areaKind)
    {
    case 5:
    case 12:
    case 13:
    case 16:
        return true;
    default:
        return false;
    }
}

void RegisterFieldController(script_runtime::ImageBuilder& image)
{
    image.Class<ActorDebugFlag, api::MonoBehaviour>("", "ActorDebugFlag")
        .Field<&ActorDebugFlag::enabled>("enabled");
    image.Class<FieldController, api::MonoBehaviour>("", "FieldController")
        .Field<&FieldController::player>("player")
        .Field<&FieldController::playerObjectA>("playerObjectA")
        .Field<&FieldController::playerObjectB>("playerObjectB")
        .Field<&FieldController::areaKind>("areaKind")
        .Field<&FieldController::panObject>("panObject")
        .StaticField("Instance", &FieldController::Instance)
        .StaticField("AimInputOpen", &FieldController::AimInputOpen)
        .Method<&FieldController::Awake>("Awake")
        .Method<&FieldController::get_Instance>("get_Instance")
        .Method<&FieldController::LocksPlayerInput>("LocksPlayerInput");
    FieldController::InitializeStatics();
}
} // namespace Morrowcart
