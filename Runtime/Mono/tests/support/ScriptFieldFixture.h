#pragma once
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Mono/serialization/ScriptFieldCommands.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/serialization/cache/BlockMemoryCacheWriter.h"
#include "Runtime/serialization/cache/MemoryCacherReadBlocks.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/StreamWriteTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/FieldScripts.h"
#include "support/MonoManagerFixture.h"
#include "support/TestImageGaps.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// An awake script manager over the test "OxlenEngine.dll" with the engine value types and "FieldScripts.dll";
// the engine value records' rows installed.
class ScriptFieldTest : public MonoManagerTest
{
protected:
    ScopedService<const ScriptEngineValueTypes> m_EngineValueRows{&engine_value_records::Rows()};

    void RegisterFixtureClasses() override
    {
        MonoManagerTest::RegisterFixtureClasses();
        RegisterTextAssetClass();
        RegisterMonoScriptClass();
        RegisterMonoBehaviourClass();
    }

    ScriptRuntimeContent ScriptContent() override
    {
        static const script_runtime::ImageDefinition kImages[] = {
            {test_engine::kImageName, &field_scripts::RegisterFieldEngine},
            {field_scripts::kImageName, &field_scripts::RegisterFieldScripts},
        };
        return ScriptRuntimeContent{nullptr, kImages, 2};
    }

    void SetUp() override
    {
        MonoManagerTest::SetUp();
        ConsoleCapture quiet;
        IgnoreTestImageGaps(quiet);
        m_Manager = MakeAwakeManager({"OxlenEngine.dll", "FieldScripts.dll"});
        field_scripts::CallbackLog().clear();
        field_scripts::StyleHookLog().clear();
    }

    static ScriptingClass* FieldClass(const char* name)
    {
        return ScriptingClassFromName(script_runtime::FindImage(field_scripts::kImageName), "Game", name);
    }

    template <typename T> static T* NewInstance(const char* className)
    {
        return static_cast<T*>(ScriptingObjectNew(FieldClass(className)));
    }

    // The list built for the class and key, without a cache.
    static ScriptFieldCommandList BuildList(const char* className, uint16_t key)
    {
        ScriptFieldCommandList list;
        BuildScriptFieldCommands(FieldClass(className), 0, key, list, true);
        return list;
    }

    // The field names of a list's commands, "()" standing for a callback command.
    static std::vector<std::string> CommandNames(const ScriptFieldCommandList& list)
    {
        std::vector<std::string> names;
        for (const ScriptFieldCommand& command : list.commands)
            names.push_back(command.fieldName != nullptr ? command.fieldName : "()");
        return names;
    }

    // Runs a binary read of the class's fields over the bytes; answers the reader's end position.
    template <typename Transfer>
    static size_t ReadBinary(uint16_t key, ScriptingObject* instance, std::vector<uint8_t> bytes,
                             uint32_t options)
    {
        const size_t size = bytes.size();
        const size_t blockSize = std::max<size_t>(256, (size + 3) & ~size_t(3));
        bytes.resize(blockSize);
        uint8_t* blocks[] = {bytes.data()};
        MemoryCacherReadBlocks provider(blocks, size, blockSize);
        Transfer transfer(options, kMemBaseObject);
        transfer.GetCachedReader().Init(&provider, 0, size);
        RunScriptFieldTransfer(key, &transfer, instance, ScriptingObjectGetClass(instance), nullptr);
        return transfer.GetCachedReader().End();
    }
    static size_t ReadPlain(ScriptingObject* instance, std::vector<uint8_t> bytes, uint32_t options = 0)
    {
        return ReadBinary<StreamReadTransfer>(kScriptTransferPlainRead, instance, std::move(bytes), options);
    }
    static size_t ReadSwapped(ScriptingObject* instance, std::vector<uint8_t> bytes)
    {
        return ReadBinary<SwappedStreamReadTransfer>(kScriptTransferSwappedRead, instance, std::move(bytes),
                                                     kNoTransferOptions);
    }

public:
    // Runs the write of the class's fields; answers the bytes.
    static std::vector<uint8_t> WritePlain(ScriptingObject* instance, uint32_t options = 0)
    {
        BlockMemoryCacheWriter writer(kMemTempAlloc);
        StreamWriteTransfer transfer(options);
        transfer.GetCachedWriter().InitWrite(writer);
        RunScriptFieldTransfer(kScriptTransferWrite, &transfer, instance, ScriptingObjectGetClass(instance),
                               nullptr);
        transfer.GetCachedWriter().CompleteWriting();
        std::vector<uint8_t> bytes;
        for (size_t position = 0; position < writer.GetFileLength(); position += writer.GetCacheSize())
        {
            const uint8_t* block = writer.GetCacheBlocks()[position / writer.GetCacheSize()];
            bytes.insert(bytes.end(), block,
                         block + std::min(writer.GetCacheSize(), writer.GetFileLength() - position));
        }
        return bytes;
    }

protected:
    // An engine object's wrapper and ID, for reference fields.
    GameObject* MakeGameObject() { return Produce<GameObject>(); }

    MonoManager* m_Manager = nullptr;
};
