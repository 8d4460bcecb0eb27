#pragma once
#include <cstdint>

// What the OpenGL ES device knows of a texture id: its GL texture, the barrier count of the last compute
// write into it and its dimension (2 a plain 2D texture, 3 volume, 4 cube). Filed in the TextureIdMap.
struct TextureRecordGLES
{
    uint32_t name = 0;
    uint64_t imageWriteStamp = 0;
    int32_t dimension = 2;
};

// The id's record; null when it has none.
TextureRecordGLES* FindTextureRecordGLES(int32_t textureID);
// The id's record, a new one {0, 0, 2} (under the device label) filed first when it has none.
TextureRecordGLES& FindOrCreateTextureRecordGLES(int32_t textureID);
