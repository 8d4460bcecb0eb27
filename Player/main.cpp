// The player: the engine's services behind the player entry, then the app shell.
#include "Classes/ShellMain.h"
#include "Platform/script_runtime/GarbageCollector.h"
#include "Runtime/player/startup/PlayerEntryServices.h"

int main(int argc, char** argv)
{
    // The script runtime's collector is set up before anything allocates managed memory.
    GC_INIT();
    InstallPlayerEntryServices();
    return ShellMain(argc, argv);
}
