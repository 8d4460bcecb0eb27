/*
 * Checks how stored index tables become calls of static script methods at start-up, and how those
 * tables are written, read and described. The fixture restarts the script runtime with an image
 * whose methods add their names to one static list, which the tests compare after a phase has run.
 * An execution order entry is an index into the method records, a method record names its class
 * record by index, and a class record names its assembly and namespace by index. The storage tests
 * use hand-built bytes in both byte orders and a stored form that lacks the last list.
 */
#include "Runtime/Mono/RuntimeInitializeOnLoadManager.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// The recorded methods are static and can't reach the fixture, so the list is a function-local
// static. It outlives a test, which is why SetUp clears it.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Static methods that record their calls; Late is found through its base, Fail throws.
struct StartupBase : ScriptingObject
{
    // Registered on StartupBase alone, so a record that names Startup with this method is found
    // just when the lookup goes on to the base class.
    static void Inherited() { Calls().push_back("Inherited"); }
};

struct Startup : StartupBase
{
    static void Early() { Calls().push_back("Early"); }
    static void Late() { Calls().push_back("Late"); }
    // Raises before recording anything, so a run of this method leaves no entry in the list and
    // shows up through its message instead.
    static void Fail()
    {
        script_runtime::RaiseCoreException("System", "ArgumentException", "startup failed");
    }
};

// MakeManager depends on what is left out here: there is no method "Absent" and no class
// "Missing", so records with those names can't be resolved.
void RegisterStartupScripts(script_runtime::ImageBuilder& image)
{
    image.Class<StartupBase, ScriptingObject>("Boot", "StartupBase")
        .Method<&StartupBase::Inherited>("Inherited");
    image.Class<Startup, StartupBase>("Boot", "Startup")
        .Method<&Startup::Early>("Early")
        .Method<&Startup::Late>("Late")
        .Method<&Startup::Fail>("Fail");
}

class RuntimeInitializeOnLoadManagerTest : public EngineScriptTest
{
protected:
    void RegisterFixtureClasses() override { RegisterRuntimeInitializeOnLoadManagerClass(); }

    void SetUp() override
    {
        // The string pool is created before the base fixture and destroyed after it, so it
        // outlives the objects and trees made in between.
        CommonStringPool::Create();
        EngineScriptTest::SetUp();
        // The images are handed over when the services start, so the services the base fixture
        // started are stopped and started again with Startup.dll added.
        StopScriptRuntimeServices();
        const script_runtime::ImageDefinition images[] = {
            {test_engine::kImageName, &test_engine::RegisterTestEngine},
            {"Startup.dll", &RegisterStartupScripts},
        };
        // The count must match the number of entries in the array above.
        StartScriptRuntimeServices("Test Domain", images, 2);
        Calls().clear();
    }

    void TearDown() override
    {
        EngineScriptTest::TearDown();
        CommonStringPool::Destroy();
    }

    // A manager naming, by method record index: 0 Early, 1 Late, 2 Inherited, 3 Fail, 4 a missing method,
    // 5 a missing class, 6 a record whose class index is out of range, 7 a class with an out-of-range
    // namespace index.
    RuntimeInitializeOnLoadManager* MakeManager()
    {
        auto* manager = Produce<RuntimeInitializeOnLoadManager>();
        manager->GetAssemblyNames() = {"Startup.dll"};
        manager->GetNamespaceNames() = {"Boot"};
        // The values are assembly index, namespace index, class name, number of methods, method
        // index and the class flag. There is one namespace, so index 5 in the last entry points
        // past the list.
        manager->GetClassInfos() = {
            {0, 0, "Startup", 4, 0, false}, {0, 0, "Missing", 1, 4, false}, {0, 5, "Startup", 1, 5, false}};
        // The values are class index, method name and order number. Order entry 2, for example,
        // leads to "Inherited" of class 0, which is Startup in namespace 0 of assembly 0, so it
        // resolves to Boot.Startup in Startup.dll.
        manager->GetClassMethodInfos() = {{0, "Early", 0}, {0, "Late", 0},   {0, "Inherited", 0},
                                          {0, "Fail", 0},  {0, "Absent", 0}, {1, "Early", 0},
                                          {9, "Early", 0}, {2, "Early", 0}};
        return manager;
    }
};

