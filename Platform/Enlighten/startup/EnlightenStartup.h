#pragma once

// The kit's allocator from start to stop: an AnsiAllocator under the GI label, installed by the start and
// uninstalled and destroyed by the stop. Blocks still held at the stop are not freed by it.
void StartEnlighten();
void StopEnlighten();
