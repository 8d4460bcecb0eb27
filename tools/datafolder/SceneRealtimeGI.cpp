/*
 * Builds a lit quad, enters it in the scene's Enlighten mapping as a system with an atlas of its
 * own, and writes the data files of that system. The three steps share no state but the fixed
 * hashes and the quad's position and scale constants: the mapping holds the same input and
 * radiosity hashes that the files carry inside and in their names. The quad must be made before it
 * is entered, because the mapping stores its renderer's instance ID. The files are computed from
 * constants alone, so they can be written before or after the other steps.
 */
#include "tools/datafolder/SceneRealtimeGI.h"

#include "Platform/Enlighten/KitHeaders.h"
#include "Platform/Enlighten/KitObjectWriter.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/lighting/gi/GIDataFiles.h"
#include "Runtime/lighting/settings/EnlightenSceneMapping.h"
#include "Runtime/lighting/settings/LightmapSettings.h"
#include "Runtime/meshes/renderers/MeshFilter.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/resources/BuiltinResources.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
// The hashes the builder gives the system: fixed, so that two runs write the same bytes.
Hash128 ShowcaseHash(uint8_t kind)
{
    // Starts from zeros so that the bytes which neither the tag nor the kind fills are fixed too:
    // the ten letters take bytes 0 to 9, bytes 10 to 14 stay 0 and the kind takes byte 15.
    Hash128 hash = {};
    const char tag[] = "ShowcaseGI";
    std::memcpy(hash.bytes, tag, sizeof(tag) - 1);
    hash.bytes[15] = kind;
    return hash;
}

// The kinds must differ from each other, since byte 15 is the sole difference between the hashes.
constexpr uint8_t kInputSystemKind = 1;
constexpr uint8_t kRadiositySystemKind = 2;
constexpr uint8_t kAtlasKind = 3;
constexpr uint8_t kInstanceKind = 4;

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    // A file that did not open is never written to. An empty byte list counts as written, because
    // fwrite then returns 0, which equals the size.
    bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes what is still buffered, so a full disk may show up here first; a failed
    // close therefore counts as a failed write.
    if (file != nullptr && std::fclose(file) != 0)
        written = false;
    if (!written)
        ErrorString(Format("The GI data file %s could not be written", path.c_str()).c_str());
    return written;
}
} // namespace

Hash128 ShowcaseGIInputSystemHash()
{
    return ShowcaseHash(kInputSystemKind);
}

Hash128 ShowcaseGIRadiositySystemHash()
{
    return ShowcaseHash(kRadiositySystemKind);
}

RealtimeQuad MakeShowcaseRealtimeQuad(Shader& shader, const FileObjects& builtinResources)
{
    // When the material cannot be made, all three pointers come back null and no game object has
    // been created.
    RealtimeQuad made;
    auto* material =
        static_cast<Material*>(ProduceObject(ClassID::Material, 0, kMemBaseObject, kCreateObjectDefault));
    if (material == nullptr)
        return made;
    material->SetShader(&shader);
    material->Reset();
    material->SetName(kRealtimeQuadName);
    material->SaveColor(GetFastPropertyID("_Color"), kRealtimeQuadColor);
    made.material = material;

    GameObject& gameObject = CreateGameObject(kRealtimeQuadName, "MeshFilter", "MeshRenderer", nullptr);
    Transform& transform = *gameObject.GetTransformComponent();
    transform.SetPosition(kRealtimeQuadPosition);
    transform.SetLocalScale(Vector3f(kRealtimeQuadScale, kRealtimeQuadScale, kRealtimeQuadScale));
    const Object* mesh =
        FindFileObject(builtinResources, GetBuiltinResourcePathID(ClassID::Mesh, "Quad.fbx"));
    // A mesh missing from the built-in resources leaves the filter with instance ID 0, and the
    // quad is still returned.
    if (auto* filter = static_cast<MeshFilter*>(gameObject.FindComponentExact(ClassID::MeshFilter)))
        filter->SetSharedMesh(mesh != nullptr ? mesh->GetInstanceID() : 0);
    made.renderer = static_cast<MeshRenderer*>(gameObject.FindComponentExact(ClassID::MeshRenderer));
    // The renderer can be null while the object and material are set, so a caller must test it
    // before handing it to AddShowcaseGISystem as a reference.
    if (made.renderer != nullptr)
    {
        made.renderer->SetMaterialCount(1);
        made.renderer->SetMaterial(material->GetInstanceID(), 0);
        made.renderer->SetLightProbeUsage(0);
        // AddShowcaseGISystem appends its atlas at the end of the mapping, so index 0 fits a
        // mapping that held no atlas before.
        made.renderer->SetLightmapIndexDynamic(0);
    }
    made.gameObject = &gameObject;
    return made;
}

