#pragma once
#include <cstdint>
#include <vector>

class Object;

// One resource of the built-in resource file.
struct BuiltinResourceEntry
{
    const char* name;
    int32_t classID;
    int64_t pathID;
    int32_t instanceID;
};

// The engine's own resources (shaders, meshes, fonts, GUI skin textures, scripts) in the built-in resource
// file "Library/oxlen default resources", asked for by class ID and name. The graphics start fills the table
// (an instance ID per entry, nothing read yet); objects are read on their first request and stay until
// the graphics clean-up destroys them.
class BuiltinResources
{
public:
    static constexpr const char* kResourceFile = "Library/oxlen default resources";

    // Maps every entry to its instance ID in the built-in file, then sorts the table by (name, class ID).
    void InitializeResources();
    // The object of the entry (name, class ID) when it derives from the class; otherwise reported and null.
    // Before initialisation only a few names are asked for: any other answers null silently.
    Object* GetResource(int32_t classID, const char* name);
    // 0 when the key is absent.
    int32_t GetResourceInstanceID(int32_t classID, const char* name) const;
    // Destroys every loaded object of the table and empties it.
    void DestroyResources();

    bool IsInitialized() const { return m_Full; }
    const std::vector<BuiltinResourceEntry>& GetEntries() const { return m_Table; }

private:
    std::vector<BuiltinResourceEntry> m_Table;
    bool m_Full = false;
};

// Made empty by a start-up callback and freed by its clean-up callback.
BuiltinResources& GetBuiltinResources();
// The graphics start's call.
void InitializeBuiltinResources();
// The path ID of the built-in table's entry (name, class ID) in the built-in file; 0 when it has none.
int64_t GetBuiltinResourcePathID(int32_t classID, const char* name);
