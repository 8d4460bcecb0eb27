// The player: the engine's tables and services behind the player entry, the graphics device, the meshes, the
// textures and the shaders, then the app shell, which drives the engine's start through the player entry
// (docs/decisions.md, "Start and stop").
#include "Classes/ShellMain.h"
#include "Platform/script_runtime/GarbageCollector.h"
#include "Player/registration/EngineTables.h"
#include "Runtime/gfx_device/GraphicsDeviceSeams.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/player/startup/PlayerEntryServices.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/textures/startup/TexturesStartup.h"
#include "artifacts/generated/common/runtime/GameCenterCallbacks.h"
#include "script_api/startup/ScriptApiStartup.h"

int main(int argc, char** argv)
{
    // The script runtime's collector is set up before anything allocates managed memory.
    GC_INIT();
    InstallPlayerEntryServices(GetEngineTables());
    StartScriptApi();
    game_center::StartGameCenterCallbacks();
    StartGfxDevice();
    StartMeshes();
    StartTextures();
    StartShaders();
    return ShellMain(argc, argv);
}
