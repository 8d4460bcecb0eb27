/*
 * Creates textures, materials, meshes and renderers through the script API, and reports what an
 * engine mesh holds and how often each of its channels was changed. The engine's change counters
 * keep running, so ResetUploads copies the counters of the existing meshes as baselines, and Mesh
 * subtracts the matching baseline from the current values. A test therefore sets up its scene,
 * calls ResetUploads, runs the step under test and then reads the record from Mesh. The creation
 * helpers are static and independent of the baselines, which are the one piece of state an
 * instance holds.
 */
#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/serialization/scenes/SceneManager.h"
#include "Runtime/testsupport/sprite_ui/EngineMeshClasses.h"
#include "script_api/math/Color.h"
#include "script_api/meshes/Mesh.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

// The engine's meshes as the kit's tests use them: textures, materials, filters and renderers made through
// the script API, and what a test reads of an engine mesh: its arrays through the script getters (colours
// from the mesh at full precision) and, from the mesh's change counts, the uploads per channel and the order
// of each channel's latest change since the last ResetUploads.
class TestEngineMeshes
{
public:
    // The enumerator values serve as indices into kParts and MeshRecord::uploads, so kChannelCount
    // has to stay last: it sizes both arrays and bounds the loop in Mesh.
    enum Channel
    {
        kVertices,
        kUV,
        kUV2,
        kColors,
        kTriangles,
        kBoneWeights,
        kBindposes,
        kNormals,
        kBounds,
        kClears,
        kChannelCount
    };

    // A detached snapshot: the arrays are copies, so a record taken before a change can be
    // compared with one taken after it.
    struct MeshRecord
    {
        std::vector<OxlenEngine::Vector3> vertices;
        std::vector<OxlenEngine::Vector2> uv;
        std::vector<OxlenEngine::Vector2> uv2;
        std::vector<OxlenEngine::Color> colors;
        std::vector<int32_t> triangles;
        // Indexed by Channel. Each entry is the number of changes since the baseline, not the
        // number of elements uploaded.
        std::array<int32_t, kChannelCount> uploads{};
        // The channels changed since the reset, in the order of their latest change.
        std::vector<Channel> calls;
    };

    using Object = OxlenEngine::Object;
    using GameObject = OxlenEngine::GameObject;

    static OxlenEngine::Texture2D* NewTexture(int32_t width, int32_t height)
    {
        return NewEngineTexture(width, height);
    }
    // The cast is unchecked, so the object passed in has to be a texture.
    static OxlenEngine::Material* NewMaterial(Object* mainTexture)
    {
        return NewEngineMaterial(static_cast<OxlenEngine::Texture*>(mainTexture));
    }
    // New and Construct are two steps; the handle is returned after the script constructor has
    // run.
    static OxlenEngine::Mesh* CreateMesh()
    {
        auto* mesh = script_runtime::New<OxlenEngine::Mesh>();
        mesh->Construct();
        return mesh;
    }
    static OxlenEngine::MeshFilter* AddMeshFilter(GameObject* gameObject)
    {
        return gameObject->AddComponent<OxlenEngine::MeshFilter>();
    }
    static OxlenEngine::MeshRenderer* AddMeshRenderer(GameObject* gameObject)
    {
        return gameObject->AddComponent<OxlenEngine::MeshRenderer>();
    }
    static OxlenEngine::SkinnedMeshRenderer* AddSkinnedMeshRenderer(GameObject* gameObject)
    {
        return gameObject->AddComponent<OxlenEngine::SkinnedMeshRenderer>();
    }
    static OxlenEngine::MeshFilter* GetMeshFilter(GameObject* gameObject)
    {
        return gameObject->GetComponent<OxlenEngine::MeshFilter>();
    }
    static OxlenEngine::MeshRenderer* GetMeshRenderer(GameObject* gameObject)
    {
        return gameObject->GetComponent<OxlenEngine::MeshRenderer>();
    }
    // Casts to the common renderer base, so it takes both mesh renderers and skinned ones. Neither
    // cast is checked at run time.
    static void SetSharedMaterial(OxlenEngine::Component* renderer, Object* material)
    {
        static_cast<OxlenEngine::Renderer*>(renderer)->set_sharedMaterial(
            static_cast<OxlenEngine::Material*>(material));
    }
    // Here the component has to be a MeshFilter; a renderer must not be passed.
    static void SetSharedMesh(OxlenEngine::Component* filter, Object* mesh)
    {
        static_cast<OxlenEngine::MeshFilter*>(filter)->set_sharedMesh(static_cast<OxlenEngine::Mesh*>(mesh));
    }
    // Whether the object survives scene loads.
    static bool KeptOnLoad(Object* object)
    {
        // The scene manager reports the kept objects by instance id, so the lookup compares ids
        // and not handles.
        std::set<int32_t> kept;
        GetSceneManager().CollectDontDestroyOnLoadObjects(kept);
        return kept.count(object->GetInstanceID()) != 0;
    }

