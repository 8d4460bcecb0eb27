#pragma once
#include <cstddef>

// Buffers the kit and the output cache hand to the Substance system (any thread): allocated under the
// Substance label; a failure reports "Could not allocate memory in OnMalloc (SubstanceSystem)" and answers
// null. Freed with FreeSubstanceBuffer.
void* AllocateSubstanceBuffer(size_t size, size_t alignment);
void FreeSubstanceBuffer(void* buffer);
