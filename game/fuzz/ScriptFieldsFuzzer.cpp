// Reads arbitrary bytes as the stored script fields of a behaviour: the first byte picks a script behaviour
// class of the kit's and the game's images (every class deriving from the engine's MonoBehaviour), the rest
// is read into a new instance with the plain read and the swapped read, in blocks, then with the guided read
// over the class's own tree in both byte orders, and the instance's references are remapped. Damaged data
// must give zeros and reports, never a fault, and no read may consume more than the data's range.
#include "Platform/script_runtime/GarbageCollector.h"
#include "Platform/script_runtime/Metadata.h"
#include "Platform/script_runtime/Runtime.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/serialization/ScriptFieldCommands.h"
#include "Runtime/serialization/transfer/GenerateIDFunctor.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/serialization/transfer/TypeConversions.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeReadTransfer.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"
#include "Runtime/serialization/typetree/TypeTree.h"
#include "Runtime/testsupport/FuzzSupport.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "game/MorrowcartImage.h"
#include "script_api/OxlenEngineImage.h"
#include "sprite_ui/SpriteUIImage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
// The selector byte's quotient by the class count, taken modulo the number of entries, picks one
// of these sizes. With 4-byte blocks, a value wider than 4 bytes has to be put together from more
// than one block.
const size_t kScriptFieldBlockSizes[] = {4, 8, 16, 256, 7168};

void QuietScriptFieldLog(int32_t, BindingString, ScriptingObject*) {}

// Every reference keeps its ID.
class SameIDFunctor : public GenerateIDFunctor
{
public:
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags) override { return instanceID; }
};

// The tree sits behind a unique_ptr, so its address stays the same when the entry is moved into
// the list and when the list grows. This also makes the entry move-only.
struct BehaviourClass
{
    ScriptingClass* scriptClass;
    std::unique_ptr<TypeTree> tree;
};

// The list is filled once by LLVMFuzzerInitialize, which libFuzzer runs before the first input,
// and is only read afterwards. Its order decides which class a selector byte means.
std::vector<BehaviourClass>& BehaviourClasses()
{
    static std::vector<BehaviourClass> classes;
    return classes;
}

// The key and ReadTransfer have to be chosen as a pair, since the key is what tells
// RunScriptFieldTransfer which transfer it is handed. Each call reads into a new instance, so no
// field value from an earlier read carries over.
template <typename ReadTransfer>
void ReadScriptFieldsBinary(uint16_t key, const BehaviourClass& behaviour, MemoryCacherReadBlocks& cacher,
                            size_t length)
{
    ScriptingObject* instance = ScriptingObjectNew(behaviour.scriptClass);
    ReadTransfer transfer(kNoTransferOptions, kMemTempAlloc);
    transfer.GetCachedReader().Init(&cacher, 0, length);
    RunScriptFieldTransfer(key, &transfer, instance, behaviour.scriptClass, nullptr);
    const size_t end = transfer.GetCachedReader().End();
    // The end position is held to the range only when the reader reports no failure; after a
    // failed read its value is not judged.
    FuzzCheck(transfer.GetCachedReader().HasFailed() || end <= length);
    SameIDFunctor functor;
    // The remap walks the instance just filled, so it also meets references left by a read that
    // failed midway.
    ReferenceRemapTransfer remap(kNoTransferOptions, functor, true);
    RunScriptFieldTransfer(kScriptTransferRemap, &remap, instance, behaviour.scriptClass, nullptr);
}

// The stored layout is described by the class's own tree, so the guided read runs with matching
// types and only the data is arbitrary. Begin and End bracket the fields under the same "Base"
// root that LLVMFuzzerInitialize gave the tree.
void ReadScriptFieldsGuided(const BehaviourClass& behaviour, MemoryCacherReadBlocks& cacher, size_t length,
                            TransferOptions options)
{
    ScriptingObject* instance = ScriptingObjectNew(behaviour.scriptClass);
    TypeTreeReadTransfer transfer;
    transfer.Setup(options, behaviour.tree->Root(), 0, length, kMemTempAlloc);
    transfer.GetCachedReader().Init(&cacher, 0, length);
    transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, true);
    RunScriptFieldTransfer(kScriptTransferTypeTreeRead, &transfer, instance, behaviour.scriptClass, nullptr);
    transfer.EndTransfer();
    const size_t end = transfer.GetCachedReader().End();
    FuzzCheck(transfer.GetCachedReader().HasFailed() || end <= length);
}
} // namespace

