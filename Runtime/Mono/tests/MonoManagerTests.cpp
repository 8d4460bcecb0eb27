/*
 * Checks a script manager's stored bytes, what it resolves when it wakes, and its registry of
 * script caches. The transfer tests spell out the expected bytes by hand, compare them with what
 * the manager writes, then read altered data back into managers that already hold values, so
 * leftovers would show. The later tests wake a manager over a list of assembly names and look up
 * images, classes and class IDs in both directions. A manager from Produce has no class table
 * until its names are set and AwakeFromLoad has run. The registry test needs no awake manager at
 * all.
 */
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"
#include "support/MonoManagerFixture.h"

#include <gmock/gmock.h>

#include <regex>
#include <set>
#include <string>

using ::testing::ElementsAre;

namespace
{
// Lists the IDs in the container's own iteration order, so a comparison with ElementsAre checks
// sorting and the dropping of duplicates as well as membership.
std::vector<int32_t> ScriptIDs(MonoManager& manager)
{
    std::vector<int32_t> ids;
    for (const PPtr<MonoScript>& script : manager.GetScripts())
        ids.push_back(script.GetInstanceID());
    return ids;
}

// Builds by hand the bytes a manager is stored as: a script count, 12 bytes per script, a name
// count, then each name as a length, its characters and padding. An empty name is just a zero
// length and still counts as an entry.
std::vector<uint8_t> StoredManager(std::initializer_list<int32_t> scripts,
                                   std::initializer_list<const char*> names, bool bigEndian)
{
    StreamBytes bytes(bigEndian);
    bytes.Add<int32_t>(static_cast<int32_t>(scripts.size()));
    // The instance ID goes into the 4-byte file ID and the 8-byte path ID stays 0, which is how a
    // reference looks when it is stored in its in-memory form.
    for (int32_t id : scripts)
        bytes.Add<int32_t>(id).Add<int64_t>(0);
    bytes.Add<uint32_t>(static_cast<uint32_t>(names.size()));
    for (const char* name : names)
    {
        // The length leaves out the terminating zero, and no terminator is written. "A.dll" is
        // stored as 5 followed by five characters, then padded so that the next length starts
        // aligned.
        bytes.Add<uint32_t>(static_cast<uint32_t>(std::strlen(name)));
        bytes.AddRaw(name).Align();
    }
    return bytes.Bytes();
}

// Wraps the base fixture in the life of the common string pool. The pool comes first and goes
// last, so it is there for everything the base fixture sets up or tears down.
class MonoManagerTransferTest : public MonoManagerTest
{
protected:
    void SetUp() override
    {
        CommonStringPool::Create();
        MonoManagerTest::SetUp();
    }
    void TearDown() override
    {
        MonoManagerTest::TearDown();
        CommonStringPool::Destroy();
    }
};

TEST_F(MonoManagerTransferTest, WrittenAndReadBackInBothByteOrdersWithInstanceIDsInMemoryForm)
{
    MonoManager* written = Produce<MonoManager>();
    // Inserted out of order on purpose: the expected bytes list 10, 20, 30, so the stored order is
    // the set's order and not the order of insertion.
    for (int32_t id : {30, 10, 20})
    {
        PPtr<MonoScript> script;
        script.SetInstanceID(id);
        written->GetScripts().insert(script);
    }
    // The empty name in the middle must be written as an entry of its own. If it were dropped,
    // "Game.dll" would move from index 2 to index 1.
    written->GetAssemblyNames() = {"OxlenEngine.dll", "", "Game.dll"};
    EXPECT_EQ(WriteToBytes(*written),
              StoredManager({10, 20, 30}, {"OxlenEngine.dll", "", "Game.dll"}, false));

    for (bool bigEndian : {false, true})
    {
        MonoManager* read = Produce<MonoManager>();
        // A script already in the manager before the read. ID 99 is not in the stored data, so it
        // must be gone afterwards: reading replaces the set and does not merge into it.
        PPtr<MonoScript> stale;
        stale.SetInstanceID(99);
        read->GetScripts().insert(stale);
        // Four references are stored, unsorted and with 20 twice. The set must come out as the
        // three IDs 10, 20, 30.
        const std::vector<uint8_t> stored =
            StoredManager({20, 10, 20, 30}, {"A.dll", "", "B.dll"}, bigEndian);
        // Big-endian data goes through the swapping reader and little-endian data through the
        // plain one, so the test counts on a little-endian host.
        size_t end = bigEndian ? ReadFromBytes<SwappedStreamReadTransfer>(*read, stored)
                               : ReadFromBytes<StreamReadTransfer>(*read, stored);
        // The reader must stop exactly at the end. The last name has five characters, so this also
        // covers the padding behind it.
        EXPECT_EQ(end, stored.size());
        EXPECT_THAT(ScriptIDs(*read), ElementsAre(10, 20, 30)) << bigEndian;
        EXPECT_THAT(read->GetAssemblyNames(), ElementsAre("A.dll", "", "B.dll"));
    }

    TypeTree tree;
    TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, written, sizeof(*written));
    written->BuildObjectTypeTree(transfer);
    EXPECT_STREQ(tree.Root().GetType(), "MonoManager");
    EXPECT_EQ(tree.Root().GetNode().m_Version, 2);
    // The last number in each description is the byte size: 4 for the int and 8 for the SInt64
    // below, and -1 for these two containers, whose size depends on their content.
    EXPECT_THAT(DescribeChildren(tree.Root()),
                ElementsAre("m_Scripts set 0x0 -1", "m_AssemblyNames vector 0x8000 -1"));
    // Walks down from the root to m_Scripts, then to its array, then to the array's first child,
    // which is the count. Next steps past the count to the element type.
    TypeTreeIterator element = tree.Root().Children().Children().Children().Next();
    EXPECT_STREQ(element.GetType(), "PPtr<MonoScript>");
    EXPECT_THAT(DescribeChildren(element), ElementsAre("m_FileID int 0x1 4", "m_PathID SInt64 0x1 8"));
}

