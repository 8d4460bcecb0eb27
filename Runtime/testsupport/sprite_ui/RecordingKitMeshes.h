/*
 * Implements the kit's mesh interface in memory: script objects serve as bare handles, and maps
 * keyed by their addresses hold what a real mesh, component, material or texture would hold. Array
 * uploads run through Store, which copies the data and has Count note the channel, while
 * components are made by AddComponent and looked up by Find. Destroying something only marks its
 * record, so a test can still inspect it afterwards. The strong handles matter to the maps too: a
 * collected object's address could be reused and would then match an old record.
 */
#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Heap.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitMeshes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// Meshes, filters, renderers, materials and textures for the kit's tests and benchmark (the player never
// installs it). Every handle is a plain script object of the engine's object or component class, kept alive
// by a strong handle until the double goes; each mesh keeps copies of the arrays it was given and counts the
// uploads per channel, so a test reads what the engine would have received.
class RecordingKitMeshes : public SpriteUI::KitMeshes
{
public:
    using Vector2 = OxlenEngine::Vector2;
    using Vector3 = OxlenEngine::Vector3;
    using Color = OxlenEngine::Color;

    // The values index MeshRecord::uploads and also appear in its calls list. kChannelCount sizes
    // that array, so it must stay last and new channels go before it.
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

    // Holds the latest contents of each array next to the running history of calls. ClearMesh
    // resets the contents but carries the history over.
    struct MeshRecord
    {
        std::vector<Vector3> vertices;
        std::vector<Vector2> uv;
        std::vector<Vector2> uv2;
        std::vector<Color> colors;
        std::vector<int32_t> triangles;
        std::vector<OxlenEngine::BoneWeight> boneWeights;
        std::vector<OxlenEngine::Matrix4x4> bindposes;
        std::array<int32_t, kChannelCount> uploads{};
        // Every upload, clear, normals and bounds call in the order made.
        std::vector<Channel> calls;
        bool keptOnLoad = false;
        bool destroyed = false;
    };
    // One record type serves filters, renderers and skinned renderers, so some fields stay at
    // their defaults: bones, for example, are set just through SetBones.
    struct ComponentRecord
    {
        OxlenEngine::GameObject* gameObject = nullptr;
        Object* sharedMesh = nullptr;
        Object* sharedMaterial = nullptr;
        // Null until GetMaterial first makes the renderer its own material.
        Object* ownMaterial = nullptr;
        std::vector<OxlenEngine::Transform*> bones;
        bool enabled = true;
        bool destroyed = false;
        bool destroyedImmediately = false;
    };
    struct MaterialRecord
    {
        Object* mainTexture = nullptr;
        Color color{1.0f, 1.0f, 1.0f, 1.0f};
    };

    ~RecordingKitMeshes() override
    {
        // Releases the strong handles, after which the runtime may collect the objects; pointers
        // obtained from this double must not be used beyond its life.
        for (uint32_t handle : m_Handles)
            script_runtime::FreeHandle(handle);
    }

    // A texture of the size; a material with the texture as its main texture.
    Object* NewTexture(int32_t width, int32_t height)
    {
        Object* texture = NewObject();
        m_TextureSizes[texture] = {width, height};
        return texture;
    }
    Object* NewMaterial(Object* mainTexture)
    {
        Object* material = NewObject();
        // The lookup creates the record, so a new material starts with the default white colour.
        m_Materials[material].mainTexture = mainTexture;
        return material;
    }
    // A skinned mesh renderer on the game object.
    Component* AddSkinnedMeshRenderer(GameObject* gameObject) { return AddComponent(gameObject, m_Skinned); }

    // Throws std::out_of_range for an object that CreateMesh did not make. The reference stays
    // valid while other meshes are added, since std::map does not move its entries.
    MeshRecord& Mesh(Object* mesh) { return m_Meshes.at(mesh); }
    // Counts destroyed meshes as well, because records are never erased.
    int32_t MeshCount() const { return static_cast<int32_t>(m_Meshes.size()); }
    ComponentRecord& Record(Component* component) { return m_Components.at(component); }
    // Zeroes every mesh's upload counts.
    void ResetUploads()
    {
        for (auto& [mesh, record] : m_Meshes)
        {
            // Just the history is reset; arrays and flags stay. Counts and call order are cleared
            // together so that both describe the same stretch of the test.
            record.uploads.fill(0);
            record.calls.clear();
        }
    }

