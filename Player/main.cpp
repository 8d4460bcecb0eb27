// The player: the app shell with the engine's tables, which drives the engine's start and its shut-down
// through the player entry (docs/decisions.md, "Start and stop").
#include "Classes/PlayerEntry.h"
#include "Classes/ShellMain.h"
#include "Platform/script_runtime/GarbageCollector.h"
#include "Player/registration/EngineTables.h"

int main(int argc, char** argv)
{
    // The script runtime's collector is set up before anything allocates managed memory.
    GC_INIT();
    SetPlayerEntryTables(GetEngineTables());
    return ShellMain(argc, argv);
}
