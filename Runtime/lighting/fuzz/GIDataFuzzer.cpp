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
constexpr Hash128 kHash = {{0x3f, 0x01}};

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
    FuzzCheck(GetFileSystem()->GetMemoryFileSystem().SetFileData(path.c_str(), const_cast<uint8_t*>(data), size,
                                                                 false));
}

void AskWorkspace(const Enlighten::InputWorkspace* workspace)
{
    const int32_t points = Enlighten::GetNumberOfPointsInInputWorkspace(workspace);
    FuzzCheck(points >= 0);
    const std::vector<float> lighting(static_cast<size_t>(points) * 4, 0.5f);
    for (int32_t index = 0; index < points; ++index)
    {
        Enlighten::InputWorkspaceDebugPoint point;
        float colour[3];
        FuzzCheck(Enlighten::GetInputWorkspaceDebugPoint(workspace, index, point));
        FuzzCheck(Enlighten::GetInputWorkspaceLitDebugPoint(workspace, lighting.data(), index, colour));
    }
    GetInputWorkspaceVariantName(workspace);
}

void AskMaterialData(const Enlighten::TextureAlbedoWorkspaceMaterialData* material)
{
    Enlighten::MaterialDataHeader header;
    std::memcpy(&header, material->header, sizeof(header));
    if (header.albedoWidth < 1 || header.albedoHeight < 1 || int64_t{header.albedoWidth} * header.albedoHeight > 65536)
        return;
    std::vector<uint8_t> emissive(static_cast<size_t>(header.albedoWidth) * header.albedoHeight * 4);
    std::vector<uint8_t> workspace(Enlighten::CalcMaterialGuidsLookupWorkspaceSize(material));
    const float colour[4] = {1.0f, 0.5f, 0.25f, 1.0f};
    Enlighten::UpdateMaterialInAlbedoTextures(material, emissive.data(), header.albedoWidth, header.albedoHeight,
                                              Geo::GeoGuid{}, colour, workspace.data(), workspace.size());
}

void AskSystemCore(const Enlighten::RadSystemCore* core)
{
    int32_t width = 0;
    int32_t height = 0;
    if (Enlighten::GetTextureAlbedoSize(core, width, height))
        FuzzCheck(width > 0 && height > 0);
    if (Enlighten::GetOutputSize(core, width, height))
        FuzzCheck(width > 0 && height > 0);
    Enlighten::HasDirectionalOutput(core);
    GetRadSystemCoreVariantName(core);
}

void ReadEveryBlock(const char* extension)
{
    const EngineString name = GetGIDataFileName(kHash, extension);
    FileAccessor file;
    FuzzCheck(OpenGIDataFile(file, kDataFolder, name.c_str(), 0));
    OxlenGeoStream stream(file);
    Enlighten::InputWorkspace* workspace = ReadKitObject<Enlighten::InputWorkspace>(stream, 0xFFFFFFFFu);
    if (workspace != nullptr)
        AskWorkspace(workspace);
    Enlighten::ReleaseInputWorkspace(workspace);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Engine engine;
    if (size < 1)
        return 0;
    const uint8_t reader = data[0] % 8;
    const uint8_t* file = data + 1;
    const size_t fileSize = size - 1;
    switch (reader)
    {
    case 0:
    {
        PutFile("iws.neo", file, fileSize);
        Enlighten::InputWorkspace* workspace = nullptr;
        if (ReadGIInputWorkspace(workspace, kDataFolder, kHash, false, -1))
            AskWorkspace(workspace);
        Enlighten::ReleaseInputWorkspace(workspace);
        break;
    }
    case 1:
    {
        PutFile("vis", file, fileSize);
        void* visibility = nullptr;
        ReadGIVisibilityData(visibility, kDataFolder, kHash, false);
        Enlighten::ReleaseVisibilityData(visibility);
        break;
    }
    case 2:
    {
        PutFile("taw", file, fileSize);
        Enlighten::TextureAlbedoWorkspaceMaterialData* material = nullptr;
        if (ReadGIAlbedoWorkspace(material, kDataFolder, kHash, false))
            AskMaterialData(material);
        Enlighten::ReleaseTextureAlbedoWorkspaceMaterialData(material);
        break;
    }
    case 3:
    {
        PutFile("rsc.neo", file, fileSize);
        Enlighten::RadSystemCore* core = nullptr;
        if (ReadGISystemCore(core, kDataFolder, kHash, false, -1))
            AskSystemCore(core);
        Enlighten::ReleaseRadSystemCore(core);
        break;
    }
    case 4:
    {
        PutFile("rnt", file, fileSize);
        RadiosityNormalTexture* texture = nullptr;
        if (ReadGINormalTexture(texture, kDataFolder, kHash, false))
        {
            const uint64_t texels = uint64_t(texture->width) * uint64_t(texture->height);
            FuzzCheck(texels * 4 + 8 <= fileSize);
            if (texels > 0)
                FuzzCheck(texture->texels[texels * 4 - 1] == file[8 + texels * 4 - 1]);
        }
        ReleaseRadiosityNormalTexture(texture);
        break;
    }
    case 5:
    {
        PutFile("ecm", file, fileSize);
        IntegerGrid2D* grid = nullptr;
        if (ReadGIGrid(grid, kDataFolder, kHash, false))
        {
            const uint64_t values = uint64_t(grid->width) * uint64_t(grid->height);
            FuzzCheck(values * 4 + 8 <= fileSize);
            FuzzCheck((values == 0) == (grid->values == nullptr));
        }
        IntegerGrid2D::Destroy(grid);
        break;
    }
    case 6:
    {
        PutFile("rpc.neo", file, fileSize);
        Enlighten::RadProbeSetCore* core = nullptr;
        if (ReadGIProbeSetCore(core, kDataFolder, kHash, false, -1))
            GetRadProbeSetCoreVariantName(core);
        Enlighten::ReleaseRadProbeSetCore(core);
        break;
    }
    default:
        PutFile("iws.all", file, fileSize);
        ReadEveryBlock("iws.all");
        break;
    }
    return 0;
}
