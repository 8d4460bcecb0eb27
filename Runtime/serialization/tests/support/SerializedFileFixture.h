#pragma once
#include "Runtime/foundation/files/AsyncReadManager.h"
#include "Runtime/foundation/files/CurrentFolder.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/behaviours/Behaviour.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/DeclareClass.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/registry/ObjectPersistence.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/serialization/files/SerializedFile.h"
#include "Runtime/serialization/files/SerializedFileWriter.h"
#include "Runtime/serialization/transfer/ObjectModelTransfer.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "support/EngineClassesFixture.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The persistent manager as one file's reader and writer see it: objects that are written are known by
// (file index, path ID); a pair read back gives the object the test made for it.
class FileObjectMapping : public ObjectPersistence
{
public:
    // The object of the instance ID is stored at the pair; a read of the pair gives it.
    void Place(int32_t instanceID, FileAndPathID location) { m_Locations[instanceID] = location; }
    void PlaceForReading(int32_t instanceID, FileAndPathID location)
    {
        Place(instanceID, location);
        m_ReadTargets[{location.fileIndex, location.pathID}] = instanceID;
    }

    Object* FindOrLoadObject(int32_t) override { return nullptr; }
    // Objects made by the tests have run-time IDs and are registered.
    Object* FindOrLoadObjectThreaded(int32_t instanceID) override
    {
        return instanceID < 0 ? DereferencePPtr(instanceID) : nullptr;
    }
    bool CanLoadObject(int32_t) override { return false; }
    FileAndPathID InstanceIDToLocalID(int32_t instanceID) override
    {
        auto found = m_Locations.find(instanceID);
        return found != m_Locations.end() ? found->second : FileAndPathID{};
    }
    int32_t LocalIDToInstanceID(FileAndPathID location) override
    {
        auto found = m_ReadTargets.find({location.fileIndex, location.pathID});
        return found != m_ReadTargets.end() ? found->second : 0;
    }
    void MakeObjectUnpersistent(int32_t, UnpersistMode) override {}

private:
    std::map<int32_t, FileAndPathID> m_Locations;
    std::map<std::pair<int32_t, int64_t>, int32_t> m_ReadTargets;
};

// A script behaviour as the tests need one (the script runtime's class 114 is not in this library): the
// behaviour's fields, then its script and a name. Its fields before "m_Script" have fixed sizes, so the
// script reference can be found in stored data.
class ScriptBehaviourStandIn : public Behaviour
{
    OXLEN_CLASS_WITH_ID(MonoBehaviour, Behaviour, ClassID::MonoBehaviour, false)

public:
    ScriptBehaviourStandIn(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    void AddToManager() override {}
    void RemoveFromManager() override {}

    PPtr<Object> m_Script;
    EngineString m_Label;

    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(m_Script, "m_Script");
        transfer.Transfer(m_Label, "m_Label");
    }
};

// The same with a variable-sized field before the script: its stored script reference cannot be found
// without reading the object.
class ScriptBehaviourWithLabelFirst : public Behaviour
{
    OXLEN_CLASS_WITH_ID(MonoBehaviour, Behaviour, ClassID::MonoBehaviour, false)

public:
    ScriptBehaviourWithLabelFirst(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    void AddToManager() override {}
    void RemoveFromManager() override {}

    EngineString m_Label;
    PPtr<Object> m_Script;

    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(m_Label, "m_Label");
        transfer.Transfer(m_Script, "m_Script");
    }
};

// The engine's classes with the tests' object class and a script behaviour stand-in, a file system over a
// temporary folder, the asynchronous read manager and a persistent manager mapping for one file.
template <typename ScriptBehaviour = ScriptBehaviourStandIn>
class SerializedFileTestBase : public EngineClassesTest
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_Folder.Path().empty());
        EngineClassesTest::SetUp();
        RegisterObjectModelTransfer<ScriptBehaviour>();
        ResetCurrentFolder();
        CreateFileSystem();
        CreateAsyncReadManager();
        ServiceSlot<ObjectPersistence>::Install(&mapping);
    }

    void TearDown() override
    {
        for (SerializedFile* file : m_Files)
            file->Release();
        ServiceSlot<ObjectPersistence>::Install(nullptr);
        DestroyAsyncReadManager();
        DestroyFileSystem();
        ResetCurrentFolder();
        EngineClassesTest::TearDown();
    }

    void RegisterFixtureClasses() override
    {
        RegisterClassOf<TestObject>();
        RegisterClassOf<ScriptBehaviour>();
    }

    // A named test object with every field filled, written at the path ID.
    TestObject* AddTestObject(SerializedFileWriter& writer, int64_t pathID, const char* name = "abcde")
    {
        TestObject* object = Produce<TestObject>();
        FillTestObject(*object);
        object->SetName(name);
        object->m_Reference.SetInstanceID(0);
        object->m_References.clear();
        Place(*object, pathID);
        writer.AddObject(pathID, *object);
        return object;
    }

    // The object is stored at the path ID of this file.
    void Place(Object& object, int64_t pathID) { mapping.Place(object.GetInstanceID(), {0, pathID}); }

    std::string Path(const std::string& name) const { return m_Folder.Join(name); }

    static std::vector<uint8_t> Bytes(const SerializedFileWriter& writer)
    {
        dynamic_array<uint8_t> file(kMemTempAlloc);
        EXPECT_TRUE(writer.Write(file));
        return std::vector<uint8_t>(file.begin(), file.end());
    }

    // The read manager keeps files open: the one it may hold is closed first, so that the new bytes are read.
    void Save(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        GetAsyncReadManager()->CloseCachedFile(Path(name).c_str());
        std::ofstream(Path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::vector<uint8_t> Load(const std::string& name) const
    {
        std::ifstream stream(Path(name), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }

    // Opens the file; answers it when it opened (released at the end of the test), else null with the result.
    SerializedFile* Open(const std::string& name, int32_t* result = nullptr, TransferOptions flags = 0,
                         size_t baseOffset = 0, int64_t size = -1)
    {
        SerializedFile* file = OXLEN_NEW(SerializedFile, kMemSerialization, kMemSerialization);
        int32_t opened = file->OpenForRead(Path(name).c_str(), nullptr, 7168, 2, flags, baseOffset, size);
        if (result != nullptr)
            *result = opened;
        if (opened != kSerializedFileOpened)
        {
            file->Release();
            return nullptr;
        }
        m_Files.push_back(file);
        return file;
    }

    int32_t OpenResult(const std::string& name, TransferOptions flags = 0, size_t baseOffset = 0,
                       int64_t size = -1)
    {
        int32_t result;
        Open(name, &result, flags, baseOffset, size);
        return result;
    }

    // Makes an object of the stored class for the path ID, reads it and answers it.
    Object* ReadNew(SerializedFile& file, int64_t pathID, bool* readWithTypeTree = nullptr)
    {
        Object* object = ProduceObject(file.GetClassID(pathID), 0, kMemBaseObject, kCreateObjectDefault);
        if (object == nullptr)
            return nullptr;
        mapping.PlaceForReading(object->GetInstanceID(), {0, pathID});
        const TypeTree* storedTree = nullptr;
        bool guided = false;
        file.ReadObject(pathID, 1, true, storedTree, guided, *object);
        if (readWithTypeTree != nullptr)
            *readWithTypeTree = guided;
        return object;
    }

    FileObjectMapping mapping;

private:
    TemporaryFolder m_Folder;
    std::vector<SerializedFile*> m_Files;
};

using SerializedFileTest = SerializedFileTestBase<>;
