#pragma once

class FixedBlockPool;

// The process-wide list of long-lived block pools. Registered pools belong to the registry: they must be
// made with OXLEN_NEW(FixedBlockPool, kMemPoolAlloc, ...) and are destroyed at shutdown.

// Start-up callback (order 0): creates the empty registry.
void InitializeFixedBlockPoolRegistry();
// Shut-down callback: destroys every registered pool and the registry itself.
void CleanupFixedBlockPoolRegistry();

// Appends the pool. Without a registry (before start-up or after shutdown) the failure is reported and
// the pool stays the caller's.
void RegisterFixedBlockPool(FixedBlockPool* pool);

// The number of registered pools; 0 without a registry.
int GetRegisteredFixedBlockPoolCount();
