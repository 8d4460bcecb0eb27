/*
 * Runs an unused-asset collection as a queued preload operation: the preload thread's part closes
 * unused streams, and the main thread's part then collects and sets progress 1, so that value
 * comes after the collection.
 */
#include "Runtime/serialization/loading/UnloadUnusedAssetsOperation.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/deletion/UnloadUnusedAssets.h"
#include "Runtime/serialization/loading/PreloadQueue.h"
#include "Runtime/serialization/persistent/PersistentManager.h"

UnloadUnusedAssetsOperation::UnloadUnusedAssetsOperation(bool includeScripts)
    : PreloadManagerOperation(kMemSerialization), m_IncludeScripts(includeScripts)
{
}

void UnloadUnusedAssetsOperation::RunOnPreloadThread()
{
    // Without a persistent manager there are no streams to close, and this part does nothing.
    if (PersistentManager* manager = GetPersistentManager())
        manager->CloseUnusedStreams();
}

void UnloadUnusedAssetsOperation::FinishOnMainThread()
{
    CollectUnusedAssets(m_IncludeScripts);
    SetProgress(1.0f);
}

UnloadUnusedAssetsOperation* CreateUnloadUnusedAssetsOperation(bool includeScripts)
{
    UnloadUnusedAssetsOperation* operation =
        OXLEN_NEW(UnloadUnusedAssetsOperation, kMemSerialization, includeScripts);
    GetPreloadQueue().Enqueue(*operation);
    return operation;
}