// A stored script reference: its file and path IDs.
struct StoredReference
{
    int32_t m_FileID = 0;
    int64_t m_PathID = 0;
    // Gives the same type name that the manager's own type tree has for its script elements, so
    // the two layouts agree on the element type.
    static const char* GetTypeString() { return "PPtr<MonoScript>"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The order and widths, 4 bytes and then 8, are those StoredManager writes for a script.
        transfer.Transfer(m_FileID, "m_FileID");
        transfer.Transfer(m_PathID, "m_PathID");
    }
};

// A plain vector stored under the type name "set". Unlike a real set it keeps order and
// duplicates, so a test can store {30, 10, 30} as it stands.
struct StoredReferenceSet
{
    std::vector<StoredReference> elements;
    static const char* GetTypeString() { return "set"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(elements);
    }
};

// Another manager layout: the assembly names before the scripts, or no scripts at all.
struct StoredMonoManager
{
    // Steers the transfer and is not stored itself. When false, m_Scripts is missing from the type
    // tree altogether, which is not the same as being present and empty.
    bool holdsScripts = true;
    std::vector<EngineString> m_AssemblyNames;
    StoredReferenceSet m_Scripts;
    static const char* GetTypeString() { return "MonoManager"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The same version as the manager's own tree has, so the two layouts differ in the order
        // and presence of their fields and not in version.
        transfer.SetVersion(2);
        transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
        if (holdsScripts)
            transfer.Transfer(m_Scripts, "m_Scripts");
    }
};

// Reads data whose layout differs from the manager's, guided by the type tree stored with it. The
// four rounds combine scripts present or absent with bytes in native or swapped order.
TEST_F(MonoManagerTransferTest, GuidedReadTakesFieldsByNameAndKeepsTheScriptsTheDataLacks)
{
    for (bool holdsScripts : {true, false})
    {
        StoredMonoManager stored;
        stored.holdsScripts = holdsScripts;
        stored.m_AssemblyNames = {"OxlenEngine.dll", "", "Game.dll"};
        stored.m_Scripts.elements = {{30, 0}, {10, 0}, {30, 0}};
        StoredForm form = MakeStoredForm(stored);
        for (bool swapped : {false, true})
        {
            MonoManager* read = Produce<MonoManager>();
            PPtr<MonoScript> kept;
            // ID 99 tells the two cases apart: it must vanish when the data holds scripts and
            // survive when it does not.
            kept.SetInstanceID(99);
            read->GetScripts().insert(kept);
            read->GetAssemblyNames() = {"Old.dll"};
            // The swapped bytes and the swap flag belong together. Changing one without the other
            // would make the counts and lengths read wrongly.
            ReadGuided(*read, form.tree, swapped ? SwappedStoredBytes(form) : form.bytes,
                       swapped ? kTransferSwapEndianess : kNoTransferOptions);
            EXPECT_THAT(read->GetAssemblyNames(), ElementsAre("OxlenEngine.dll", "", "Game.dll"))
                << holdsScripts << swapped;
            // Stored scripts 30, 10, 30 become the sorted set 10, 30. Without the field, the read
            // leaves the set as it was, so 99 remains.
            const std::vector<int32_t> expected =
                holdsScripts ? std::vector<int32_t>{10, 30} : std::vector<int32_t>{99};
            EXPECT_EQ(ScriptIDs(*read), expected) << holdsScripts << swapped;
        }
    }
}

