// The mixing thread reads nothing of the engine's: the rolloff callback answers the gains the main thread
// handed to the kit's channels, the engine objects it once reached stop the program when reached from inside
// it, and 200 sources started, moved, re-configured and destroyed every frame while another thread mixes are
// heard at the gains the frames handed.
#include "Runtime/Audio/manager/RolloffGain.h"
#include "Runtime/Audio/tests/SoundLayerFixture.h"
#include "Runtime/foundation/threads/ThreadOwnerCheck.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace
{
constexpr float kStressLevel = 0.5f;
constexpr unsigned int kStressBlock = 1024;
constexpr int kStressRate = 48000;
constexpr int kStressSourceCount = 200;
// Ten seconds of output in whole blocks.
constexpr int kStressBlocks = 10 * kStressRate / static_cast<int>(kStressBlock) + 1;

class MixingThreadTest : public SoundLayerTest
{
protected:
    void SetUp() override
    {
        SoundLayerTest::SetUp();
        // Every source is heard: the kit mixes up to 255 voices.
        manager->GetConfiguredSettings().realVoiceCount = 255;
        manager->ReloadFMODSounds();
        ASSERT_NE(GetSoundManager(), nullptr);
        const std::vector<int32_t> samples(4800, static_cast<int32_t>(kStressLevel * 32768));
        const StreamedResource resource =
            WriteResource("level.wav", SoundFiles::MakeWav(1, 1, kStressRate, 16,
                                                           SoundFiles::IntegerSampleBytes(samples, 16)));
        clip = Produce<AudioClip>();
        clip->SetResource(resource);
        clip->SetChannels(1);
        clip->SetFrequency(kStressRate);
        clip->SetLength(0.1f);
        clip->AwakeFromLoad(kAwakeLoadedFromFile);
        // The listener at the origin facing +z: sources on the z axis are heard straight ahead, unpanned.
        GameObject* head = MakeObject(Vector3f());
        auto* listener = Produce<AudioListener>();
        listener->Reset();
        head->AddComponentInternal(listener);
        head->Activate();
    }

    GameObject* MakeObject(const Vector3f& position)
    {
        auto* made = Produce<GameObject>();
        made->Reset();
        auto* transform = Produce<Transform>();
        transform->Reset();
        made->AddComponentInternal(transform);
        transform->SetPosition(position);
        return made;
    }

    // A looping, fully 3D source of the constant level at the position, playing from the next frame.
    AudioSource* StartSource(const Vector3f& position)
    {
        GameObject* owner = MakeObject(position);
        auto* source = Produce<AudioSource>();
        source->Reset();
        source->SetPlayOnAwake(false);
        source->SetLoop(true);
        source->GetPanLevelCurve().RemoveKeys(0, source->GetPanLevelCurve().GetKeyCount());
        source->GetPanLevelCurve().AddKey(Keyframe(0.0f, 1.0f));
        owner->AddComponentInternal(source);
        owner->Activate();
        source->SetAudioClip(clip);
        source->Play(0.0);
        return source;
    }

    void Frame()
    {
        manager->Update();
        Sounds().Update();
    }

    // The left sample of each frame of the next block.
    std::vector<float> PullLeft()
    {
        std::vector<float> out(kStressBlock * 2);
        Kit().pullOutput(out.data(), kStressBlock);
        std::vector<float> left;
        for (unsigned int frame = 0; frame < kStressBlock; ++frame)
            left.push_back(out[frame * 2]);
        return left;
    }

    AudioClip* clip = nullptr;
};

TEST_F(MixingThreadTest, TheRolloffCallbackAnswersTheGainHandedAtTheSourcesLast3DUpdate)
{
    AudioSource* source = StartSource(Vector3f(0.0f, 0.0f, 6.0f));
    source->SetRolloffMode(kRolloffLinear);
    source->SetMinDistance(1.0f);
    source->SetMaxDistance(11.0f);
    FMOD::Channel* kit = source->GetMainChannel()->GetFMODChannel();
    ASSERT_NE(kit, nullptr);
    EXPECT_FLOAT_EQ(AudioManager::RolloffCallback(kit, 0.0f), 1.0f / 6.0f) << "handed at Play: min / d";
    Frame();
    EXPECT_FLOAT_EQ(AudioManager::RolloffCallback(kit, 0.0f), 0.5f) << "(11 - 6) / (11 - 1)";
    EXPECT_NEAR(PullLeft()[100], kStressLevel * 0.5f, 1e-5f);

    source->SetRolloffMode(kRolloffCustom);
    AnimationCurve& curve = source->GetRolloffCurve();
    curve.RemoveKeys(0, curve.GetKeyCount());
    curve.AddKey(Keyframe(0.0f, 0.25f));
    curve.AddKey(Keyframe(1.0f, 0.25f));
    source->GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(0.0f, 0.0f, 2.0f));
    EXPECT_FLOAT_EQ(AudioManager::RolloffCallback(kit, 0.0f), 0.5f)
        << "changes reach the kit at the next update";
    Frame();
    EXPECT_FLOAT_EQ(AudioManager::RolloffCallback(kit, 0.0f), 0.25f);
    EXPECT_NEAR(PullLeft()[100], kStressLevel * 0.25f, 1e-5f);
}

