/*
 * Finds built-in resources by class and name. InitializeResources turns a fixed list of path IDs
 * into a name-sorted table of instance IDs; GetResource searches that table and dereferences the
 * ID it finds. The IDs come from the persistent manager, so the manager has to exist before the
 * table is filled. One shared BuiltinResources is made by the start-up callback or by the first
 * call of GetBuiltinResources, whichever comes first, and is deleted at shut-down.
 */
#include "Runtime/serialization/resources/BuiltinResources.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/startup/StartupCallbacks.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/serialization/persistent/PersistentManager.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
struct TableRow
{
    // The object's ID within kResourceFile; it becomes an instance ID only through the persistent
    // manager.
    int64_t pathID;
    int32_t classID;
    // Not unique by itself: "Arial.ttf" names a Material, a Font and a Texture2D, so lookups need
    // the class too.
    const char* name;
};

// These rows stand in path ID order, which no lookup relies on: InitializeResources sorts its own
// copy, and GetBuiltinResourcePathID scans from the start. A pair of class and name must stay
// unique here, or a lookup could reach only one of its rows.
constexpr TableRow kBuiltinTable[] = {
    {17, ClassID::Shader, "Internal-ErrorShader.shader"},
    {62, ClassID::Shader, "Camera-DepthNormalTexture.shader"},
    {64, ClassID::Shader, "Internal-PrePassCollectShadows.shader"},
    {65, ClassID::Shader, "Internal-CombineDepthNormals.shader"},
    {66, ClassID::Shader, "Internal-BlitCopy.shader"},
    {68, ClassID::Shader, "Internal-Clear.shader"},
    {69, ClassID::Shader, "Internal-Colored.shader"},
    {102, ClassID::Shader, "Internal-Flare.shader"},
    {105, ClassID::Shader, "Internal-Halo.shader"},
    {9000, ClassID::Shader, "Internal-GUITextureClip.shader"},
    {9001, ClassID::Shader, "Internal-GUITextureClipText.shader"},
    {9002, ClassID::Shader, "Internal-GUITexture.shader"},
    {9003, ClassID::Shader, "Internal-GUITextureBlit.shader"},
    {10001, ClassID::Texture2D, "Soft.psd"},
    {10100, ClassID::Material, "Arial.ttf"},
    {10101, ClassID::Shader, "Font.shader"},
    {10102, ClassID::Font, "Arial.ttf"},
    {10103, ClassID::Texture2D, "Arial.ttf"},
    {10200, ClassID::Mesh, "Sphere.fbx"},
    {10202, ClassID::Mesh, "Cube.fbx"},
    {10203, ClassID::Mesh, "Cylinder.fbx"},
    {10204, ClassID::Mesh, "Plane.fbx"},
    {10205, ClassID::Mesh, "Capsule.fbx"},
    {10206, ClassID::Mesh, "New-Cylinder.fbx"},
    {10207, ClassID::Mesh, "New-Sphere.fbx"},
    {10208, ClassID::Mesh, "New-Capsule.fbx"},
    {10209, ClassID::Mesh, "New-Plane.fbx"},
    {10210, ClassID::Mesh, "Quad.fbx"},
    {10211, ClassID::Mesh, "icosphere.fbx"},
    {10212, ClassID::Mesh, "icosahedron.fbx"},
    {10213, ClassID::Mesh, "pyramid.fbx"},
    {10401, ClassID::Texture2D, "EscToExit_back.png"},
    {10402, ClassID::Texture2D, "EscToExit_text.png"},
    {10411, ClassID::Texture2D, "WarningSign.psd"},
    {10753, ClassID::Shader, "Sprites-Default.shader"},
    {10754, ClassID::Material, "Sprites-Default.mat"},
    {11000, ClassID::MonoBehaviour, "GameSkin/GameSkin.guiskin"},
    {11001, ClassID::Texture2D, "GameSkin/box.png"},
    {11002, ClassID::Texture2D, "GameSkin/button active.png"},
    {11003, ClassID::Texture2D, "GameSkin/button hover.png"},
    {11004, ClassID::Texture2D, "GameSkin/button on hover.png"},
    {11005, ClassID::Texture2D, "GameSkin/button on.png"},
    {11006, ClassID::Texture2D, "GameSkin/button.png"},
    {11007, ClassID::Texture2D, "GameSkin/horizontal scrollbar thumb.png"},
    {11008, ClassID::Texture2D, "GameSkin/horizontal scrollbar.png"},
    {11009, ClassID::Texture2D, "GameSkin/horizontalslider.png"},
    {11010, ClassID::Texture2D, "GameSkin/slider thumb active.png"},
    {11011, ClassID::Texture2D, "GameSkin/slider thumb.png"},
    {11012, ClassID::Texture2D, "GameSkin/slidert humb hover.png"},
    {11013, ClassID::Texture2D, "GameSkin/toggle active.png"},
    {11014, ClassID::Texture2D, "GameSkin/toggle hover.png"},
    {11015, ClassID::Texture2D, "GameSkin/toggle on hover.png"},
    {11016, ClassID::Texture2D, "GameSkin/toggle on.png"},
    {11017, ClassID::Texture2D, "GameSkin/toggle on active.png"},
    {11018, ClassID::Texture2D, "GameSkin/toggle.png"},
    {11019, ClassID::Texture2D, "GameSkin/vertical scrollbar thumb.png"},
    {11020, ClassID::Texture2D, "GameSkin/vertical scrollbar.png"},
    {11021, ClassID::Texture2D, "GameSkin/verticalslider.png"},
    {11022, ClassID::Texture2D, "GameSkin/window on.png"},
    {11023, ClassID::Texture2D, "GameSkin/window.png"},
    {11024, ClassID::Texture2D, "GameSkin/textfield.png"},
    {11025, ClassID::Texture2D, "GameSkin/textfield on.png"},
    {11026, ClassID::Texture2D, "GameSkin/textfield hover.png"},
    {11998, ClassID::MonoScript, "DeveloperConsole"},
    {11999, ClassID::MonoScript, "UserAuthorizationDialog"},
    {12001, ClassID::MonoScript, "GUISkin"},
};

