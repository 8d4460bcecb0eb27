/*
 * Drives a script behaviour through the coroutine and invoke calls of MonoBehaviour and judges
 * them by the order of lines in a text log. Runner's methods and iterators append to that log; the
 * fixture registers them, starts them on m_Runner, advances time with RunFrame and takes the lines
 * back. The object a coroutine waits for travels through the static slot Runner::Yielded, which
 * must be filled before the start because the iterator reads it in its first run. The web request
 * tests wait for a loopback server instead, and need the file system and the request bridge around
 * them.
 */
#include "Classes/Networking/WWWConnection.h"
#include "Classes/Networking/WebRequestBridgeInstallation.h"
#include "Platform/Foundation/RunLoop.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/platform_ios/web/PlatformWebRequest.h"
#include "Runtime/serialization/loading/AsyncOperation.h"
#include "Runtime/serialization/web/WWW.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/platform_foundation/LoopbackHttpServer.h"
#include "artifacts/generated/common/runtime/ApplicationNatives.h"
#include "artifacts/generated/common/runtime/CoroutineNatives.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/web/WWW.h"
#include "support/ScriptBehaviourFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <future>
#include <string>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
namespace api = OxlenEngine;
using script_runtime::ScriptIterator;

// Declared ahead because Runner's methods write to the log, while the definition needs the fixture
// base class and follows further down.
std::vector<std::string>& ScriptLog();

// An operation the test finishes by hand.
class ManualCoroutineOperation final : public AsyncOperation
{
public:
    ManualCoroutineOperation() : AsyncOperation(kMemScriptManager) {}
    // Setting the flag notifies nobody. A test that wants the waiting coroutine to go on also
    // calls InvokeCoroutineCallback, as the finished load would.
    bool done = false;
    bool IsDone() const override { return done; }
    float GetProgress() const override { return done ? 1.0f : 0.0f; }
};

// The script class under test. Its methods leave one line per run in the shared log, so the log
// shows both whether a method ran and in which pass.
struct Runner : api::MonoBehaviour
{
    // One slot for the whole process, kept as a function-local static. It survives from test to
    // test, which is why SetUp puts it back to null.
    static ScriptingObject*& Yielded()
    {
        static ScriptingObject* yielded = nullptr;
        return yielded;
    }

    void FixedUpdate() { ScriptLog().push_back("FixedUpdate"); }
    void Update() { ScriptLog().push_back("Update"); }
    void Ping() { ScriptLog().push_back("Ping"); }
    // Returns a plain number, so a start by name finds no enumerator to continue: the method runs
    // once and the start answers null.
    int32_t NoEnumerator()
    {
        ScriptLog().push_back("NoEnumerator");
        return 1;
    }
    // Ends before its first yield, so the coroutine is already over when the start call returns.
    ScriptIterator EndsAtOnce()
    {
        ScriptLog().push_back("EndsAtOnce");
        co_return;
    }
    // Logs once per resumption and the first time during the start itself. The number of "Forever"
    // lines in a frame is therefore the number of such coroutines still running.
    ScriptIterator Forever()
    {
        for (;;)
        {
            ScriptLog().push_back("Forever");
            co_yield nullptr;
        }
    }
    // Yields what the test put in Yielded when it started, then logs the label.
    ScriptIterator YieldAndLog(int32_t label)
    {
        // The slot is read while the start call is still running, so a later StartYielding can
        // overwrite it without changing what an earlier coroutine waits for.
        co_yield Yielded();
        ScriptLog().push_back("resumed " + std::to_string(label));
    }
};

// The strings are the names by which StartCoroutineByName and Invoke find the methods, so they
// must match those the tests pass.
void RegisterCoroutineGame(script_runtime::ImageBuilder& image)
{
    image.Class<Runner, api::MonoBehaviour>("Game", "Runner")
        .Method<&Runner::FixedUpdate>("FixedUpdate")
        .Method<&Runner::Update>("Update")
        .Method<&Runner::Ping>("Ping")
        .Method<&Runner::NoEnumerator>("NoEnumerator")
        .Method<&Runner::EndsAtOnce>("EndsAtOnce")
        .Method<&Runner::Forever>("Forever")
        .Method<&Runner::YieldAndLog>("YieldAndLog");
}

// Gives the tests a fresh Runner on a game object, together with two operations that can be left
// pending or marked done.
class CoroutineApiTest : public ScriptBehaviourTest
{
protected:
    CoroutineApiTest() : ScriptBehaviourTest(&RegisterCoroutineGame) {}

