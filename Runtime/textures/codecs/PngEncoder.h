#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/strings/EngineString.h"

#include <cstddef>
#include <cstdint>

class ImageReference;

// Receives the next bytes of an encoded file.
using PngAppendCallback = void (*)(void* output, const uint8_t* data, size_t size);

// Writes the pixels (RGB24 or RGBA32 rows of rowBytes, row 0 at the bottom of the picture) as an 8-bit PNG
// of the same channels, zlib level 1, not interlaced: the last row in memory is the file's first. False
// (nothing more appended) on a library error or another format.
bool EncodePNGImage(const uint8_t* pixels, int32_t width, int32_t height, int32_t rowBytes, int32_t format,
                    void* output, PngAppendCallback append);

// The image as PNG into the bytes (emptied first): RGBA when its format has alpha, else RGB; other formats
// are converted first. True when the output is not empty.
bool EncodeToPNG(const ImageReference& image, dynamic_array<uint8_t>& output);

// Encodes the image and writes the bytes to the file; false when encoding produced nothing or the write
// failed.
bool SaveImageToPNGFile(const ImageReference& image, const EngineString& path);
