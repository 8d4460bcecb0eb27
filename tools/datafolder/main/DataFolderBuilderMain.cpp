// Builds the player's data folder: data-folder-builder <folder>.
#include "Platform/script_runtime/GarbageCollector.h"
#include "Player/registration/EngineTables.h"
#include "Runtime/Mono/startup/MonoStartup.h"
#include "Runtime/foundation/files/AsyncReadManager.h"
#include "Runtime/foundation/startup/FoundationStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "script_api/startup/ScriptApiStartup.h"
#include "tools/datafolder/DataFolderBuilder.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    // The libraries' starts in the engine's order, without the platform layer, rendering and the player,
    // which the writing does not need (docs/decisions.md, "Start and stop"); the shaders' start gives the
    // property names the font's material saves its texture under; the script runtime with the engine's image
    // gives the built-in skin its script and its fields.
    GC_INIT();
    StartScriptApi();
    StartFoundation();
    StartSerialization();
    StartObjectModel(GetEngineTables().registerClasses);
    PostInitializeAllClasses();
    StartShaders();
    StartMono(GetEngineScriptContent());
    CreateAsyncReadManager();
    CreatePersistentManager();
    const bool built = BuildDataFolder(argv[1]);
    DestroyPersistentManager();
    StopMono();
    StopShaders();
    StopObjectModel();
    StopSerialization();
    StopFoundation();
    StopScriptApi();
    return built ? 0 : 1;
}
