/*
 * Checks how text assets and script assets are stored, read back and tied to script classes. Plain
 * reads work on hand-built bytes in both byte orders, while guided reads use a tree and bytes made
 * from small structs that hold fewer or older fields. The later tests go through the scripting
 * manager, where scripts are found by class name or by class and destroyed ones are dropped. The
 * fixture keeps the common string pool alive around the whole script engine.
 */
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"
#include "support/ScriptEngineFixture.h"

#include <gmock/gmock.h>

#include <string>

using ::testing::ElementsAre;

namespace
{
class ScriptAssetTest : public ScriptEngineTest
{
protected:
    void SetUp() override
    {
        // Created before the base fixture and destroyed after it in TearDown; the two orders
        // mirror each other and should stay that way.
        CommonStringPool::Create();
        ScriptEngineTest::SetUp();
    }
    void TearDown() override
    {
        ScriptEngineTest::TearDown();
        CommonStringPool::Destroy();
    }

    // T must be the asset's own type: sizeof uses the static type, so passing a base reference
    // would give the size of the base.
    template <typename T> static TypeTree BuildTree(T& object)
    {
        TypeTree tree;
        TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, &object, sizeof(object));
        object.BuildObjectTypeTree(transfer);
        return tree;
    }
};

// The length is given because a string built from the literal alone would end at the first zero
// byte and hold just "a". The five bytes are a, 0, b, 0, 0.
const std::string kBinaryText("a\0b\0\0", 5);

TEST_F(ScriptAssetTest, TextAssetKeepsZeroBytesAndAlignsAfterEachString)
{
    TextAsset* written = Produce<TextAsset>();
    written->SetName("abc");
    // Data and size are passed together for the same reason: a plain C string would lose
    // everything after the first zero byte.
    written->SetScript(EngineString(kBinaryText.data(), kBinaryText.size()), false);
    written->SetPathName("p");
    // The lengths 3, 5 and 1 are all odd, so no string ends on an aligned position by itself and
    // padding is needed after each.
    const std::vector<uint8_t> expected =
        StreamBytes().AddString("abc").AddString(kBinaryText).AddString("p").Bytes();
    EXPECT_EQ(WriteToBytes(*written), expected);

    for (bool bigEndian : {false, true})
    {
        const std::vector<uint8_t> stored =
            StreamBytes(bigEndian).AddString("abc").AddString(kBinaryText).AddString("p").Bytes();
        TextAsset* read = Produce<TextAsset>();
        size_t end = bigEndian ? ReadFromBytes<SwappedStreamReadTransfer>(*read, stored)
                               : ReadFromBytes<StreamReadTransfer>(*read, stored);
        EXPECT_EQ(end, stored.size());
        // Rebuilt from data and size so that the trailing zero bytes take part in the comparison.
        EXPECT_EQ(std::string(read->GetScript().data(), read->GetScript().size()), kBinaryText);
        EXPECT_EQ(read->GetPathName(), "p");
        EXPECT_STREQ(read->GetName(), "abc");
    }

    TypeTree tree = BuildTree(*written);
    EXPECT_STREQ(tree.Root().GetType(), "TextAsset");
    EXPECT_THAT(DescribeChildren(tree.Root()),
                ElementsAre("m_Name string 0x8001 -1", "m_Script string 0x4008001 -1",
                            "m_PathName string 0x8001 -1"));
    EXPECT_EQ(written->GetDisplayName(), "");
    EXPECT_TRUE(written->SetScriptAndApply("text"));
    EXPECT_EQ(written->GetScript(), "text");
}

// A text asset stored without its path name.
struct StoredTextAsset
{
    EngineString m_Name = "old";
    EngineString m_Script = "content";
    static const char* GetTypeString() { return "TextAsset"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // Just these two fields reach the stored tree and bytes, under the names the asset itself
        // uses.
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Script, "m_Script");
    }
};

TEST_F(ScriptAssetTest, GuidedReadOfATextAssetWithoutPathNameLeavesItEmpty)
{
    StoredTextAsset stored;
    // The form holds the tree next to the bytes, so the reader can tell from the tree that no path
    // name was stored.
    StoredForm form = MakeStoredForm(stored);
    TextAsset* read = Produce<TextAsset>();
    ReadGuided(*read, form.tree, form.bytes);
    EXPECT_STREQ(read->GetName(), "old");
    EXPECT_EQ(read->GetScript(), "content");
    EXPECT_EQ(read->GetPathName(), "");
}