TEST_F(RuntimeInitializeOnLoadManagerTest, EachPhaseRunsTheOxlenListThenTheOtherInStoredOrder)
{
    RuntimeInitializeOnLoadManager* manager = MakeManager();
    // The indexes 1, 2 and then 0, 1 give Late, Inherited, Early, Late. Late is in both lists and
    // runs twice, so nothing is merged between them, and the indexes are not sorted.
    manager->GetBeforeOxlenMethodExecutionOrders() = {1, 2};
    manager->GetBeforeMethodExecutionOrders() = {0, 1};
    manager->GetAfterOxlenMethodExecutionOrders() = {0};
    manager->GetAfterMethodExecutionOrders() = {2, 0};

    manager->Run(RuntimeInitializeOnLoadManager::kBeforeFirstScene);
    EXPECT_THAT(Calls(), ElementsAre("Late", "Inherited", "Early", "Late"));
    // Cleared between the phases so the second check would show a method of the first phase
    // running again.
    Calls().clear();
    manager->Run(RuntimeInitializeOnLoadManager::kAfterFirstScene);
    EXPECT_THAT(Calls(), ElementsAre("Early", "Inherited", "Early"));
}

TEST_F(RuntimeInitializeOnLoadManagerTest, UnresolvableEntriesAreSkippedAndAThrowingMethodIsReportedOnly)
{
    RuntimeInitializeOnLoadManager* manager = MakeManager();
    // Entries 4 to 7 fail on the method, the class, the class index and the namespace index; -1
    // and 8 lie outside the eight records; 3 throws. The one good entry comes last, so it runs
    // just if none of the others ends the loop.
    manager->GetBeforeMethodExecutionOrders() = {4, 5, 6, 7, -1, 8, 3, 0};
    ConsoleCapture console;
    manager->Run(RuntimeInitializeOnLoadManager::kBeforeFirstScene);
    EXPECT_THAT(Calls(), ElementsAre("Early"));
    EXPECT_NE(console.All().find("startup failed"), std::string::npos);
    // A method that can't be found is passed over silently: its name does not reach the console,
    // unlike the message of the thrown exception.
    EXPECT_EQ(console.All().find("Absent"), std::string::npos);
}

TEST_F(RuntimeInitializeOnLoadManagerTest, TheRunnerUsesTheLoadedManagerAndDoesNothingWithoutOne)
{
    RuntimeInitializeOnLoadRunner& runner = GetRuntimeInitializeOnLoadRunner();
    runner.RunBeforeFirstSceneMethods();
    EXPECT_THAT(Calls(), IsEmpty());

    RuntimeInitializeOnLoadManager* manager = MakeManager();
    SetManagerInSlot(kRuntimeInitializeOnLoadManagerSlot, manager);
    runner.RunBeforeFirstSceneMethods();
    runner.RunAfterFirstSceneMethods();
    // The manager is in its slot and has method records, but its order lists are empty. Records
    // alone start nothing.
    EXPECT_THAT(Calls(), IsEmpty());

    // The lists are filled after the manager was put in its slot, so the runner has to read them
    // at the time of the call.
    manager->GetBeforeMethodExecutionOrders() = {0};
    manager->GetAfterOxlenMethodExecutionOrders() = {1};
    runner.RunBeforeFirstSceneMethods();
    runner.RunAfterFirstSceneMethods();
    EXPECT_THAT(Calls(), ElementsAre("Early", "Late"));
    // Empties the slot so that this test's manager is not left in it.
    SetManagerInSlot(kRuntimeInitializeOnLoadManagerSlot, nullptr);
}

