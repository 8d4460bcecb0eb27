#pragma once
#include "Classes/PlayerEntry.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/files/AsyncReadManager.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/player/PlayerStartup.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/player/settings/PlayerSettings.h"
#include "Runtime/player/startup/EngineVersion.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/serialization/files/SerializedFileWriter.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/testsupport/ObjectModelClasses.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The player as the shell's tests start it, through the player entry's real start and stop: the object
// model's classes and the player's managers (the settings the entry reads, the input manager's quit flag,
// the time manager that counts the frames), no script images and no libraries above the player, so that the
// graphics device stays the test's double.
inline void RegisterShellPlayerClasses(void*)
{
    RegisterObjectModelClasses();
    RegisterPlayerSettingsClass();
    RegisterInputManagerClass();
    RegisterBuildSettingsClass();
    RegisterTimeManagerClass();
}

inline PlayerTables ShellPlayerTables()
{
    PlayerTables tables;
    tables.registerClasses = &RegisterShellPlayerClasses;
    return tables;
}

// Writes "<bundle>/Data/mainData" for those classes: one reset manager of each registered global slot, the
// player settings' default orientation portrait, the build settings listing the graphics API identifiers,
// and an empty scene 0. Needs the engine runtime's start
// (the file system) and runs the object model for the writing only. False when the file is not written.
inline bool WriteShellPlayerData(const std::string& bundleFolder, const std::vector<int32_t>& graphicsApis)
{
    const EngineString dataFolder = JoinPath(bundleFolder.c_str(), "Data");
    if (!FolderExists(dataFolder) && !MakeFolder(dataFolder))
        return false;
    StartObjectModel(&RegisterShellPlayerClasses);
    PostInitializeAllClasses();
    CreateAsyncReadManager();
    CreatePersistentManager();

    std::vector<std::pair<int64_t, Object*>> managers;
    for (int32_t slot = 0; slot < kGlobalManagerSlotCount; ++slot)
    {
        const int32_t classID = GetManagerClassID(slot);
        if (classID == -1)
            continue;
        Object* manager = ProduceObject(classID, 0, kMemBaseObject, kCreateObjectDefault);
        manager->Reset();
        SetManagerInSlot(slot, manager);
        managers.emplace_back(static_cast<int64_t>(managers.size() + 1), manager);
    }
    dynamic_array<int32_t> apis;
    apis.assign(graphicsApis.begin(), graphicsApis.end());
    dynamic_array<EngineString> scenes;
    scenes.push_back(EngineString("Assets/Scenes/Main.scene"));
    static_cast<BuildSettings&>(GetManagerFromTable(kBuildSettingsSlot))
        .SetBuiltContent(scenes, kEngineVersionNumber, apis);
    static_cast<PlayerSettings&>(GetManagerFromTable(kPlayerSettingsSlot)).SetDefaultScreenOrientation(0);

    SerializedFileWriter writer;
    writer.SetEngineVersion(kEngineVersionNumber);
    writer.SetTargetPlatform(9);
    writer.SetWriteTypeTrees(true);
    const EngineString mainData = JoinPath(dataFolder, BuildSettings::kMainDataFileName);
    const bool written = GetPersistentManager()->WriteFile(mainData.c_str(), managers, writer);

    DestroyPersistentManager();
    StopObjectModel();
    return written;
}