    // Zeroes the upload counts of every engine mesh there is.
    void ResetUploads()
    {
        // The clear is needed because emplace leaves an existing key untouched: without it, a
        // second reset would keep the counts of the first.
        m_Baselines.clear();
        // The leading colons pick the engine's native classes; inside this class, Object is the
        // script API alias and Mesh is the member function.
        dynamic_array<::Object*> meshes;
        FindObjectsOfClass(::Mesh::kClassID, meshes, false);
        for (::Object* mesh : meshes)
            m_Baselines.emplace(static_cast<::Mesh*>(mesh), static_cast<::Mesh*>(mesh)->GetChanges());
    }

    // The handle has to be a mesh that still has its native object, since the casts are unchecked
    // and the native pointer is dereferenced.
    MeshRecord Mesh(Object* handle) const
    {
        auto* mesh = static_cast<OxlenEngine::Mesh*>(handle);
        auto* native = static_cast<::Mesh*>(handle->GetCachedPtr());
        MeshRecord record;
        record.vertices = ElementsOf(mesh->get_vertices());
        record.uv = ElementsOf(mesh->get_uv());
        record.uv2 = ElementsOf(mesh->get_uv2());
        record.colors = ColorsOf(*native);
        record.triangles = ElementsOf(mesh->get_triangles());
        // A mesh made after the last reset has no baseline and counts from 0, so its record covers
        // everything since its creation. With a baseline count of 3 and a current count of 5, the
        // record shows 2 uploads.
        const auto baseline = m_Baselines.find(native);
        const MeshChanges& now = native->GetChanges();
        // Pairs sort by serial first. If colours last changed at serial 9 and vertices at serial
        // 12, calls becomes kColors, kVertices. A channel changed several times appears once, at
        // its latest place.
        std::vector<std::pair<uint32_t, Channel>> latest;
        for (int32_t channel = 0; channel < kChannelCount; ++channel)
        {
            const MeshChangePart part = kParts[static_cast<size_t>(channel)];
            const uint32_t before = baseline != m_Baselines.end() ? baseline->second.GetCount(part) : 0;
            const uint32_t since = baseline != m_Baselines.end() ? baseline->second.GetLatest(part) : 0;
            record.uploads[static_cast<size_t>(channel)] = static_cast<int32_t>(now.GetCount(part) - before);
            if (now.GetLatest(part) > since)
                latest.emplace_back(now.GetLatest(part), static_cast<Channel>(channel));
        }
        std::sort(latest.begin(), latest.end());
        for (const auto& [serial, channel] : latest)
            record.calls.push_back(channel);
        return record;
    }

private:
    // One entry per Channel, in the enumerators' order. Reordering one list without the other
    // would credit changes to the wrong channel.
    static constexpr std::array<MeshChangePart, kChannelCount> kParts = {
        MeshChangePart(kShaderChannelVertex),
        MeshChangePart(kShaderChannelTexCoord0),
        MeshChangePart(kShaderChannelTexCoord1),
        MeshChangePart(kShaderChannelColor),
        kMeshChangeIndices,
        kMeshChangeBoneWeights,
        kMeshChangeBindposes,
        MeshChangePart(kShaderChannelNormal),
        kMeshChangeBounds,
        kMeshChangeClear};

    // A mesh without a colour channel gives an empty list, which lets a test tell missing colours
    // from default ones.
    static std::vector<OxlenEngine::Color> ColorsOf(const ::Mesh& mesh)
    {
        if ((mesh.GetAvailableChannels() & ChannelBit(kShaderChannelColor)) == 0)
            return {};
        // The extraction writes through a bare pointer, so the buffer is sized to the vertex count
        // beforehand.
        std::vector<ColorRGBA> colors(mesh.GetVertexCount());
        mesh.ExtractColorArrayConverting(colors.data());
        std::vector<OxlenEngine::Color> result;
        for (const ColorRGBA& color : colors)
            result.push_back({color.r, color.g, color.b, color.a});
        return result;
    }

    // Keyed by the native mesh, because that is where the counters live. The values are copies
    // that stay fixed while the mesh goes on counting.
    std::map<::Mesh*, MeshChanges> m_Baselines;
};
