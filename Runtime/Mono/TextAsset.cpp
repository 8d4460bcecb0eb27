/*
 * Stores and transfers a text asset's content and path, and gives the plain answers that derived
 * assets override.
 */
#include "Runtime/Mono/TextAsset.h"

#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

namespace
{
const EngineString& EmptyText()
{
    // GetScriptClassName returns a reference, so the empty text must outlive the call; the static
    // is built once, on first use.
    static const EngineString empty;
    return empty;
}
} // namespace

template <typename TransferFunction> void TextAsset::Transfer(TransferFunction& transfer)
{
    // The order of these calls is the order of the stored fields, base part first; changing it
    // breaks the reading of existing data.
    Super::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script", kScriptMetaFlags);
    transfer.Transfer(m_PathName, "m_PathName", kPathNameMetaFlags);
}

OXLEN_DEFINE_TRANSFER_WITH(TextAsset, Transfer, NamedObject::Transfer)

// The routine of every transfer kind, for the classes derived in other libraries (shaders).
template void TextAsset::Transfer(StreamWriteTransfer&);
template void TextAsset::Transfer(StreamReadTransfer&);
template void TextAsset::Transfer(SwappedStreamReadTransfer&);
template void TextAsset::Transfer(ReferenceRemapTransfer&);
template void TextAsset::Transfer(TypeTreeBuildTransfer&);
template void TextAsset::Transfer(TypeTreeReadTransfer&);

bool TextAsset::SetScript(const EngineString& script, bool)
{
    m_Script = script;
    return true;
}

bool TextAsset::SetScriptAndApply(const EngineString& script)
{
    // Goes through the virtual SetScript, so a derived class that overrides only that one is still
    // reached.
    return SetScript(script, false);
}

EngineString TextAsset::GetDisplayName() const
{
    return EmptyText();
}

const EngineString& TextAsset::GetScriptClassName() const
{
    return EmptyText();
}

void RegisterTextAssetClass()
{
    RegisterClassOf<TextAsset>();
}
