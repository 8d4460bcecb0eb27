// Arbitrary bytes as a GI data file: the first byte picks the reader (the seven kinds, then the input
// workspace with every optional block kept), the rest is the file, put on the memory file system where the
// reader looks for it. What a reader accepts is asked every query of its kind and released, so the sanitizers
// see every block it kept and every value the queries read.
#include "Platform/Enlighten/KitQueries.h"
#include "Platform/Enlighten/startup/EnlightenStartup.h"
#include "Runtime/foundation/files/FileAccessor.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/MemoryFileSystem.h"
#include "Runtime/lighting/gi/GIDataFiles.h"
#include "Runtime/lighting/gi/GIDataReaders.h"
#include "Runtime/lighting/gi/GIObjectReaders.h"
#include "Runtime/lighting/gi/OxlenGeoStream.h"
#include "Runtime/testsupport/FuzzSupport.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
constexpr const char* kDataFolder = "mem:/GIData";
// One fixed hash serves all inputs, so PutFile and the readers derive the same file name from it
// and the extension.
constexpr Hash128 kHash = {{0x3f, 0x01}};

// Process-wide setup, done in the constructor; nothing here undoes it, so it lasts for all inputs.
struct Engine
{
    Engine()
    {
        InstallQuietConsole();
        CreateFileSystem();
        GetFileSystem()->GetMemoryFileSystem();
        StartEnlighten();
    }
};

void PutFile(const char* extension, const uint8_t* data, size_t size)
{
    const EngineString path = EngineString(kDataFolder) + "/" + GetGIDataFileName(kHash, extension);
    FuzzCheck(GetFileSystem()->GetMemoryFileSystem().SetFileData(path.c_str(), const_cast<uint8_t*>(data),
                                                                 size, false));
}

void AskWorkspace(const Enlighten::InputWorkspace* workspace)
{
    const int32_t points = Enlighten::GetNumberOfPointsInInputWorkspace(workspace);
    // Checked before the cast below, where a negative count would turn into a huge size.
    FuzzCheck(points >= 0);
    // Four floats for each point, all 0.5: 3 points give 12 floats. With no points the vector is
    // empty and the loop does not run.
    const std::vector<float> lighting(static_cast<size_t>(points) * 4, 0.5f);
    for (int32_t index = 0; index < points; ++index)
    {
        Enlighten::InputWorkspaceDebugPoint point;
        float colour[3];
        FuzzCheck(Enlighten::GetInputWorkspaceDebugPoint(workspace, index, point));
        FuzzCheck(Enlighten::GetInputWorkspaceLitDebugPoint(workspace, lighting.data(), index, colour));
    }
    // The name is dropped; the call is made for the reads behind it.
    GetInputWorkspaceVariantName(workspace);
}

void AskMaterialData(const Enlighten::TextureAlbedoWorkspaceMaterialData* material)
{
    Enlighten::MaterialDataHeader header;
    // Copied out as bytes, so the header needs no particular alignment within the block.
    std::memcpy(&header, material->header, sizeof(header));
    // The sizes come from the fuzzed file, so they are bounded before they size a buffer: 256 by
    // 256 just passes and needs 262144 bytes, 257 by 256 is left out. The product is taken in 64
    // bits because two large int32_t values would overflow.
    if (header.albedoWidth < 1 || header.albedoHeight < 1 ||
        int64_t{header.albedoWidth} * header.albedoHeight > 65536)
        return;
    std::vector<uint8_t> emissive(static_cast<size_t>(header.albedoWidth) * header.albedoHeight * 4);
    std::vector<uint8_t> workspace(Enlighten::CalcMaterialGuidsLookupWorkspaceSize(material));
    const float colour[4] = {1.0f, 0.5f, 0.25f, 1.0f};
    Enlighten::UpdateMaterialInAlbedoTextures(material, emissive.data(), header.albedoWidth,
                                              header.albedoHeight, Geo::GeoGuid{}, colour, workspace.data(),
                                              workspace.size());
}

void AskSystemCore(const Enlighten::RadSystemCore* core)
{
    int32_t width = 0;
    int32_t height = 0;
    // The sizes are looked at only when the query reports success; a core without them is no
    // failure.
    if (Enlighten::GetTextureAlbedoSize(core, width, height))
        FuzzCheck(width > 0 && height > 0);
    if (Enlighten::GetOutputSize(core, width, height))
        FuzzCheck(width > 0 && height > 0);
    Enlighten::HasDirectionalOutput(core);
    GetRadSystemCoreVariantName(core);
}

void AskNormalTexture(const RadiosityNormalTexture* texture, const uint8_t* file, size_t fileSize)
{
    const uint64_t texels = uint64_t(texture->width) * uint64_t(texture->height);
    // The file is 8 bytes and then 4 for each texel, so a texture of 4 by 2 needs at least 40
    // bytes. Comparing the last byte, here file[39], shows that the texels were read to their end
    // and from the right offset.
    FuzzCheck(texels * 4 + 8 <= fileSize);
    if (texels > 0)
        FuzzCheck(texture->texels[texels * 4 - 1] == file[8 + texels * 4 - 1]);
}

