#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"

#include <cstdint>
#include <vector>

// The graphics API list the shell selects its rendering API from, where the player's data puts it: the build
// settings in their managers-table slot. The object model runs with the build settings' class for the life of
// the object; Set replaces the settings with ones listing the given identifiers.
class BuildSettingsGraphicsApis
{
public:
    explicit BuildSettingsGraphicsApis(const std::vector<int32_t>& identifiers)
    {
        StartObjectModel(&RegisterBuildSettingsClasses);
        PostInitializeAllClasses();
        Set(identifiers);
    }
    ~BuildSettingsGraphicsApis()
    {
        SetManagerInSlot(kBuildSettingsSlot, nullptr);
        StopObjectModel();
    }
    BuildSettingsGraphicsApis(const BuildSettingsGraphicsApis&) = delete;
    BuildSettingsGraphicsApis& operator=(const BuildSettingsGraphicsApis&) = delete;

    void Set(const std::vector<int32_t>& identifiers)
    {
        dynamic_array<int32_t> list;
        list.assign(identifiers.begin(), identifiers.end());
        auto* settings = Produce<BuildSettings>();
        settings->SetBuiltContent({}, "1.0", list);
        SetManagerInSlot(kBuildSettingsSlot, settings);
    }

private:
    static void RegisterBuildSettingsClasses(void*)
    {
        RegisterObjectModelClasses();
        RegisterBuildSettingsClass();
    }
};