TEST_F(MonoManagerTest, AnEmptyAssemblyNameKeepsItsIndexAndAWrongAssemblyNameStillFinds)
{
    // Covers four kinds of name: a full one, an empty one, one without its extension and one that
    // matches no image. Each takes an index, so the count is 4 although two of the images are
    // null.
    MonoManager* manager = MakeAwakeManager({"OxlenEngine.dll", "", "TestScripts", "Missing.dll"});
    ASSERT_EQ(manager->GetImageCount(), 4);
    EXPECT_EQ(manager->GetImage(0), script_runtime::FindImage("OxlenEngine.dll"));
    EXPECT_EQ(manager->GetImage(1), nullptr);
    EXPECT_EQ(manager->GetImage(2), script_runtime::FindImage("TestScripts.dll"));
    EXPECT_EQ(manager->GetImage(3), nullptr);
    // The reverse lookup gives back the position in the name list. The core library is loaded but
    // not listed, so it has no index and yields -1.
    EXPECT_EQ(manager->GetImageIndex(manager->GetImage(2)), 2);
    EXPECT_EQ(manager->GetImageIndex(ScriptingGetCorlib()), -1);

    // The assembly name is only a hint: a class is still found when the name matches no image, or
    // when it names an image that lacks the class, as with System.String below.
    EXPECT_NE(FindScriptClass("Wrong.dll", "Tests", "Dog"), nullptr);
    EXPECT_EQ(FindScriptClass("OxlenEngine.dll", "System", "String"),
              ScriptingClassFromName(ScriptingGetCorlib(), "System", "String"));
    // GetLegs is asked of Dog but comes back as the very method found on Animal, so the lookup
    // also reaches inherited methods.
    EXPECT_EQ(FindScriptMethod("Any.dll", "Tests", "Dog", "GetLegs"),
              ScriptingClassFindMethod(FindScriptClass("", "Tests", "Animal"), "GetLegs", 0));
    EXPECT_EQ(&GetMonoManager(), manager);
    EXPECT_EQ(GetMonoManagerIfExists(), manager);
}

