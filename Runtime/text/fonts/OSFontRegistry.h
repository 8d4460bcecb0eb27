#pragma once
#include "Runtime/text/fonts/FontFaceCache.h"

#include <map>
#include <set>

// Where the installed fonts live: process-wide, made on first use, by face key the font file and the face
// index in it. Index -1: the family and style live in the file at an index not yet known. An empty path: the
// font is not installed (stored with index 0), and the platform is not asked again. The paths of the files
// already scanned are kept beside it. Main thread only.
class OSFontRegistry
{
public:
    struct Location
    {
        EngineString path;
        int32_t index = 0;
    };

    // The registry when it was made, else null.
    static OSFontRegistry* Get();
    // Frees the registry with its scanned paths.
    static void Destroy();

    // The installed face of the key, opened into the cache (a face that cannot be opened leaves the key
    // without face there); none when the key is not installed, the cache untouched then. Asks the platform
    // for the family's best match unless the registry knows the key's face.
    static FT_Face LoadFace(FontFaceCache& cache, const FontFaceKey& key);
    // The names of every key ("Bold", "Italic" and "Bold Italic" added after the family for the styles);
    // when the registry is made here, it first holds every installed font of the platform.
    static FontNames GetInstalledFontNames();

    // Opens each face of the file and registers those that are scalable and have a family.
    void ScanFontFile(const EngineString& path);
    // Sets the key's location unless it has one with a known index or the same one already.
    void Register(const FontFaceKey& key, const EngineString& path, int32_t index);
    // The key's location, or null.
    const Location* Find(const FontFaceKey& key) const;

private:
    static OSFontRegistry& GetOrCreate();
    // Takes the key's known location for the platform's answer (see LoadFace); false when it has none.
    bool ResolveFromPlatform(const FontFaceKey& key, Location& location);
    void StoreMissing(const FontFaceKey& key);

    std::map<FontFaceKey, Location, std::less<FontFaceKey>,
             StaticLabelAllocator<std::pair<const FontFaceKey, Location>, kMemFont>>
        m_Locations;
    std::set<EngineString, std::less<EngineString>, StaticLabelAllocator<EngineString, kMemFont>>
        m_ScannedPaths;
};
