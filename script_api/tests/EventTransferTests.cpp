#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/serialization/ScriptFieldCommands.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/FieldRenaming.h"
#include "Runtime/serialization/cache/BlockMemoryCacheWriter.h"
#include "Runtime/serialization/cache/MemoryCacherReadBlocks.h"
#include "Runtime/serialization/renaming/FieldRenameTable.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/StreamWriteTransfer.h"
#include "Runtime/serialization/transfer/TypeConversions.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeReadTransfer.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"
#include "Runtime/serialization/typetree/TypeTree.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/ScriptImageGaps.h"
#include "support/EventFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace OxlenEngine;
using event_scripts::Clicker;
using event_scripts::OldClicker;
using Bytes = std::vector<uint8_t>;
using Strings = std::vector<std::string>;

// A script behaviour's event written and read back through the script field transfer, with the renaming
// table, the shared type names and the stored value conversions of a running engine.
class EventTransferTest : public EventTest
{
protected:
    void SetUp() override
    {
        CommonStringPool::Create();
        RegisterAllowedConversions();
        FieldRenameTable::Create();
        ServiceSlot<FieldRenamingFunction>::Install(&RegisterFieldRenaming);
        EventTest::SetUp();
        MonoManager* manager = Produce<MonoManager>();
        manager->GetAssemblyNames() = {EngineString(kOxlenEngineImageName), EngineString("Events.dll")};
        ConsoleCapture quiet;
        IgnoreScriptImageGaps(quiet);
        manager->AwakeFromLoad(kAwakePlain);
    }
    void TearDown() override
    {
        EventTest::TearDown();
        ServiceSlot<FieldRenamingFunction>::Install(nullptr);
        FieldRenameTable::Destroy();
        ClearAllowedConversions();
        CommonStringPool::Destroy();
    }

    template <typename T> static T* NewScript(const char* className)
    {
        return static_cast<T*>(ScriptingObjectNew(TestClass(className)));
    }

    static Bytes Write(ScriptingObject* instance)
    {
        BlockMemoryCacheWriter writer(kMemTempAlloc);
        StreamWriteTransfer transfer(kNoTransferOptions);
        transfer.GetCachedWriter().InitWrite(writer);
        RunScriptFieldTransfer(kScriptTransferWrite, &transfer, instance, ScriptingObjectGetClass(instance),
                               nullptr);
        transfer.GetCachedWriter().CompleteWriting();
        Bytes bytes;
        for (size_t position = 0; position < writer.GetFileLength(); position += writer.GetCacheSize())
        {
            const uint8_t* block = writer.GetCacheBlocks()[position / writer.GetCacheSize()];
            bytes.insert(bytes.end(), block,
                         block + std::min(writer.GetCacheSize(), writer.GetFileLength() - position));
        }
        return bytes;
    }

    static void ReadPlain(ScriptingObject* target, Bytes bytes)
    {
        const size_t size = bytes.size();
        bytes.resize(std::max<size_t>(256, (size + 3) & ~size_t(3)));
        uint8_t* blocks[] = {bytes.data()};
        MemoryCacherReadBlocks provider(blocks, size, bytes.size());
        StreamReadTransfer transfer(kNoTransferOptions, kMemBaseObject);
        transfer.GetCachedReader().Init(&provider, 0, size);
        RunScriptFieldTransfer(kScriptTransferPlainRead, &transfer, target, ScriptingObjectGetClass(target),
                               nullptr);
        transfer.GetCachedReader().End();
    }

