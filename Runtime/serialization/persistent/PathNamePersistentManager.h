#pragma once
#include "Runtime/serialization/persistent/PersistentManager.h"

#include <map>
#include <string>
#include <vector>

// The persistent manager whose files are known by path name: the lower-cased name (A-Z lowered, other
// bytes kept) maps to the file index, and each index keeps the name as it was first registered.
class PathNamePersistentManager final : public PersistentManager
{
public:
    PathNamePersistentManager() = default;

    using PersistentManager::RegisterPathName;
    int32_t RegisterPathName(const std::string& path, bool create) override;
    std::string GetPathName(int32_t index) const override;
    EngineString GetPathNameEngineString(int32_t index) const override;

private:
    std::map<std::string, int32_t> m_Indices;
    std::vector<std::string> m_Names;
};
