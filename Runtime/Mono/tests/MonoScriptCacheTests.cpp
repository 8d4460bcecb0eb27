/*
 * Checks what a script cache learns about a class: which methods fill its slots, which are
 * rejected with a report, how the class is classified and which key it gets. It also pins down the
 * cache's lifetime. Build looks for a registered cache and makes a new one if there is none, the
 * first Retain registers it, and Release lets go of it again. The registry holds a reference of
 * its own, so counts seen here are one higher than the number of holders when the cache is
 * registered. Most tests build small script classes made for one rule each and compare the exact
 * report texts.
 */
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "support/ScriptEngineFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace
{
// Caches made through this fixture's Build are kept alive until TearDown, so tests can use the
// pointers freely without releasing them.
class MonoScriptCacheTest : public ScriptEngineTest
{
protected:
    // Builds the cache of a game class and keeps it held by the test until the end.
    MonoScriptCache* Build(const char* name, const char* namespaceName = "Game")
    {
        // Build hands out no reference of its own, so the Retain that follows is what makes the
        // test a holder and registers the cache.
        MonoScriptCache* cache = MonoScriptCache::Build(GameClass(namespaceName, name), false, nullptr);
        MonoScriptCache::Retain(cache);
        m_Held.push_back(cache);
        return cache;
    }

    // The caches go before the base fixture is torn down, because releasing the last holder also
    // takes the cache out of the manager's registry.
    void TearDown() override
    {
        for (MonoScriptCache* cache : m_Held)
            MonoScriptCache::Release(cache);
        ScriptEngineTest::TearDown();
    }

    static const char* SlotName(MonoScriptCache* cache, int32_t slot)
    {
        ScriptingMethod method = cache->GetMethod(slot);
        return method != nullptr ? ScriptingMethodGetName(method) : nullptr;
    }

    // One entry per call of Build. A class built twice appears twice, and each entry stands for
    // one reference to give back.
    std::vector<MonoScriptCache*> m_Held;
};

// Finds a message's index by comparing names one by one, and gives -1 for a name that is no
// message.
int32_t MessageIndex(const char* name)
{
    for (int32_t index = 0; index < GetMessageCount(); ++index)
        if (std::string(GetMessageName(index)) == name)
            return index;
    return -1;
}

TEST_F(MonoScriptCacheTest, FixedSlotRulesKeepReportOrDropTheMethods)
{
    // One row checks one slot, but the reports are those of the whole class. Rows for different
    // slots of the same class therefore repeat the same texts.
    struct Case
    {
        const char* className;
        int32_t slot;
        bool kept;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"ParameterUpdate",
         kSlotUpdate,
         false,
         {"Script error (ParameterUpdate): Update() can not take parameters."}},
        // A coroutine Start fills the coroutine slot and silently stays out of the plain one.
        {"CoroutineStart",
         kSlotCoroutineStart,
         true,
         {"Script error (CoroutineStart): Update() can not be a coroutine."}},
        {"CoroutineStart",
         kSlotStart,
         false,
         {"Script error (CoroutineStart): Update() can not be a coroutine."}},
        {"OneTextureImage",
         kSlotOnRenderImage,
         false,
         {"Script error (OneTextureImage): OnRenderImage.\nThe function must have exactly 2 parameters.\nThe "
          "function will be ignored."}},
        {"TextureAndIntImage",
         kSlotOnRenderImage,
         false,
         {"Script error(TextureAndIntImage): OnRenderImage.\nThe function parameters have to be of type: "
          "RenderTexture and RenderTexture.\nThe function will be ignored."}},
        {"TwoTextureImage", kSlotOnRenderImage, true, {}},
        // OnStateEnter with five parameters is dropped silently; OnStateMachineEnter's float is reported.
        {"StateWatcher",
         kSlotOnStateEnter,
         false,
         {"Script error(StateWatcher): OnStateMachineEnter.\nThe function parameters have to be of type: "
          "Animator and Int32.\nThe function will be ignored."}},
        {"StateWatcher",
         kSlotOnStateEnter + 1,
         true,
         {"Script error(StateWatcher): OnStateMachineEnter.\nThe function parameters have to be of type: "
          "Animator and Int32.\nThe function will be ignored."}},
        // The most derived class's method wins; within one class the first declared.
        {"Mover", kSlotUpdate, true, {}},
        {"Mover", kSlotAwake, true, {}},
        {"Overloads", kSlotUpdate, false, {"Script error (Overloads): Update() can not take parameters."}},
    };
    for (const Case& entry : cases)
    {
        // A new capture per row, set up before the build, so each row sees only the reports of its
        // own class.
        ReportCapture capture;
        // The cache is not retained and so never registered. The next row with the same class,
        // such as the second CoroutineStart, builds it afresh and gets its reports again.
        MonoScriptCache* cache = MonoScriptCache::Build(GameClass("Game", entry.className), false, nullptr);
        EXPECT_EQ(cache->GetMethod(entry.slot) != nullptr, entry.kept)
            << entry.className << " " << entry.slot;
        // The texts must match in number and order. An empty list means the class has to build
        // without a report.
        EXPECT_TRUE(capture.ExpectTexts(testing::ElementsAreArray(entry.reports))) << entry.className;
        for (const ReportCapture::Report& report : capture.Reports())
            EXPECT_EQ(report.mode, 0x804u);
        // Releasing a cache that was never retained frees it.
        MonoScriptCache::Release(cache);
    }
}

