#include "Runtime/testsupport/ReportCapture.h"
#include "game/state/StateTexts.h"
#include "support/FullRun.h"
#include "support/GameFixture.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <thread>

namespace
{
using Store = Morrowcart::GameStateStore;
using Persistence = Morrowcart::PersistenceStore;

class MainRoadTest : public GameTest
{
protected:
    // A new run changed by the counter, saved, and written by the life-cycle double as the local save writes.
    static void SaveRound(int32_t counter)
    {
        FullRun::Change(counter);
        FullRun::Save();
        ASSERT_TRUE(Persistence::WriteSaveFile(Persistence::Encode()));
    }
    // The process's state made fresh, then loaded as the platform load does: the newest complete file chosen,
    // read, parsed and restored.
    void LoadAsThePlatformDoes()
    {
        Persistence::InitializeStatics(DataFolder().Path());
        FullRun::StartStore();
        Persistence::Load();
        Persistence::SelectNewestFile();
        Persistence::LoadFromText(ReadTextFile(Persistence::GetFilePath(false)));
        Store::Restore();
    }
    // The state of the run the counter makes, without saving it.
    static std::string ExpectedState(int32_t counter)
    {
        FullRun::StartStore();
        FullRun::Change(counter);
        return FullRun::Snapshot();
    }
};

TEST_F(MainRoadTest, ARunKilledMidSaveLoadsAsOneCompletedSave)
{
    ReportCapture reports;
    reports.Ignore("Save record skipped: it has", "the save text's header and end marker are no records");
    reports.IgnoreMode(kReportScriptLog, "every save and load logs its steps");
    FullRun::StartStore();
    SaveRound(0);
    // Each round the child's first save is awaited and timed; the kill then lands anywhere within about two
    // more saves, however long a save takes on this machine (the file and its folder are synced).
    std::mt19937 random(20261217);
    int32_t lastSeen = 0;
    for (int round = 0; round < 50; ++round)
    {
        int saved[2];
        ASSERT_EQ(pipe(saved), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // Each completed save is reported by its counter.
            close(saved[0]);
            for (int32_t counter = lastSeen + 1;; ++counter)
            {
                SaveRound(counter);
                if (write(saved[1], &counter, sizeof counter) != sizeof counter)
                    _exit(1);
            }
        }
        close(saved[1]);
        const auto start = std::chrono::steady_clock::now();
        pollfd firstSave{saved[0], POLLIN, 0};
        ASSERT_EQ(poll(&firstSave, 1, 60000), 1) << "round " << round;
        const int64_t saveTime =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
                .count();
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int64_t>(0, 2 * saveTime)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        int32_t counter = 0;
        while (read(saved[0], &counter, sizeof counter) == sizeof counter)
            lastSeen = counter;
        close(saved[0]);

        const std::string loadedState = [&]
        {
            LoadAsThePlatformDoes();
            return FullRun::Snapshot();
        }();
        const int32_t loaded = Store::Supply2;
        ASSERT_GE(loaded, lastSeen) << "round " << round;
        ASSERT_LE(loaded, lastSeen + 1) << "round " << round;
        ASSERT_EQ(loadedState, ExpectedState(loaded)) << "round " << round;
        lastSeen = loaded;
    }
    EXPECT_GE(lastSeen, 50);
}
} // namespace