    void SetUp() override
    {
        // The base set-up comes first because AddBehaviour needs the running script runtime. The
        // log and the yield slot are static and would otherwise carry lines or an object over from
        // the test before.
        ScriptBehaviourTest::SetUp();
        Log().clear();
        Runner::Yielded() = nullptr;
        m_Runner = AddBehaviour<Runner>("Runner");
        ASSERT_NE(m_Runner, nullptr);
    }

    // Fills the slot and starts at once, in that order; the other way round the coroutine would
    // wait for the previous value. The result is null when the coroutine did not stay alive, for
    // example because its wait was refused.
    api::Coroutine* StartYielding(ScriptingObject* value, int32_t label)
    {
        Runner::Yielded() = value;
        return m_Runner->StartCoroutine(api::EnumeratorOf(m_Runner->YieldAndLog(label)));
    }

    static ScriptingString* Str(const char* text) { return ScriptingStringNew(text); }

    // The updates filtered out: what the coroutines and invokes did, with the frame ends.
    static std::vector<std::string> TakeScheduled()
    {
        // TakeLog also empties the log, so the dropped update lines are gone for good. Tests that
        // check the place of the updates call TakeLog directly.
        std::vector<std::string> scheduled;
        for (const std::string& line : TakeLog())
            if (line != "Update" && line != "FixedUpdate")
                scheduled.push_back(line);
        return scheduled;
    }

    Runner* m_Runner = nullptr;
    // Operations handed to script handles live as long as the fixture: the runtime's shut-down in TearDown
    // runs the handles' finalisers, which release them.
    ManualCoroutineOperation m_Pending;
    ManualCoroutineOperation m_Done;
};

std::vector<std::string>& ScriptLog()
{
    return ScriptBehaviourTest::Log();
}
} // namespace

// Starts seven coroutines that differ in what they yield and uses their labels to tell which pass
// resumed them.
TEST_F(CoroutineApiTest, EachYieldResumesInItsPass)
{
    // One frame is run and its lines thrown away, so that the exact list below starts with the
    // first frame the coroutines see.
    RunFrame();
    TakeLog();
    ManualCoroutineOperation& pending = m_Pending;
    ManualCoroutineOperation& done = m_Done;
    done.done = true;
    // The handles' finalisers release the operations, so the test takes a reference on each before
    // handing it over.
    pending.Retain();
    done.Retain();
    auto* waitSeconds = script_runtime::New<api::WaitForSeconds>();
    // The wait of 0.2 seconds is not over in the first frame below but is in the second, so label
    // 2 shows up one frame after label 1.
    waitSeconds->Construct(0.2f);
    ScriptingObject* pendingHandle = application_natives::NewAsyncOperationHandle(&pending);
    ScriptingObject* doneHandle = application_natives::NewAsyncOperationHandle(&done);

    EXPECT_NE(StartYielding(nullptr, 1), nullptr);
    EXPECT_NE(StartYielding(waitSeconds, 2), nullptr);
    EXPECT_NE(StartYielding(script_runtime::New<api::WaitForFixedUpdate>(), 3), nullptr);
    EXPECT_NE(StartYielding(script_runtime::New<api::WaitForEndOfFrame>(), 4), nullptr);
    // Even an operation that is already done does not let the coroutine run on inside the start:
    // "resumed 5" comes after "Update", in the frame pass.
    EXPECT_NE(StartYielding(doneHandle, 5), nullptr);
    EXPECT_NE(StartYielding(pendingHandle, 6), nullptr);
    // An object that is no known wait counts like null: the coroutine goes on in the next frame
    // pass.
    EXPECT_NE(StartYielding(Str("any other object"), 7), nullptr);
    RunFrame();
    // Fixed step first, then the frame pass in start order, then the end of the frame.
    EXPECT_THAT(TakeLog(), ElementsAre("FixedUpdate", "resumed 3", "Update", "resumed 1", "resumed 5",
                                       "resumed 7", "frame drawn", "resumed 4"));
    // The second frame brings the timed wait to its end. Label 6 stays silent because its
    // operation is still pending.
    RunFrame();
    EXPECT_THAT(TakeScheduled(), ElementsAre("resumed 2", "frame drawn"));
    pending.done = true;
    // The callback resumes the coroutine directly, without a frame: the log holds "resumed 6" and
    // no "frame drawn".
    pending.InvokeCoroutineCallback();
    EXPECT_THAT(TakeScheduled(), ElementsAre("resumed 6"));
    EXPECT_EQ(pending.GetReferenceCount(), 2);
}

