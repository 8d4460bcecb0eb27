#pragma once
#include "Runtime/director/player/DirectorPlayer.h"
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstdint>
#include <span>

class Animator;
class Transform;

// The Animator's frame, in two passes over the Animators of one Director phase. Pass 1 steps their time,
// evaluates their playable graphs on worker jobs (one job group), fires their clips' events and sends the
// state machine behaviours' enter, exit and update messages (destroy-immediate forbidden), then applies the
// root motion on the main thread. Pass 2 turns the human Animators' human poses into their skeletons' poses
// (human pose, IK and retarget, output: one job group each), runs the IK passes of the controllers' layers
// ("OnAnimatorIK" and the behaviours' IK messages, then IK, retarget and output again), makes every
// Animator's skeleton output on worker jobs, writes the evaluated values to the bound properties and
// transforms and records a frame in record mode. A forced pass (the culling's catch-up) ignores the enabled
// flag and steps the state machines itself.
void PrepareAndEvaluate(std::span<Animator* const> animators, float frameDelta, bool forced);
void WriteAndIK(std::span<Animator* const> animators, float frameDelta, bool forced);

// Main thread: the clip events the last evaluation collected, fired on the game object's behaviours in
// their direction of travel, then forgotten; nothing while the fire-events flag is off.
void FireAnimatorEvents(Animator& animator);
// The evaluation of one Animator (a worker job): the graph into the avatar output, the root-motion results
// and the motion composed into the avatar transform.
void EvaluateAnimator(Animator& animator);
// The output step of one Animator (a worker job) while its workspace asks for it: an optimised Animator's
// values made into the global skeleton pose (a human's retargeted nodes kept, a generic root at the avatar
// transform) and the pose marked ready for the skinning and the exposed transforms. With a transform
// hierarchy a human's skeleton pose goes to its bone transforms from node 1 on; the other values go to the
// bound transforms in the writes.
void ComputeSkeletonOutput(Animator& animator);
// The human steps of one Animator (worker jobs): the human pose to the human skeleton (one source unless its
// controller has other than one layer), and, while its workspace asks for it, the IK and the retarget onto
// the avatar skeleton.
void EvaluateAnimatorHumanPose(Animator& animator);
void SolveAnimatorIKAndRetarget(Animator& animator);
// Main thread, per layer below the count: each human Animator one of whose controllers runs an IK pass on
// the layer gets "OnAnimatorIK" with the layer's index and its behaviours' IK messages for the layer, then
// its IK, retarget and output run again.
void RunIKPasses(std::span<Animator* const> humans, int32_t layerCount);
// Main thread: the state machine behaviour messages of the mask (of the layer, or all for -1) of every
// controller playable the Animator lists; true when a behaviour's method was called.
bool SendListedStateMessages(Animator& animator, uint32_t mask, int32_t layer);
// Main thread: "OnAnimatorMove" to the game object when it handles it and the behaviours' move messages;
// when neither moved it, the built-in root motion; then the bound root values; the avatar transform then
// follows the transform.
void DeliverRootMotion(Animator& animator);
// Inside the delivery only, not in playback: "OnAnimatorMoveBuiltin" for a physics body or character
// controller, else the transform placed at the avatar transform (not for an animated root that stands
// still).
void ApplyBuiltinRootMotion(Animator& animator, Transform& transform);

// The Director phase callbacks of the two passes.
void RunAnimatorEvaluationPhase(const dynamic_array<PhaseBinding>& bindings);
void RunAnimatorWritePhase(const dynamic_array<PhaseBinding>& bindings);