    Object* CreateMesh() override
    {
        Object* mesh = NewObject();
        // Indexing inserts the empty record that later calls need, as Mesh does not create missing
        // ones.
        m_Meshes[mesh];
        return mesh;
    }
    void ClearMesh(Object* mesh) override
    {
        MeshRecord& record = Mesh(mesh);
        // Saves the history before the record is replaced by a fresh one. After three vertex
        // uploads and a clear, vertices is empty, uploads[kVertices] is still 3, uploads[kClears]
        // has grown by 1 and calls ends with kClears.
        const std::array<int32_t, kChannelCount> uploads = record.uploads;
        std::vector<Channel> calls = std::move(record.calls);
        record = MeshRecord{};
        record.uploads = uploads;
        record.calls = std::move(calls);
        Count(mesh, kClears);
    }
    void SetVertices(Object* mesh, ScriptingArrayOf<Vector3>* vertices) override
    {
        Store(mesh, kVertices, Mesh(mesh).vertices, vertices);
    }
    // Returns a new array on each call, so changing its elements does not affect the mesh until
    // they are set again.
    ScriptingArrayOf<Vector3>* GetVertices(Object* mesh) override { return Copy(Mesh(mesh).vertices); }
    void SetUV(Object* mesh, ScriptingArrayOf<Vector2>* uvs) override
    {
        Store(mesh, kUV, Mesh(mesh).uv, uvs);
    }
    void SetUV2(Object* mesh, ScriptingArrayOf<Vector2>* uvs) override
    {
        Store(mesh, kUV2, Mesh(mesh).uv2, uvs);
    }
    void SetColors(Object* mesh, ScriptingArrayOf<Color>* colors) override
    {
        Store(mesh, kColors, Mesh(mesh).colors, colors);
    }
    void SetTriangles(Object* mesh, ScriptingArrayOf<int32_t>* triangles) override
    {
        Store(mesh, kTriangles, Mesh(mesh).triangles, triangles);
    }
    ScriptingArrayOf<int32_t>* GetTriangles(Object* mesh) override { return Copy(Mesh(mesh).triangles); }
    void SetBoneWeights(Object* mesh, ScriptingArrayOf<OxlenEngine::BoneWeight>* weights) override
    {
        Store(mesh, kBoneWeights, Mesh(mesh).boneWeights, weights);
    }
    void SetBindposes(Object* mesh, ScriptingArrayOf<OxlenEngine::Matrix4x4>* poses) override
    {
        Store(mesh, kBindposes, Mesh(mesh).bindposes, poses);
    }
    // No normals are computed; the call is just counted, as is the one for bounds.
    void RecalculateNormals(Object* mesh) override { Count(mesh, kNormals); }
    void RecalculateBounds(Object* mesh) override { Count(mesh, kBounds); }

    Component* GetMeshFilter(GameObject* gameObject) override { return Find(gameObject, m_Filters); }
    Component* AddMeshFilter(GameObject* gameObject) override { return AddComponent(gameObject, m_Filters); }
    Component* GetMeshRenderer(GameObject* gameObject) override { return Find(gameObject, m_Renderers); }
    Component* AddMeshRenderer(GameObject* gameObject) override
    {
        return AddComponent(gameObject, m_Renderers);
    }
    Object* GetSharedMesh(Component* filter) override { return Record(filter).sharedMesh; }
    void SetSharedMesh(Component* filter, Object* mesh) override { Record(filter).sharedMesh = mesh; }
    bool GetEnabled(Component* renderer) override { return Record(renderer).enabled; }
    void SetEnabled(Component* renderer, bool enabled) override { Record(renderer).enabled = enabled; }
    Object* GetSharedMaterial(Component* renderer) override { return Record(renderer).sharedMaterial; }
    void SetSharedMaterial(Component* renderer, Object* material) override
    {
        Record(renderer).sharedMaterial = material;
    }
    Object* GetMaterial(Component* renderer) override
    {
        ComponentRecord& record = Record(renderer);
        // The first call gives the renderer its own material with the shared one's main texture,
        // and later calls return that same object. The new material also becomes the shared one,
        // so GetSharedMaterial returns it from then on. A renderer with neither material gets
        // null, and nothing is created.
        if (record.ownMaterial == nullptr && record.sharedMaterial != nullptr)
        {
            record.ownMaterial = NewMaterial(m_Materials[record.sharedMaterial].mainTexture);
            record.sharedMaterial = record.ownMaterial;
        }
        return record.ownMaterial;
    }
    // The same default bounds for every renderer, whatever its mesh contains.
    OxlenEngine::Bounds GetBounds(Component*) override { return {}; }
    Component* GetSkinnedMeshRenderer(GameObject* gameObject) override { return Find(gameObject, m_Skinned); }
    Object* GetSkinnedSharedMesh(Component* renderer) override { return Record(renderer).sharedMesh; }
    void SetSkinnedSharedMesh(Component* renderer, Object* mesh) override
    {
        Record(renderer).sharedMesh = mesh;
    }
    void SetBones(Component* renderer, ScriptingArrayOf<OxlenEngine::Transform*>* bones) override
    {
        // Copies the pointers and replaces the earlier list; the array must not be null.
        Record(renderer).bones.assign(bones->Elements(), bones->Elements() + bones->length);
    }
    // Unlike meshes and components, an unknown material is no error: the lookup adds a record
    // without a texture and with a white colour.
    Object* GetMainTexture(Object* material) override { return m_Materials[material].mainTexture; }
    void SetMainTexture(Object* material, Object* texture) override
    {
        m_Materials[material].mainTexture = texture;
    }
    Color GetColor(Object* material) override { return m_Materials[material].color; }
    void SetColor(Object* material, Color color) override { m_Materials[material].color = color; }
    // Throws std::out_of_range for a texture that NewTexture did not make.
    int32_t GetTextureWidth(Object* texture) override { return m_TextureSizes.at(texture).first; }
    int32_t GetTextureHeight(Object* texture) override { return m_TextureSizes.at(texture).second; }

