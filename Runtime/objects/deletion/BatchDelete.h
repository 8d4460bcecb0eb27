#pragma once
#include "Runtime/objects/Object.h"

#include <cstddef>
#include <cstdint>

// The batch-deletion stream: committed deletion batches travel through a 1 MiB ring buffer to the worker
// thread "BatchDeleteObjects", which runs the destructors and frees the memory in commit order. The
// teardown has already happened on the main thread, so the worker touches no registry and no other object.
//
// One batch in the stream: a 32-bit count n (1 to 256; 0 ends the worker), padding to the next multiple of
// 8, then n object pointers (a null slot is skipped).

constexpr int32_t kBatchDeleteBufferSize = 0x100000;

// Creates the ring buffer and starts the worker. Does nothing when the stream already runs.
void InitBatchDelete();
// Ends the stream with a count of 0, joins the worker (every batch committed before is freed by then) and
// releases the buffer and thread.
void CleanupBatchDelete();

// Releases a committed deletion batch's torn-down objects in commit order: while the stream runs, writes
// them into it for the worker (main thread only; waits for the worker when the buffer is full); otherwise
// deletes them at once on the calling thread.
void ReleaseCommittedObjects(Object* const* objects, size_t count);

// Deletes the live objects of the IDs (looked up in the instance-ID map only; an ID without one is
// skipped), in batches of at most 256, without detaching them from their files.
void BatchDeleteObjectsByInstanceID(const int32_t* instanceIDs, size_t count);
