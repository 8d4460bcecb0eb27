#pragma once
#include <cstddef>

// The allocator of the LZMA decoders: a request of exactly 8 MB (the dictionary of the streams) gets the one
// process-wide 8 MB buffer while no other decoder holds it; that buffer is kept between uses and freed by
// FreeSharedLzmaDictionary at shutdown. Every other request, or a second concurrent one, is an ordinary
// allocation under the File label.
constexpr size_t kSharedLzmaDictionarySize = 8388608;

void* AllocateForLzma(size_t size);
void FreeForLzma(void* address);

// Whether the shared dictionary is handed out now.
bool IsSharedLzmaDictionaryHeld();
// Frees the shared dictionary when nothing holds it.
void FreeSharedLzmaDictionary();