    // Reads the stored instance's written fields into the target against the stored instance's type tree,
    // as a script behaviour reads data of another layout.
    static void ReadGuided(ScriptingObject* target, ScriptingObject* stored)
    {
        TypeTree tree;
        TypeTreeBuildTransfer build(kNoTransferOptions, tree, nullptr, 0);
        build.BeginTransfer("Base", "MonoBehaviour", nullptr, kNoTransferMetaFlags);
        RunScriptFieldTransfer(kScriptTransferTypeTreeBuild, &build, stored, ScriptingObjectGetClass(stored),
                               nullptr);
        build.EndTransfer();
        Bytes bytes = Write(stored);
        const size_t size = bytes.size();
        bytes.resize(std::max<size_t>(256, (size + 3) & ~size_t(3)));
        uint8_t* blocks[] = {bytes.data()};
        MemoryCacherReadBlocks provider(blocks, size, bytes.size());
        TypeTreeReadTransfer transfer;
        transfer.Setup(kNoTransferOptions, tree.Root(), 0, size, kMemTempAlloc);
        transfer.GetCachedReader().Init(&provider, 0, size);
        transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, true);
        transfer.SetCurrentTypeName(ScriptingClassGetName(ScriptingObjectGetClass(target)));
        RunScriptFieldTransfer(kScriptTransferTypeTreeRead, &transfer, target,
                               ScriptingObjectGetClass(target), nullptr);
        transfer.EndTransfer();
        transfer.GetCachedReader().End();
    }

    // A behaviour whose event has one persistent call of the receiver's TakeText with a stored text and
    // one runtime listener (which is never stored).
    Clicker* NewClicker(event_scripts::Receiver* target, const char* text)
    {
        auto* clicker = NewScript<Clicker>("Clicker");
        clicker->onText = NewEvent<event_scripts::TextEvent>();
        AddPersistent(clicker->onText, target, "TakeText", EventCallMode::String)
            ->m_Arguments->m_StringArgument = Str(text);
        clicker->onText->AddListener(ActionOf<EventAction<ScriptingObject*>>(NewReceiver(9), "TakeText"));
        return clicker;
    }
};

TEST_F(EventTransferTest, AWrittenEventCallsItsPersistentListenerAfterEveryRead)
{
    event_scripts::Receiver* target = NewReceiver(1);
    Clicker* stored = NewClicker(target, "stored");

    auto* plain = NewScript<Clicker>("Clicker");
    ReadPlain(plain, Write(stored));
    ASSERT_NE(plain->onText, nullptr);
    plain->onText->Invoke(Str("live"));
    EXPECT_EQ(Calls(), (Strings{"1:Text(stored)"}));

    Calls().clear();
    auto* guided = NewScript<Clicker>("Clicker");
    ReadGuided(guided, stored);
    ASSERT_NE(guided->onText, nullptr);
    guided->onText->Invoke(Str("live"));
    EXPECT_EQ(Calls(), (Strings{"1:Text(stored)"}));
}

TEST_F(EventTransferTest, DataStoredUnderTheFormerNamesIsReadIntoTheEvent)
{
    event_scripts::Receiver* target = NewReceiver(1);
    struct Case
    {
        int32_t state;
        Strings expected;
    };
    const Case cases[] = {{2, {"1:Text(former)"}}, {1, {"1:Text(former)"}}, {0, {}}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.state);
        auto* old = NewScript<OldClicker>("OldClicker");
        old->onText = NewScript<event_scripts::OldEvent>("OldEvent");
        old->onText->m_PersistentListeners = NewScript<event_scripts::OldGroup>("OldGroup");
        old->onText->m_PersistentListeners->m_Listeners = NewScriptList<event_scripts::OldCall*>();
        auto* call = NewScript<event_scripts::OldCall>("OldCall");
        call->instance = target;
        call->methodName = Str("TakeText");
        call->mode = static_cast<int32_t>(EventCallMode::String);
        call->arguments = NewScript<event_scripts::OldArguments>("OldArguments");
        call->arguments->stringArgument = Str("former");
        call->m_Enabled = test.state;
        old->onText->m_PersistentListeners->m_Listeners->Add(call);

        Calls().clear();
        auto* clicker = NewScript<Clicker>("Clicker");
        ReadGuided(clicker, old);
        ASSERT_NE(clicker->onText, nullptr);
        clicker->onText->Invoke(Str("live"));
        EXPECT_EQ(Calls(), test.expected);
    }
}
} // namespace