// The collector and runtime come up before the first instance is created, and the string pool
// before the first type tree is built.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GC_INIT();
    InstallQuietConsole();
    RegisterBinding("OxlenEngine.Debug::Internal_Log", reinterpret_cast<const void*>(&QuietScriptFieldLog));
    static const script_runtime::ImageDefinition kImages[] = {
        {OxlenEngine::kOxlenEngineImageName, &OxlenEngine::RegisterOxlenEngineImage},
        {SpriteUI::kSpriteUIImageName, &SpriteUI::RegisterSpriteUIImage},
        {Morrowcart::kMorrowcartImageName, &Morrowcart::RegisterMorrowcartImage,
         &Morrowcart::ReleaseMorrowcartImage}};
    script_runtime::Initialize("Fuzz Domain", kImages, 3);
    CommonStringPool::Create();
    RegisterAllowedConversions();

    ScriptingClass* behaviourBase = ScriptingClassFromName(
        script_runtime::FindImage(OxlenEngine::kOxlenEngineImageName), "OxlenEngine", "MonoBehaviour");
    FuzzCheck(behaviourBase != nullptr);
    for (const char* imageName : {SpriteUI::kSpriteUIImageName, Morrowcart::kMorrowcartImageName})
        for (ScriptingClass* scriptClass : script_runtime::FindImage(imageName)->classes)
        {
            // An open generic definition and an interface cannot be instantiated, and both the
            // tree build and the reads need an instance.
            if (scriptClass->isGenericDefinition || scriptClass->IsInterface() ||
                !ScriptingClassIsSubclassOf(scriptClass, behaviourBase))
                continue;
            BehaviourClass behaviour{scriptClass, std::make_unique<TypeTree>()};
            TypeTreeBuildTransfer build(kNoTransferOptions, *behaviour.tree, nullptr, 0);
            build.BeginTransfer("Base", "MonoBehaviour", nullptr, kNoTransferMetaFlags);
            RunScriptFieldTransfer(kScriptTransferTypeTreeBuild, &build, ScriptingObjectNew(scriptClass),
                                   scriptClass, nullptr);
            build.EndTransfer();
            BehaviourClasses().push_back(std::move(behaviour));
        }
    // An empty list would make the modulo by its size undefined, so too few registered classes
    // stop the run here, before any input is read.
    FuzzCheck(BehaviourClasses().size() > 10);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The selector byte is required; an input of exactly one byte goes on and reads every field
    // from an empty range.
    if (size < 1)
        return 0;
    const std::vector<BehaviourClass>& classes = BehaviourClasses();
    const BehaviourClass& behaviour = classes[data[0] % classes.size()];
    // With 12 classes, for example, byte 30 gives 30 % 12 = 6, the class at index 6, and 30 / 12 =
    // 2, the block size 16.
    const size_t blockSize = kScriptFieldBlockSizes[(data[0] / classes.size()) %
                                                    (sizeof(kScriptFieldBlockSizes) / sizeof(size_t))];
    std::vector<uint8_t> bytes(data + 1, data + size);
    BlockedBytes blocks(bytes, blockSize);
    // The four reads share this cacher, and each starts its own reader at offset 0, so all of them
    // see the same bytes.
    MemoryCacherReadBlocks cacher = blocks.Cacher();
    ReadScriptFieldsBinary<StreamReadTransfer>(kScriptTransferPlainRead, behaviour, cacher, bytes.size());
    ReadScriptFieldsBinary<SwappedStreamReadTransfer>(kScriptTransferSwappedRead, behaviour, cacher,
                                                      bytes.size());
    ReadScriptFieldsGuided(behaviour, cacher, bytes.size(), kNoTransferOptions);
    ReadScriptFieldsGuided(behaviour, cacher, bytes.size(), kTransferSwapEndianess);
    return 0;
}