    void Destroy(Object* object, bool immediately) override
    {
        // Marks the mesh and keeps its record and arrays. Whether the call was immediate is noted
        // for components alone, and materials and textures have no mark at all.
        if (auto mesh = m_Meshes.find(object); mesh != m_Meshes.end())
            mesh->second.destroyed = true;
        // Matched as objects: what is destroyed may be a mesh or material, not a component.
        auto component = std::find_if(m_Components.begin(), m_Components.end(),
                                      [object](const auto& entry) { return entry.first == object; });
        if (component != m_Components.end())
        {
            component->second.destroyed = true;
            component->second.destroyedImmediately = immediately;
        }
    }
    // Accepts meshes alone: any other object makes the lookup throw.
    void DontDestroyOnLoad(Object* object) override { Mesh(object).keptOnLoad = true; }

private:
    using ComponentsByObject = std::map<GameObject*, Component*>;

    Object* NewObject() { return Keep(script_runtime::New<Object>()); }
    template <typename T> T* Keep(T* object)
    {
        m_Handles.push_back(script_runtime::NewHandle(object));
        return object;
    }
    // The record is found by component, the component by game object and kind. A second component
    // of the same kind takes over the game object's entry, while the first keeps its record.
    Component* AddComponent(GameObject* gameObject, ComponentsByObject& kind)
    {
        Component* component = Keep(script_runtime::New<Component>());
        m_Components[component].gameObject = gameObject;
        kind[gameObject] = component;
        return component;
    }
    Component* Find(GameObject* gameObject, ComponentsByObject& kind)
    {
        auto found = kind.find(gameObject);
        // A destroyed component counts as absent at once, whether or not its destruction was
        // immediate, so a caller that gets null can add a fresh one.
        if (found == kind.end() || Record(found->second).destroyed)
            return nullptr;
        return found->second;
    }
    template <typename T>
    void Store(Object* mesh, Channel channel, std::vector<T>& target, ScriptingArrayOf<T>* source)
    {
        // Copies the elements, so later writes to the caller's array do not show in the record.
        // The array must not be null; an empty one empties the target and still counts as an
        // upload.
        target.assign(source->Elements(), source->Elements() + source->length);
        Count(mesh, channel);
    }
    void Count(Object* mesh, Channel channel)
    {
        // Updates both forms of the history together: how often a channel was used and where it
        // falls in the sequence.
        MeshRecord& record = Mesh(mesh);
        ++record.uploads[channel];
        record.calls.push_back(channel);
    }
    template <typename T> static ScriptingArrayOf<T>* Copy(const std::vector<T>& source)
    {
        ScriptingArrayOf<T>* copy = SpriteUI::NewKitArray<T>(source.size());
        for (size_t i = 0; i < source.size(); ++i)
            (*copy)[i] = source[i];
        return copy;
    }

    std::map<Object*, MeshRecord> m_Meshes;
    std::map<Component*, ComponentRecord> m_Components;
    // One map for each kind, so a game object can have a filter, a renderer and a skinned renderer
    // side by side; the records of all three are in m_Components.
    ComponentsByObject m_Filters;
    ComponentsByObject m_Renderers;
    ComponentsByObject m_Skinned;
    std::map<Object*, MaterialRecord> m_Materials;
    std::map<Object*, std::pair<int32_t, int32_t>> m_TextureSizes;
    std::vector<uint32_t> m_Handles;
};
