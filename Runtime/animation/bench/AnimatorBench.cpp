// The Animator's frame beside a plain loop doing the same work: 1,000 Animators, each on its own hierarchy
// (a root with the float component and the children "B0" .. "B4"), each in the one looping state of a stored
// controller whose compiled clip holds 25 dense curves at 30 frames a second: the five children's rotations
// (20 curves) and 5 float fields of the root's component. One engine frame is both passes over the batch
// (forced, so that pass 1 steps the state machines itself, as the Director's prepare walk would), with the
// evaluation and output jobs and the writes. The peer keeps each of its own 1,000 hierarchies' clip time,
// wraps it, interpolates the same samples at it, normalises the rotations, writes the transforms and the
// fields, tells the component of its new values and the root that its children turned. The rounds alternate
// the two sides in one process; the last line compares one hierarchy of each side.
#include "Runtime/animation/animator/AnimatorCurveBindings.h"
#include "Runtime/animation/animator/AnimatorFrameUpdate.h"
#include "Runtime/animation/bench/AnimatorBenchRig.h"
#include "Runtime/animation/bench/BenchFloatTargets.h"
#include "Runtime/animation/bench/BenchTiming.h"
#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/foundation/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kAnimatorCount = 1000;
constexpr int kChildren = 5;
constexpr int kFloats = 5;
constexpr uint32_t kCurves = kChildren * 4 + kFloats;
constexpr int kClipFrames = 61;
constexpr float kClipRate = 30.0f;
constexpr float kClipLength = (kClipFrames - 1) / kClipRate;
constexpr int kFrames = 60;
constexpr int kRounds = 3;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kTarget = 1.3;

void RegisterClasses(void*)
{
    RegisterAnimatorBenchClasses();
    RegisterClassOf<BenchFloatTargets>();
}

uint32_t Hash(const std::string& text)
{
    return CRC32Done(CRC32Update(CRC32Begin(), text.c_str(), text.size()));
}

// Frame f: child c turned about y by f / 10 + c, field k at sin(f / 7 + k).
std::vector<float> MakeSamples()
{
    std::vector<float> samples;
    for (int frame = 0; frame < kClipFrames; ++frame)
    {
        for (int child = 0; child < kChildren; ++child)
        {
            const float half = 0.5f * (static_cast<float>(frame) / 10.0f + static_cast<float>(child));
            for (const float value : {0.0f, std::sin(half), 0.0f, std::cos(half)})
                samples.push_back(value);
        }
        for (int field = 0; field < kFloats; ++field)
            samples.push_back(std::sin(static_cast<float>(frame) / 7.0f + static_cast<float>(field)));
    }
    return samples;
}

std::vector<ClipGenericBinding> MakeBindings()
{
    std::vector<ClipGenericBinding> bindings;
    for (int child = 0; child < kChildren; ++child)
    {
        ClipGenericBinding rotation;
        rotation.path = Hash("B" + std::to_string(child));
        rotation.attribute = kAnimatorChannelRotation;
        rotation.classID = ClassID::Transform;
        bindings.push_back(rotation);
    }
    for (int field = 0; field < kFloats; ++field)
    {
        ClipGenericBinding value;
        value.attribute = Hash("v" + std::to_string(field));
        value.classID = BenchFloatTargets::kClassID;
        bindings.push_back(value);
    }
    return bindings;
}

struct Hierarchy
{
    Transform* root = nullptr;
    Transform* children[kChildren] = {};
    BenchFloatTargets* floats = nullptr;
};

Hierarchy MakeHierarchy()
{
    Hierarchy made;
    GameObject& root = MakeBenchGameObject("Animated", nullptr);
    made.root = root.GetTransformComponent();
    for (int child = 0; child < kChildren; ++child)
        made.children[child] =
            MakeBenchGameObject(("B" + std::to_string(child)).c_str(), made.root).GetTransformComponent();
    made.floats = Produce<BenchFloatTargets>();
    root.AddComponentInternal(made.floats);
    return made;
}