// Spells out the stored form by hand, to serve as the expected output of a write and as input for
// both readers. A list is a 32-bit count followed by its elements.
std::vector<uint8_t> StoredManagerBytes(bool bigEndian)
{
    StreamBytes bytes(bigEndian);
    bytes.Add<int32_t>(1).AddString("Startup.dll");
    bytes.Add<int32_t>(2).AddString("Boot").AddString("");
    bytes.Add<int32_t>(1).Add<int32_t>(0).Add<int32_t>(1).AddString("Startup");
    // The flag takes one byte, so padding must follow it before the next list's count.
    bytes.Add<int32_t>(3).Add<int32_t>(0).Add<uint8_t>(1).Align();
    bytes.Add<int32_t>(2).Add<int32_t>(0).AddString("Early").Add<int32_t>(7);
    // A negative order number checks that the value is stored and read as signed.
    bytes.Add<int32_t>(0).AddString("Late").Add<int32_t>(-2);
    // The lists appear in stored order, and an empty one is just a count of 0. With four bytes per
    // number they take 8, 4, 12 and 16 bytes, 40 in all.
    for (std::vector<int32_t> list : {std::vector<int32_t>{1}, {}, {0, 1}, {1, 0, 1}})
    {
        bytes.Add<int32_t>(static_cast<int32_t>(list.size()));
        for (int32_t index : list)
            bytes.Add<int32_t>(index);
    }
    return bytes.Bytes();
}

// Shared by the plain and the guided read. The last order list is left to the callers, because the
// two stored forms differ there. A failed assertion leaves this function but not the calling test.
void ExpectStoredContents(RuntimeInitializeOnLoadManager& manager)
{
    EXPECT_THAT(manager.GetAssemblyNames(), ElementsAre("Startup.dll"));
    EXPECT_THAT(manager.GetNamespaceNames(), ElementsAre("Boot", ""));
    ASSERT_EQ(manager.GetClassInfos().size(), 1u);
    const RuntimeInitializeClassInfo& classInfo = manager.GetClassInfos()[0];
    EXPECT_EQ(classInfo.namespaceIndex, 1);
    EXPECT_EQ(classInfo.className, "Startup");
    EXPECT_EQ(classInfo.numOfMethods, 3);
    EXPECT_TRUE(classInfo.isOxlenClass);
    ASSERT_EQ(manager.GetClassMethodInfos().size(), 2u);
    EXPECT_EQ(manager.GetClassMethodInfos()[0].methodName, "Early");
    EXPECT_EQ(manager.GetClassMethodInfos()[0].orderNumber, 7);
    EXPECT_EQ(manager.GetClassMethodInfos()[1].orderNumber, -2);
    EXPECT_THAT(manager.GetBeforeOxlenMethodExecutionOrders(), ElementsAre(1));
    EXPECT_THAT(manager.GetAfterOxlenMethodExecutionOrders(), IsEmpty());
    EXPECT_THAT(manager.GetBeforeMethodExecutionOrders(), ElementsAre(0, 1));
}

TEST_F(RuntimeInitializeOnLoadManagerTest, WrittenAndReadBackInBothByteOrders)
{
    RuntimeInitializeOnLoadManager* written = Produce<RuntimeInitializeOnLoadManager>();
    written->GetAssemblyNames() = {"Startup.dll"};
    written->GetNamespaceNames() = {"Boot", ""};
    written->GetClassInfos() = {{0, 1, "Startup", 3, 0, true}};
    written->GetClassMethodInfos() = {{0, "Early", 7}, {0, "Late", -2}};
    written->GetBeforeOxlenMethodExecutionOrders() = {1};
    written->GetBeforeMethodExecutionOrders() = {0, 1};
    written->GetAfterMethodExecutionOrders() = {1, 0, 1};
    // The list after the first phase's Oxlen list was not set on the written manager, so it must
    // come out as the bare count of 0.
    EXPECT_EQ(WriteToBytes(*written), StoredManagerBytes(false));

    for (bool bigEndian : {false, true})
    {
        RuntimeInitializeOnLoadManager* read = Produce<RuntimeInitializeOnLoadManager>();
        // The target starts with an old value in the list that is stored empty, so reading a count
        // of 0 has to clear it rather than leave it alone.
        read->GetAfterOxlenMethodExecutionOrders() = {5};
        const std::vector<uint8_t> stored = StoredManagerBytes(bigEndian);
        size_t end = bigEndian ? ReadFromBytes<SwappedStreamReadTransfer>(*read, stored)
                               : ReadFromBytes<StreamReadTransfer>(*read, stored);
        // Ending exactly at the size shows that the reader consumed the whole input, padding
        // included.
        EXPECT_EQ(end, stored.size());
        ExpectStoredContents(*read);
        EXPECT_THAT(read->GetAfterMethodExecutionOrders(), ElementsAre(1, 0, 1));
    }

    TypeTree tree;
    TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, written, sizeof(*written));
    written->BuildObjectTypeTree(transfer);
    EXPECT_STREQ(tree.Root().GetType(), "RuntimeInitializeOnLoadManager");
    EXPECT_EQ(tree.Root().GetNode().m_Version, 1);
    // Each line gives a field's name, type, flags and byte size; -1 stands for a size that varies,
    // as for vectors and strings.
    EXPECT_THAT(DescribeChildren(tree.Root()),
                ElementsAre("m_AssemblyNames vector 0x8000 -1", "m_NamespaceNames vector 0xC000 -1",
                            "m_ClassInfos vector 0xC000 -1", "m_ClassMethodInfos vector 0xC000 -1",
                            "m_BeforeOxlenMethodExecutionOrders vector 0x0 -1",
                            "m_AfterOxlenMethodExecutionOrders vector 0x0 -1",
                            "m_BeforeMethodExecutionOrders vector 0x0 -1",
                            "m_AfterMethodExecutionOrders vector 0x4000 -1"));
    // Goes to the third field, m_ClassInfos, then two levels down and one step across to the node
    // that describes a single element.
    TypeTreeIterator classInfo = tree.Root().Children().Next().Next().Children().Children().Next();
    EXPECT_STREQ(classInfo.GetType(), "ClassInfo");
    EXPECT_THAT(DescribeChildren(classInfo),
                ElementsAre("m_AssemblyNameIndex int 0x0 4", "m_NamespaceIndex int 0x4000 4",
                            "m_ClassName string 0xC000 -1", "m_NumOfMethods int 0x0 4",
                            "m_MethodIndex int 0x4000 4", "m_IsOxlenClass bool 0x4000 1"));
}

