/*
 * Starts coroutines on a script behaviour and checks when they resume, wait for each other and
 * end. The script side appends lines to Runner's shared log, the fixture adds one at the GUI
 * repaint, and the tests compare the merged order after a frame. A waiting coroutine takes its
 * target from Runner::Awaited(), so a test sets that before it starts WaitForAwaited. A managed
 * handle keeps the native record alive, so tests that create one for a coroutine call
 * ReleaseFromManaged when they are done with the record.
 */
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/loading/AsyncOperation.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/engine/PlayerLoopFrames.h"
#include "support/ScriptEngineFixture.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
using game_scripts::Runner;

// An operation the test finishes by hand.
class ManualOperation final : public AsyncOperation
{
public:
    ManualOperation() : AsyncOperation(kMemScriptManager) {}
    // A plain flag, so setting it resumes nobody; the test calls InvokeCoroutineCallback
    // afterwards for that.
    bool done = false;
    bool IsDone() const override { return done; }
    float GetProgress() const override { return done ? 1.0f : 0.0f; }
};

// Coroutines of a script behaviour in frames of the player loop (PlayerLoopFrames); "frame drawn" marks the
// frame's GUI repaint, after which the end-of-frame calls run.
class CoroutineTest : public ScriptEngineTest
{
protected:
    void RegisterFixtureClasses() override
    {
        ScriptEngineTest::RegisterFixtureClasses();
        RegisterPlayerLoopClasses();
    }

    void SetUp() override
    {
        ScriptEngineTest::SetUp();
        // Built after the base SetUp and, in TearDown, destroyed before the base one, so the
        // frames never outlive the engine they run on.
        m_Frames.emplace();
        // The repaint is noted in the script's own log, so a single list shows what ran before and
        // after drawing.
        m_Frames->OnHook(kHookGUIRepaint, [] { Runner::Log().push_back("frame drawn"); });
        // Log and awaited object are static in the script class and would otherwise carry over
        // from the test before.
        Runner::Log().clear();
        Runner::Awaited() = nullptr;
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        gameObject->Activate();
        m_GameObject = gameObject;
        m_Behaviour = Produce<MonoBehaviour>();
        // The script is bound before the behaviour joins the active game object, so its instance
        // already exists when it is woken.
        m_Behaviour->SetScript(MakeScript("Game", "Runner")->GetInstanceID());
        gameObject->AddComponentInternal(m_Behaviour);
    }

    void TearDown() override
    {
        m_Frames.reset();
        ScriptEngineTest::TearDown();
    }

    void RunFrame() { m_Frames->Run(); }

    // The coroutine's first step runs inside this call, so its log lines are there on return. Null
    // means that no record remains: the coroutine ended in that step, or its wait was refused as
    // in WaitingForACoroutine.
    Coroutine* Start(const char* name, ScriptingObject* argument = nullptr)
    {
        return m_Behaviour->StartCoroutine(name, argument);
    }

    // Empties the log as it copies it, so an expectation covers just the lines since the last
    // call. Tests also call it without using the result, to drop lines they do not check.
    static std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log = Runner::Log();
        Runner::Log().clear();
        return log;
    }

    std::optional<PlayerLoopFrames> m_Frames;
    GameObject* m_GameObject = nullptr;
    MonoBehaviour* m_Behaviour = nullptr;
};

TEST_F(CoroutineTest, ACoroutineThatEndsInItsFirstStepGivesNoRecord)
{
    EXPECT_EQ(Start("EndsAtOnce"), nullptr);
    EXPECT_FALSE(m_Behaviour->HasCoroutines());
    // A missing record gives a missing handle, so callers can pass the result of StartCoroutine on
    // without a check.
    EXPECT_EQ(CreateCoroutineHandle(nullptr), nullptr);
    EXPECT_THAT(TakeLog(), ElementsAre("EndsAtOnce"));
}