void AskGrid(const IntegerGrid2D* grid, size_t fileSize)
{
    const uint64_t values = uint64_t(grid->width) * uint64_t(grid->height);
    FuzzCheck(values * 4 + 8 <= fileSize);
    // An empty grid must have no value block and any other must have one; 3 by 2 means 6 values
    // and a file of at least 32 bytes.
    FuzzCheck((values == 0) == (grid->values == nullptr));
}

Enlighten::InputWorkspace* ReadEveryBlock(Geo::IGeoStream& stream)
{
    return ReadKitObject<Enlighten::InputWorkspace>(stream, 0xFFFFFFFFu);
}

// Puts the file where the reader looks, reads it, asks what was read and releases it.
template <typename Result, typename Read, typename Ask, typename Release>
void ReadAndAsk(const char* extension, const uint8_t* file, size_t fileSize, Read read, Ask ask,
                Release release)
{
    PutFile(extension, file, fileSize);
    Result* result = nullptr;
    if (read(result))
        ask(result);
    // Runs after a failed read too, with whatever the reader left in the pointer: null if it never
    // set it.
    release(result);
}

// The input workspace with every optional block kept, through the opener and the generic reader.
bool ReadWholeWorkspace(Enlighten::InputWorkspace*& workspace)
{
    const EngineString name = GetGIDataFileName(kHash, "iws.all");
    FileAccessor file;
    // ReadAndAsk has just put this file in place, so a failed open counts as a failed check and
    // not as a refused input.
    FuzzCheck(OpenGIDataFile(file, kDataFolder, name.c_str(), 0));
    // The stream reads through the accessor, so the accessor is declared first and destroyed last.
    OxlenGeoStream stream(file);
    workspace = ReadEveryBlock(stream);
    return workspace != nullptr;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first call and shared by all later ones.
    static Engine engine;
    if (size < 1)
        return 0;
    const uint8_t* file = data + 1;
    // An input of one byte is still a case: it gives the chosen reader an empty file.
    const size_t fileSize = size - 1;
    const auto nothingToAsk = [](const void*) {};
    // Each kind gets 32 of the 256 byte values; a first byte of 10, for instance, leaves 2 and
    // picks the albedo workspace.
    switch (data[0] % 8)
    {
    case 0:
        ReadAndAsk<Enlighten::InputWorkspace>(
            "iws.neo", file, fileSize,
            [](Enlighten::InputWorkspace*& result)
            { return ReadGIInputWorkspace(result, kDataFolder, kHash, false, -1); },
            AskWorkspace, Enlighten::ReleaseInputWorkspace);
        break;
    case 1:
        ReadAndAsk<void>(
            "vis", file, fileSize,
            [](void*& result) { return ReadGIVisibilityData(result, kDataFolder, kHash, false); },
            nothingToAsk, Enlighten::ReleaseVisibilityData);
        break;
    case 2:
        ReadAndAsk<Enlighten::TextureAlbedoWorkspaceMaterialData>(
            "taw", file, fileSize,
            [](Enlighten::TextureAlbedoWorkspaceMaterialData*& result)
            { return ReadGIAlbedoWorkspace(result, kDataFolder, kHash, false); },
            AskMaterialData, Enlighten::ReleaseTextureAlbedoWorkspaceMaterialData);
        break;
    case 3:
        ReadAndAsk<Enlighten::RadSystemCore>(
            "rsc.neo", file, fileSize,
            [](Enlighten::RadSystemCore*& result)
            { return ReadGISystemCore(result, kDataFolder, kHash, false, -1); },
            AskSystemCore, Enlighten::ReleaseRadSystemCore);
        break;
    case 4:
        // The asking lambda captures by reference, which holds because ReadAndAsk calls it before
        // returning.
        ReadAndAsk<RadiosityNormalTexture>(
            "rnt", file, fileSize,
            [](RadiosityNormalTexture*& result)
            { return ReadGINormalTexture(result, kDataFolder, kHash, false); },
            [&](const RadiosityNormalTexture* texture) { AskNormalTexture(texture, file, fileSize); },
            ReleaseRadiosityNormalTexture);
        break;
    case 5:
        ReadAndAsk<IntegerGrid2D>(
            "ecm", file, fileSize,
            [](IntegerGrid2D*& result) { return ReadGIGrid(result, kDataFolder, kHash, false); },
            [&](const IntegerGrid2D* grid) { AskGrid(grid, fileSize); }, IntegerGrid2D::Destroy);
        break;
    case 6:
        ReadAndAsk<Enlighten::RadProbeSetCore>(
            "rpc.neo", file, fileSize,
            [](Enlighten::RadProbeSetCore*& result)
            { return ReadGIProbeSetCore(result, kDataFolder, kHash, false, -1); },
            GetRadProbeSetCoreVariantName, Enlighten::ReleaseRadProbeSetCore);
        break;
    default:
        // The extension has to match the one ReadWholeWorkspace opens.
        ReadAndAsk<Enlighten::InputWorkspace>("iws.all", file, fileSize, ReadWholeWorkspace, AskWorkspace,
                                              Enlighten::ReleaseInputWorkspace);
        break;
    }
    return 0;
}
