/*
 * Script behaviours are written into small serialized files of several format versions, which are
 * opened again to see what class, script reference and type the behaviours get. Below format 11
 * the script lies in the object's own data, and opening has to find it there through the stored
 * type tree; from format 11 on it is an entry of the script type table. The fixture's helper maps
 * the script to a file index and path ID, writes the behaviours and saves them under the name the
 * test then opens. The last test needs no file: it generates type trees and watches who asks the
 * script runtime for data.
 */
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/serialization/files/ObjectTypeTree.h"
#include "Runtime/serialization/typetree/TypeTree.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/SerializedFileFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// An external reference with this GUID counts as the default resources whatever its path says: the
// byGUID cases pair it with "elsewhere/resources" and still expect class 218.
constexpr GUID kDefaultResourcesGUID = {{0, 0, 14, 0}};

// Script behaviours whose script lies in another file; the script of the built-in default resources at path
// ID 12000 makes the behaviour an object of class 218.
class SerializedFileScriptTest : public SerializedFileTest
{
protected:
    // A behaviour at path ID 7 (and 8 with the same script) whose script is stored as the pair.
    void WriteBehaviours(int32_t format, FileAndPathID script, const FileIdentifier& external,
                         bool twoBehaviours)
    {
        SerializedFileWriter writer;
        writer.SetFormatVersion(format);
        writer.AddExternalRef(external);
        // The script object itself is not added to the writer. It is there to lend the behaviours
        // an instance ID, which the mapping ties to the wanted file index and path ID.
        TestObject* scriptObject = Produce<TestObject>();
        mapping.Place(scriptObject->GetInstanceID(), script);
        // Below format 11 there is no script type to point at, so the behaviour is added with
        // index -1 and its script can be learned from its data alone. With format 15 the pair {1,
        // 12000} goes into the table here.
        const int16_t scriptIndex =
            format >= 11 ? writer.AddScriptType({script.fileIndex, script.pathID}) : -1;
        for (int64_t pathID : {int64_t(7), int64_t(8)})
        {
            if (pathID == 8 && !twoBehaviours)
                break;
            ScriptBehaviourStandIn* behaviour = Produce<ScriptBehaviourStandIn>();
            // Both behaviours refer to the same script instance, so in the older formats the same
            // pair is extracted twice; the test counts on this to see the duplicates end as one
            // script type.
            behaviour->m_Script.SetInstanceID(scriptObject->GetInstanceID());
            behaviour->m_Label = "label";
            Place(*behaviour, pathID);
            writer.AddObject(pathID, *behaviour, scriptIndex);
        }
        Save("file", Bytes(writer));
    }
};

// Class 218 needs both halves of the reference to match. Path ID 12001 in the default resources
// stays a MonoBehaviour, and so does 12000 in another file. Formats 9 and 10 reach the answer by
// extraction, 11 and 15 through the script type table, and the outcome must be the same.
TEST_F(SerializedFileScriptTest, TheBuiltinScriptOfTheDefaultResourcesMakesClass218)
{
    const FileIdentifier byPath{"library/oxlen default resources", 0, {}};
    const FileIdentifier byGUID{"elsewhere/resources", 0, kDefaultResourcesGUID};
    const FileIdentifier other{"library/other resources", 0, {}};
    struct Case
    {
        int32_t format;
        // File index 1 is the external reference the helper adds; index 0 is the file itself. That
        // is why {0, 12000} stays a MonoBehaviour although its external is the default resources.
        FileAndPathID script;
        const FileIdentifier* external;
        int32_t classID;
    } cases[] = {
        {10, {1, 12000}, &byPath, ClassID::Class218},      {10, {1, 12000}, &byGUID, ClassID::Class218},
        {10, {1, 12001}, &byPath, ClassID::MonoBehaviour}, {10, {1, 12000}, &other, ClassID::MonoBehaviour},
        {15, {1, 12000}, &byPath, ClassID::Class218},      {15, {0, 12000}, &byPath, ClassID::MonoBehaviour},
        {11, {1, 12000}, &byGUID, ClassID::Class218},      {9, {1, 12000}, &byPath, ClassID::Class218},
    };
    for (const Case& c : cases)
    {
        const std::string what = std::to_string(c.format) + " " + std::to_string(c.script.fileIndex) + " " +
                                 std::to_string(c.script.pathID) + " " + c.external->pathName.c_str();
        WriteBehaviours(c.format, c.script, *c.external, true);
        SerializedFile* file = Open("file");
        ASSERT_NE(file, nullptr) << what;
        // Older formats take the script from the object's data: both behaviours share one script type.
        ASSERT_EQ(file->GetScriptTypes().size(), 1u) << what;
        // The table keeps the stored pair even when the behaviours become class 218; the change
        // shows in what is answered for the single object below.
        EXPECT_EQ(file->GetScriptTypes()[0].localFileIndex, c.script.fileIndex) << what;
        EXPECT_EQ(file->GetScriptTypes()[0].pathID, c.script.pathID) << what;
        for (int64_t pathID : {int64_t(7), int64_t(8)})
        {
            int32_t classID = 0;
            ScriptTypeReference script{};
            MemoryLabel label;
            ASSERT_TRUE(file->GetObjectInfo(pathID, classID, script, label)) << what;
            EXPECT_EQ(classID, c.classID) << what;
            // An object turned into class 218 no longer has a script, so it answers -1 and 0. A
            // behaviour that stays one answers its pair, such as 1 and 12001.
            EXPECT_EQ(script.localFileIndex, c.classID == ClassID::Class218 ? -1 : c.script.fileIndex)
                << what;
            EXPECT_EQ(script.pathID, c.classID == ClassID::Class218 ? 0 : c.script.pathID) << what;
        }
    }
}

