#pragma once
#include "Runtime/objects/Object.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/resources/BuiltinResources.h"

#include <cstdint>
#include <utility>
#include <vector>

// Files objects made in memory as objects of the built-in resource file under their path IDs and fills the
// built-in table, as the graphics start does over the data folder's file; at the end the table's objects are
// destroyed, the table goes back to its state at the process's start (not filled: a request then answers null
// without a report, as in a new process) and the persistent manager goes.
class ScopedBuiltinResources
{
public:
    template <typename T> explicit ScopedBuiltinResources(const std::vector<std::pair<int64_t, T*>>& objects)
    {
        CreatePersistentManager();
        PersistentManager& manager = *GetPersistentManager();
        const int32_t file = manager.RegisterPathName(BuiltinResources::kResourceFile, true);
        for (const auto& [pathID, object] : objects)
            manager.GetRemap().Enter({file, pathID}, static_cast<Object*>(object)->GetInstanceID());
        InitializeBuiltinResources();
    }
    ~ScopedBuiltinResources()
    {
        GetBuiltinResources().DestroyResources();
        GetBuiltinResources() = BuiltinResources();
        DestroyPersistentManager();
    }
    ScopedBuiltinResources(const ScopedBuiltinResources&) = delete;
    ScopedBuiltinResources& operator=(const ScopedBuiltinResources&) = delete;
};