// A manager stored before the last order list existed.
struct StoredWithoutAfterList
{
    // The values repeat those in StoredManagerBytes, so ExpectStoredContents fits both; change
    // them together.
    std::vector<EngineString> m_AssemblyNames{"Startup.dll"};
    std::vector<EngineString> m_NamespaceNames{"Boot", ""};
    std::vector<RuntimeInitializeClassInfo> m_ClassInfos{{0, 1, "Startup", 3, 0, true}};
    std::vector<RuntimeInitializeClassMethodInfo> m_ClassMethodInfos{{0, "Early", 7}, {0, "Late", -2}};
    std::vector<int32_t> m_BeforeOxlenMethodExecutionOrders{1};
    std::vector<int32_t> m_AfterOxlenMethodExecutionOrders;
    std::vector<int32_t> m_BeforeMethodExecutionOrders{0, 1};
    static const char* GetTypeString() { return "RuntimeInitializeOnLoadManager"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The version and field names must agree with the manager's own, since the guided read
        // pairs stored fields with members through the tree.
        transfer.SetVersion(1);
        transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
        transfer.Transfer(m_NamespaceNames, "m_NamespaceNames");
        transfer.Transfer(m_ClassInfos, "m_ClassInfos");
        transfer.Transfer(m_ClassMethodInfos, "m_ClassMethodInfos");
        transfer.Transfer(m_BeforeOxlenMethodExecutionOrders, "m_BeforeOxlenMethodExecutionOrders");
        transfer.Transfer(m_AfterOxlenMethodExecutionOrders, "m_AfterOxlenMethodExecutionOrders");
        transfer.Transfer(m_BeforeMethodExecutionOrders, "m_BeforeMethodExecutionOrders");
    }
};

TEST_F(RuntimeInitializeOnLoadManagerTest, GuidedReadKeepsAListTheStoredFormLacks)
{
    StoredWithoutAfterList stored;
    StoredForm form = MakeStoredForm(stored);
    for (bool swapped : {false, true})
    {
        RuntimeInitializeOnLoadManager* read = Produce<RuntimeInitializeOnLoadManager>();
        // The tree is the same in both passes; the swapped bytes and the swap option must go
        // together, or the numbers would be read reversed.
        ReadGuided(*read, form.tree, swapped ? SwappedStoredBytes(form) : form.bytes,
                   swapped ? kTransferSwapEndianess : kNoTransferOptions);
        ExpectStoredContents(*read);
        // The stored tree has no such list, so the member keeps what a newly produced manager
        // holds, an empty list.
        EXPECT_THAT(read->GetAfterMethodExecutionOrders(), IsEmpty()) << swapped;
    }
}
} // namespace
