/*
 * Registers the steering mini-game's vehicle and controller with the script runtime, then resets
 * the vehicle's shared instance pointer.
 */
#include "game/field/SteeringGame.h"

#include "Platform/script_runtime/Registration.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void RegisterSteeringGame(script_runtime::ImageBuilder& image)
{
    image.Class<SteeringBody, api::MonoBehaviour>("", "SteeringBody")
        .Field<&SteeringBody::leftRequested>("leftRequested")
        .Field<&SteeringBody::rightRequested>("rightRequested")
        .StaticField("Instance", &SteeringBody::Instance)
        .Method<&SteeringBody::Start>("Start")
        .Method<&SteeringBody::get_Instance>("get_Instance")
        .Method<&SteeringBody::PressLeft>("PressLeft")
        .Method<&SteeringBody::PressRight>("PressRight");
    image.Class<SteeringGame, api::MonoBehaviour>("", "SteeringGame")
        .Field<&SteeringGame::gameOverObject>("gameOverObject")
        .Field<&SteeringGame::menuObject>("menuObject")
        .Field<&SteeringGame::counter>("counter");
    // Instance is null from here until a vehicle's Start sets it, so get_Instance gives null
    // before then. With several vehicles, the one started last is returned.
    SteeringBody::InitializeStatics();
}
} // namespace Morrowcart
