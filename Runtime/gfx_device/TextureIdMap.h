#pragma once
#include <cstdint>

// The process-wide map from texture id to the running device's record of that texture; each device keeps its
// own record type behind the pointer. Used on the device's owner thread only.
namespace TextureIdMap
{
// The record filed under the id; null when there is none.
void* Find(int32_t textureID);
// Files the record under the id, replacing the one filed before.
void Insert(int32_t textureID, void* record);
// Takes the id out of the map; its record is the caller's to free.
void Erase(int32_t textureID);
} // namespace TextureIdMap
