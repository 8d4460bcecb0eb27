#pragma once
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/NamedObject.h"

// An asset holding one text or block of raw bytes for scripts to read (zero bytes included: the length is
// the content's). The base of the script asset and of shaders, which override its three operations.
//
// Stored form: the named-object part, "m_Script" ("string", meta 0x4000001) and "m_PathName" ("string",
// meta 1), each followed by alignment to 4.
class TextAsset : public NamedObject
{
    OXLEN_CLASS(TextAsset, NamedObject)
    static constexpr uint32_t kScriptMetaFlags = 0x4000001;
    static constexpr uint32_t kPathNameMetaFlags = 0x1;

public:
    TextAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    OXLEN_DECLARE_TRANSFER

    // Replaces the content; the flag is not used here. Always true.
    virtual bool SetScript(const EngineString& script, bool flag);
    // SetScript (text, false); a shader also parses the text.
    virtual bool SetScriptAndApply(const EngineString& script);
    // The name messages use for the asset: empty for a plain text asset.
    virtual EngineString GetDisplayName() const;
    // The script class a script asset names; a plain text asset names none.
    virtual const EngineString& GetScriptClassName() const;

    const EngineString& GetScript() const { return m_Script; }
    const EngineString& GetPathName() const { return m_PathName; }
    void SetPathName(const EngineString& pathName) { m_PathName = pathName; }

protected:
    EngineString m_Script;
    EngineString m_PathName;
};

void RegisterTextAssetClass();
