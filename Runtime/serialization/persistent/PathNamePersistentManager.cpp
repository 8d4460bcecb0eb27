/*
 * Gives each path name a file index by its lower-cased form, adding the name and its stream slot
 * together under the manager lock, so that an index is a position in both.
 */
#include "Runtime/serialization/persistent/PathNamePersistentManager.h"

namespace
{
std::string LowerCased(const std::string& path)
{
    std::string lowered = path;
    for (char& c : lowered)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}
} // namespace

int32_t PathNamePersistentManager::RegisterPathName(const std::string& path, bool create)
{
    ScopedMutexLock lock(GetManagerLock());
    std::string key = LowerCased(path);
    auto found = m_Indices.find(key);
    if (found != m_Indices.end())
        return found->second;
    if (!create)
        return -1;
    // Indices count up from 0: 'Data/A' registered first gets 0, and 'data/a' later finds that
    // same 0 while the stored name stays 'Data/A'.
    const int32_t index = static_cast<int32_t>(m_Names.size());
    m_Indices.emplace(std::move(key), index);
    m_Names.push_back(path);
    AddStream();
    return index;
}

std::string PathNamePersistentManager::GetPathName(int32_t index) const
{
    ScopedMutexLock lock(GetManagerLock());
    return index >= 0 && static_cast<size_t>(index) < m_Names.size() ? m_Names[static_cast<size_t>(index)]
                                                                     : std::string();
}

EngineString PathNamePersistentManager::GetPathNameEngineString(int32_t index) const
{
    return EngineString(GetPathName(index).c_str());
}