TEST_F(MonoManagerTest, AwakeReportsEachMissingRequiredEntryOnceAndMapsEngineClassesToScriptClasses)
{
    // The counter is static and may hold registrations from earlier tests. Starting from 0 makes
    // the check below count this awake alone.
    test_engine::UnhandledExceptionHandler::Registrations() = 0;
    // Must exist before the manager wakes, because the reports are printed during that step.
    ConsoleCapture console;
    MonoManager* manager = MakeAwakeManager({"OxlenEngine.dll", "TestScripts.dll"});
    EXPECT_EQ(test_engine::UnhandledExceptionHandler::Registrations(), 1);

    // One report per missing required entry, none for optional ones.
    const CommonScriptingClasses& classes = manager->GetCommonClasses();
    int missingClasses = 0;
    int missingMethods = 0;
// The lists of required entries are macros that call their argument once per entry. Each null
// member adds 1, so the expected number of reports follows the lists when entries are added or
// removed.
#define COUNT_CLASS(member, assembly, namespaceName, name) missingClasses += classes.member == nullptr;
#define COUNT_METHOD(member, assembly, namespaceName, className, methodName)                                 \
    missingMethods += classes.member == nullptr;
    OXLEN_REQUIRED_COMMON_CLASSES(COUNT_CLASS)
    OXLEN_REQUIRED_COMMON_METHODS(COUNT_METHOD)
#undef COUNT_CLASS
#undef COUNT_METHOD
    const std::string all = console.All();
    // Counts by restarting the search one character after each hit, so overlapping matches would
    // count too.
    auto occurrences = [&](const std::string& text)
    {
        size_t count = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(occurrences("Unable to find type ["), static_cast<size_t>(missingClasses));
    EXPECT_EQ(occurrences("Unable to find method "), static_cast<size_t>(missingMethods));
    // Keeps the comparison of class reports from passing as 0 == 0: the test engine must really
    // lack some required class.
    EXPECT_GT(missingClasses, 0);
    EXPECT_EQ(occurrences("Unable to find type [OxlenEngine.dll]OxlenEngine.Vector3"), 1u);
    EXPECT_EQ(occurrences("Unable to find method OnBeforeSerialize in "
                          "[OxlenEngine.dll]OxlenEngine.ISerializationCallbackReceiver"),
              1u);
    EXPECT_EQ(occurrences("Vector2"), 0u);
    EXPECT_EQ(occurrences("Mono Class SerializePrivateVariables couldn't be found! This might lead to random "
                          "crashes later on!"),
              1u);
    EXPECT_EQ(occurrences("FormerlySerializedAsAttribute"), 0u);
    EXPECT_NE(classes.monoBehaviour, nullptr);
    EXPECT_NE(classes.stackTraceUtilityPostprocessStacktrace, nullptr);
    EXPECT_EQ(classes.engineImage, manager->GetImage(0));
    // Compares class pointers, so the element class of the float array must be the same object as
    // the stored Single class and not merely one of the same name.
    EXPECT_EQ(ScriptingTypeGetElementClass(ScriptingClassGetType(classes.floatArray)), classes.systemSingle);

    // Transform has no script class of its name: it gets Component's, which still maps back to Component.
    ScriptingClass* component = FindScriptClass("", "OxlenEngine", "Component");
    EXPECT_EQ(manager->GetScriptingClassForClassID(Transform::kClassID), component);
    EXPECT_EQ(manager->GetScriptingClassForClassID(RectTransform::kClassID), component);
    // The two directions are not inverses. Component, Transform and RectTransform all lead to one
    // script class, but that class leads back to Component alone.
    EXPECT_EQ(manager->GetClassIDForScriptingClass(component), Component::kClassID);
    EXPECT_EQ(manager->GetScriptingClassForClassID(GameObject::kClassID),
              FindScriptClass("", "OxlenEngine", "GameObject"));
    // OxlenEngine.NamedObject does not derive from OxlenEngine.Object: NamedObject takes its base's class.
    ScriptingClass* engineObject = FindScriptClass("", "OxlenEngine", "Object");
    EXPECT_EQ(manager->GetScriptingClassForClassID(NamedObject::kClassID), engineObject);
    // No engine class took this script class, so the way back has no entry for it and gives -1.
    EXPECT_EQ(manager->GetClassIDForScriptingClass(FindScriptClass("", "OxlenEngine", "NamedObject")), -1);
    EXPECT_EQ(manager->GetClassIDForScriptingClass(engineObject), Object::kClassID);
    // Every script class in the table maps back to an engine class that holds it, and only engine classes
    // whose own class it is (or whose base's it is) share it.
    for (size_t classID = 0; classID < manager->GetClassIDTableSize(); ++classID)
    {
        ScriptingClass* scriptClass = manager->GetScriptingClassForClassID(static_cast<int32_t>(classID));
        if (scriptClass == nullptr)
            continue;
        const int32_t mappedBack = manager->GetClassIDForScriptingClass(scriptClass);
        // Stops the test here, because the next check uses this value as a class ID.
        ASSERT_NE(mappedBack, -1) << GetClassNameFromID(static_cast<int32_t>(classID));
        EXPECT_EQ(manager->GetScriptingClassForClassID(mappedBack), scriptClass);
        // For example, Transform's row holds Component's script class, which maps back to
        // Component, and Transform derives from Component.
        EXPECT_TRUE(IsDerivedFrom(static_cast<int32_t>(classID), mappedBack));
    }
    EXPECT_EQ(ScriptingClassForClassID(MonoManager::kClassID), engineObject);
    // Vector3 is one of the classes reported above as not found, so there is nothing to return.
    EXPECT_EQ(manager->GetBuiltinClass("Vector3", true), nullptr);
    EXPECT_EQ(manager->CreateInstance(nullptr), nullptr);
    EXPECT_EQ(ScriptingObjectGetClass(manager->CreateInstance(component)), component);
}

// Answers are remembered on the type object; each manager must still answer from its own current table,
// however the askers alternate.
TEST_F(MonoManagerTest, EachManagerAnswersClassIDsOfTypesFromItsOwnCurrentTable)
{
    MonoManager* awake = MakeAwakeManager({"OxlenEngine.dll"});
    ScriptingObject* component = ScriptingClassGetTypeObject(FindScriptClass("", "OxlenEngine", "Component"));
    ScriptingObject* namedObject =
        ScriptingClassGetTypeObject(FindScriptClass("", "OxlenEngine", "NamedObject"));
    ASSERT_NE(namedObject, nullptr);
    // The new manager takes the manager slot, with no table yet.
    MonoManager* fresh = Produce<MonoManager>();
    // Each manager is asked twice in a row, so the second answer can come from what the type
    // object remembers. The second round then asks again after the other manager has answered,
    // where a remembered ID must not leak across.
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ(awake->GetClassIDForTypeObject(component), Component::kClassID);
        EXPECT_EQ(awake->GetClassIDForTypeObject(component), Component::kClassID);
        EXPECT_EQ(fresh->GetClassIDForTypeObject(component), -1);
        EXPECT_EQ(fresh->GetClassIDForTypeObject(component), -1);
        // Here -1 comes from a manager that has a table but no engine class for this type. The
        // fresh manager's -1 above comes from having no table.
        EXPECT_EQ(awake->GetClassIDForTypeObject(namedObject), -1);
    }
    // Waking fills the fresh manager's table. The -1 it gave for this type earlier must not be
    // remembered past this point.
    fresh->GetAssemblyNames() = {EngineString("OxlenEngine.dll")};
    fresh->AwakeFromLoad(kAwakePlain);
    EXPECT_EQ(fresh->GetClassIDForTypeObject(component), Component::kClassID);
    EXPECT_EQ(fresh->GetClassIDForTypeObject(nullptr), -1);

    // An object that is no System.Type keeps its bytes.
    ScriptingObject* notAType = ScriptingObjectNew(FindScriptClass("", "OxlenEngine", "Component"));
    // Copies the whole instance, sized by its class. Remembering an answer writes into a type
    // object, so doing it to an ordinary object would overwrite that object's fields and show up
    // as a difference.
    std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(notAType),
                                reinterpret_cast<uint8_t*>(notAType) +
                                    ScriptingClassGetInstanceSize(ScriptingObjectGetClass(notAType)));
    EXPECT_EQ(fresh->GetClassIDForTypeObject(notAType), -1);
    EXPECT_EQ(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(notAType),
                                   reinterpret_cast<uint8_t*>(notAType) + before.size()),
              before);
}

