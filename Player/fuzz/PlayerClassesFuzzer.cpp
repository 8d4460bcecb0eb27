// Reads arbitrary bytes as the data of a class the player registers that the stream reader's target does not
// read: the managers of the main data (tags, time, input, quality, graphics, player and build settings, the
// script manager, the network manager), the script behaviour and the script, the preload data, the asset
// bundle, the skybox and the flare layer. The first byte picks the class and the block size; the rest is read
// with the plain read, the swapped read and the guided read over the class's own tree in both byte orders.
// Damaged data must give zeros and reports, never a fault, and no read may consume more than the object's
// range.
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ClassTransferFunctions.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/player/settings/GraphicsSettings.h"
#include "Runtime/player/settings/PlayerSettings.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/rendering/flares/FlareLayer.h"
#include "Runtime/rendering/sky/Skybox.h"
#include "Runtime/serialization/bundles/AssetBundle.h"
#include "Runtime/serialization/files/ObjectTypeTree.h"
#include "Runtime/serialization/resources/PreloadData.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/serialization/transfer/ObjectModelTransfer.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/serialization/transfer/TypeConversions.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"
#include "Runtime/serialization/typetree/TypeTree.h"
#include "Runtime/testsupport/FuzzSupport.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
const size_t kPlayerClassBlockSizes[] = {4, 8, 16, 256, 7168};

const int32_t kPlayerClasses[] = {
    ClassID::TagManager,       ClassID::TimeManager,    ClassID::InputManager,  ClassID::QualitySettings,
    ClassID::GraphicsSettings, ClassID::PlayerSettings, ClassID::BuildSettings, ClassID::MonoManager,
    ClassID::NetworkManager,   ClassID::MonoBehaviour,  ClassID::MonoScript,    ClassID::PreloadData,
    ClassID::AssetBundle,      ClassID::Skybox,         ClassID::FlareLayer};

void RegisterPlayerClasses(void*)
{
    RegisterObjectModelClasses();
    RegisterTextAssetClass();
    RegisterTagManagerClass();
    RegisterTimeManagerClass();
    RegisterInputManagerClass();
    RegisterQualitySettingsClass();
    RegisterGraphicsSettingsClass();
    RegisterPlayerSettingsClass();
    RegisterBuildSettingsClass();
    RegisterMonoManagerClass();
    RegisterNetworkManagerClass();
    RegisterMonoBehaviourClass();
    RegisterMonoScriptClass();
    RegisterPreloadDataClass();
    RegisterAssetBundleClass();
    RegisterSkyboxClass();
    RegisterFlareLayerClass();
}

Object* ProducePlayerClass(int32_t classID)
{
    return ProduceObject(classID, 0, kMemBaseObject, kCreateObjectDefault);
}

struct PlayerClass
{
    int32_t classID;
    std::unique_ptr<TypeTree> tree;
};

// The object model and serialization started with the classes registered, and each class's tree.
struct PlayerClassesEngine
{
    PlayerClassesEngine()
    {
        InstallQuietConsole();
        CommonStringPool::Create();
        StartSerialization();
        RegisterAllowedConversions();
        StartObjectModel(&RegisterPlayerClasses);
        PostInitializeAllClasses();
        for (int32_t classID : kPlayerClasses)
        {
            Object* object = ProducePlayerClass(classID);
            FuzzCheck(object != nullptr);
            PlayerClass readable{classID, std::make_unique<TypeTree>()};
            GenerateObjectTypeTree(*object, *readable.tree, kNoTransferOptions);
            DestroyObjectByInstanceID(object->GetInstanceID());
            classes.push_back(std::move(readable));
        }
    }

    std::vector<PlayerClass> classes;
};

template <typename ReadTransfer>
void ReadPlayerClassBinary(int32_t classID, MemoryCacherReadBlocks& cacher, size_t length)
{
    Object* object = ProducePlayerClass(classID);
    ReadTransfer transfer(kNoTransferOptions, kMemBaseObject);
    transfer.GetCachedReader().Init(&cacher, 0, length);
    RunObjectTransfer(*object, transfer);
    const size_t end = transfer.GetCachedReader().End();
    FuzzCheck(transfer.GetCachedReader().HasFailed() || end <= length);
    DestroyObjectByInstanceID(object->GetInstanceID());
}

void ReadPlayerClassGuided(const PlayerClass& readable, MemoryCacherReadBlocks& cacher, size_t length,
                           TransferOptions options)
{
    Object* object = ProducePlayerClass(readable.classID);
    TypeTreeReadTransfer transfer;
    transfer.Setup(options, readable.tree->Root(), 0, length, kMemBaseObject);
    transfer.GetCachedReader().Init(&cacher, 0, length);
    object->ReadObjectSafe(transfer);
    const size_t end = transfer.GetCachedReader().End();
    FuzzCheck(transfer.GetCachedReader().HasFailed() || end <= length);
    DestroyObjectByInstanceID(object->GetInstanceID());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PlayerClassesEngine engine;
    if (size < 1)
        return 0;
    const size_t classCount = engine.classes.size();
    const PlayerClass& readable = engine.classes[data[0] % classCount];
    const size_t blockSize =
        kPlayerClassBlockSizes[(data[0] / classCount) % (sizeof(kPlayerClassBlockSizes) / sizeof(size_t))];
    std::vector<uint8_t> bytes(data + 1, data + size);
    BlockedBytes blocks(bytes, blockSize);
    MemoryCacherReadBlocks cacher = blocks.Cacher();
    ReadPlayerClassBinary<StreamReadTransfer>(readable.classID, cacher, bytes.size());
    ReadPlayerClassBinary<SwappedStreamReadTransfer>(readable.classID, cacher, bytes.size());
    ReadPlayerClassGuided(readable, cacher, bytes.size(), kNoTransferOptions);
    ReadPlayerClassGuided(readable, cacher, bytes.size(), kTransferSwapEndianess);
    return 0;
}
