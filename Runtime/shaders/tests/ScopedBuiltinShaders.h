#pragma once
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/resources/BuiltinResources.h"
#include "Runtime/shaders/assets/Shader.h"

#include <cstdint>
#include <utility>
#include <vector>

// Files shaders made in memory as objects of the built-in resource file under their path IDs and fills the
// built-in table, as the graphics start does over the data folder's file; at the end the table's objects are
// destroyed and the persistent manager goes.
class ScopedBuiltinShaders
{
public:
    explicit ScopedBuiltinShaders(const std::vector<std::pair<int64_t, Shader*>>& shaders)
    {
        CreatePersistentManager();
        PersistentManager& manager = *GetPersistentManager();
        const int32_t file = manager.RegisterPathName(BuiltinResources::kResourceFile, true);
        for (const auto& [pathID, shader] : shaders)
            manager.GetRemap().Enter({file, pathID}, shader->GetInstanceID());
        InitializeBuiltinResources();
    }
    ~ScopedBuiltinShaders()
    {
        GetBuiltinResources().DestroyResources();
        DestroyPersistentManager();
    }
    ScopedBuiltinShaders(const ScopedBuiltinShaders&) = delete;
    ScopedBuiltinShaders& operator=(const ScopedBuiltinShaders&) = delete;

    static constexpr int64_t kErrorShaderPathID = 17;
    static constexpr int64_t kClearShaderPathID = 68;
};
