// The tween pump's pass against the least a tweener does, run by hand: build/sprite_ui/oxlen_tween_bench.
// 1,000 running AnimatePosition tweens (endless ping-pong, the easing curves in turn) on 1,000 game objects;
// each frame the pump steps every tween once (three easing calls, the local position written, the position
// message broadcast). The peer loop keeps the same times, evaluates the same easing curves, writes the same
// local positions through the same transform calls and broadcasts the same message through the same call; a
// second peer leaves the message out. The three alternate in one process, 20 frames at a time, timed in the
// thread's processor time; prints the medians of five repetitions with their spread, the ratios and the
// script-heap bytes the pump's passes allocated.
#include "Platform/script_runtime/GarbageCollector.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/tweens/TransformTweens.h"
#include "sprite_ui/tweens/TweenTexts.h"
#include "support/TweenFixture.h"

#include <cstdio>
#include <ctime>
#include <vector>

namespace
{
using namespace SpriteUI;

constexpr int kTweens = 1000;
constexpr int kFramesPerRepetition = 1000;
constexpr int kFramesPerChunk = 20;
constexpr int kRepetitions = 5;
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

    // The peer's step: the same time bookkeeping, easing calls and transform writes, with the same position
    // message broadcast through the same call when asked.
    ScriptingString* const message = ScriptingStringNew(TweenTexts::kPositionChangedMessage);
    const auto stepPeers = [&peers, message](bool broadcast)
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
            if (broadcast)
                peer.transform->BroadcastMessageWithOptions(message, kDontRequireReceiver);
        }
    };
    enum Side
    {
        kPump,
        kPeerWithMessage,
        kPeerWithoutMessage,
        kSides
    };
    // The thread's processor seconds of frames of one side: a shared machine's other work stays out of it.
    const auto timeFrames = [&stepPeers](int side, int frames)
    {
        const double start = ThreadSeconds();
        for (int index = 0; index < frames; ++index)
        {
            if (side == kPump)
                KitAnimationPump::StepAll(kFrameSeconds);
            else
                stepPeers(side == kPeerWithMessage);
        }
        return ThreadSeconds() - start;
    };

    for (int side = 0; side < kSides; ++side)
        timeFrames(side, kFramesPerChunk);
    std::vector<std::vector<double>> times(kSides);
    size_t pumpBytes = 0;
    // Each repetition alternates the sides chunk by chunk, each chunk starting with the next side, so that
    // all see the same state of the machine.
    for (int repetition = 0; repetition < kRepetitions; ++repetition)
    {
        double seconds[kSides] = {};
        for (int chunk = 0; chunk < kFramesPerRepetition / kFramesPerChunk; ++chunk)
            for (int step = 0; step < kSides; ++step)
            {
                const int side = (chunk + repetition + step) % kSides;
                const size_t bytesBefore = GC_get_total_bytes();
                seconds[side] += timeFrames(side, kFramesPerChunk);
                if (side == kPump)
                    pumpBytes += GC_get_total_bytes() - bytesBefore;
            }
        for (int side = 0; side < kSides; ++side)
            times[static_cast<size_t>(side)].push_back(seconds[side] * 1e6 / kFramesPerRepetition);
    }
    // The pump within 1.3x of the peer doing the same work, and of the peer that leaves the message out.
    bench_figures::PrintRatioOfMedians("tween pump / peer", times[kPump], times[kPeerWithMessage], 1.3);
    bench_figures::PrintRatioOfMedians("tween pump / peer without the message", times[kPump],
                                       times[kPeerWithoutMessage], 1.3);
    const bench_figures::Spread pump = bench_figures::SpreadOf(times[kPump]);
    const bench_figures::Spread peer = bench_figures::SpreadOf(times[kPeerWithMessage]);
    const bench_figures::Spread bare = bench_figures::SpreadOf(times[kPeerWithoutMessage]);
    std::printf(
        "%d tweens: pump %.1f us/pass (%.1f-%.1f), peer %.1f us/pass (%.1f-%.1f), without the message "
        "%.1f us/pass (%.1f-%.1f), script heap %zu bytes over %d passes\n",
        kTweens, pump.median, pump.lowest, pump.highest, peer.median, peer.lowest, peer.highest, bare.median,
        bare.lowest, bare.highest, pumpBytes, kRepetitions * kFramesPerRepetition);
    EXPECT_EQ(pumpBytes, 0u);
    EXPECT_EQ(KitAnimationPump::get_RunningCount(), kTweens);
}
} // namespace
