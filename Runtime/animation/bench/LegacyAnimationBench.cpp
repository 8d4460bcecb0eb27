// The legacy animation's update and sampling beside a plain loop doing the same work: 1,000 Animation
// components, each blending two looping states (weights 0.5 and 0.5, one layer) whose clips animate 10
// transform values (5 positions and 5 rotations of the children "B0" .. "B4") and 5 float fields of a
// component. The engine side calls UpdateLegacyAnimation on each component, as the animation manager does;
// the peer advances each component's own two times, wraps them, evaluates the same curves at them, blends the
// values as the sampler does (rotations sign-aligned and normalised) and writes them into the same targets,
// then tells the float component of its new values and each written transform that it moved, as the engine
// tells its topmost animated transforms (here the five children). The rounds alternate the two sides in one
// process.
#include "Runtime/animation/bench/BenchFloatTargets.h"
#include "Runtime/animation/bench/BenchGameObject.h"
#include "Runtime/animation/bench/BenchTiming.h"
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/component/Animation.h"
#include "Runtime/animation/startup/AnimationStartup.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Together with two states of 15 curves each, this gives 1000 x 2 x 15 = 30,000 curve evaluations
// per frame on the peer side, or 1.8 million over a round of 60 frames.
constexpr int kComponentCount = 1000;
constexpr int kChildren = 5;
constexpr int kFrames = 60;
constexpr int kRounds = 7;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kTarget = 1.3;
// Both the last key time of every curve and the wrap point of the peer's times, so a wrapped time
// stays within the keyed range.
constexpr float kClipLength = 2.0f;

// Passed to StartObjectModel as its callback, hence the unused pointer parameter. The types that
// main makes with Produce have to be registered before the first of them is made.
void RegisterBenchClasses(void*)
{
    RegisterObjectModelClasses();
    RegisterTimeManagerClass();
    RegisterRendererClass();
    RegisterAnimationClipClass();
    RegisterAnimationClass();
    RegisterClassOf<BenchFloatTargets>();
}

// The phase shifts every curve, so the two clips differ and the blend mixes unequal values. Keys
// lie 0.25 s apart: nine of them, from 0 to 2 s inclusive.
AnimationClip* MakeBenchClip(const char* name, float phase)
{
    auto* clip = Produce<AnimationClip>();
    clip->SetName(name);
    clip->SetLegacy(true);
    clip->SetWrapMode(kWrapModeLoop);
    for (int child = 0; child < kChildren; ++child)
    {
        // Must match the child names that main gives its objects, because the clip refers to its
        // targets by path.
        const std::string path = "B" + std::to_string(child);
        Vector3Curve position;
        position.path = path.c_str();
        QuaternionCurve rotation;
        rotation.path = path.c_str();
        for (int key = 0; key <= 8; ++key)
        {
            const float time = kClipLength * key / 8.0f;
            // Each child is offset by one radian: in the clip with phase 0, child 2 at key 4 (time
            // 1.0) gets angle 3.
            const float angle = phase + time + child;
            position.curve.AddKey(
                KeyframeTpl<Vector3f>(time, Vector3f(std::sin(angle), std::cos(angle), 0.0f)));
            // A unit quaternion turning about y by the angle, built from half of it.
            rotation.curve.AddKey(KeyframeTpl<Quaternionf>(
                time, Quaternionf(0.0f, std::sin(angle / 2.0f), 0.0f, std::cos(angle / 2.0f))));
        }
        clip->GetPositionCurves().push_back(position);
        clip->GetRotationCurves().push_back(rotation);
    }
    for (int field = 0; field < 5; ++field)
    {
        // No path is set here, unlike the transform curves: the float component sits on the root
        // object itself.
        FloatCurve curve;
        curve.classID = BenchFloatTargets::kClassID;
        curve.attribute = ("v" + std::to_string(field)).c_str();
        for (int key = 0; key <= 8; ++key)
        {
            const float time = kClipLength * key / 8.0f;
            // Field 0 multiplies time by zero, so its curve is constant at sin(phase); higher
            // fields vary faster.
            curve.curve.AddKey(Keyframe(time, std::sin(phase + time * field)));
        }
        clip->GetFloatCurves().push_back(curve);
    }
    // The getters above hand out the clip's own curve lists, so the clip is told of the additions
    // once they are all in.
    clip->ClipWasModified();
    return clip;
}

