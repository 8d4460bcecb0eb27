// The tween pump's pass against the least a tweener does, run by hand: build/sprite_ui/oxlen_tween_bench.
// 1,000 running AnimatePosition tweens (endless ping-pong, the easing curves in turn) on 1,000 game objects;
// each frame the pump steps every tween once (three easing calls, the local position written, the position
// message broadcast). The peer loop keeps the same times, evaluates the same easing curves and writes the
// same local positions through the same transform calls. The two alternate in one process, 20 frames at a
// time, timed in the thread's processor time; prints the medians of three repetitions with their spread, the
// ratio and the script-heap bytes the pump's passes allocated.
#include "Platform/script_runtime/GarbageCollector.h"
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "sprite_ui/tweens/TransformTweens.h"
#include "support/TweenFixture.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace
{
using namespace SpriteUI;

constexpr int kTweens = 1000;
constexpr int kFramesPerRepetition = 1000;
constexpr int kFramesPerChunk = 20;
constexpr int kRepetitions = 3;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kDuration = 2.0f;

struct PeerTween
{
    OxlenEngine::Transform* transform;
    EasingFunction easing;
    OxlenEngine::Vector3 start;
    OxlenEngine::Vector3 change;
    float elapsed;
    float direction;
};

using TweenBench = TweenTest;

double ThreadSeconds()
{
    timespec now = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

TEST_F(TweenBench, AThousandPositionTweensSteppedEachFrame)
{
    std::vector<PeerTween> peers;
    for (int k = 0; k < kTweens; ++k)
    {
        auto* subject = HandleOf<OxlenEngine::GameObject>(NewGameObject("Tweened"));
        const auto easing = static_cast<EasingType>(k % 42);
        AnimatePosition::DoFrom(subject, AnimMode::FromTo, {0.0f, 0.0f, 0.0f}, {10.0f, 5.0f, 1.0f},
                                KitAnimation::GetInterpolator(easing), -kDuration, 0.0f, nullptr, nullptr);
        peers.push_back({subject->get_transform(),
                         KitAnimation::EasingFunctionOf(easing),
                         {0.0f, 0.0f, 0.0f},
                         {10.0f, 5.0f, 1.0f},
                         0.0f,
                         1.0f});
    }
    ASSERT_EQ(KitAnimationPump::get_RunningCount(), kTweens);

    const auto stepPeers = [&peers]
    {
        for (PeerTween& peer : peers)
        {
            peer.elapsed += kFrameSeconds * peer.direction;
            if (peer.elapsed >= kDuration)
            {
                peer.direction = -1.0f;
                peer.elapsed = 2.0f * kDuration - peer.elapsed;
            }
            else if (peer.elapsed < 0.0f)
            {
                peer.direction = 1.0f;
                peer.elapsed = -peer.elapsed;
            }
            peer.transform->set_localPosition(
                {peer.easing(peer.elapsed, peer.start.x, peer.change.x, kDuration),
                 peer.easing(peer.elapsed, peer.start.y, peer.change.y, kDuration),
                 peer.easing(peer.elapsed, peer.start.z, peer.change.z, kDuration)});
        }
    };
    // The thread's processor seconds of frames of one side: a shared machine's other work stays out of it.
    const auto timeFrames = [&stepPeers](bool pumpSide, int frames)
    {
        const double start = ThreadSeconds();
        for (int index = 0; index < frames; ++index)
        {
            if (pumpSide)
                KitAnimationPump::StepAll(kFrameSeconds);
            else
                stepPeers();
        }
        return ThreadSeconds() - start;
    };

    timeFrames(true, kFramesPerChunk);
    timeFrames(false, kFramesPerChunk);
    std::vector<double> pumpTimes;
    std::vector<double> peerTimes;
    size_t pumpBytes = 0;
    // Each repetition alternates the sides chunk by chunk, so that both see the same state of the machine.
    for (int repetition = 0; repetition < kRepetitions; ++repetition)
    {
        double pumpSeconds = 0.0;
        double peerSeconds = 0.0;
        for (int chunk = 0; chunk < kFramesPerRepetition / kFramesPerChunk; ++chunk)
        {
            const bool pumpFirst = (chunk + repetition) % 2 == 0;
            const size_t bytesBefore = GC_get_total_bytes();
            const double first = timeFrames(pumpFirst, kFramesPerChunk);
            const size_t bytesBetween = GC_get_total_bytes();
            const double second = timeFrames(!pumpFirst, kFramesPerChunk);
            pumpBytes += pumpFirst ? bytesBetween - bytesBefore : GC_get_total_bytes() - bytesBetween;
            pumpSeconds += pumpFirst ? first : second;
            peerSeconds += pumpFirst ? second : first;
        }
        pumpTimes.push_back(pumpSeconds * 1e6 / kFramesPerRepetition);
        peerTimes.push_back(peerSeconds * 1e6 / kFramesPerRepetition);
    }
    // The pump within 1.3x of the peer.
    bench_figures::PrintRatioOfMedians("tween pump / peer", pumpTimes, peerTimes, 1.3);
    std::sort(pumpTimes.begin(), pumpTimes.end());
    std::sort(peerTimes.begin(), peerTimes.end());
    const double pumpUs = pumpTimes[1];
    const double peerUs = peerTimes[1];
    std::printf("%d tweens: pump %.0f us/pass (%.0f-%.0f), peer %.0f us/pass (%.0f-%.0f), ratio %.2fx, "
                "script heap %zu bytes over %d passes\n",
                kTweens, pumpUs, pumpTimes.front(), pumpTimes.back(), peerUs, peerTimes.front(),
                peerTimes.back(), pumpUs / peerUs, pumpBytes, kRepetitions * kFramesPerRepetition);
    EXPECT_EQ(pumpBytes, 0u);
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), kTweens);
}
} // namespace
