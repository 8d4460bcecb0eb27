#pragma once
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>
#include <map>

class Shader;

// The shaders of the script mapper by their names. Reading keeps the first name stored for a shader.
struct NameToObjectMap
{
    struct ByInstanceID
    {
        bool operator()(const PPtr<Shader>& left, const PPtr<Shader>& right) const
        {
            return left.GetInstanceID() < right.GetInstanceID();
        }
    };

    static const char* GetTypeString() { return "NameToObjectMap"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ObjectToName, "m_ObjectToName");
    }

    std::map<PPtr<Shader>, EngineString, ByInstanceID> m_ObjectToName;
};

// The table of the shaders by name (class 94, managers-table slot 4), stored once in the main data.
//
// Stored form: the global manager's part, "m_Shaders" ("NameToObjectMap" of one "m_ObjectToName": a "map"
// of "PPtr<Shader>" to "string"; left out under transfer option 0x02000000 while "m_PreloadShaders" is
// false), "m_PreloadShaders" ("bool") and alignment to 4.
class ScriptMapper : public GlobalGameManager
{
    OXLEN_CLASS(ScriptMapper, GlobalGameManager)

public:
    // The transfer option under which the shaders are stored only when preloaded.
    static constexpr uint32_t kTransferPreloadShadersOnly = 0x02000000;

    ScriptMapper(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    OXLEN_DECLARE_TRANSFER

    // The shader of the name, else the shader of its current name when it is an old one; null when none.
    Shader* FindShader(const EngineString& name);
    // Of the shaders registered under the name, the last one that does not carry all the HideAndDontSave
    // flags, else the first one that exists; null when none.
    Shader* FindShaderInMap(const EngineString& name);

    // Registers the shader under the name (a shader already registered keeps its first name).
    void AddShader(Shader* shader, const EngineString& name);
    bool GetPreloadShaders() const { return m_PreloadShaders; }
    void SetPreloadShaders(bool preload) { m_PreloadShaders = preload; }

private:
    void RebuildNameIndex();

    NameToObjectMap m_Shaders;
    // Rebuilt from the map after every read; entries of one name in the map's order.
    std::multimap<EngineString, PPtr<Shader>> m_NameIndex;
    bool m_PreloadShaders = false;
};

// The manager of slot 4; null before the managers are loaded.
ScriptMapper* GetScriptMapper();

void RegisterScriptMapperClass();