TEST_F(MixingThreadTest, EngineObjectsReachedFromInsideAMixingCallbackStopTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AudioSource* source = StartSource(Vector3f(0.0f, 0.0f, 3.0f));
    Transform& transform = *source->GetGameObject()->GetTransformComponent();
    SoundChannelInstance& channel = *source->GetMainChannel().Get();
    AnimationCurve curve;
    curve.AddKey(Keyframe(0.0f, 1.0f));
    curve.AddKey(Keyframe(1.0f, 0.0f));
    const std::vector<std::pair<const char*, std::function<void()>>> reached = {
        {"Transform::GetPosition", [&] { transform.GetPosition(); }},
        {"Transform::GetRotation", [&] { transform.GetRotation(); }},
        {"AnimationCurve::Evaluate", [&] { curve.Evaluate(0.5f); }},
        {"AnimationCurve::EvaluateWithoutCache", [&] { curve.EvaluateWithoutCache(0.5f); }},
        {"AnimationCurve::EvaluateClamp", [&] { curve.EvaluateClamp(0.5f); }},
        {"AudioSource::GetDistanceAttenuation", [&] { source->GetDistanceAttenuation(); }},
        {"SoundChannelInstance::GetOwner", [&] { channel.GetOwner(); }},
        {"SoundUserDataObject",
         [&]
         {
             void* userData = nullptr;
             channel.GetFMODChannel()->getUserData(&userData);
             SoundUserDataObject(userData, SoundChannelUserDataTag());
         }},
        {"AudioManager::GetActiveListenerPosition",
         [&]
         {
             Vector3f position;
             manager->GetActiveListenerPosition(position);
         }},
    };
    for (const auto& [name, reach] : reached)
    {
        reach();
        EXPECT_EXIT(
            {
                ScopedMixingCallback mixing;
                reach();
            },
            ::testing::ExitedWithCode(1), std::string(name) + " was reached on the audio mixing thread")
            << name;
    }
}

// What one block mixed on the other thread heard, the frames finished when its mixing began and ended, and
// whether the main thread was between frames all along.
struct HeardBlock
{
    int framesBefore;
    int framesAfter;
    bool betweenFrames;
    float level;
    float spread;
};

// A source of the stress test: the serial tells a source made again in the same place from the one before.
struct StressSlot
{
    AudioSource* source = nullptr;
    int serial = 0;
};

// Per frame, the gain each playing source's main channel was handed, by serial.
using HandedGains = std::map<int, float>;

void Reconfigure(AudioSource& source, std::minstd_rand& random)
{
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    source.SetRolloffMode(static_cast<int32_t>(random() % 3));
    const float minimum = 0.5f + 4.5f * unit(random);
    source.SetMinDistance(minimum);
    source.SetMaxDistance(minimum + 1.0f + 99.0f * unit(random));
    // A new curve of up to six keys reallocates its keys.
    AnimationCurve& curve = source.GetRolloffCurve();
    curve.RemoveKeys(0, curve.GetKeyCount());
    const int keys = 2 + static_cast<int>(random() % 5);
    for (int key = 0; key < keys; ++key)
        curve.AddKey(Keyframe(static_cast<float>(key) / static_cast<float>(keys - 1), unit(random)));
}

HandedGains RecordHandedGains(const std::vector<StressSlot>& slots)
{
    HandedGains gains;
    for (const StressSlot& slot : slots)
        if (const SoundChannelInstance* channel = slot.source->GetMainChannel().Get())
            gains[slot.serial] = channel->GetParameterBuffer().distanceGain;
    return gains;
}

// The lowest and highest sum of gains a block can have heard while the frames of the range were handed: each
// source at the gain of one of those frames, or silent where it did not play through all of them.
std::pair<float, float> HeardRange(const std::vector<HandedGains>& frames, int first, int last)
{
    std::map<int, std::pair<float, float>> bounds;
    for (int frame = first; frame <= last; ++frame)
        for (const auto& [serial, gain] : frames[static_cast<size_t>(frame)])
        {
            const auto [place, added] = bounds.try_emplace(serial, gain, gain);
            place->second = {std::min(place->second.first, gain), std::max(place->second.second, gain)};
        }
    std::pair<float, float> range{0.0f, 0.0f};
    for (const auto& [serial, bound] : bounds)
    {
        bool throughout = true;
        for (int frame = first; frame <= last; ++frame)
            throughout = throughout && frames[static_cast<size_t>(frame)].count(serial) != 0;
        range.first += throughout ? bound.first : 0.0f;
        range.second += bound.second;
    }
    return range;
}

