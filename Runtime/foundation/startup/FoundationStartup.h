#pragma once

// The foundation's part of the engine start, once per process on the main thread: records the main thread,
// activates the memory manager through the main thread's attach, creates the file system and runs the
// registered start-up callbacks in their order.
void StartFoundation();

// The reverse: the shut-down callbacks, then the file system, then the memory manager's shutdown.
void StopFoundation();
