/*
 * Loads each kind of GI data object from its hash-named file through one shared template. A public
 * reader supplies only an extension and a read routine; ReadGIDataFile builds the name, opens the
 * file, wraps it in a stream and runs the routine. Opening failures are logged by OpenGIDataFile
 * and reading failures here, both governed by the same silent flag.
 */
#include "Runtime/lighting/gi/GIDataReaders.h"

#include "Runtime/foundation/files/FileAccessor.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/lighting/gi/GIDataFiles.h"
#include "Runtime/lighting/gi/GIObjectReaders.h"
#include "Runtime/lighting/gi/OxlenGeoStream.h"

namespace
{
IntegerGrid2D* ReadGridRecord(Geo::IGeoStream& stream)
{
    // The grid reads into an existing object, unlike the other kinds, so this adapter creates one
    // and gives it the shape the template expects: a pointer on success, null on failure.
    // Destroying the grid after a failed read keeps it from leaking.
    IntegerGrid2D* grid = IntegerGrid2D::Create(0, 0);
    if (grid != nullptr && !grid->Read(stream))
    {
        IntegerGrid2D::Destroy(grid);
        return nullptr;
    }
    return grid;
}

template <typename Result, typename ReadRoutine>
bool ReadGIDataFile(Result*& result, const char* dataFolder, const Hash128& hash, bool silent,
                    const EngineString& extension, ReadRoutine read)
{
    // Cleared before anything can fail, so the caller never sees an old pointer after a false
    // answer. An object the caller still owns must be released beforehand, since its pointer is
    // overwritten here.
    result = nullptr;
    const EngineString fileName = GetGIDataFileName(hash, extension.c_str());
    FileAccessor file;
    if (!OpenGIDataFile(file, dataFolder, fileName.c_str(), silent ? kOpenGIDataFileSilently : 0))
        return false;
    {
        // The stream is built on the open file, so the inner block ends it before the result is
        // judged and before the file goes.
        OxlenGeoStream stream(file);
        result = static_cast<Result*>(read(stream));
    }
    if (result != nullptr)
        return true;
    if (!silent)
        ErrorString(Format("Failed reading from: '%s'.\n", fileName.c_str()).c_str());
    return false;
}

EngineString VariantExtension(const char* tag, int32_t variant)
{
    // For example, tag "iws" with variant -1 gives "iws.neo", and the file name ends in
    // ".iws.neo".
    return EngineString(tag) + "." + GetGISolverVariantName(variant);
}
} // namespace

bool ReadGIInputWorkspace(Enlighten::InputWorkspace*& result, const char* dataFolder, const Hash128& hash,
                          bool silent, int32_t variant)
{
    return ReadGIDataFile(result, dataFolder, hash, silent, VariantExtension("iws", variant),
                          &ReadInputWorkspace);
}

bool ReadGIVisibilityData(void*& result, const char* dataFolder, const Hash128& hash, bool silent)
{
    return ReadGIDataFile(result, dataFolder, hash, silent, "vis", &ReadVisibilityData);
}

bool ReadGIAlbedoWorkspace(Enlighten::TextureAlbedoWorkspaceMaterialData*& result, const char* dataFolder,
                           const Hash128& hash, bool silent)
{
    return ReadGIDataFile(result, dataFolder, hash, silent, "taw", &ReadTextureAlbedoWorkspaceMaterialData);
}

bool ReadGISystemCore(Enlighten::RadSystemCore*& result, const char* dataFolder, const Hash128& hash,
                      bool silent, int32_t variant)
{
    return ReadGIDataFile(result, dataFolder, hash, silent, VariantExtension("rsc", variant),
                          &ReadRadSystemCore);
}

bool ReadGINormalTexture(RadiosityNormalTexture*& result, const char* dataFolder, const Hash128& hash,
                         bool silent)
{
    return ReadGIDataFile(result, dataFolder, hash, silent, "rnt", &ReadRadiosityNormalTexture);
}

bool ReadGIGrid(IntegerGrid2D*& result, const char* dataFolder, const Hash128& hash, bool silent)
{
    return ReadGIDataFile(result, dataFolder, hash, silent, "ecm", &ReadGridRecord);
}

bool ReadGIProbeSetCore(Enlighten::RadProbeSetCore*& result, const char* dataFolder, const Hash128& hash,
                        bool silent, int32_t variant)
{
    return ReadGIDataFile(result, dataFolder, hash, silent, VariantExtension("rpc", variant),
                          &ReadRadProbeSetCore);
}