// The peer's frame of one hierarchy: the samples interpolated at its time, as the dense curves are.
void PeerFrame(const std::vector<float>& samples, float& time, const Hierarchy& hierarchy)
{
    time += kFrameSeconds;
    if (time >= kClipLength)
        time = std::fmod(time, kClipLength);
    const float place = time * kClipRate;
    const int frame = std::min(static_cast<int>(place), kClipFrames - 2);
    const float fraction = place - static_cast<float>(frame);
    const float* from = samples.data() + static_cast<size_t>(frame) * kCurves;
    const float* to = from + kCurves;
    float values[kCurves];
    for (uint32_t curve = 0; curve < kCurves; ++curve)
        values[curve] = from[curve] + (to[curve] - from[curve]) * fraction;
    for (int child = 0; child < kChildren; ++child)
    {
        const float* q = values + child * 4;
        const_cast<Quaternionf&>(hierarchy.children[child]->GetLocalRotation()) =
            Normalize(Quaternionf(q[0], q[1], q[2], q[3]));
    }
    std::memcpy(hierarchy.floats->values, values + kChildren * 4, sizeof(hierarchy.floats->values));
    // Mode 16, as the Animator's writes wake an animated object.
    hierarchy.floats->AwakeFromLoad(static_cast<AwakeFromLoadMode>(16));
    hierarchy.root->SendTransformChanged(kRotationChanged);
}
} // namespace

int main()
{
    StartAnimatorBench(&RegisterClasses);
    const std::vector<float> samples = MakeSamples();
    AnimatorController* controller =
        MakeBenchController(MakeBenchDenseClip(samples, kCurves, kClipRate, MakeBindings()));

    std::vector<Animator*> animators;
    std::vector<Hierarchy> engineSide;
    std::vector<Hierarchy> peerSide;
    for (int index = 0; index < kAnimatorCount; ++index)
    {
        engineSide.push_back(MakeHierarchy());
        peerSide.push_back(MakeHierarchy());
        auto* animator = Produce<Animator>();
        animator->Reset();
        engineSide.back().root->GetGameObject()->AddComponentInternal(animator);
        animator->SetRuntimeAnimatorController(controller);
        if (!animator->EnsureBound())
        {
            std::printf("an Animator did not bind\n");
            return 1;
        }
        animators.push_back(animator);
    }
    // The first evaluation, then both sides from clip time 0.
    PrepareAndEvaluate(animators, 0.0f, true);
    WriteAndIK(animators, 0.0f, true);
    std::vector<float> peerTimes(kAnimatorCount, 0.0f);

    const AlternatedTimes times = TimeAlternated(
        kRounds,
        [&]
        {
            for (int frame = 0; frame < kFrames; ++frame)
            {
                PrepareAndEvaluate(animators, kFrameSeconds, true);
                WriteAndIK(animators, kFrameSeconds, true);
            }
        },
        [&]
        {
            for (int frame = 0; frame < kFrames; ++frame)
                for (int index = 0; index < kAnimatorCount; ++index)
                    PeerFrame(samples, peerTimes[static_cast<size_t>(index)],
                              peerSide[static_cast<size_t>(index)]);
        });
    std::printf(
        "Animator frame, %d Animators x 25 dense curves (20 of transforms, 5 of fields), %d frames per "
        "round, %d rounds, %u hardware threads:\n",
        kAnimatorCount, kFrames, kRounds, std::thread::hardware_concurrency());
    PrintComparison("engine (both passes, jobs, writes)", "plain loop (same samples, targets)",
                    "engine / plain loop", times, kTarget);
    float largest = 0.0f;
    for (int child = 0; child < kChildren; ++child)
    {
        const Quaternionf a = engineSide[0].children[child]->GetLocalRotation();
        const Quaternionf b = peerSide[0].children[child]->GetLocalRotation();
        largest = std::max({largest, std::abs(std::abs(Dot(a, b)) - 1.0f)});
    }
    for (int field = 0; field < kFloats; ++field)
        largest = std::max(largest,
                           std::abs(engineSide[0].floats->values[field] - peerSide[0].floats->values[field]));
    std::printf("  same values on both sides: largest difference %.2e\n", largest);
    StopAnimatorBench();
    return 0;
}
