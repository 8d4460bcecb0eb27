#pragma once
#include "Runtime/foundation/files/AsyncReadManager.h"
#include "Runtime/foundation/files/CurrentFolder.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/DeclareClass.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/serialization/files/SerializedFileWriter.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/transfer/ObjectModelTransfer.h"
#include "Runtime/serialization/transfer/TypeConversions.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "support/EngineClassesFixture.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// A named asset that counts its wake-ups, with one reference.
class CountingAsset : public NamedObject
{
    OXLEN_CLASS_WITH_ID(CountingAsset, NamedObject, 306, false)

public:
    CountingAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    void AwakeFromLoadThreaded() override { ++threadedAwakes; }
    void AwakeFromLoad(AwakeFromLoadMode mode) override
    {
        ++awakes;
        lastAwakeMode = mode;
        awakeOrder = ++s_AwakeCounter;
    }

    // Counts every wake-up of the test executable, so tests can tell which object woke first.
    inline static int32_t s_AwakeCounter = 0;

    PPtr<Object> m_Other;
    int32_t threadedAwakes = 0;
    int32_t awakes = 0;
    AwakeFromLoadMode lastAwakeMode = kAwakePlain;
    int32_t awakeOrder = 0;

    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(m_Other, "m_Other");
    }
};

// The engine's classes with the tests' classes, a file system over a temporary folder, the asynchronous
// read manager and the persistent manager; files are written through the manager into the folder.
class PersistentManagerTest : public EngineClassesTest
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_Folder.Path().empty());
        EngineClassesTest::SetUp();
        RegisterObjectModelTransfer<CountingAsset>();
        ResetCurrentFolder();
        CreateFileSystem();
        StartManager();
    }

    void TearDown() override
    {
        DestroyPersistentManager();
        // The tests' environment keeps the conversions for every test; the manager's end cleared them.
        RegisterAllowedConversions();
        DestroyFileSystem();
        ResetCurrentFolder();
        EngineClassesTest::TearDown();
    }

    void RegisterFixtureClasses() override
    {
        RegisterClassOf<TestObject>();
        RegisterClassOf<CountingAsset>();
    }

    // A fresh manager over the same files, as a later run of the engine has.
    void RestartManager()
    {
        DestroyPersistentManager();
        StartManager();
    }

    PersistentManager& Manager() { return *GetPersistentManager(); }

    std::string Path(const std::string& name) const { return m_Folder.Join(name); }

    CountingAsset* NewAsset(const char* name, Object* other = nullptr)
    {
        CountingAsset* asset = Produce<CountingAsset>();
        asset->SetName(name);
        asset->m_Other.SetInstanceID(other != nullptr ? other->GetInstanceID() : 0);
        return asset;
    }

    // Writes the objects (path ID, object) to the named file through the manager.
    void Write(const std::string& name, const std::vector<std::pair<int64_t, Object*>>& objects,
               bool typeTrees = true)
    {
        SerializedFileWriter writer;
        writer.SetWriteTypeTrees(typeTrees);
        ASSERT_TRUE(Manager().WriteFile(Path(name).c_str(), objects, writer));
    }

    // Writes count assets named "0", "1", ... at path IDs 1 .. count.
    void WriteAssets(const std::string& name, int32_t count)
    {
        std::vector<std::pair<int64_t, Object*>> objects;
        for (int32_t i = 0; i < count; ++i)
            objects.push_back({i + 1, NewAsset(std::to_string(i).c_str())});
        Write(name, objects);
    }

    std::vector<uint8_t> Load(const std::string& name) const
    {
        std::ifstream stream(Path(name), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }

    void Save(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        GetAsyncReadManager()->CloseCachedFile(Path(name).c_str());
        std::ofstream(Path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The registered object of the ID, without loading.
    static Object* Registered(int32_t instanceID)
    {
        ObjectRegistryLock lock;
        auto found = GetInstanceIDMap().find(instanceID);
        return found != GetInstanceIDMap().end() ? found->second : nullptr;
    }

private:
    static void StartManager()
    {
        CreateAsyncReadManager();
        CreatePersistentManager();
    }

    TemporaryFolder m_Folder;
};
