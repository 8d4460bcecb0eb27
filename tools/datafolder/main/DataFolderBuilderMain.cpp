// Builds the player's data folder: data-folder-builder <folder>.
#include "Platform/script_runtime/GarbageCollector.h"
#include "Player/registration/EngineTables.h"
#include "Player/registration/LibrariesAbovePlayer.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/startup/MonoStartup.h"
#include "Runtime/foundation/files/AsyncReadManager.h"
#include "Runtime/foundation/startup/FoundationStartup.h"
#include "Runtime/lighting/startup/LightingStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "game/MorrowcartImage.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/startup/ScriptApiStartup.h"
#include "sprite_ui/SpriteUIImage.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/GameScenes.h"
#include "ui_package/UIPackageImage.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    // The libraries the writing needs, without the platform layer, rendering and the player,
    // which the writing does not need (docs/decisions.md, "Start and stop"); the script runtime with the
    // player's images gives the game's scenes their behaviours and the built-in skin its script and its
    // fields, the shaders' start the property names the font's material saves its texture under.
    GC_INIT();
    const PlayerTables tables = GetEngineTables();
    StartFoundation();
    StartSerialization();
    // The rows of the libraries above the player that the writing needs start before the object model, as the
    // player's do, so that the object model's stop destroys the renderers (and the property blocks they hold
    // through the shaders) before the shaders stop.
    const std::vector<LibraryStartRow> libraries =
        LibraryRowsOf({&StartShaders, &StartLighting, &StartScriptApi});
    StartLibraryRows(libraries);
    StartMono(tables.scriptContent);
    StartObjectModel(tables.registerClasses);
    PostInitializeAllClasses();
    CreateAsyncReadManager();
    CreatePersistentManager();
    // An awake script manager over the images resolves the behaviours' classes.
    auto* scripts = static_cast<MonoManager*>(
        ProduceObject(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    scripts->GetAssemblyNames() = {
        EngineString(OxlenEngine::kOxlenEngineImageName), EngineString(UIPackage::kUIPackageImageName),
        EngineString(SpriteUI::kSpriteUIImageName), EngineString(Morrowcart::kMorrowcartImageName)};
    scripts->AwakeFromLoad(kAwakePlain);
    DataFolderContent content;
    content.assemblies = {UIPackage::kUIPackageImageName, SpriteUI::kSpriteUIImageName,
                          Morrowcart::kMorrowcartImageName};
    const bool built = AddGameScenes(content) && BuildDataFolder(argv[1], content);
    DestroyPersistentManager();
    StopObjectModel();
    StopMono();
    StopLibraryRows(libraries);
    StopSerialization();
    StopFoundation();
    return built ? 0 : 1;
}
