#include "Runtime/serialization/resources/PreloadData.h"

#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

PreloadData::PreloadData(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_Assets(kMemDynamicArray)
{
}

template <typename TransferFunction> void PreloadData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The IDs travel as object references; reads and the reference visit take back what they give (a guided
    // read of data without the field gives back the IDs unchanged).
    dynamic_array<PPtr<Object>> assets(kMemTempAlloc);
    assets.resize(m_Assets.size());
    for (size_t i = 0; i < m_Assets.size(); ++i)
        assets[i].SetInstanceID(m_Assets[i]);
    transfer.Transfer(assets, "m_Assets");
    if constexpr (!TransferFunction::IsWriting())
    {
        m_Assets.resize(assets.size());
        for (size_t i = 0; i < assets.size(); ++i)
            m_Assets[i] = assets[i].GetInstanceID();
    }
    transfer.Transfer(m_Dependencies, "m_Dependencies");
}

OXLEN_DEFINE_TRANSFER(PreloadData)

void RegisterPreloadDataClass()
{
    RegisterClassOf<PreloadData>();
}