// A start runs the body up to its first yield before it returns, and the answer depends on whether
// anything is left to run after that.
TEST_F(CoroutineApiTest, StartsAnswerAHandleOnlyWhileTheCoroutineRuns)
{
    EXPECT_EQ(m_Runner->StartCoroutine(api::EnumeratorOf(m_Runner->EndsAtOnce())), nullptr);
    EXPECT_EQ(m_Runner->StartCoroutineByNameOnly(Str("EndsAtOnce")), nullptr);
    // A method that returns no enumerator runs once and starts nothing.
    EXPECT_EQ(m_Runner->StartCoroutineByName(Str("NoEnumerator"), nullptr), nullptr);
    api::Coroutine* forever = m_Runner->StartCoroutineByNameOnly(Str("Forever"));
    ASSERT_NE(forever, nullptr);
    // The script handle carries the address of the native coroutine record, which other tests read
    // through the same field.
    EXPECT_NE(forever->m_Ptr, nullptr);
    // No frame has run yet, so these four lines come from inside the start calls.
    EXPECT_THAT(TakeLog(), ElementsAre("EndsAtOnce", "EndsAtOnce", "NoEnumerator", "Forever"));
    m_Runner->StopCoroutineHandle(forever);
    RunFrame();
    EXPECT_THAT(TakeScheduled(), ElementsAre("frame drawn"));
}

// Runs three endless coroutines and takes them away one kind of stop at a time; the "Forever"
// lines per frame fall from three to two, one and none.
TEST_F(CoroutineApiTest, StoppingByEnumeratorHandleOrAll)
{
    // The enumerator is kept because StopCoroutine identifies the coroutine by that same object.
    ScriptingEnumeratorInterface* first = api::EnumeratorOf(m_Runner->Forever());
    m_Runner->StartCoroutine(first);
    api::Coroutine* second = m_Runner->StartCoroutineByNameOnly(Str("Forever"));
    m_Runner->StartCoroutineByNameOnly(Str("Forever"));
    TakeLog();
    // Of the three coroutines just the one started from this enumerator ends. The two started by
    // name run the same method but have enumerators of their own.
    m_Runner->StopCoroutine(first);
    RunFrame();
    EXPECT_THAT(TakeScheduled(), ElementsAre("Forever", "Forever", "frame drawn"));
    m_Runner->StopCoroutineHandle(second);
    RunFrame();
    EXPECT_THAT(TakeScheduled(), ElementsAre("Forever", "frame drawn"));
    m_Runner->StopAllCoroutines();
    RunFrame();
    EXPECT_THAT(TakeScheduled(), ElementsAre("frame drawn"));
    // A handle whose coroutine has ended: nothing further happens.
    m_Runner->StopCoroutineHandle(second);
    RunFrame();
    EXPECT_THAT(TakeScheduled(), ElementsAre("frame drawn"));
}

// A coroutine record has room for one waiter. A further one is reported and ended, and the first
// waiter keeps its place.
TEST_F(CoroutineApiTest, ASecondWaiterOnOneCoroutineIsDropped)
{
    api::Coroutine* forever = m_Runner->StartCoroutineByNameOnly(Str("Forever"));
    ReportCapture capture;
    EXPECT_NE(StartYielding(forever, 1), nullptr);
    // The second waiter has run to its yield when the wait is refused. It is dropped there, so its
    // start answers null as for a coroutine that has ended.
    EXPECT_EQ(StartYielding(forever, 2), nullptr);
    ASSERT_TRUE(capture.ExpectReportCount(1));
    EXPECT_EQ(capture.Reports()[0].text,
              "Another coroutine is already waiting for this coroutine!\nCurrently "
              "only one coroutine can wait for another coroutine!");
    // Stopping the awaited coroutine drops its waiter without resuming it.
    TakeLog();
    m_Runner->StopCoroutineHandle(forever);
    RunFrame();
    EXPECT_THAT(TakeScheduled(), ElementsAre("frame drawn"));
    // With the awaited coroutine stopped and waiter 1 dropped along with it, the behaviour has
    // none left.
    EXPECT_FALSE(ScriptingObjectToObject<MonoBehaviour>(m_Runner)->HasCoroutines());
}

