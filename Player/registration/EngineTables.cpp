#include "Player/registration/EngineTables.h"

#include "Player/registration/RegisterAllBindings.h"
#include "Player/registration/RegisterAllClasses.h"
#include "Player/registration/RegisterModules.h"
#include "Runtime/networking/startup/NetworkingStartup.h"
#include "Runtime/rendering/startup/RenderingStartup.h"
#include "game/MorrowcartImage.h"
#include "script_api/OxlenEngineImage.h"
#include "sprite_ui/SpriteUIImage.h"

#include <iterator>

namespace
{
// The script images, in registration order.
const script_runtime::ImageDefinition kImages[] = {
    {OxlenEngine::kOxlenEngineImageName, &OxlenEngine::RegisterOxlenEngineImage},
    {SpriteUI::kSpriteUIImageName, &SpriteUI::RegisterSpriteUIImage},
    {Morrowcart::kMorrowcartImageName, &Morrowcart::RegisterMorrowcartImage},
};

// The runtime-stage start of the libraries above the player, in the engine's order, and its reverse.
void StartLibrariesAbovePlayer()
{
    StartRendering();
    StartNetworking();
}

void StopLibrariesAbovePlayer()
{
    StopNetworking();
    StopRendering();
}

// The class table, then the module registrations, before the object model's start runs the module lists.
void RegisterEngineClasses(void*)
{
    RegisterAllClasses();
    RegisterModules();
}
} // namespace

ScriptRuntimeContent GetEngineScriptContent()
{
    return ScriptRuntimeContent{&RegisterAllBindings, kImages, std::size(kImages)};
}

PlayerTables GetEngineTables()
{
    return PlayerTables{&RegisterEngineClasses, GetEngineScriptContent(), &StartLibrariesAbovePlayer,
                        &StopLibrariesAbovePlayer};
}
