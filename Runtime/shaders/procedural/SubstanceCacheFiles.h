#pragma once
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/shaders/procedural/SubstanceOutputRecord.h"
#include "Runtime/shaders/procedural/SubstanceOutputResult.h"

#include <cstdint>

class DownloadCache;

// The files of the procedural output cache. A material's folder is named by the 16 bytes of its hash, each
// as an unsigned decimal number, concatenated; an output's file by its package id, "%u.cache". A file is a
// 12-byte header (level-0 width and height as uint16, the kit's two codes, the mip count (0 the full chain),
// a reserved 0, the data size n as int32) and n bytes of pixels, in the device's byte order.
EngineString SubstanceCacheFolderName(const Hash128& hash);
EngineString SubstanceCacheFileName(uint32_t packageUID);

// The bytes of the levels of a result in the upload format: CalculateMipMapOffset of the mip count, a mip
// count of 0 counting as the full chain; 0 for an empty size.
uint32_t SubstanceCacheDataSize(int32_t width, int32_t height, int32_t mipCount, int32_t uploadFormat);

// Reads a file into the result, its pixels in a buffer of AllocateSubstanceBuffer. A file is valid only when
// its length is n + 12 and n is the data size its header describes in the output's upload format (a size its
// upload could not read otherwise). False, with nothing handed on, for a file that cannot be read or is not
// valid.
bool ReadSubstanceCacheFile(const EngineString& path, int32_t uploadFormat, SubstanceOutputResult& result);

// Writes the result of the output: done at once when the file exists and the output was uploaded (baked or
// generated); else room for n + 12 bytes is asked of the cache, the file written and excluded from device
// backups. False when the cache refuses the room or the file cannot be written.
bool WriteSubstanceCacheFile(const EngineString& path, const SubstanceOutputRecord& record,
                             const SubstanceOutputResult& result, DownloadCache& cache);
