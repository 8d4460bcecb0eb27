#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/classes/DeclareClass.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/player/settings/StoredPairMap.h"
#include "Runtime/serialization/typetree/CommonStringBuffer.h"

#include <cstdint>
#include <string_view>

// The hash recorded for one runtime class.
struct RuntimeClassHash
{
    int32_t classID = 0;
    Hash128 hash = {};

    static const char* GetTypeString() { return CommonString("pair"); }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(classID, CommonString("first"));
        transfer.Transfer(hash, CommonString("second"));
    }
};

// Two hashes recorded for one script.
struct ScriptHash
{
    Hash128 first = {};
    Hash128 second = {};

    static const char* GetTypeString() { return CommonString("pair"); }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(first, CommonString("first"));
        transfer.Transfer(second, CommonString("second"));
    }
};

// What the built player holds (the global manager of managers-table slot 10): its scenes and the data files
// that hold them, the plug-ins to preload, the build switches, the engine version the data was built with,
// the graphics APIs to try, and hashes of the runtime classes and scripts. Never changed at run time.
//
// Stored form (version 2): the base, "scenes", "preloadedPlugins", sixteen bool flags, alignment,
// "m_Version", "m_AuthToken", "runtimeClassHashes", "scriptHashes", "m_GraphicsAPIs". The engine uses three
// flags (the 12th to 14th); the others are kept byte for byte under names of their own (docs/player.md).
class BuildSettings : public GlobalGameManager
{
    OXLEN_CLASS(BuildSettings, GlobalGameManager)

public:
    static constexpr int32_t kFlagCount = 16;
    // The engine version of settings created from code.
    static constexpr const char* kDefaultVersion = "1.6.0";
    // The file that holds the first scene; scene k ≥ 1 is in "level%d" formatted with k - 1.
    static constexpr const char* kMainDataFileName = "mainData";

    // Settings created from code: version "1.6.0", no scenes, plug-ins or hashes, and dynamic batching,
    // the debug build and the mouse events switched on.
    BuildSettings(MemoryLabel label, ObjectCreationMode mode);

    // Derives the level file names and the numeric version. A build without scenes gets one scene with an
    // empty path, held in "mainData".
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    OXLEN_DECLARE_TRANSFER

    // The file holding the scene of the build index; empty outside the scenes.
    EngineString GetLevelFileName(int32_t buildIndex) const;
    // The scene path's last component without its extension; empty outside the scenes.
    EngineString GetSceneName(int32_t buildIndex) const;
    // The first build index whose scene name equals the name in any ASCII letter case; -1 when none does.
    int32_t FindSceneIndex(std::string_view name) const;
    int32_t GetSceneCount() const { return static_cast<int32_t>(m_Scenes.size()); }

    const dynamic_array<EngineString>& GetScenes() const { return m_Scenes; }
    const dynamic_array<EngineString>& GetPreloadedPlugins() const { return m_PreloadedPlugins; }
    const StoredPairMap<RuntimeClassHash>& GetRuntimeClassHashes() const { return m_RuntimeClassHashes; }
    const StoredPairMap<ScriptHash>& GetScriptHashes() const { return m_ScriptHashes; }
    bool GetEnableDynamicBatching() const { return m_Flags[kEnableDynamicBatchingFlag]; }
    bool GetIsDebugBuild() const { return m_Flags[kIsDebugBuildFlag]; }
    bool GetUsesOnMouseEvents() const { return m_Flags[kUsesOnMouseEventsFlag]; }
    const EngineString& GetAuthToken() const { return m_AuthToken; }
    const EngineString& GetVersion() const { return m_Version; }
    // The version packed by VersionStringToNumber.
    int32_t GetNumericVersion() const { return m_NumericVersion; }
    // Graphics API codes in order of preference.
    const dynamic_array<int32_t>& GetGraphicsAPIs() const { return m_GraphicsAPIs; }

    // What a data folder is built with: its scene paths, the engine version it is built for and the graphics
    // APIs to try. The level file names and the numeric version follow at AwakeFromLoad.
    void SetBuiltContent(const dynamic_array<EngineString>& scenes, const char* version,
                         const dynamic_array<int32_t>& graphicsAPIs);
    // Whether the data folder is a development build (the scripts' debug-build query).
    void SetIsDebugBuild(bool debugBuild) { m_Flags[kIsDebugBuildFlag] = debugBuild; }

private:
    static constexpr int32_t kEnableDynamicBatchingFlag = 11;
    static constexpr int32_t kIsDebugBuildFlag = 12;
    static constexpr int32_t kUsesOnMouseEventsFlag = 13;

    bool IsSceneIndex(int32_t buildIndex) const;

    dynamic_array<EngineString> m_Scenes;
    dynamic_array<EngineString> m_LevelFileNames;
    dynamic_array<EngineString> m_PreloadedPlugins;
    StoredPairMap<RuntimeClassHash> m_RuntimeClassHashes;
    StoredPairMap<ScriptHash> m_ScriptHashes;
    bool m_Flags[kFlagCount] = {};
    EngineString m_AuthToken;
    int32_t m_NumericVersion = 0;
    EngineString m_Version;
    dynamic_array<int32_t> m_GraphicsAPIs;
};

// The settings of managers-table slot 10; FindBuildSettings answers null before they exist.
BuildSettings& GetBuildSettings();
BuildSettings* FindBuildSettings();

void RegisterBuildSettingsClass();
