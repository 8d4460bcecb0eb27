// The tween pump's pass against the least a tweener does, run by hand: build/sprite_ui/oxlen_tween_bench.
// 1,000 running AnimatePosition tweens (endless ping-pong, the easing curves in turn) on 1,000 game objects;
// each frame the pump steps every tween once (three easing calls, the local position written, the position
// message broadcast). The peer loop keeps the same times, evaluates the same easing curves and writes the
// same local positions through the same transform calls. The two alternate in one process; prints the medians
// of three repetitions with their spread, the ratio and the script-heap bytes the pump's passes allocated.
#include "Platform/script_runtime/GarbageCollector.h"
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "sprite_ui/tweens/TransformTweens.h"
#include "support/TweenFixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
using namespace SpriteUI;

constexpr int kTweens = 1000;
constexpr int kFramesPerRepetition = 1000;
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

    using Clock = std::chrono::steady_clock;
    std::vector<double> pumpTimes;
    std::vector<double> peerTimes;
    size_t pumpBytes = 0;
    for (int repetition = 0; repetition < kRepetitions; ++repetition)
        for (int side = 0; side < 2; ++side)
        {
            const bool pumpSide = (side + repetition) % 2 == 0;
            const size_t bytesBefore = GC_get_total_bytes();
            const Clock::time_point start = Clock::now();
            for (int index = 0; index < kFramesPerRepetition; ++index)
            {
                if (pumpSide)
                {
                    KitAnimationPump::StepAll(kFrameSeconds);
                    continue;
                }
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
            }
            const double perFrame = std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                                    kFramesPerRepetition;
            if (pumpSide)
            {
                pumpTimes.push_back(perFrame);
                pumpBytes += GC_get_total_bytes() - bytesBefore;
            }
            else
                peerTimes.push_back(perFrame);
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