void AddShowcaseGISystem(LightmapSettings& settings, const MeshRenderer& quad)
{
    // The indices below are the list sizes before the new entries go in, so they name the places
    // those entries will take. With two systems already present, the new systemId is 2; reading
    // the sizes after the pushes would give 3.
    EnlightenSceneMapping& mapping = settings.GetEnlightenSceneMapping();
    EnlightenRendererInformation renderer;
    renderer.renderer.SetInstanceID(quad.GetInstanceID());
    // A scale of 1 and an offset of 0: the quad's renderer covers its whole system.
    renderer.dynamicLightmapSTInSystem = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
    renderer.systemId = static_cast<int32_t>(mapping.m_Systems.size());
    renderer.instanceHash = ShowcaseHash(kInstanceKind);
    EnlightenSystemInformation system;
    system.rendererIndex = static_cast<uint32_t>(mapping.m_Renderers.size());
    system.rendererSize = 1;
    system.atlasIndex = static_cast<int32_t>(mapping.m_SystemAtlases.size());
    system.inputSystemHash = ShowcaseGIInputSystemHash();
    system.radiositySystemHash = ShowcaseGIRadiositySystemHash();
    EnlightenSystemAtlasInformation atlas;
    atlas.atlasSize = kShowcaseGIOutputSize;
    atlas.atlasHash = ShowcaseHash(kAtlasKind);
    atlas.firstSystemId = renderer.systemId;
    mapping.m_Renderers.push_back(renderer);
    mapping.m_Systems.push_back(system);
    mapping.m_SystemAtlases.push_back(atlas);
    // Comes after the pushes, so that the lookup takes in the new renderer.
    mapping.RebuildRendererLookup();
}

bool WriteShowcaseGIData(const std::string& sceneGIFolder)
{
    // The radiosity hash names the files, while the input hash goes inside them as the system's
    // GUID.
    const Hash128 hash = ShowcaseGIRadiositySystemHash();
    const Hash128 guid = ShowcaseGIInputSystemHash();
    Enlighten::SystemFilesContent content;
    std::memcpy(content.systemGuid.bytes, guid.bytes, sizeof(guid.bytes));
    content.outputWidth = kShowcaseGIOutputSize;
    content.outputHeight = kShowcaseGIOutputSize;
    content.albedoWidth = kShowcaseGIOutputSize;
    content.albedoHeight = kShowcaseGIOutputSize;
    for (int32_t y = 0; y < kShowcaseGIOutputSize; ++y)
        for (int32_t x = 0; x < kShowcaseGIOutputSize; ++x)
        {
            // Samples lie at texel centres: with 4 texels a side, x = 0 gives u = 0.125 and x = 3
            // gives 0.875.
            const float u = (float(x) + 0.5f) / kShowcaseGIOutputSize;
            const float v = (float(y) + 0.5f) / kShowcaseGIOutputSize;
            const float side = kRealtimeQuadScale / kShowcaseGIOutputSize;
            // The quad is unrotated, so u and v run along world x and y and z stays constant; u =
            // 0.125 lies 0.375 of the scale left of the quad's middle. The areas of the 16 points
            // add up to the quad's area. The last value is the list's size before the push, which
            // is y * 4 + x: the point at x = 1, y = 2 gets 9.
            content.inputPoints.push_back(
                {{kRealtimeQuadPosition.x + (u - 0.5f) * kRealtimeQuadScale,
                  kRealtimeQuadPosition.y + (v - 0.5f) * kRealtimeQuadScale, kRealtimeQuadPosition.z},
                 side * side,
                 {u, v},
                 uint32_t(content.inputPoints.size())});
        }
    content.visibilityData = {0, 0, 0, 0};
    content.gridValue = 0;
    for (const auto& [extension, bytes] : Enlighten::WriteSystemFiles(content))
    {
        // The folder is cut from the finished path, so a folder inside the file name is made as
        // well. The first failure ends the loop, and files written before it stay.
        const std::string path = sceneGIFolder + "/" + GetGIDataFileName(hash, extension).c_str();
        if (!GetFileSystem()->CreateFolderRecursive(path.substr(0, path.rfind('/'))) ||
            !WriteBytes(path, bytes))
            return false;
    }
    return true;
}