TEST_F(MixingThreadTest, SourcesChangedEveryFrameWhileAnotherThreadMixesAreHeardAtTheGainsTheFramesHanded)
{
    std::minstd_rand random(20261231u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const auto somewhereAhead = [&] { return Vector3f(0.0f, 0.0f, 0.5f + 120.0f * unit(random)); };
    std::vector<StressSlot> slots(kStressSourceCount);
    int serials = 0;
    for (StressSlot& slot : slots)
    {
        slot.source = StartSource(somewhereAhead());
        Reconfigure(*slot.source, random);
        slot.serial = ++serials;
    }
    Frame();
    std::vector<HandedGains> handed{RecordHandedGains(slots)};
    ASSERT_EQ(handed[0].size(), static_cast<size_t>(kStressSourceCount));

    // The threads keep within a few blocks of each other, about two blocks a frame; every eighth frame the
    // main thread waits, between frames, for two blocks more, the second of them mixed wholly while it waits.
    constexpr int kWaitingFrameInterval = 8;
    std::atomic<int> framesDone{0};
    std::atomic<bool> inFrame{false};
    std::atomic<int> blocksDone{0};
    std::vector<HeardBlock> heard;
    FMOD::System* system = &Kit();
    std::thread mixing(
        [&]
        {
            std::vector<float> out(kStressBlock * 2);
            for (int block = 0; block < kStressBlocks; ++block)
            {
                while (block > 2 * framesDone.load() + 3)
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                const bool idleBefore = !inFrame.load();
                const int before = framesDone.load();
                system->pullOutput(out.data(), kStressBlock);
                const int after = framesDone.load();
                const bool idleAfter = !inFrame.load();
                float lowest = out[0];
                float highest = out[0];
                for (unsigned int frame = 0; frame < kStressBlock; ++frame)
                {
                    lowest = std::min(lowest, out[frame * 2]);
                    highest = std::max(highest, out[frame * 2]);
                }
                heard.push_back(HeardBlock{before, after, idleBefore && idleAfter && before == after, out[0],
                                           highest - lowest});
                blocksDone.store(block + 1);
            }
        });
    int waits = 0;
    for (int frame = 1; blocksDone.load() < kStressBlocks; ++frame)
    {
        while (frame > blocksDone.load() / 2 + 1 && blocksDone.load() < kStressBlocks)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        inFrame.store(true);
        for (StressSlot& slot : slots)
        {
            const unsigned int change = random() % 10;
            if (change == 0)
            {
                DestroyObjectImmediate(slot.source->GetGameObject(), false);
                slot.source = StartSource(somewhereAhead());
                slot.serial = ++serials;
            }
            else
                slot.source->GetGameObject()->GetTransformComponent()->SetPosition(somewhereAhead());
            if (change == 0 || change == 1 || change == 2)
                Reconfigure(*slot.source, random);
        }
        Frame();
        handed.push_back(RecordHandedGains(slots));
        framesDone.store(frame);
        inFrame.store(false);
        if (frame % kWaitingFrameInterval == 0)
        {
            const int awaited = std::min(blocksDone.load() + 2, kStressBlocks);
            while (blocksDone.load() < awaited)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            ++waits;
        }
    }
    mixing.join();

    ASSERT_EQ(heard.size(), static_cast<size_t>(kStressBlocks));
    const auto sumOf = [](const HandedGains& gains)
    {
        float sum = 0.0f;
        for (const auto& [serial, gain] : gains)
            sum += gain;
        return sum;
    };
    const int lastFrame = static_cast<int>(handed.size()) - 1;
    int outside = 0;
    int exact = 0;
    int exactMissed = 0;
    for (const HeardBlock& block : heard)
    {
        const auto [lowest, highest] =
            HeardRange(handed, block.framesBefore, std::min(block.framesAfter + 1, lastFrame));
        const float tolerance = 1e-4f + 1e-5f * highest;
        EXPECT_LE(block.spread, tolerance) << "the voices change only between blocks";
        if (block.level < kStressLevel * lowest - tolerance ||
            block.level > kStressLevel * highest + tolerance)
            ++outside;
        if (!block.betweenFrames)
            continue;
        // Mixed while no frame ran: every source at the gain of the frame before.
        ++exact;
        const float expected = kStressLevel * sumOf(handed[static_cast<size_t>(block.framesBefore)]);
        if (std::abs(block.level - expected) > tolerance)
            ++exactMissed;
    }
    EXPECT_EQ(outside, 0) << "blocks heard outside the gains their frames handed, of " << heard.size();
    EXPECT_GE(exact, waits);
    EXPECT_EQ(exactMissed, 0) << "blocks mixed between frames not heard at the last frame's gains, of "
                              << exact;

    // Once the frames stop, the next block is the sum of the last gains handed.
    EXPECT_EQ(handed.back().size(), static_cast<size_t>(kStressSourceCount));
    EXPECT_NEAR(PullLeft()[0], kStressLevel * sumOf(handed.back()), 1e-4f);
}
} // namespace