TEST_F(SerializedFileScriptTest, BehavioursStoredUnderTheirScriptsTypeAreReadByTheStoredTree)
{
    // From format 13 a behaviour's type is its script's, which never equals a class ID: with trees the stored
    // tree guides the read, without trees the plain read takes the bytes.
    for (bool typeTrees : {true, false})
    {
        SerializedFileWriter writer;
        writer.SetWriteTypeTrees(typeTrees);
        // No object with path ID 40 is written. The file opens all the same, so a script type is a
        // reference that opening does not follow.
        const int16_t script = writer.AddScriptType({0, 40});
        ScriptBehaviourStandIn* stored = Produce<ScriptBehaviourStandIn>();
        stored->m_Label = "stored label";
        stored->SetEnabled(false);
        writer.AddObject(7, *stored, script);
        Save("file", Bytes(writer));
        SerializedFile* file = Open("file");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->GetObjects()[0].typeID, -1);

        ConsoleCapture console;
        // Starts as the opposite of the expected answer, so the check fails if the read leaves it
        // untouched.
        bool guided = !typeTrees;
        ScriptBehaviourStandIn* read = static_cast<ScriptBehaviourStandIn*>(ReadNew(*file, 7, &guided));
        EXPECT_EQ(guided, typeTrees);
        EXPECT_EQ(read->m_Label, "stored label");
        EXPECT_FALSE(read->GetEnabled());
        // Silence matters most without trees: a plain read that consumed another number of bytes
        // than the entry states would be reported on the console.
        EXPECT_EQ(console.All(), "");
    }
}

// Format 10 does not record the script beside the object, and without a tree nothing tells where
// in the bytes the script lies. The whole file is then refused, rather than opened with a
// behaviour lacking its script.
TEST_F(SerializedFileScriptTest, OlderFormatsNeedTheBehavioursTreeToFindTheScript)
{
    SerializedFileWriter writer;
    writer.SetFormatVersion(10);
    writer.SetWriteTypeTrees(false);
    ScriptBehaviourStandIn* behaviour = Produce<ScriptBehaviourStandIn>();
    writer.AddObject(7, *behaviour);
    Save("file", Bytes(writer));
    ConsoleCapture console;
    EXPECT_EQ(OpenResult("file"), kSerializedFileOpenFailed);
    EXPECT_TRUE(console.Contains("Script extraction failure")) << console.All();
}

using SerializedFileVariableScriptTest = SerializedFileTestBase<ScriptBehaviourWithLabelFirst>;

// Here the tree is written, yet it does not help: a string takes a different number of bytes in
// different objects, so the place of a script behind it does not follow from the tree alone.
TEST_F(SerializedFileVariableScriptTest, AVariableSizedFieldBeforeTheScriptFailsTheExtraction)
{
    SerializedFileWriter writer;
    writer.SetFormatVersion(10);
    ScriptBehaviourWithLabelFirst* behaviour = Produce<ScriptBehaviourWithLabelFirst>();
    writer.AddObject(7, *behaviour);
    Save("file", Bytes(writer));
    ConsoleCapture console;
    EXPECT_EQ(OpenResult("file"), kSerializedFileOpenFailed);
    EXPECT_TRUE(console.Contains("Script extraction failure")) << console.All();

    // Format 11 stores the script with the object: nothing is extracted.
    writer.SetFormatVersion(11);
    // The same writer and behaviour are saved again under the same name, so the format number is
    // all that separates success from failure.
    Save("file", Bytes(writer));
    EXPECT_EQ(OpenResult("file"), kSerializedFileOpened);
}
} // namespace

namespace
{
// Answers with an empty range and notes the instance ID of the asking object. Repeated requests
// are kept as repeated entries, so the test can tell one request from two.
class RecordingScriptDataSource : public ScriptDataRangeSource
{
public:
    ScriptDataRange GetScriptDataRange(Object& behaviour) override
    {
        asked.push_back(behaviour.GetInstanceID());
        return {};
    }
    std::vector<int32_t> asked;
};

TEST_F(SerializedFileScriptTest, OnlyAScriptBehavioursTreeAsksTheScriptRuntimeForItsData)
{
    RecordingScriptDataSource source;
    // Declared after the source, so it is destroyed first and the service is uninstalled while the
    // source still exists.
    ScopedService<ScriptDataRangeSource> installed(&source);
    ScriptBehaviourStandIn* behaviour = Produce<ScriptBehaviourStandIn>();
    TestObject* object = Produce<TestObject>();

    TypeTree tree;
    GenerateObjectTypeTree(*object, tree, kNoTransferOptions);
    const size_t objectNodes = tree.NodeCount();
    GenerateObjectTypeTree(*behaviour, tree, kNoTransferOptions);
    // One entry proves two things: the plain object generated before asked for nothing, and the
    // behaviour asked exactly once.
    EXPECT_EQ(source.asked, std::vector<int32_t>{behaviour->GetInstanceID()});
    EXPECT_STREQ(tree.Root().GetType(), "MonoBehaviour");
    EXPECT_STREQ(FindTypeTreeNodeByPath(tree.Root(), "m_Script.m_PathID").GetType(), "SInt64");

    // The tree still holds the behaviour's nodes at this point. The count returns to the plain
    // object's number only if generating replaces the old content instead of adding to it.
    GenerateObjectTypeTree(*object, tree, kNoTransferOptions);
    EXPECT_EQ(tree.NodeCount(), objectNodes);
}
} // namespace