// Three starts give three reports. The start by name puts the method's name into the text, while
// the start from an enumerator has no name to show.
TEST_F(CoroutineApiTest, EveryStartOnAnInactiveGameObjectReportsAndGivesNull)
{
    m_GameObject->Deactivate(kDeactivateNormal);
    ReportCapture capture;
    EXPECT_EQ(m_Runner->StartCoroutine(api::EnumeratorOf(m_Runner->Forever())), nullptr);
    EXPECT_EQ(m_Runner->StartCoroutine_Auto(api::EnumeratorOf(m_Runner->Forever())), nullptr);
    EXPECT_EQ(m_Runner->StartCoroutineByNameOnly(Str("Forever")), nullptr);
    ASSERT_TRUE(capture.ExpectReportCount(3));
    const std::string name = ScriptingObjectToObject<MonoBehaviour>(m_Runner)->GetName();
    EXPECT_EQ(capture.Reports()[0].text,
              "Coroutine couldn't be started because the the game object '" + name + "' is inactive!");
    EXPECT_EQ(capture.Reports()[2].text,
              "Coroutine 'Forever' couldn't be started because the the game object '" + name +
                  "' is inactive!");
    // The refusal comes before the body is entered; otherwise "Forever" would have been logged
    // during the start.
    EXPECT_THAT(TakeLog(), IsEmpty());
}