TEST_F(MonoManagerTest, TheCacheRegistryIsKeyedByTextAndKeepsTheFirstCacheOfAKey)
{
    MonoManager* manager = Produce<MonoManager>();
    // Sets only the key and its hash. The hash is given by hand, which lets two different keys
    // collide on 7.
    auto makeCache = [](const char* key, uint32_t hash)
    {
        auto* cache = OXLEN_NEW(MonoScriptCache, kMemScriptManager);
        cache->keyText = key;
        cache->keyHash = hash;
        return cache;
    };
    // Two classes whose keys share a hash keep caches of their own.
    MonoScriptCache* first = makeCache("TestScripts.dll:Tests:Dog", 7);
    MonoScriptCache* sameHash = makeCache("TestScripts.dll:Tests:Cat", 7);
    manager->RegisterScriptCache(first);
    manager->RegisterScriptCache(sameHash);
    EXPECT_EQ(manager->FindScriptCache("TestScripts.dll:Tests:Dog"), first);
    EXPECT_EQ(manager->FindScriptCache("TestScripts.dll:Tests:Cat"), sameHash);

    // The same key as the first cache. The registry keeps the first and does not take this one, so
    // the test still owns it and has to release it itself.
    MonoScriptCache* second = makeCache("TestScripts.dll:Tests:Dog", 7);
    manager->RegisterScriptCache(second);
    EXPECT_EQ(manager->FindScriptCache("TestScripts.dll:Tests:Dog"), first);
    ReleaseMonoScriptCache(second);

    // The count is set by hand to stand for one holder besides the registry. The release then
    // returns 2 and leaves the entry in place.
    first->referenceCount = 2;
    EXPECT_EQ(manager->ReleaseScriptCache("TestScripts.dll:Tests:Dog"), 2);
    EXPECT_EQ(manager->FindScriptCache("TestScripts.dll:Tests:Dog"), first);
    // With 1, only the registry's own reference is left, so the release removes the entry and
    // returns 0.
    first->referenceCount = 1;
    EXPECT_EQ(manager->ReleaseScriptCache("TestScripts.dll:Tests:Dog"), 0);
    EXPECT_EQ(manager->FindScriptCache("TestScripts.dll:Tests:Dog"), nullptr);
}
} // namespace
