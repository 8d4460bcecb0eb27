// Non-blocking sounds open on the loader thread: loading first, then ready or in error.
#include "KitTestSystem.h"

#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/platform_fmod/SoundFiles.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace
{
// A gate the file hooks wait at before opening anything.
struct Gate
{
    // Guards both open and waiting, which the test thread and the loader thread read and write.
    std::mutex lock;
    // Signalled for two events, a hook arriving and the gate opening, so each waiter tests its own
    // condition and both sides use notify_all: waking a single thread could pick one whose
    // condition still fails.
    std::condition_variable opened;
    bool open = false;
    // Counts arrivals and is not lowered when a hook goes on, so a wait for a count already
    // reached returns at once.
    int waiting = 0;
};

// The hooks are plain functions and can't capture the fixture, so they reach its gate through this
// pointer. It must be set for as long as a hook can run.
Gate* s_Gate = nullptr;

FMOD_RESULT OpenAfterGate(const char* name, int, unsigned int* fileSize, void** handle, void**)
{
    {
        std::unique_lock<std::mutex> lock(s_Gate->lock);
        // Counted before the wait and under the same lock, so a test that sees the count knows the
        // open has begun and has not yet touched the file.
        ++s_Gate->waiting;
        s_Gate->opened.notify_all();
        s_Gate->opened.wait(lock, [] { return s_Gate->open; });
    }
    std::FILE* file = std::fopen(name, "rb");
    if (!file)
        return FMOD_ERR_FILE_NOT_FOUND;
    std::fseek(file, 0, SEEK_END);
    *fileSize = static_cast<unsigned int>(std::ftell(file));
    *handle = file;
    return FMOD_OK;
}

FMOD_RESULT CloseFile(void* handle, void*)
{
    std::fclose(static_cast<std::FILE*>(handle));
    return FMOD_OK;
}

FMOD_RESULT ReadFile(void* handle, void* buffer, unsigned int size, unsigned int* bytesRead, void*)
{
    *bytesRead = static_cast<unsigned int>(std::fread(buffer, 1, size, static_cast<std::FILE*>(handle)));
    // A short read still delivers its bytes: asking for 4096 of a file's last 100 gives a count of
    // 100 together with FMOD_ERR_FILE_END.
    return *bytesRead < size ? FMOD_ERR_FILE_END : FMOD_OK;
}

FMOD_RESULT SeekFile(void* handle, unsigned int position, void*)
{
    return std::fseek(static_cast<std::FILE*>(handle), position, SEEK_SET) == 0 ? FMOD_OK
                                                                                : FMOD_ERR_FILE_SEEK;
}

class NonBlockingTests : public KitTestSystem
{
protected:
    void SetUp() override
    {
        KitTestSystem::SetUp();
        // Set before the hooks are installed, since OpenAfterGate dereferences it without a check.
        s_Gate = &gate;
        ASSERT_EQ(system->setFileSystem(&OpenAfterGate, &CloseFile, &ReadFile, &SeekFile, -1), FMOD_OK);
    }
    void TearDown() override
    {
        // A loader may still be blocked in OpenAfterGate, so the gate opens before the base class
        // tears down. The pointer is cleared last because a hook may read it until then.
        OpenGate();
        KitTestSystem::TearDown();
        s_Gate = nullptr;
    }

    void OpenGate()
    {
        std::lock_guard<std::mutex> lock(gate.lock);
        // Stays true for the rest of the test, so later opens pass the gate without stopping.
        gate.open = true;
        gate.opened.notify_all();
    }
    void AwaitWaiters(int count)
    {
        std::unique_lock<std::mutex> lock(gate.lock);
        // The time limit turns a loader that does not arrive into a failure instead of a hang. The
        // assertion returns from this helper only; the calling test goes on.
        ASSERT_TRUE(
            gate.opened.wait_for(lock, std::chrono::seconds(10), [&] { return gate.waiting >= count; }));
    }
    // Polls the state until it leaves loading. After ten seconds it returns
    // FMOD_OPENSTATE_LOADING, which fails the caller's comparison.
    static FMOD_OPENSTATE AwaitOpened(FMOD::Sound& sound)
    {
        FMOD_OPENSTATE state = FMOD_OPENSTATE_LOADING;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (state == FMOD_OPENSTATE_LOADING && std::chrono::steady_clock::now() < deadline)
        {
            sound.getOpenState(&state, nullptr, nullptr);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return state;
    }

    Gate gate;
    TemporaryFolder folder;
};

TEST_F(NonBlockingTests, ASoundIsLoadingUntilItsLoaderOpensItThenReady)
{
    const std::vector<float> tone = SoundFiles::Tone(2, 1000, 8000, 200.0f);
    const std::string path = folder.Join("clips.resource");
    SoundFiles::WriteFile(
        path,
        SoundFiles::MakeContainer({SoundFiles::MakeWav(3, 2, 8000, 32, SoundFiles::FloatSampleBytes(tone))}));
    FMOD::Sound* sound = nullptr;
    // Succeeds although nothing has been opened yet: with the gate shut, the file's own result
    // can't be known here.
    ASSERT_EQ(system->createSound(path.c_str(), FMOD_MODE_SAMPLE | FMOD_MODE_NONBLOCKING, nullptr, &sound),
              FMOD_OK);
    // From here the open is under way and held at the gate, so the checks below don't race with
    // its end.
    AwaitWaiters(1);
    // Both start at values other than those expected, so the checks prove that getOpenState wrote
    // them.
    FMOD_OPENSTATE state = FMOD_OPENSTATE_READY;
    unsigned int percent = 7;
    ASSERT_EQ(sound->getOpenState(&state, &percent, nullptr), FMOD_OK);
    EXPECT_EQ(state, FMOD_OPENSTATE_LOADING);
    EXPECT_EQ(percent, 0u);
    int count = 0;
    // While loading, calls that need the opened sound answer FMOD_ERR_NOT_READY at once; if they
    // waited, the test would hang, as the gate is opened only further down.
    EXPECT_EQ(sound->getNumSubSounds(&count), FMOD_ERR_NOT_READY);
    FMOD::SoundReader* reader = nullptr;
    EXPECT_EQ(FMOD::SoundReader::Open(*sound, reader), FMOD_ERR_NOT_READY);
    FMOD::Channel* channel = nullptr;
    EXPECT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_ERR_NOT_READY);
    EXPECT_EQ(channel, nullptr);

    OpenGate();
    EXPECT_EQ(AwaitOpened(*sound), FMOD_OPENSTATE_READY);
    ASSERT_EQ(sound->getNumSubSounds(&count), FMOD_OK);
    ASSERT_EQ(count, 1);
    FMOD::Sound* sub = nullptr;
    ASSERT_EQ(sound->getSubSound(0, &sub), FMOD_OK);
    EXPECT_EQ(ReadAllFrames(*sub), tone);
    EXPECT_EQ(sound->release(), FMOD_OK);
}

TEST_F(NonBlockingTests, AFailedOpenEndsInErrorAndAnswersItsResult)
{
    // Nothing is to be seen while loading here, so the loader may run straight through to the
    // failing fopen.
    OpenGate();
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(system->createSound(folder.Join("absent").c_str(), FMOD_MODE_STREAM | FMOD_MODE_NONBLOCKING,
                                  nullptr, &sound),
              FMOD_OK);
    EXPECT_EQ(AwaitOpened(*sound), FMOD_OPENSTATE_ERROR);
    int count = 0;
    // The hook's own result, from fopen failing on the absent path, comes back from a later call,
    // since createSound had already answered FMOD_OK.
    EXPECT_EQ(sound->getNumSubSounds(&count), FMOD_ERR_FILE_NOT_FOUND);
    EXPECT_EQ(sound->release(), FMOD_OK);
}

TEST_F(NonBlockingTests, SoundsReleasedOrLeftWhileLoadingAreFreed)
{
    const std::string path = folder.Join("tone.wav");
    SoundFiles::WriteFile(path, SoundFiles::MakeWav(3, 1, 8000, 32, SoundFiles::FloatSampleBytes({0.25f})));
    FMOD::Sound* first = nullptr;
    FMOD::Sound* queued = nullptr;
    FMOD::Sound* left = nullptr;
    ASSERT_EQ(system->createSound(path.c_str(), FMOD_MODE_NONBLOCKING, nullptr, &first), FMOD_OK);
    ASSERT_EQ(system->createSound(path.c_str(), FMOD_MODE_NONBLOCKING, nullptr, &queued), FMOD_OK);
    ASSERT_EQ(system->createSound(path.c_str(), FMOD_MODE_NONBLOCKING, nullptr, &left), FMOD_OK);
    // One open is now held at the gate, while the other sounds wait their turn behind it.
    AwaitWaiters(1);
    // Taken out of the queue before its open starts.
    EXPECT_EQ(queued->release(), FMOD_OK);
    // Waits for the open under way.
    std::thread opener(
        [this]
        {
            // Gives the release below time to start waiting. The outcome does not depend on it: if
            // the gate opens first, the release merely has less to wait for.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            OpenGate();
        });
    // Blocks this thread until the gate opens, which is why another thread has to open it.
    EXPECT_EQ(first->release(), FMOD_OK);
    // A std::thread destroyed while still joinable ends the program, and the lambda uses the
    // fixture.
    opener.join();
    // The third is released with the system, whether or not its open ended.
}
} // namespace
