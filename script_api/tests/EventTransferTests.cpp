/*
 * Sends a script behaviour's event through the field transfer into a fresh behaviour, invokes it
 * there and compares the calls logged by the receivers. One test covers the plain and the guided
 * read of current data; the other fills classes with the former field names and reads them into
 * the current ones. The log is shared, so it is cleared before each further invocation that is
 * checked.
 */
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/script_api/ScriptFieldTransfer.h"
#include "support/EventFixture.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using event_scripts::Clicker;
using event_scripts::OldClicker;
using Strings = std::vector<std::string>;

// A script behaviour's event written and read back through the script field transfer, with the renaming
// table, the shared type names and the stored value conversions of a running engine.
class EventTransferTest : public EventTest
{
protected:
    // The transfers are created before the base fixture starts and released after it ends, so they
    // are present for its whole life. The assembly names must be set before the manager wakes,
    // since it needs them to find the engine's and the tests' script classes.
    void SetUp() override
    {
        m_Transfers.emplace();
        EventTest::SetUp();
        MonoManager* manager = Produce<MonoManager>();
        manager->GetAssemblyNames() = {EngineString(api::kOxlenEngineImageName), EngineString("Events.dll")};
        ConsoleCapture quiet;
        manager->AwakeFromLoad(kAwakePlain);
    }
    void TearDown() override
    {
        EventTest::TearDown();
        m_Transfers.reset();
    }

    template <typename T> static T* NewScript(const char* className)
    {
        return static_cast<T*>(ScriptingObjectNew(TestClass(className)));
    }

    // A behaviour whose event has one persistent call of the receiver's TakeText with a stored text and
    // one runtime listener (which is never stored).
    Clicker* NewClicker(event_scripts::Receiver* target, const char* text)
    {
        auto* clicker = NewScript<Clicker>("Clicker");
        clicker->onText = NewEvent<event_scripts::TextEvent>();
        AddPersistent(clicker->onText, target, "TakeText", api::EventCallMode::String)
            ->m_Arguments->m_StringArgument = Str(text);
        // Receiver 9 is not the target, so a runtime listener that was stored by mistake would
        // show up as an extra call beginning with "9:".
        clicker->onText->AddListener(
            ActionOf<api::EventAction<ScriptingObject*>>(NewReceiver(9), "TakeText"));
        return clicker;
    }

private:
    std::optional<ScriptFieldTransfers> m_Transfers;
};

// Invoke passes "live", but a persistent call in String mode uses its stored argument. The
// expected entry is therefore "1:Text(stored)", where 1 is the receiver's number.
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

// The stored state decides whether the call is made: 2 and 1 both let it through, 0 silences it
// and leaves the log empty.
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
        old->onText->m_PersistentListeners->m_Listeners = api::NewScriptList<event_scripts::OldCall*>();
        auto* call = NewScript<event_scripts::OldCall>("OldCall");
        // These fields carry the former names. The text in arguments.stringArgument, for one, has
        // to arrive in m_Arguments.m_StringArgument.
        call->instance = target;
        call->methodName = Str("TakeText");
        call->mode = static_cast<int32_t>(api::EventCallMode::String);
        call->arguments = NewScript<event_scripts::OldArguments>("OldArguments");
        call->arguments->stringArgument = Str("former");
        call->m_Enabled = test.state;
        old->onText->m_PersistentListeners->m_Listeners->Add(call);

        // Without this, the call logged in the previous round would remain and the last case,
        // which expects none, would fail.
        Calls().clear();
        auto* clicker = NewScript<Clicker>("Clicker");
        ReadGuided(clicker, old);
        ASSERT_NE(clicker->onText, nullptr);
        clicker->onText->Invoke(Str("live"));
        EXPECT_EQ(Calls(), test.expected);
    }
}
} // namespace