// Covers the order of the tests inside the calls: a null argument is noticed first, then a
// behaviour that is gone, and a wrong kind of behaviour has a message of its own.
TEST_F(CoroutineApiTest, ArgumentsAreTestedBeforeTheBehaviour)
{
    // A handle that was never given a native record. Passing it to StopCoroutineHandle raises the
    // same exception as passing null.
    api::Coroutine* unset = script_runtime::New<api::Coroutine>();
    // Script code reaches the natives with any object as the behaviour; a transform is refused there.
    ScriptingObject* transform = GetOrCreateScriptingWrapper(&m_GameObject->GetComponentAtIndex(0));
    const std::string null = "System.NullReferenceException: (null)";
    const std::string started =
        "System.ArgumentException: Coroutines can only be started from a MonoBehaviour";
    const std::string stopped = "System.ArgumentException: Coroutines can only be stopped on a MonoBehaviour";
    ScriptingEnumeratorInterface* routine = api::EnumeratorOf(m_Runner->Forever());
    // In the last case a real start on m_Runner supplies the handle, so the transform is the one
    // wrong argument and the message can be put down to it.
    const struct
    {
        std::function<void()> call;
        std::string onTransform;
    } cases[] = {
        {[&] { coroutine_natives::StartCoroutineAuto(transform, routine); }, started},
        {[&] { coroutine_natives::StartCoroutineByName(transform, BindingString{Str("Forever")}, nullptr); },
         started},
        {[&] { coroutine_natives::StopCoroutineViaEnumerator(transform, routine); }, stopped},
        {[&] { coroutine_natives::StopCoroutineByHandle(transform, m_Runner->StartCoroutine(routine)); },
         stopped},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RaisedBy(c.call), c.onTransform);

    const std::function<void(api::MonoBehaviour*)> nullArguments[] = {
        [](api::MonoBehaviour* b) { b->StartCoroutine(nullptr); },
        [](api::MonoBehaviour* b) { b->StartCoroutineByName(nullptr, nullptr); },
        [](api::MonoBehaviour* b) { b->StopCoroutine(nullptr); },
        [](api::MonoBehaviour* b) { b->StopCoroutineHandle(nullptr); },
        [&](api::MonoBehaviour* b) { b->StopCoroutineHandle(unset); },
    };
    // The null test comes first: also a destroyed behaviour raises "(null)" for a null argument, and
    // the empty message for a usable one.
    DestroyObjectByInstanceID(m_Runner->GetInstanceID());
    // m_Runner still points to the script object after its native behaviour has been destroyed,
    // which is what lets these calls be made at all.
    for (const auto& call : nullArguments)
        EXPECT_EQ(RaisedBy([&] { call(m_Runner); }), null);
    // With a usable argument the call gets as far as the missing behaviour and raises with an
    // empty message in place of "(null)".
    EXPECT_EQ(RaisedBy([&] { m_Runner->StartCoroutine(routine); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedBy([&] { m_Runner->StopAllCoroutines(); }), "System.NullReferenceException: ");
}

// The script handle and the running coroutine hold the native record independently, so losing the
// handle must not end the coroutine.
TEST_F(CoroutineApiTest, AFinalisedHandleReleasesItsHoldWhileTheCoroutineGoesOn)
{
    api::Coroutine* forever = m_Runner->StartCoroutineByNameOnly(Str("Forever"));
    // The record's address is copied before the handle is finalised, because the handle's own
    // pointer is cleared below. Reading the record afterwards is valid as long as the coroutine
    // runs.
    auto* record = static_cast<::Coroutine*>(forever->m_Ptr);
    ASSERT_TRUE(record->heldByHandle);
    forever->Finalize();
    // A finaliser runs once: the collector's run finds no record behind the finalised handle.
    forever->m_Ptr = nullptr;
    EXPECT_FALSE(record->heldByHandle);
    TakeLog();
    RunFrame();
    EXPECT_THAT(TakeScheduled(), ElementsAre("Forever", "frame drawn"));
    EXPECT_TRUE(ScriptingObjectToObject<MonoBehaviour>(m_Runner)->HasCoroutines());
}

// Covers delayed calls by method name: single, repeating, refused and cancelled.
TEST_F(CoroutineApiTest, InvokesByName)
{
    m_Runner->Invoke(Str("Ping"), 0.0f);
    // A repeat rate of zero is accepted and means one call: the two frames below show two pings in
    // total, one from this line and one from the Invoke above.
    m_Runner->InvokeRepeating(Str("Ping"), 0.0f, 0.0f);
    // The lower bound itself is refused, so a rate must be either zero or larger than 0.00001. The
    // count of 2 that follows proves that the refused call queued nothing.
    EXPECT_EQ(RaisedBy([&] { m_Runner->InvokeRepeating(Str("Ping"), 0.0f, 0.00001f); }),
              "OxlenEngine.OxlenException: Invoke repeat rate has to be larger than 0.00001F)");
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 2u);
    RunFrame();
    RunFrame();
    EXPECT_THAT(TakeScheduled(), ElementsAre("Ping", "Ping", "frame drawn", "frame drawn"));

    // A repeating invoke runs in every pass it is due in: the fixed step and both after-update passes.
    m_Runner->InvokeRepeating(Str("Ping"), 0.0f, 0.00002f);
    // Cancelling a name that is not queued leaves the repeating Ping in place.
    m_Runner->CancelInvoke(Str("Nothing queued"));
    // The rate is far shorter than a frame, yet the missed repeats are not made up for: three
    // passes give three pings per frame.
    RunFrame();
    RunFrame();
    EXPECT_THAT(TakeScheduled(),
                ElementsAre("Ping", "Ping", "Ping", "frame drawn", "Ping", "Ping", "Ping", "frame drawn"));
    m_Runner->CancelInvoke(Str("Ping"));
    RunFrame();
    EXPECT_THAT(TakeScheduled(), ElementsAre("frame drawn"));
}

// An object is logged by its text, here "5" for the boxed number, and null is logged as the word
// "Null" instead of raising.
TEST_F(CoroutineApiTest, PrintLogsTheMessage)
{
    ReportCapture capture;
    api::MonoBehaviour::print(Boxed(int32_t{5}));
    api::MonoBehaviour::print(nullptr);
    ASSERT_TRUE(capture.ExpectReportCount(2));
    EXPECT_EQ(capture.Reports()[0].text, "5");
    EXPECT_EQ(capture.Reports()[1].text, "Null");
}

// Follows a real download from the yield to the resumption and checks that the coroutine does not
// go on before the request is done.
TEST_F(CoroutineApiTest, AWebRequestResumesItsCoroutineOnceDownloaded)
{
    // The file system and the bridge have to stand before the request is made, and the end of the
    // test takes them down in the opposite order.
    CreateFileSystem();
    RunLoop::Main().Reset();
    InstallWebRequestBridge();
    ResetWWWClassRegistrations();
    {
        LoopbackHttpServer server(
            [](const HttpExchange&)
            {
                HttpAnswer answer;
                // The body of 300 bytes goes out in pieces of 100 with 20 milliseconds between
                // them, so the download spans several turns of the loop below.
                answer.body = std::string(300, 'w');
                answer.pieceSize = 100;
                answer.pause = std::chrono::milliseconds(20);
                return answer;
            });
        auto* request = script_runtime::New<api::WWW>();
        request->Construct(ScriptingStringNew(server.Url("/w").c_str()));
        auto* native = static_cast<::WWW*>(request->m_Ptr);
        EXPECT_NE(StartYielding(request, 8), nullptr);
        TakeLog();
        bool resumed = false;
        // The limit of 500 turns, with at most 5 milliseconds of waiting in the run loop per turn,
        // lets the test fail instead of hanging when the resumption never comes.
        for (int frame = 0; frame < 500 && !resumed; ++frame)
        {
            const bool doneBefore = native->IsDone();
            // The run loop is served before the frame, so news of the download that arrives here
            // can be acted on in the same turn.
            RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(5));
            RunFrame();
            const std::vector<std::string> scheduled = TakeScheduled();
            resumed = std::find(scheduled.begin(), scheduled.end(), "resumed 8") != scheduled.end();
            if (resumed)
            {
                EXPECT_TRUE(doneBefore || native->IsDone());
            }
        }
        EXPECT_TRUE(resumed);
        EXPECT_TRUE(native->IsDone());
        // Disposing comes before the count of live requests is checked, since the script object
        // would otherwise still own its native request.
        request->Dispose();
    }
    EXPECT_EQ(LiveWebRequestCount(), 0u);
    UninstallWebRequestBridge();
    ResetWWWClassRegistrations();
    DestroyFileSystem();
}

