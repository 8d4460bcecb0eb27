#pragma once
#include "Runtime/shaders/procedural/SubstanceOutputResult.h"

#include <cstdint>
#include <map>
#include <set>

class DownloadCache;
struct ProceduralMaterialData;

// The results of a generation pass by texture instance ID; the pixels are the Substance label's buffers.
using SubstanceComputedOutputs = std::map<int32_t, SubstanceOutputResult>;

// The output cache of a material with loading behaviour 4 or 5: one folder of the download cache named by
// the material's hash, one file per output named by its package id, and the folder's "__info" listing the
// file paths with the time of last use. No failure is reported: a file that cannot be read is deleted (its
// output is computed), one that cannot be written is dropped from the list, and a folder whose list is
// empty is deleted.

// Reads every output that names a texture from its file into the results (a result already held for the
// texture is freed first) and adds the package id of each read to cachedUIDs. Nothing is read when the
// behaviour is not 4 or 5, when cacheInvalid is set, or when the folder's list is absent or empty. A read
// that fails deletes the file and removes it from the list; an emptied list deletes the folder, else the
// list is written back with the current time and the cache told of the use. True when every output was read.
bool LoadSubstanceOutputsFromCache(const ProceduralMaterialData& material, DownloadCache& cache,
                                   std::set<uint32_t>& cachedUIDs, SubstanceComputedOutputs& computed);

// Writes the results of this pass, each to the file of the first output naming its texture, unless that
// output was read from the cache. Only for behaviour 4 or 5 with neither cacheWritten nor cacheInvalid set;
// the list gains the files written and loses those that failed, and once written back with the current time
// the material's cacheWritten is set. An emptied list deletes the folder.
void SaveSubstanceOutputsToCache(ProceduralMaterialData& material, DownloadCache& cache,
                                 const std::set<uint32_t>& cachedUIDs,
                                 const SubstanceComputedOutputs& computed);
