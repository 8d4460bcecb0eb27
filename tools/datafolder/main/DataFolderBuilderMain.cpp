// Builds the player's data folder: data-folder-builder <folder>.
#include "Runtime/foundation/files/AsyncReadManager.h"
#include "Runtime/foundation/startup/FoundationStartup.h"
#include "Runtime/player/PlayerStartup.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "tools/datafolder/DataFolderBuilder.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    StartFoundation();
    StartPlayer();
    CreateAsyncReadManager();
    CreatePersistentManager();
    const bool built = BuildDataFolder(argv[1]);
    DestroyPersistentManager();
    StopPlayer();
    StopFoundation();
    return built ? 0 : 1;
}