// Lays out the asset name, execution order, sixteen hash bytes, class name, namespace, assembly
// name and editor flag. "Mover" appears twice because asset name and class name are separate
// fields.
std::vector<uint8_t> StoredScriptBytes(bool bigEndian)
{
    StreamBytes bytes(bigEndian);
    bytes.AddString("Mover").Add<int32_t>(-5);
    // The bytes are all different, so a shifted or reversed hash would show: byte 0 must be 1 and
    // byte 15 must be 16 in both byte orders.
    for (uint8_t value = 1; value <= 16; ++value)
        bytes.Add<uint8_t>(value);
    // No padding follows the last flag, so the end position and the written bytes must stop right
    // after it.
    bytes.AddString("Mover").AddString("Game").AddString("Game.dll").Add<uint8_t>(1);
    return bytes.Bytes();
}

TEST_F(ScriptAssetTest, MonoScriptInBothByteOrdersWithItsHashByteByByte)
{
    for (bool bigEndian : {false, true})
    {
        const std::vector<uint8_t> stored = StoredScriptBytes(bigEndian);
        MonoScript* read = Produce<MonoScript>();
        size_t end = bigEndian ? ReadFromBytes<SwappedStreamReadTransfer>(*read, stored)
                               : ReadFromBytes<StreamReadTransfer>(*read, stored);
        EXPECT_EQ(end, stored.size());
        EXPECT_EQ(read->GetExecutionOrder(), -5);
        EXPECT_EQ(read->GetPropertiesHash().bytes[0], 1);
        EXPECT_EQ(read->GetPropertiesHash().bytes[15], 16);
        EXPECT_EQ(read->GetScriptClassName(), "Mover");
        EXPECT_EQ(read->GetNamespace(), "Game");
        EXPECT_EQ(read->GetAssemblyName(), "Game.dll");
        EXPECT_TRUE(read->IsEditorScript());
        // Writing takes no byte order and gives the unswapped form, so only that pass can compare
        // the result with its input.
        if (!bigEndian)
        {
            EXPECT_EQ(WriteToBytes(*read), stored);
        }
    }
}

TEST_F(ScriptAssetTest, MonoScriptTreeHasSevenFieldsAfterItsName)
{
    MonoScript* script = Produce<MonoScript>();
    TypeTree tree = BuildTree(*script);
    EXPECT_STREQ(tree.Root().GetType(), "MonoScript");
    EXPECT_EQ(tree.Root().GetNode().m_Version, 4);
    EXPECT_THAT(DescribeChildren(tree.Root()),
                ElementsAre("m_Name string 0x8001 -1", "m_ExecutionOrder int 0x10 4",
                            "m_PropertiesHash Hash128 0x10 16", "m_ClassName string 0x8010 -1",
                            "m_Namespace string 0x8010 -1", "m_AssemblyName string 0x8010 -1",
                            "m_IsEditorScript bool 0x1 1"));
    // The hash is described as sixteen fields of one byte each. Single bytes have no byte order,
    // which is why swapping leaves the hash as it is.
    std::vector<std::string> hashBytes = DescribeChildren(tree.Root().Children().Next().Next());
    ASSERT_EQ(hashBytes.size(), 16u);
    EXPECT_EQ(hashBytes[0], "bytes[0] UInt8 0x10 1");
    EXPECT_EQ(hashBytes[15], "bytes[15] UInt8 0x10 1");
}

// A script stored under version 1: the assembly named by an identifier.
struct StoredOldScript
{
    EngineString m_Name = "Old";
    EngineString m_ClassName = "Mover";
    // A value unlike any name the conversion puts in, so the test can tell a kept namespace from a
    // replaced one.
    EngineString m_Namespace = "Kept";
    EngineString m_AssemblyIdentifier;
    static const char* GetTypeString() { return "MonoScript"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // Version 1 marks the older layout, where the current one is version 4, and leads the
        // reader to derive the assembly name from the identifier.
        transfer.SetVersion(1);
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_ClassName, "m_ClassName");
        transfer.Transfer(m_Namespace, "m_Namespace");
        transfer.Transfer(m_AssemblyIdentifier, "m_AssemblyIdentifier");
    }
};

TEST_F(ScriptAssetTest, OldScriptsNameTheirAssemblyByIdentifier)
{
    struct Case
    {
        const char* identifier;
        const char* assemblyName;
        const char* namespaceName;
    };
    // The two special identifiers set both assembly and namespace, replacing the stored "Kept".
    // Another identifier is placed between "Assembly - " and ".dll" and leaves the namespace
    // alone: "Game" gives "Assembly - Game.dll".
    const Case cases[] = {
        {"Oxlen Engine Special", "OxlenEngine.dll", "OxlenEngine"},
        {"Oxlen Editor Special", "OxlenEditor.dll", "OxlenEditor"},
        {"Game", "Assembly - Game.dll", "Kept"},
    };
    for (const Case& entry : cases)
    {
        StoredOldScript stored;
        stored.m_AssemblyIdentifier = entry.identifier;
        StoredForm form = MakeStoredForm(stored);
        MonoScript* read = Produce<MonoScript>();
        ReadGuided(*read, form.tree, form.bytes);
        EXPECT_EQ(read->GetAssemblyName(), entry.assemblyName);
        EXPECT_EQ(read->GetNamespace(), entry.namespaceName);
        EXPECT_EQ(read->GetScriptClassName(), "Mover");
    }
}