TEST_F(CoroutineTest, YieldsResumeInTheirStagesOfTheNextFrames)
{
    // One frame runs first and its lines are dropped, so the waits below begin in a loop that is
    // already under way.
    RunFrame();
    TakeLog();
    EXPECT_NE(Start("YieldNull"), nullptr);
    EXPECT_NE(Start("WaitSeconds", script_runtime::BoxValue(0.0f)), nullptr);
    EXPECT_NE(Start("WaitSeconds", script_runtime::BoxValue(-1.0f)), nullptr);
    EXPECT_NE(Start("WaitSeconds", script_runtime::BoxValue(0.2f)), nullptr);
    EXPECT_NE(Start("WaitEndOfFrame"), nullptr);
    // Of the five, YieldNull is the one that logs before its first yield; the others log when they
    // are resumed.
    EXPECT_THAT(TakeLog(), ElementsAre("YieldNull 1"));
    // The -1 wait was due before the others. YieldNull and the 0 wait follow in the order they
    // were started, and the end-of-frame wait comes after drawing. The 0.2 wait is not due yet and
    // runs in the second frame.
    RunFrame();
    // Due times order the pass: the negative wait first.
    EXPECT_THAT(TakeLog(), ElementsAre("Update", "WaitSeconds done", "YieldNull 2", "WaitSeconds done",
                                       "frame drawn", "EndOfFrame done"));
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("Update", "WaitSeconds done", "frame drawn"));
    EXPECT_FALSE(m_Behaviour->HasCoroutines());
}

TEST_F(CoroutineTest, WaitingForACoroutine)
{
    Coroutine* forever = Start("Forever");
    ASSERT_NE(forever, nullptr);
    Runner::Awaited() = CreateCoroutineHandle(forever);
    ReportCapture capture;
    // A record has room for one waiter. The first call takes it; the second is reported and gets
    // no record, so its coroutine never goes on.
    Coroutine* first = Start("WaitForAwaited", script_runtime::BoxValue(int32_t{1}));
    Coroutine* second = Start("WaitForAwaited", script_runtime::BoxValue(int32_t{2}));
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    ASSERT_TRUE(capture.ExpectReportCount(1));
    EXPECT_EQ(capture.Reports()[0].text,
              "Another coroutine is already waiting for this coroutine!\nCurrently only "
              "one coroutine can wait for another coroutine!");
    EXPECT_EQ(capture.Reports()[0].mode, 4u);
    TakeLog();

    // Stopping the awaited coroutine releases its waiter without resuming it.
    m_Behaviour->StopCoroutineRecord(forever);
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("Update", "frame drawn"));
    // The handle's finaliser, which the collector would run later.
    Coroutine::ReleaseFromManaged(forever);
}

TEST_F(CoroutineTest, AFinishingAwaitedCoroutineResumesItsWaiterInTheSameStep)
{
    Coroutine* yieldNull = Start("YieldNull");
    Runner::Awaited() = CreateCoroutineHandle(yieldNull);
    Start("WaitForAwaited", script_runtime::BoxValue(int32_t{1}));
    TakeLog();
    // YieldNull logs its second line and ends, and its end resumes the waiter right there, so
    // "awaited done 1" comes before the frame is drawn and not a frame later.
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("Update", "YieldNull 2", "awaited done 1", "frame drawn"));
    // The handle keeps the finished record until it is finalised; waiting for it continues at once.
    EXPECT_TRUE(yieldNull->done);
    EXPECT_EQ(Start("WaitForAwaited", script_runtime::BoxValue(int32_t{2})), nullptr);
    EXPECT_THAT(TakeLog(), ElementsAre("awaited done 2"));
    // The record is read up to this point, so the handle is finalised last.
    Coroutine::ReleaseFromManaged(yieldNull);
}