// What the peer keeps of one animated object: the times of its two clips and the targets it writes.
struct PeerTargets
{
    // Kept in double, so that adding 1/60 again and again loses little; they are narrowed to float
    // only for evaluation.
    double times[2];
    Transform* transforms[kChildren];
    // These point into the transforms' own storage, so they hold only as long as the transforms
    // live and stay in place.
    Vector3f* positions[kChildren];
    Quaternionf* rotations[kChildren];
    BenchFloatTargets* floats;
};

// Simulated seconds, read by the TimeManager through BenchClock. Only the engine side advances it,
// so results don't depend on how fast the machine runs.
double s_Clock = 0.0;
double BenchClock()
{
    return s_Clock;
}

// A clip time moved on by one frame, wrapped into the clip's length once it passes the end.
double AdvanceLoopTime(double time)
{
    time += kFrameSeconds;
    return time >= kClipLength ? std::fmod(time, static_cast<double>(kClipLength)) : time;
}
} // namespace

int main()
{
    StartSerialization();
    StartObjectModel(&RegisterBenchClasses);
    PostInitializeAllClasses();
    StartAnimation();
    auto* time = Produce<TimeManager>();
    time->SetRealTimeSource(&BenchClock);
    // Far above the 1/60 s step, so the delta time limit never cuts a frame short.
    time->SetMaximumDeltaTime(1000.0f);
    time->ResetTime(true);
    SetManagerInSlot(kTimeManagerSlot, time);
    time->Update();

    AnimationClip* walk = MakeBenchClip("walk", 0.0f);
    AnimationClip* sway = MakeBenchClip("sway", 1.0f);
    std::vector<Animation*> animations;
    std::vector<PeerTargets> peers;
    for (int index = 0; index < kComponentCount; ++index)
    {
        GameObject& root = MakeBenchGameObject("Animated", nullptr);
        PeerTargets peer{};
        for (int child = 0; child < kChildren; ++child)
        {
            const std::string name = "B" + std::to_string(child);
            Transform& transform =
                *MakeBenchGameObject(name.c_str(), root.GetTransformComponent()).GetTransformComponent();
            peer.transforms[child] = &transform;
            // Writing through this pointer bypasses the transform's setters, which is why the peer
            // has to send the change notice itself.
            peer.positions[child] = const_cast<Vector3f*>(&transform.GetLocalPosition());
            peer.rotations[child] = const_cast<Quaternionf*>(&transform.GetLocalRotation());
        }
        auto* floats = Produce<BenchFloatTargets>();
        root.AddComponentInternal(floats);
        peer.floats = floats;
        auto* animation = Produce<Animation>();
        animation->SetPlayAutomatically(false);
        animation->AddClip(walk);
        animation->AddClip(sway);
        root.AddComponentInternal(animation);
        // Comes after the clips are added and the children and float component exist, and before
        // the loop below, which needs the states.
        animation->EnsureStatesBuilt();
        for (AnimationState* state : animation->GetStates())
        {
            state->SetEnabled(true);
            // The two weights add up to 1, so the peer can use a plain weighted sum without
            // dividing by a total.
            state->SetWeight(false, 0.5f);
            state->SetWrapMode(kWrapModeLoop);
        }
        // One update before timing starts keeps any first-time work out of the measured rounds.
        animation->UpdateLegacyAnimation(time->GetCurTime());
        animations.push_back(animation);
        peers.push_back(peer);
    }
    // First index is the clip (0 walk, 1 sway), second the child or field. The peer relies on the
    // lists keeping the order in which MakeBenchClip filled them.
    std::vector<AnimationCurveVec3*> positionCurves[2];
    std::vector<AnimationCurveQuat*> rotationCurves[2];
    std::vector<AnimationCurve*> floatCurves[2];
    AnimationClip* clips[2] = {walk, sway};
    for (int s = 0; s < 2; ++s)
    {
        for (Vector3Curve& curve : clips[s]->GetPositionCurves())
            positionCurves[s].push_back(&curve.curve);
        for (QuaternionCurve& curve : clips[s]->GetRotationCurves())
            rotationCurves[s].push_back(&curve.curve);
        for (FloatCurve& curve : clips[s]->GetFloatCurves())
            floatCurves[s].push_back(&curve.curve);
    }

    const double startTime = std::fmod(time->GetCurTime(), static_cast<double>(kClipLength));
    for (PeerTargets& peer : peers)
        peer.times[0] = peer.times[1] = startTime;
    const AlternatedTimes times = TimeAlternated(
        kRounds,
        [&]
        {
            for (int frame = 0; frame < kFrames; ++frame)
            {
                // The clock has to move before the TimeManager updates, or the frame would see no
                // time pass.
                s_Clock += kFrameSeconds;
                time->Update();
                const double now = time->GetCurTime();
                for (Animation* animation : animations)
                    animation->UpdateLegacyAnimation(now);
            }
        },
        [&]
        {
            for (int frame = 0; frame < kFrames; ++frame)
            {
                for (PeerTargets& peer : peers)
                {
                    // Both times start equal and step equally, but each is advanced separately
                    // because the engine's states each have their own time.
                    peer.times[0] = AdvanceLoopTime(peer.times[0]);
                    peer.times[1] = AdvanceLoopTime(peer.times[1]);
                    const float t0 = static_cast<float>(peer.times[0]);
                    const float t1 = static_cast<float>(peer.times[1]);
                    for (int child = 0; child < kChildren; ++child)
                    {
                        *peer.positions[child] = positionCurves[0][child]->EvaluateClamp(t0) * 0.5f +
                                                 positionCurves[1][child]->EvaluateClamp(t1) * 0.5f;
                        const Quaternionf a = rotationCurves[0][child]->EvaluateClamp(t0);
                        Quaternionf b = rotationCurves[1][child]->EvaluateClamp(t1);
                        // q and -q are the same rotation, but averaging them cancels: (0,0,0,1)
                        // and (0,0,0,-1) would sum to zero, which can't be normalised. Flipping b
                        // gives (0,0,0,1).
                        if (Dot(a, b) < 0.0f)
                            b = Quaternionf(-b.x, -b.y, -b.z, -b.w);
                        *peer.rotations[child] = Normalize(Quaternionf(
                            (a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f, (a.w + b.w) * 0.5f));
                    }
                    for (int field = 0; field < 5; ++field)
                        peer.floats->values[field] = floatCurves[0][field]->Evaluate(t0) * 0.5f +
                                                     floatCurves[1][field]->Evaluate(t1) * 0.5f;
                    // Called once, after all five fields are written, so the component never
                    // reacts to a half-updated set.
                    peer.floats->AwakeFromLoad(kAwakePlain);
                    // Runs after both position and rotation of every child are written, so one
                    // notice per transform covers both.
                    for (Transform* transform : peer.transforms)
                        transform->SendTransformChanged(0x3);
                }
            }
        });
    std::printf("legacy animation, %d components x 2 states x 15 curves, %d frames per round, %d rounds:\n",
                kComponentCount, kFrames, kRounds);
    PrintComparison("engine (update and sampling)", "plain loop (same curves, targets)",
                    "engine / plain loop", times, kTarget);

    // Clears the slot first, so the manager table no longer points at this TimeManager while the
    // object model shuts down.
    SetManagerInSlot(kTimeManagerSlot, nullptr);
    StopObjectModel();
    StopAnimation();
    StopSerialization();
    return 0;
}