TEST_F(ScriptAssetTest, FullClassNamesAndTheCacheOfTheResolvedClass)
{
    MonoScript* player = MakeScript("A.B", "Player");
    // Namespace and class are joined by a dot, and an empty namespace adds none: "A.B" and
    // "Player" give "A.B.Player", while the script without a namespace gives plain "Player".
    EXPECT_EQ(player->GetScriptFullClassName(), "A.B.Player");
    EXPECT_EQ(player->GetScriptClass(), GameClass("A.B", "Player"));
    EXPECT_EQ(player->GetScriptType(), kScriptTypeMonoBehaviour);
    EXPECT_EQ(MakeScript("", "Player")->GetScriptFullClassName(), "Player");

    // The asset exists although its class does not. That is recorded as the missing type, which
    // differs from the -1 of a script not resolved yet.
    MonoScript* missing = MakeScript("Game", "Nowhere");
    EXPECT_EQ(missing->GetScriptClass(), nullptr);
    EXPECT_EQ(missing->GetScriptType(), kScriptTypeMissing);
    EXPECT_TRUE(missing->IgnoreInUnusedAssetScan());
}

TEST_F(ScriptAssetTest, AwakeWithModeBitTwoKeepsTheCacheAndModeFourRebuildsIt)
{
    MonoScript* script = Produce<MonoScript>();
    // Init supplies the names but does not resolve the class; that is left to AwakeFromLoad.
    script->Init("", "Mover", "Game", "Game.dll", false);
    script->AwakeFromLoad(AwakeFromLoadMode(2));
    // The type is still -1, so this awake did not look up the class. The mode 2 call has to come
    // first, since a cache filled by mode 4 would hide the difference.
    EXPECT_EQ(script->GetScriptType(), -1);
    script->AwakeFromLoad(AwakeFromLoadMode(4));
    EXPECT_EQ(script->GetScriptClass(), GameClass("Game", "Mover"));
}

TEST_F(ScriptAssetTest, FindByClassNameSkipsAndForgetsDestroyedScripts)
{
    MonoScript* first = MakeScript("Game", "Mover");
    MonoScript* second = MakeScript("Game", "Mover");
    MakeScript("Game", "Settings");
    // Run-time IDs count down: the later script comes first in ascending order.
    ASSERT_LT(second->GetInstanceID(), first->GetInstanceID());
    // Two scripts share the class, so the answer depends on the search order: the lowest instance
    // ID wins, which is the script made last.
    EXPECT_EQ(m_Manager->FindScriptByClassName("Mover"), second);
    EXPECT_EQ(m_Manager->FindScriptByClass(GameClass("Game", "Mover")), second);

    // Saved before the destroy, because the object can't be asked for its ID afterwards.
    const int32_t deadID = second->GetInstanceID();
    DestroySingleObject(second);
    EXPECT_EQ(m_Manager->FindScriptByClassName("Mover"), first);
    bool deadIDKept = false;
    // Compares the stored IDs without resolving the references, so a leftover entry for the
    // destroyed script would still be noticed.
    for (const PPtr<MonoScript>& reference : m_Manager->GetScripts())
        deadIDKept |= reference.GetInstanceID() == deadID;
    EXPECT_FALSE(deadIDKept);
    // Class names are matched with case, so "mover" does not find "Mover".
    EXPECT_EQ(m_Manager->FindScriptByClassName("mover"), nullptr);
    EXPECT_EQ(m_Manager->FindScriptByClass(nullptr), nullptr);
}

TEST_F(ScriptAssetTest, ScriptsMadeForAClassAtRunTimeAreRegisteredAndResolved)
{
    // No separate awake or registration follows: on return the script has its assembly name,
    // resolves to the class and can be found through the manager.
    MonoScript* script = CreateMonoScriptForClass(GameClass("Game", "Settings"));
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->GetAssemblyName(), "Game.dll");
    EXPECT_EQ(script->GetScriptClass(), GameClass("Game", "Settings"));
    EXPECT_EQ(script->GetScriptType(), kScriptTypeScriptableObject);
    EXPECT_EQ(m_Manager->FindScriptByClass(GameClass("Game", "Settings")), script);
}
} // namespace
