#include "tools/datafolder/DataFolderBuilder.h"

#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/ObjectPersistence.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/player/startup/EngineVersion.h"
#include "Runtime/serialization/files/SerializedFileWriter.h"

#include <map>
#include <vector>

namespace
{
// Graphics API codes of the build: OpenGL ES 3, then OpenGL ES 2.
constexpr int32_t kBuiltGraphicsAPIs[] = {11, 8};
constexpr const char* kFirstScenePath = "Assets/Scenes/Main.scene";
constexpr const char* kSharedAssetsFileName = "sharedassets0.assets";

// The persistent manager as the writer sees the file being written: each object placed in it is known by
// its path ID there, so that references between the file's objects are stored as such.
class FilePlacement : public ObjectPersistence
{
public:
    FilePlacement() : m_Previous(ServiceSlot<ObjectPersistence>::Get())
    {
        ServiceSlot<ObjectPersistence>::Install(this);
    }
    ~FilePlacement() override { ServiceSlot<ObjectPersistence>::Install(m_Previous); }
    FilePlacement(const FilePlacement&) = delete;
    FilePlacement& operator=(const FilePlacement&) = delete;

    // Places the object at the next path ID and adds it to the writer.
    void Add(SerializedFileWriter& writer, Object& object)
    {
        const int64_t pathID = static_cast<int64_t>(m_PathIDs.size()) + 1;
        m_PathIDs[object.GetInstanceID()] = pathID;
        writer.AddObject(pathID, object);
    }

    Object* FindOrLoadObject(int32_t) override { return nullptr; }
    Object* FindOrLoadObjectThreaded(int32_t) override { return nullptr; }
    bool CanLoadObject(int32_t) override { return false; }
    FileAndPathID InstanceIDToLocalID(int32_t instanceID) override
    {
        auto found = m_PathIDs.find(instanceID);
        return found != m_PathIDs.end() ? FileAndPathID{0, found->second} : FileAndPathID{};
    }
    int32_t LocalIDToInstanceID(FileAndPathID) override { return 0; }
    void MakeObjectUnpersistent(int32_t, UnpersistMode) override {}

private:
    ObjectPersistence* m_Previous;
    std::map<int32_t, int64_t> m_PathIDs;
};

void ConfigureWriter(SerializedFileWriter& writer)
{
    writer.SetEngineVersion(kEngineVersionNumber);
    writer.SetTargetPlatform(9);
    writer.SetWriteTypeTrees(true);
}

// One manager of each global slot's class, reset, in slot order; each takes its slot, as a loaded one does.
std::vector<Object*> MakeGlobalManagers()
{
    std::vector<Object*> managers;
    for (int32_t slot = 0; slot < kGlobalManagerSlotCount; ++slot)
    {
        const int32_t classID = GetManagerClassID(slot);
        if (classID == -1)
            continue;
        Object* manager = ProduceObject(classID, 0, kMemBaseObject, kCreateObjectDefault);
        if (manager == nullptr)
            continue;
        manager->Reset();
        SetManagerInSlot(slot, manager);
        managers.push_back(manager);
    }
    if (Object* buildSettings = FindManagerInTable(kBuildSettingsSlot))
    {
        dynamic_array<EngineString> scenes(kMemTempAlloc);
        scenes.push_back(EngineString(kFirstScenePath));
        dynamic_array<int32_t> apis(kMemTempAlloc);
        for (int32_t api : kBuiltGraphicsAPIs)
            apis.push_back(api);
        static_cast<BuildSettings*>(buildSettings)->SetBuiltContent(scenes, kEngineVersionNumber, apis);
    }
    return managers;
}

GameObject& MakeSceneGameObject(const char* name, const char* tag)
{
    GameObject& gameObject = CreateGameObject(name, "Transform", nullptr);
    if (tag != nullptr && HasManagerInSlot(kTagManagerSlot))
    {
        const int32_t number =
            static_cast<TagManager&>(GetManagerFromTable(kTagManagerSlot)).GetTagNumberFromName(tag);
        if (number >= 0)
            gameObject.SetTag(static_cast<uint16_t>(number));
    }
    return gameObject;
}

void AddGameObject(FilePlacement& placement, SerializedFileWriter& writer, GameObject& gameObject)
{
    placement.Add(writer, gameObject);
    for (size_t index = 0; index < gameObject.GetComponentCount(); ++index)
        placement.Add(writer, gameObject.GetComponentAtIndex(index));
}

bool WriteFile(const SerializedFileWriter& writer, const EngineString& path)
{
    if (writer.WriteToFile(path.c_str()))
        return true;
    ErrorString(Format("The data file %s could not be written", path.c_str()).c_str());
    return false;
}
} // namespace

bool BuildDataFolder(const std::string& dataFolder)
{
    const EngineString folder(dataFolder.c_str());
    if (!FolderExists(folder) && !MakeFolder(folder))
    {
        ErrorString(Format("The data folder %s could not be made", folder.c_str()).c_str());
        return false;
    }

    FilePlacement placement;
    SerializedFileWriter mainData;
    ConfigureWriter(mainData);
    for (Object* manager : MakeGlobalManagers())
        placement.Add(mainData, *manager);
    AddGameObject(placement, mainData, MakeSceneGameObject("Main Camera", "MainCamera"));
    AddGameObject(placement, mainData, MakeSceneGameObject("Game", nullptr));

    SerializedFileWriter sharedAssets;
    ConfigureWriter(sharedAssets);
    return WriteFile(mainData, JoinPath(folder, BuildSettings::kMainDataFileName)) &&
           WriteFile(sharedAssets, JoinPath(folder, kSharedAssetsFileName));
}
