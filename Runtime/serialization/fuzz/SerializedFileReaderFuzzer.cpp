// Opens a serialized file made of arbitrary bytes, or of a valid file of every format, byte order and tree
// choice with byte patches, from a "mem:" file, and reads every listed object into an object of its class;
// then loads the file through the persistent manager and integrates every object. A malformed file must
// fail to open or read into zeros with reports, never fault.
#include "Runtime/foundation/files/AsyncReadManager.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/serialization/files/SerializedFile.h"
#include "Runtime/serialization/files/SerializedFileWriter.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/serialization/tests/support/TestObjects.h"
#include "Runtime/serialization/transfer/ObjectModelTransfer.h"
#include "Runtime/serialization/transfer/TypeConversions.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"
#include "Runtime/serialization/typetree/TypeTree.h"
#include "Runtime/testsupport/FuzzSupport.h"
#include "Runtime/testsupport/ObjectModelClasses.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
const char* const kPath = "mem:/fuzz/file";
// The file's name for the persistent manager, redirected to the path.
const char* const kStreamName = "fuzz";
constexpr int32_t kFirstFormat = 8;

Object* Produce(int32_t classID)
{
    return ProduceObject(classID, 0, kMemBaseObject, kCreateObjectDefault);
}

// A game object with a transform and a child with a rect transform, a test object and the tag manager.
std::vector<uint8_t> ValidFile(int32_t format, bool bigEndian, bool typeTrees)
{
    GameObject* hero = static_cast<GameObject*>(Produce(ClassID::GameObject));
    Transform* transform = static_cast<Transform*>(Produce(ClassID::Transform));
    transform->Reset();
    hero->AddComponentInternal(transform);
    RectTransform* rect = static_cast<RectTransform*>(Produce(ClassID::RectTransform));
    rect->Reset();
    TestObject* asset = static_cast<TestObject*>(Produce(TestObject::kClassID));
    FillTestObject(*asset);
    TagManager* tags = static_cast<TagManager*>(Produce(ClassID::TagManager));
    tags->Reset();
    tags->RegisterTag(20000, "Enemy");

    SerializedFileWriter writer;
    writer.SetFormatVersion(format);
    writer.SetBigEndian(bigEndian);
    writer.SetWriteTypeTrees(typeTrees);
    writer.AddObject(1, *hero);
    writer.AddObject(2, *transform);
    writer.AddObject(3, *rect);
    writer.AddObject(4, *asset);
    writer.AddObject(5, *tags);
    FileIdentifier external{"library/oxlen default resources", 3, {{0, 0, 14, 0}}};
    writer.AddExternalRef(external);
    dynamic_array<uint8_t> file(kMemTempAlloc);
    writer.Write(file);
    for (Object* object : {static_cast<Object*>(hero), static_cast<Object*>(rect),
                           static_cast<Object*>(asset), static_cast<Object*>(tags)})
        DestroyObjectByInstanceID(object->GetInstanceID());
    return std::vector<uint8_t>(file.begin(), file.end());
}

void RegisterClasses(void*)
{
    RegisterObjectModelClasses();
    RegisterClassOf<TestObject>();
}

// The engine as started, with the stored value conversions, and the valid files to patch.
struct Engine
{
    Engine()
    {
        InstallQuietConsole();
        CommonStringPool::Create();
        StartSerialization();
        RegisterAllowedConversions();
        StartObjectModel(&RegisterClasses);
        PostInitializeAllClasses();
        RegisterObjectModelTransfer<TestObject>();
        CreateFileSystem();
        CreateAsyncReadManager();
        GetFileSystem()->GetMemoryFileSystem();
        for (int32_t format = kFirstFormat; format <= kCurrentSerializedFileFormat; ++format)
        {
            for (bool bigEndian : {false, true})
            {
                for (bool typeTrees : {false, true})
                    validFiles.push_back(ValidFile(format, bigEndian, typeTrees));
            }
        }
        CreatePersistentManager();
        GetPersistentManager()->SetPathRedirect(kStreamName, kPath);
    }

    std::vector<std::vector<uint8_t>> validFiles;
};

// Every listed object is read into a fresh object of its class, then destroyed.
void ReadEveryObject(SerializedFile& file)
{
    dynamic_array<int64_t> pathIDs(kMemTempAlloc);
    file.GetAllFileIDs(pathIDs);
    file.GetHighestID();
    for (int64_t pathID : pathIDs)
    {
        Object* object = Produce(file.GetClassID(pathID));
        if (object == nullptr)
            continue;
        const TypeTree* storedTree = nullptr;
        bool readWithTypeTree = false;
        file.ReadObject(pathID, 1, true, storedTree, readWithTypeTree, *object);
        DestroyObjectByInstanceID(object->GetInstanceID());
    }
}
// The file as the engine loads it: every object read into the pending table, integrated, then destroyed and
// forgotten; the stream is closed so that the next input is opened afresh.
void LoadThroughTheManager()
{
    PersistentManager& manager = *GetPersistentManager();
    dynamic_array<int64_t> pathIDs = manager.PathIDsOfFile(kStreamName);
    {
        ScopedMutexLock lock(manager.GetManagerLock());
        manager.LoadFileObjects(kStreamName, nullptr, nullptr, -1, false, nullptr);
        manager.IntegrateAllPending();
    }
    for (int64_t pathID : pathIDs)
        DestroyObjectByInstanceID(manager.InstanceIDForPathAndPathID(kStreamName, pathID));
    manager.CloseStream(kStreamName, true);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Engine engine;
    if (size < 1)
        return 0;
    // Bit 0: a built-in resource file; bit 1: the big-endian preset; bit 2: patches over a valid file (bits
    // 3-7 choose it) instead of the bytes themselves at a base offset (bits 3-7).
    const uint8_t choice = data[0];
    const TransferOptions flags =
        ((choice & 1) != 0 ? kBuiltinResourceFile : 0) | ((choice & 2) != 0 ? kTransferSwapEndianess : 0);
    std::vector<uint8_t> bytes(data + 1, data + size);
    size_t baseOffset = 0;
    if ((choice & 4) != 0)
    {
        bytes = engine.validFiles[(choice >> 3) % engine.validFiles.size()];
        for (size_t i = 1; i + 2 < size; i += 3)
            bytes[(data[i] | (size_t(data[i + 1]) << 8)) % bytes.size()] = data[i + 2];
    }
    else
        baseOffset = std::min<size_t>(choice >> 3, bytes.size());

    GetAsyncReadManager()->CloseCachedFile(kPath);
    WriteFileBytes(bytes.data(), bytes.size(), kPath);
    SerializedFile* file = OXLEN_NEW(SerializedFile, kMemSerialization, kMemSerialization);
    if (file->OpenForRead(kPath, nullptr, 7168, 2, flags, baseOffset, -1) == kSerializedFileOpened)
        ReadEveryObject(*file);
    file->Release();
    LoadThroughTheManager();
    return 0;
}