// The names the engine asks for before the table is filled.
constexpr const char* kEarlyNames[] = {
    "Internal-Halo.shader", "Internal-GUITexture.shader", "Soft.psd",
    "UI/UI-Default.shader", "UI/UI-DefaultFont.shader",   "Normal-Diffuse.shader"};

BuiltinResources* g_BuiltinResources = nullptr;

void CreateBuiltinResources(void*)
{
    // Does nothing when GetBuiltinResources has already made the instance, so an early use and the
    // start-up callback share one table.
    if (g_BuiltinResources == nullptr)
        g_BuiltinResources = OXLEN_NEW(BuiltinResources, kMemResource);
}

void FreeBuiltinResources(void*)
{
    OXLEN_DELETE(g_BuiltinResources, kMemResource);
    g_BuiltinResources = nullptr;
}

// Kept beside GetBuiltinResources, so that it is linked whenever the table is used.
StartupCallbackRegistration g_BuiltinResourcesStartup(&CreateBuiltinResources, &FreeBuiltinResources, 0);

// Orders by name, then by class ID, so the three "Arial.ttf" entries lie side by side. Names
// compare byte by byte, which puts "Quad.fbx" before "icosphere.fbx". Sorting and searching must
// both use this order.
bool KeyLess(const BuiltinResourceEntry& entry, const BuiltinResourceEntry& key)
{
    const int order = std::strcmp(entry.name, key.name);
    return order != 0 ? order < 0 : entry.classID < key.classID;
}

bool IsEarlyName(const char* name)
{
    return std::any_of(std::begin(kEarlyNames), std::end(kEarlyNames),
                       [&](const char* early) { return std::strcmp(early, name) == 0; });
}
} // namespace

void BuiltinResources::InitializeResources()
{
    m_Full = true;
    // Clearing first lets a repeated call rebuild the table instead of doubling its entries.
    m_Table.clear();
    PersistentManager* manager = GetPersistentManager();
    for (const TableRow& row : kBuiltinTable)
    {
        // The ID is resolved once, here. Without a manager every entry gets 0 and keeps it until
        // the table is filled again.
        const int32_t instanceID =
            manager != nullptr ? manager->InstanceIDForPathAndPathID(kResourceFile, row.pathID) : 0;
        m_Table.push_back({row.name, row.classID, row.pathID, instanceID});
    }
    // The binary search in GetResourceInstanceID depends on this sort.
    std::sort(m_Table.begin(), m_Table.end(), &KeyLess);
}

int32_t BuiltinResources::GetResourceInstanceID(int32_t classID, const char* name) const
{
    // Only the name and class take part in the comparison; the two zeros merely fill the path ID
    // and instance ID.
    const BuiltinResourceEntry key{name, classID, 0, 0};
    auto found = std::lower_bound(m_Table.begin(), m_Table.end(), key, &KeyLess);
    // lower_bound gives the first entry not less than the key. If the key is less than that entry,
    // the two differ and the resource is absent. An empty table ends in the first test, so both
    // cases return 0.
    if (found == m_Table.end() || KeyLess(key, *found))
        return 0;
    return found->instanceID;
}

Object* BuiltinResources::GetResource(int32_t classID, const char* name)
{
    // Until the table is filled, names outside the early list return null without an error. An
    // early name goes on to the lookup and logs an error if that yields no object.
    if (!m_Full && !IsEarlyName(name))
        return nullptr;
    Object* object = DereferencePPtr(GetResourceInstanceID(classID, name));
    // An object of a class derived from the requested one is accepted as well.
    if (object != nullptr &&
        (object->GetClassID() == classID || IsDerivedFrom(object->GetClassID(), classID)))
        return object;
    // Reached both when no object was obtained and when the object has an unrelated class.
    ErrorString(
        (std::string("The resource ") + name + " could not be loaded from the resource file!").c_str());
    return nullptr;
}

void BuiltinResources::DestroyResources()
{
    for (const BuiltinResourceEntry& entry : m_Table)
    {
        // The instance map is searched directly rather than through DereferencePPtr, so a resource
        // that isn't in memory is skipped and not loaded just to be destroyed.
        Object* object = nullptr;
        {
            // The lock covers only the map lookup and is released before the object is destroyed.
            ObjectRegistryLock lock;
            auto found = GetInstanceIDMap().find(entry.instanceID);
            if (found != GetInstanceIDMap().end())
                object = found->second;
        }
        if (object != nullptr)
            DestroyObjectInternal(object);
    }
    m_Table.clear();
}

BuiltinResources& GetBuiltinResources()
{
    // Creating on demand makes the reference valid even before the start-up callbacks have run,
    // though the table is then still unfilled.
    CreateBuiltinResources(nullptr);
    return *g_BuiltinResources;
}

void InitializeBuiltinResources()
{
    GetBuiltinResources().InitializeResources();
}

// Reads the fixed rows directly, so it works without a persistent manager and before
// InitializeResources. For "Arial.ttf" it gives 10102 with the Font class and 10100 with Material.
// A result of 0 means not found, as no row has that path ID.
int64_t GetBuiltinResourcePathID(int32_t classID, const char* name)
{
    for (const TableRow& row : kBuiltinTable)
        if (row.classID == classID && std::strcmp(row.name, name) == 0)
            return row.pathID;
    return 0;
}
