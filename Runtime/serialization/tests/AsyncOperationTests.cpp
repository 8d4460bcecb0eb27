/*
 * Checks the life of a reference-counted AsyncOperation and the single coroutine callback it can
 * carry. The counting tests create an operation that adds to a counter outside itself when
 * destroyed, so the count can still be read once the operation is gone. The callback tests share a
 * string log that the resume and clean-up functions append to, which lets a test check both which
 * of them ran and in what order. The fixture empties that log and makes a live owner and an
 * operation before each test, and gives up its reference afterwards.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/serialization/loading/AsyncOperation.h"
#include "support/EngineClassesFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// An operation that counts its destructions in a counter outside itself.
class CountedOperation : public AsyncOperation
{
public:
    explicit CountedOperation(std::atomic<int>& destructions)
        : AsyncOperation(kMemDefault), m_Destructions(destructions)
    {
    }
    ~CountedOperation() override { ++m_Destructions; }

    bool IsDone() const override { return false; }
    float GetProgress() const override { return 0.0f; }

private:
    // A reference, not a copy: the tests read the count after the operation has been destroyed, so
    // the counter must outlive it.
    std::atomic<int>& m_Destructions;
};

// The caller receives the operation with a reference count of one and owes it one Release.
CountedOperation* NewOperation(std::atomic<int>& destructions)
{
    return OXLEN_NEW(CountedOperation, kMemDefault, destructions);
}

TEST(AsyncOperationTest, TheReleaseThatReachesZeroDestroysTheOperationOnce)
{
    std::atomic<int> destructions = 0;
    CountedOperation* operation = NewOperation(destructions);
    EXPECT_EQ(operation->GetReferenceCount(), 1);
    operation->Retain();
    operation->Release();
    EXPECT_EQ(destructions, 0);
    EXPECT_EQ(operation->GetReferenceCount(), 1);
    operation->Release();
    EXPECT_EQ(destructions, 1);
}

TEST(AsyncOperationTest, HoldersOnManyThreadsReleaseAndTheLastOneDestroys)
{
    constexpr int kThreadCount = 8;
    constexpr int kRoundsPerThread = 1000;
    std::atomic<int> destructions = 0;
    CountedOperation* operation = NewOperation(destructions);
    // One reference per thread is taken before any thread exists, so the count starts at 1 + 8 = 9
    // and no holder depends on another still being alive.
    for (int thread = 0; thread < kThreadCount; ++thread)
        operation->Retain();

    std::atomic<bool> start = false;
    std::vector<std::thread> holders;
    for (int thread = 0; thread < kThreadCount; ++thread)
        holders.emplace_back(
            [&]
            {
                // Threads that start early wait here, so that the holders' rounds overlap instead
                // of running one after another.
                while (!start)
                    std::this_thread::yield();
                for (int round = 0; round < kRoundsPerThread; ++round)
                {
                    // A round leaves the count as it found it. The thread's own reference is still
                    // held, so the count cannot reach zero inside the loop.
                    operation->Retain();
                    operation->Release();
                }
                operation->Release();
            });
    start = true;
    // The creator lets go while the holders work; whichever release comes last destroys.
    operation->Release();
    // Joining comes before the check because any thread may make the last release, and because the
    // threads use this function's locals by reference.
    for (std::thread& holder : holders)
        holder.join();
    EXPECT_EQ(destructions, 1);
}

TEST(AsyncOperationTest, TheBaseAnswersPriorityZeroAndAllowsActivationWhateverIsSet)
{
    std::atomic<int> destructions = 0;
    CountedOperation* operation = NewOperation(destructions);
    operation->SetPriority(5);
    operation->SetAllowSceneActivation(false);
    EXPECT_EQ(operation->GetPriority(), 0);
    EXPECT_TRUE(operation->GetAllowSceneActivation());
    operation->Release();
}

// The callbacks are plain functions without state of their own, so they share this log. It lasts
// for the whole process, which is why SetUp clears it.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Logs for example "resume owner waiter". It reads the target's name, so it must only be called
// with a live object.
void Resume(Object* target, void* userData)
{
    Calls().push_back(std::string("resume ") + target->GetName() + " " + static_cast<const char*>(userData));
}

void Cleanup(void* userData)
{
    Calls().push_back(std::string("cleanup ") + static_cast<const char*>(userData));
}

// A waiting coroutine's behaviour: a live game object named "owner".
class AsyncOperationCallbackTest : public EngineClassesTest
{
protected:
    void SetUp() override
    {
        EngineClassesTest::SetUp();
        Calls().clear();
        owner = static_cast<GameObject*>(
            ProduceObject(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        owner->SetName("owner");
        operation = NewOperation(destructions);
    }

    // The operation goes before the base fixture is torn down. The counter it adds to is a fixture
    // member and is still there.
    void TearDown() override
    {
        operation->Release();
        EngineClassesTest::TearDown();
    }

    void Wait(const char* waiter)
    {
        // The cast only fits the void pointer parameter; both callbacks just read the text.
        operation->SetCoroutineCallback(&Resume, owner, const_cast<char*>(waiter), &Cleanup);
    }

    std::atomic<int> destructions = 0;
    GameObject* owner = nullptr;
    CountedOperation* operation = nullptr;
};

// The first invocation uses the callback up, so the second one and the cancel find nothing to run
// and the log keeps two entries.
TEST_F(AsyncOperationCallbackTest, InvokingResumesTheLiveOwnerThenCleansUpAndRunsOnlyOnce)
{
    Wait("waiter");
    EXPECT_TRUE(operation->HasCoroutineCallback());
    operation->InvokeCoroutineCallback();
    operation->InvokeCoroutineCallback();
    operation->CancelCoroutineCallback();

    EXPECT_THAT(Calls(), ElementsAre("resume owner waiter", "cleanup waiter"));
    EXPECT_FALSE(operation->HasCoroutineCallback());
}

TEST_F(AsyncOperationCallbackTest, ADestroyedOwnerIsNotResumedButTheWaiterIsStillCleanedUp)
{
    Wait("waiter");
    DestroyObjectByInstanceID(owner->GetInstanceID());
    operation->InvokeCoroutineCallback();

    EXPECT_THAT(Calls(), ElementsAre("cleanup waiter"));
    EXPECT_FALSE(operation->HasCoroutineCallback());
}

TEST_F(AsyncOperationCallbackTest, CancellingOnlyCleansUpAndADetachedWaiterGetsNothing)
{
    Wait("cancelled");
    operation->CancelCoroutineCallback();
    operation->InvokeCoroutineCallback();
    EXPECT_THAT(Calls(), ElementsAre("cleanup cancelled"));

    Calls().clear();
    Wait("detached");
    // Setting null callbacks drops the waiter without running its clean-up, unlike cancelling.
    operation->SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
    operation->InvokeCoroutineCallback();
    operation->CancelCoroutineCallback();
    EXPECT_THAT(Calls(), IsEmpty());
}

// The waiter's clean-up drops the last reference, as a coroutine's release does.
void ReleaseOperation(void* userData)
{
    static_cast<AsyncOperation*>(userData)->Release();
}

TEST_F(AsyncOperationCallbackTest, ACleanUpMayReleaseTheLastReference)
{
    std::atomic<int> ownDestructions = 0;
    CountedOperation* waited = NewOperation(ownDestructions);
    // With a null owner only the clean-up is expected to run; Resume would read a name through the
    // null target.
    waited->SetCoroutineCallback(&Resume, nullptr, waited, &ReleaseOperation);
    // The clean-up gives up the only reference during this call, so the test neither releases nor
    // touches the operation afterwards and reads only its own counter.
    waited->InvokeCoroutineCallback();
    EXPECT_EQ(ownDestructions, 1);
}
} // namespace
