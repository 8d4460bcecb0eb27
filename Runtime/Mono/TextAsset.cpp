#include "Runtime/Mono/TextAsset.h"

#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/StreamWriteTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeReadTransfer.h"

namespace
{
const EngineString& EmptyText()
{
    static const EngineString empty;
    return empty;
}
} // namespace

template <typename TransferFunction> void TextAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script", kScriptMetaFlags);
    transfer.Transfer(m_PathName, "m_PathName", kPathNameMetaFlags);
}

void TextAsset::WriteObject(StreamWriteTransfer& transfer)
{
    Transfer(transfer);
}

void TextAsset::ReadObject(StreamReadTransfer& transfer)
{
    Transfer(transfer);
}

void TextAsset::RemapObjectReferences(ReferenceRemapTransfer& transfer)
{
    NamedObject::Transfer(transfer);
}

void TextAsset::BuildObjectTypeTree(TypeTreeBuildTransfer& transfer)
{
    transfer.TransferRoot(*this, kClassName);
}

void TextAsset::ReadObjectSwapped(SwappedStreamReadTransfer& transfer)
{
    Transfer(transfer);
}

void TextAsset::ReadObjectSafe(TypeTreeReadTransfer& transfer)
{
    transfer.TransferRoot(*this, kClassName);
}

bool TextAsset::SetScript(const EngineString& script, bool)
{
    m_Script = script;
    return true;
}

bool TextAsset::SetScriptAndApply(const EngineString& script)
{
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
