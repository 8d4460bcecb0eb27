#pragma once
#include <cstdint>

class Texture;

// The engine-wide map from device texture ID to the texture object uploaded under it. Made when the Texture
// class is initialised and destroyed with the class table; while it does not exist, insertions and removals
// do nothing and lookups answer null. Main thread only, not locked.
class TextureRegistry
{
public:
    static void Initialize();
    static void Cleanup();

    // Files the texture under the ID; an ID already filed keeps its entry.
    static void Update(int32_t textureID, Texture* texture);
    static void Remove(int32_t textureID);
    // The texture filed under the ID, or null.
    static Texture* Query(int32_t textureID);
};