TEST_F(MonoScriptCacheTest, MessageMethodsAreCheckedAgainstTheMessageParameter)
{
    ReportCapture capture;
    MonoScriptCache* collider = Build("Collider");
    EXPECT_NE(collider->GetMessageMethod(MessageIndex("OnCollisionEnter")), nullptr);
    EXPECT_NE(collider->GetMessageMethod(MessageIndex("OnTriggerStay")), nullptr);
    MonoScriptCache* any = Build("AnyMessage");
    EXPECT_NE(any->GetMessageMethod(MessageIndex("OnCollisionEnter")), nullptr);
    EXPECT_NE(any->GetMessageMethod(MessageIndex("OnLevelWasLoaded")), nullptr);
    // Checked before BadMessages is built, so that an unwanted report from the two valid classes
    // is not mixed up with the expected ones.
    capture.ExpectTexts(IsEmpty());

    // Holds one method for each way to be rejected: a parameter of the wrong type, a parameter
    // where none is allowed, and too many parameters. Each leaves its message without a method.
    MonoScriptCache* bad = Build("BadMessages");
    EXPECT_EQ(bad->GetMessageMethod(MessageIndex("OnCollisionEnter")), nullptr);
    EXPECT_EQ(bad->GetMessageMethod(MessageIndex("OnBecameVisible")), nullptr);
    EXPECT_EQ(bad->GetMessageMethod(MessageIndex("OnCollisionStay")), nullptr);
    // Matched in any order, so the test does not depend on the order in which the messages are
    // checked.
    capture.ExpectTexts(
        UnorderedElementsAre("Script error: OnCollisionEnter\nThis message parameter has to be of type: "
                             "Collision\nThe message will be ignored.",
                             "Script error: OnCollisionStay\nThe message must have 0 or 1 parameters.\nThe "
                             "message will be ignored.",
                             "Script error: OnBecameVisible\nThe message may not have any parameters.\nThe "
                             "message will be ignored."));
}

// The reports name their source and the object; they carry no error number, so the console line shows none.
TEST_F(MonoScriptCacheTest, ReportsCarryTheSourceNameAndTheObject)
{
    struct Seen
    {
        std::string file;
        int32_t errorNumber;
        int32_t instanceID;
    };
    // Static because the hook below captures nothing and can only reach static storage. It is
    // cleared at the start since it outlives a single run of the test.
    static std::vector<Seen> seen;
    seen.clear();
    ConsoleCapture console;
    ServiceSlot<ScriptingMessageHook>::Install(
        [](const char*, EngineString&, EngineString&, int32_t errorNumber, EngineString& file, int32_t&,
           uint32_t, int32_t instanceID) {
            seen.push_back({std::string(file.c_str()), errorNumber, instanceID});
        });
    MonoScript* script = Produce<MonoScript>();
    // The script is passed as the object the reports refer to, and its instance ID is expected
    // back below. The cache itself is not needed, so it is released at once.
    MonoScriptCache::Release(MonoScriptCache::Build(GameClass("Game", "ParameterUpdate"), false, script));
    // The hook is removed before the first ASSERT, which could otherwise leave the test early with
    // the hook still installed for later tests.
    ServiceSlot<ScriptingMessageHook>::Install(nullptr);
    EXPECT_TRUE(console.Contains("Script error (ParameterUpdate): Update() can not take parameters."));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].file, "Runtime/Mono/MonoScriptCache");
    EXPECT_EQ(seen[0].errorNumber, 0);
    EXPECT_EQ(seen[0].instanceID, script->GetInstanceID());
    EXPECT_TRUE(console.Contains("(Filename: Runtime/Mono/MonoScriptCache Line: ")) << console.All();
    EXPECT_FALSE(console.Contains("Error: ")) << console.All();
}