// Goes once through the three ways to stop. Whichever is used, the wait must be undone during the
// stop call and the later arrival of the answer must have no effect.
TEST_F(CoroutineApiTest, StoppingACoroutineThatWaitsForAWebRequestEndsTheWait)
{
    enum class Stop
    {
        ByEnumerator,
        ByHandle,
        All
    };
    CreateFileSystem();
    RunLoop::Main().Reset();
    InstallWebRequestBridge();
    ResetWWWClassRegistrations();
    for (Stop stop : {Stop::ByEnumerator, Stop::ByHandle, Stop::All})
    {
        SCOPED_TRACE(static_cast<int>(stop));
        // The server holds the answer back until the coroutine has been stopped.
        std::promise<void> release;
        // The handler is copied into the server and a plain future cannot be copied, so a shared
        // one is captured.
        std::shared_future<void> released = release.get_future().share();
        LoopbackHttpServer server(
            [released](const HttpExchange&)
            {
                released.wait();
                HttpAnswer answer;
                answer.body = "late";
                return answer;
            });
        auto* request = script_runtime::New<api::WWW>();
        request->Construct(ScriptingStringNew(server.Url("/held").c_str()));
        auto* native = static_cast<::WWW*>(request->m_Ptr);
        // Taken before the coroutine starts, so that the single reference added by the wait can be
        // told from those the script object needs.
        const int32_t requestReferences = native->GetReferenceCount();
        Runner::Yielded() = request;
        ScriptingEnumeratorInterface* enumerator = api::EnumeratorOf(m_Runner->YieldAndLog(9));
        api::Coroutine* handle = m_Runner->StartCoroutine(enumerator);
        ASSERT_NE(handle, nullptr);
        // The record is read several times after the stop, so its address is kept apart from the
        // handle.
        auto* record = static_cast<::Coroutine*>(handle->m_Ptr);
        EXPECT_EQ(native->GetReferenceCount(), requestReferences + 1);

        ReportCapture capture;
        if (stop == Stop::ByEnumerator)
            m_Runner->StopCoroutine(enumerator);
        else if (stop == Stop::ByHandle)
            m_Runner->StopCoroutineHandle(handle);
        else
            m_Runner->StopAllCoroutines();
        // The wait is gone at once: its hold on the request and on the record are given back.
        EXPECT_EQ(native->GetReferenceCount(), requestReferences);
        // The script handle is not part of this count, which is why it reaches 0 while the handle
        // variable still refers to the record.
        EXPECT_EQ(record->referenceCount, 0);
        EXPECT_TRUE(record->done);

        // From here on the answer can arrive. Had it come before the stop, the coroutine might
        // have resumed and the test would have shown nothing.
        release.set_value();
        EXPECT_TRUE(RunMainLoopUntil([&] { return native->IsDone(); }));
        TakeLog();
        // Three frames after the request has finished give a forgotten waiter a chance to log
        // "resumed 9"; the list below shows that none does.
        for (int frame = 0; frame < 3; ++frame)
            RunFrame();
        EXPECT_THAT(TakeScheduled(), ElementsAre("frame drawn", "frame drawn", "frame drawn"));
        capture.ExpectNoReports();
        EXPECT_EQ(record->referenceCount, 0);
        EXPECT_FALSE(ScriptingObjectToObject<MonoBehaviour>(m_Runner)->HasCoroutines());
        // The request of this round is given up before the next begins, so the count of live
        // requests after the loop can be zero.
        request->Dispose();
    }
    EXPECT_EQ(LiveWebRequestCount(), 0u);
    UninstallWebRequestBridge();
    ResetWWWClassRegistrations();
    DestroyFileSystem();
}
