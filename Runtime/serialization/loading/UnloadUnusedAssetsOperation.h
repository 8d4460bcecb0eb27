#pragma once
#include "Runtime/serialization/loading/PreloadManagerOperation.h"

// Unloads the assets nothing uses, in its turn behind the loads queued before it: the preload thread closes
// the serialized files the persistent manager does not keep, then waits while the main thread runs the
// unused-asset collection, so no load reads objects meanwhile.
class UnloadUnusedAssetsOperation final : public PreloadManagerOperation
{
public:
    explicit UnloadUnusedAssetsOperation(bool includeScripts);

    void RunOnPreloadThread() override;
    // The collection, then progress 1.
    void FinishOnMainThread() override;
    bool LetsThreadContinue() const override { return false; }

private:
    bool m_IncludeScripts;
};

// Makes the operation and enqueues it on the preload manager; the caller keeps its reference.
UnloadUnusedAssetsOperation* CreateUnloadUnusedAssetsOperation(bool includeScripts);
