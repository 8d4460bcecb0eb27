/*
 * Keeps the built player's scene list and build facts, and answers lookups from build index to
 * data file or scene name and from name back to index. The stored fields arrive through Transfer
 * or SetBuiltContent; AwakeFromLoad must follow either one, because it derives the level file
 * names and the numeric version from them. Scenes and level file names are parallel arrays sharing
 * the build index. The settings object itself is reached through its managers-table slot.
 */
#include "Runtime/player/settings/BuildSettings.h"

#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/strings/StringComparison.h"
#include "Runtime/foundation/strings/VersionNumber.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

namespace
{
// The stored names of the sixteen flags, in stored order. The engine reads the 12th to the 14th; the others
// are kept as stored under names that only give their position.
constexpr const char* kFlagNames[BuildSettings::kFlagCount] = {
    "buildFlag0",   "buildFlag1",        "buildFlag2",  "buildFlag3", "buildFlag4",  "buildFlag5",
    "buildFlag6",   "buildFlag7",        "buildFlag8",  "buildFlag9", "buildFlag10", "enableDynamicBatching",
    "isDebugBuild", "usesOnMouseEvents", "buildFlag14", "buildFlag15"};
} // namespace

BuildSettings::BuildSettings(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Scenes(label), m_LevelFileNames(label), m_PreloadedPlugins(label),
      m_RuntimeClassHashes(label), m_ScriptHashes(label), m_Version(kDefaultVersion), m_GraphicsAPIs(label)
{
    m_Flags[kEnableDynamicBatchingFlag] = true;
    m_Flags[kIsDebugBuildFlag] = true;
    m_Flags[kUsesOnMouseEventsFlag] = true;
    // Computed here as well, so settings that are never awoken still have a number matching the
    // default version.
    m_NumericVersion = static_cast<int32_t>(VersionStringToNumber(m_Version.c_str()));
}

void BuildSettings::SetBuiltContent(const dynamic_array<EngineString>& scenes, const char* version,
                                    const dynamic_array<int32_t>& graphicsAPIs)
{
    // The level file names still describe the previous scenes until AwakeFromLoad runs.
    m_Scenes = scenes;
    m_Version = version;
    m_GraphicsAPIs = graphicsAPIs;
}

void BuildSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (m_Scenes.empty())
    {
        // Adding the empty scene keeps both arrays at one entry, so index 0 is valid. A second
        // awake then takes the other branch and arrives at the same "mainData".
        m_Scenes.push_back(EngineString());
        m_LevelFileNames.clear();
        m_LevelFileNames.push_back(EngineString(kMainDataFileName));
    }
    else
    {
        // Copying the scenes only gives the array its length; every entry is overwritten. Three
        // scenes become "mainData", "level0" and "level1".
        m_LevelFileNames = m_Scenes;
        m_LevelFileNames[0] = kMainDataFileName;
        for (size_t index = 1; index < m_LevelFileNames.size(); ++index)
            m_LevelFileNames[index] = Format("level%d", static_cast<int32_t>(index - 1));
    }
    m_NumericVersion = static_cast<int32_t>(VersionStringToNumber(m_Version.c_str()));
}

template <typename TransferFunction> void BuildSettings::Transfer(TransferFunction& transfer)
{
    // The level file names and the numeric version are not transferred, as both can be derived
    // from what is.
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Scenes, "scenes");
    transfer.Transfer(m_PreloadedPlugins, "preloadedPlugins");
    for (int32_t flag = 0; flag < kFlagCount; ++flag)
        transfer.Transfer(m_Flags[flag], kFlagNames[flag]);
    transfer.Align();
    transfer.Transfer(m_Version, CommonString("m_Version"));
    transfer.Transfer(m_AuthToken, "m_AuthToken");
    transfer.Transfer(m_RuntimeClassHashes, "runtimeClassHashes");
    transfer.Transfer(m_ScriptHashes, "scriptHashes");
    transfer.Transfer(m_GraphicsAPIs, "m_GraphicsAPIs");
}

OXLEN_DEFINE_TRANSFER(BuildSettings)

bool BuildSettings::IsSceneIndex(int32_t buildIndex) const
{
    return buildIndex >= 0 && buildIndex < GetSceneCount();
}

EngineString BuildSettings::GetLevelFileName(int32_t buildIndex) const
{
    // The second test covers the time before AwakeFromLoad, when there can be more scenes than
    // file names.
    if (!IsSceneIndex(buildIndex) || static_cast<size_t>(buildIndex) >= m_LevelFileNames.size())
        return EngineString();
    return m_LevelFileNames[buildIndex];
}

EngineString BuildSettings::GetSceneName(int32_t buildIndex) const
{
    if (!IsSceneIndex(buildIndex))
        return EngineString();
    // A reference rather than a copy, so the view made from it points into m_Scenes. A path
    // "Assets/Town.unity" gives "Town".
    const EngineString& path = m_Scenes[buildIndex];
    return RemovePathExtension(LastPathComponent(std::string_view(path.data(), path.size())));
}

int32_t BuildSettings::FindSceneIndex(std::string_view name) const
{
    // The view need not end in a null character, which the comparison through c_str() relies on.
    const EngineString wanted(name.data(), name.size());
    for (int32_t index = 0; index < GetSceneCount(); ++index)
    {
        // Only bare names are compared, so a name given with a folder does not match. Of two
        // scenes with the same name in different folders, the lower index wins.
        if (CompareIgnoreCase(GetSceneName(index).c_str(), wanted.c_str()) == 0)
            return index;
    }
    return -1;
}

BuildSettings& GetBuildSettings()
{
    // The cast is unchecked: the slot must hold a BuildSettings. Use FindBuildSettings where the
    // settings may not exist yet.
    return static_cast<BuildSettings&>(GetManagerFromTable(kBuildSettingsSlot));
}

BuildSettings* FindBuildSettings()
{
    return static_cast<BuildSettings*>(FindManagerInTable(kBuildSettingsSlot));
}

void RegisterBuildSettingsClass()
{
    RegisterClassOf<BuildSettings>();
}
