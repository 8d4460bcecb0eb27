// The player: the script runtime's content, the engine's services and the graphics device behind the player
// entry, then the app shell.
#include "Classes/ShellMain.h"
#include "Platform/script_runtime/GarbageCollector.h"
#include "Runtime/gfx_device/GraphicsDeviceSeams.h"
#include "Runtime/player/startup/PlayerEntryServices.h"
#include "artifacts/generated/common/runtime/RegisterAllBindings.h"

int main(int argc, char** argv)
{
    // The script runtime's collector is set up before anything allocates managed memory.
    GC_INIT();
    InstallScriptRuntimeContent();
    InstallPlayerEntryServices();
    InstallGraphicsDeviceServices();
    return ShellMain(argc, argv);
}