TEST_F(MonoScriptCacheTest, ClassificationAndKeys)
{
    struct Case
    {
        const char* namespaceName;
        const char* name;
        int32_t scriptType;
        const char* key;
    };
    // A key is the assembly, the namespace and the class name joined by colons. A nested class is
    // looked up as "Inner" but keyed as "Outer+Inner", so equal inner names in different outer
    // classes stay apart.
    const Case cases[] = {
        {"Game", "Mover", kScriptTypeMonoBehaviour, "Game.dll:Game:Mover"},
        {"Game", "Settings", kScriptTypeScriptableObject, "Game.dll:Game:Settings"},
        {"Game", "AbstractBehaviour", kScriptTypeAbstract, "Game.dll:Game:AbstractBehaviour"},
        {"Game", "Unrelated", kScriptTypeNotDerived, "Game.dll:Game:Unrelated"},
        {"Game", "Inner", kScriptTypeMonoBehaviour, "Game.dll:Game:Outer+Inner"},
        {"A.B", "Player", kScriptTypeMonoBehaviour, "Game.dll:A.B:Player"},
    };
    for (const Case& entry : cases)
    {
        MonoScriptCache* cache = Build(entry.name, entry.namespaceName);
        EXPECT_EQ(cache->scriptType, entry.scriptType) << entry.name;
        EXPECT_EQ(cache->keyText, entry.key);
        // The negative script types mark classes that cannot be used as scripts, and their method
        // table stays empty. Mover and Settings are not negative and get one.
        EXPECT_EQ(cache->methods.empty(), entry.scriptType < 0) << entry.name;
    }
    // A null class still yields a cache, with a fixed key and the missing type, so callers get an
    // object to ask instead of null.
    MonoScriptCache* missing = MonoScriptCache::Build(nullptr, false, nullptr);
    EXPECT_EQ(missing->keyText, "ClassNotFound");
    EXPECT_EQ(missing->scriptType, kScriptTypeMissing);
    EXPECT_TRUE(missing->methods.empty());
    MonoScriptCache::Release(missing);

    MonoScriptCache* watcher = Build("StateWatcher");
    EXPECT_TRUE(watcher->isStateMachineBehaviour);
    EXPECT_FALSE(watcher->sharedBetweenAnimators);
    // The table has the fixed slots and one more per message, whether or not the class has a
    // method for them. A slot without a method is null, not left out.
    EXPECT_EQ(watcher->methods.size(), static_cast<size_t>(kFixedMethodSlotCount + GetMessageCount()));
}

TEST_F(MonoScriptCacheTest, OneCacheIsSharedByItsHoldersAndFreedAfterTheLastRelease)
{
    MonoScriptCache* first = MonoScriptCache::Build(GameClass("Game", "Mover"), false, nullptr);
    MonoScriptCache::Retain(first);
    MonoScriptCache* second = MonoScriptCache::Build(GameClass("Game", "Mover"), false, nullptr);
    // The first cache was registered by its Retain, so the second Build finds it by key and
    // returns the same pointer.
    EXPECT_EQ(second, first);
    MonoScriptCache::Retain(second);
    // Two holders and the registry make 3.
    EXPECT_EQ(first->referenceCount.load(), 3);
    EXPECT_EQ(m_Manager->FindScriptCache("Game.dll:Game:Mover"), first);

    // The count drops from 3 to 2, one holder and the registry, so the cache stays findable. The
    // next release leaves only the registry's reference, and the cache is removed.
    MonoScriptCache::Release(first);
    EXPECT_EQ(m_Manager->FindScriptCache("Game.dll:Game:Mover"), first);
    MonoScriptCache::Release(second);
    EXPECT_EQ(m_Manager->FindScriptCache("Game.dll:Game:Mover"), nullptr);
}

TEST_F(MonoScriptCacheTest, ACacheTheRegistryDoesNotTakeIsFreedWithItsLastHolder)
{
    // Both built before either is retained: the second finds no registered cache and is one of its own,
    // which the registry, holding the first, does not take.
    MonoScriptCache* first = MonoScriptCache::Build(GameClass("Game", "Mover"), false, nullptr);
    MonoScriptCache* second = MonoScriptCache::Build(GameClass("Game", "Mover"), false, nullptr);
    ASSERT_NE(second, first);
    MonoScriptCache::Retain(first);
    MonoScriptCache::Retain(second);
    EXPECT_EQ(m_Manager->FindScriptCache("Game.dll:Game:Mover"), first);
    // The first is held by the test and by the registry. The second was refused by the registry
    // and has the test as its only holder.
    EXPECT_EQ(first->referenceCount.load(), 2);
    EXPECT_EQ(second->referenceCount.load(), 1);
    // The sanitizer build sees the second freed here (a leak otherwise).
    MonoScriptCache::Release(second);
    // The entry under this key belongs to the first cache, so it is this release that empties the
    // registry.
    MonoScriptCache::Release(first);
    EXPECT_EQ(m_Manager->FindScriptCache("Game.dll:Game:Mover"), nullptr);
}

TEST_F(MonoScriptCacheTest, ScriptTypeWarnings)
{
    struct Case
    {
        int32_t type;
        const char* name;
        const char* text;
    };
    // Type 0 and the unlisted -9 give no warning. An empty name is shown as 'Unknown', and the
    // text for -7 does not mention the class name at all.
    const Case cases[] = {
        {0, "Mover", ""},
        {-1, "Mover", "The class named 'Mover' is not yet initialized!"},
        {-2, "", "The class named 'Unknown' is not derived from MonoBehaviour or ScriptableObject!"},
        {-3, "Mover", "The class named 'Mover' does not exist!"},
        {-4, "Mover", "The class named 'Mover' is abstract. The script class can't be abstract!"},
        {-5, "Mover", "The class named 'Mover' is an interface. The script can't be an interface!"},
        {-6, "Mover", "The class named 'Mover' is generic. Generic MonoBehaviours are not supported!"},
        {-7, "Mover", "The referenced script on this Behaviour is missing!"},
        {-9, "Mover", ""},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(MonoScriptCache::GetScriptTypeWarning(entry.type, entry.name), entry.text) << entry.type;
}
} // namespace