TEST_F(CoroutineTest, StoppingAWaiterLeavesTheAwaitedOneRunningWithoutWaiter)
{
    Coroutine* forever = Start("Forever");
    Runner::Awaited() = CreateCoroutineHandle(forever);
    Coroutine* waiter = Start("WaitForAwaited", script_runtime::BoxValue(int32_t{1}));
    ASSERT_EQ(forever->waiter, waiter);
    // Stopping a waiter must also clear the awaited record's pointer to it. Left set, that pointer
    // would lead from the awaited coroutine's end to a waiter that has been stopped.
    m_Behaviour->StopCoroutineRecord(waiter);
    EXPECT_EQ(forever->waiter, nullptr);
    TakeLog();
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("Update", "Forever", "frame drawn"));
    // The handle's finaliser, which the collector would run later, once the coroutine has ended.
    m_Behaviour->StopCoroutineRecord(forever);
    Coroutine::ReleaseFromManaged(forever);
}

TEST_F(CoroutineTest, AnExceptionInMoveNextEndsTheCoroutineAndItsWaiterIsNotResumed)
{
    // Installed before the frames run, since the exception is logged from within one of them and
    // not thrown to the test.
    ConsoleCapture console;
    Coroutine* throwing = Start("ThrowsOnSecondStep");
    Runner::Awaited() = CreateCoroutineHandle(throwing);
    Start("WaitForAwaited", script_runtime::BoxValue(int32_t{1}));
    TakeLog();
    RunFrame();
    // The second frame shows that the waiter is dropped for good and not merely resumed late.
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("Update", "frame drawn", "Update", "frame drawn"));
    EXPECT_TRUE(console.Contains("coroutine failed")) << console.All();
    Coroutine::ReleaseFromManaged(throwing);
}

TEST_F(CoroutineTest, AnOperationYieldedTwiceResumesTheSecondNextFrame)
{
    auto* operation = OXLEN_NEW(ManualOperation, kMemScriptManager);
    auto* handle = script_runtime::New<test_engine::AsyncOperationHandle>();
    handle->operation = operation;
    Runner::Awaited() = handle;
    ReportCapture capture;
    // The first waiter takes the operation's single callback. The second is reported and treated
    // like a plain yield, so it resumes in the next frame although the operation is not done.
    Start("WaitForAwaited", script_runtime::BoxValue(int32_t{1}));
    Start("WaitForAwaited", script_runtime::BoxValue(int32_t{2}));
    ASSERT_TRUE(capture.ExpectReportCount(1));
    EXPECT_EQ(capture.Reports()[0].text, "This asynchronous operation is already being yielded from another "
                                         "coroutine. An asynchronous operation can only be yielded once.");
    TakeLog();
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("Update", "awaited done 2", "frame drawn"));
    operation->done = true;
    // Calling the callback directly resumes the first waiter inside the call, without another
    // frame.
    operation->InvokeCoroutineCallback();
    EXPECT_THAT(TakeLog(), ElementsAre("awaited done 1"));
    operation->Release();
}

TEST_F(CoroutineTest, DeactivationStopsAllCoroutines)
{
    Start("Forever");
    Start("YieldNull");
    EXPECT_TRUE(m_Behaviour->HasCoroutines());
    m_GameObject->SetActive(false);
    EXPECT_FALSE(m_Behaviour->HasCoroutines());
    TakeLog();
    // Activating the object again does not bring the coroutines back; the frame below logs nothing
    // but the behaviour's own Update.
    m_GameObject->SetActive(true);
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("Update", "frame drawn"));
}

TEST_F(CoroutineTest, AMessageMethodReturningAnEnumeratorStartsACoroutine)
{
    // The method's return value decides: an enumerator is started like a named coroutine, and the
    // record keeps the method it came from.
    Coroutine* record =
        m_Behaviour->CallMethodAndStartCoroutine(m_Behaviour->FindMethod("YieldNull"), nullptr);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(ScriptingMethodGetName(record->method), "YieldNull");
}
} // namespace
