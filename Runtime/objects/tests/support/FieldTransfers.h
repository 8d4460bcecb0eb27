#pragma once
#include "Runtime/foundation/strings/PooledString.h"
#include "Runtime/objects/gameobject/GameObject.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Stand-ins for the serialization library's transfer kinds, for the object model's own tests: they run a
// class's transfer routine and record or fill the fields it visits.

// Records every field visited as "<name> <meta flags in hex>" and leaves the values alone.
class FieldRecorder
{
public:
    explicit FieldRecorder(uint32_t options = 0) : m_Options(options) {}

    static constexpr bool IsReading() { return false; }
    uint32_t GetOptions() const { return m_Options; }
    void SetVersion(int32_t version) { fields.push_back("version " + std::to_string(version)); }
    bool IsVersionSmallerOrEqual(int32_t) const { return false; }

    template <typename T> void Transfer(T&, const char* name, uint32_t metaFlags = 0)
    {
        char flags[16];
        std::snprintf(flags, sizeof(flags), "%x", metaFlags);
        fields.push_back(std::string(name) + " " + flags);
    }

    std::vector<std::string> fields;

private:
    uint32_t m_Options;
};

// The stored fields of a game object, as a read of a file would hand them over.
struct StoredGameObject
{
    GameObject::ComponentList components;
    uint32_t layer = 0;
    std::string name;
    uint16_t tag = 0;
    bool active = false;
    int32_t version = 4;
};

// Reads a StoredGameObject into a game object through its transfer routine.
class StoredGameObjectReader
{
public:
    explicit StoredGameObjectReader(const StoredGameObject& stored) : m_Stored(stored) {}

    static constexpr bool IsReading() { return true; }
    uint32_t GetOptions() const { return 0; }
    void SetVersion(int32_t) {}
    bool IsVersionSmallerOrEqual(int32_t version) const { return m_Stored.version <= version; }

    void Transfer(GameObject::ComponentList& components, const char*, uint32_t = 0)
    {
        components = m_Stored.components;
    }
    void Transfer(uint32_t& layer, const char*, uint32_t = 0) { layer = m_Stored.layer; }
    void Transfer(PooledString& name, const char*, uint32_t = 0)
    {
        name.Set(m_Stored.name.c_str(), kMemString);
    }
    void Transfer(uint16_t& tag, const char*, uint32_t = 0) { tag = m_Stored.tag; }
    void Transfer(bool& active, const char*, uint32_t = 0) { active = m_Stored.active; }

private:
    const StoredGameObject& m_Stored;
};
