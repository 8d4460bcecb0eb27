/*
 * Lets tests evaluate trees of playables without an Animator: a leaf playable writes results
 * chosen by the test, and a bench supplies the constant, input and output that an evaluation
 * needs. A test sets the leaf's public fields, evaluates a root through the bench and reads the
 * result from the bench's output. The bench binds a default set of values when constructed;
 * binding again replaces the output and the constant's values, so pointers taken from the earlier
 * output must not be kept.
 */
#pragma once
#include "VantorTestSupport.h"

#include "Runtime/animation/playables/AnimationEvaluation.h"
#include "Runtime/animation/vantor/human/HumanPoseOperations.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"

#include <cmath>
#include <string>
#include <vector>

// A leaf playable whose evaluation writes a fixed result: the floats it is given (NaN: left unwritten), a
// motion velocity and rotation, the same rotation as the human root and a finger value of each hand. It
// counts its evaluations and logs its memory steps and its destruction under its name.
class FixedResultPlayable : public AnimationPlayable
{
public:
    // The log may be null, which turns logging off. It is not owned and has to outlive the
    // playable, whose destructor still writes to it.
    FixedResultPlayable(std::string name, std::vector<std::string>* log) : m_Name(std::move(name)), m_Log(log)
    {
    }
    ~FixedResultPlayable() override { Log("destroyed"); }

    void AllocateMemory(const vantor::AnimationPlayableEvaluationConstant& constant) override
    {
        // Logged before the base class does its work, so the entries follow the order in which the
        // calls arrive.
        Log("allocated");
        AnimationPlayable::AllocateMemory(constant);
    }
    void ReleaseMemory() override
    {
        Log("released");
        AnimationPlayable::ReleaseMemory();
    }
    void Evaluate(const vantor::AnimationPlayableEvaluationConstant&,
                  const vantor::AnimationPlayableEvaluationInput&,
                  vantor::AnimationPlayableEvaluationOutput& output) override
    {
        ++evaluations;
        // The loop runs over the test's own list, so that list must not hold more floats than are
        // bound. Floats beyond its end keep both their value and their mask bit.
        for (size_t i = 0; i < floats.size(); ++i)
        {
            const bool written = !std::isnan(floats[i]);
            // The mask is set either way, so a NaN also clears a bit left from before. With floats
            // {1, NaN} the first is written and marked, the second is unmarked and its value stays
            // untouched.
            output.m_ValueMask->m_FloatValues[i] = written;
            if (written)
                output.m_Values->m_FloatValues[i] = floats[i];
        }
        // The motion and the human pose are optional parts of the output, so each is checked
        // before it is written.
        if (output.m_Motion != nullptr)
        {
            output.m_Motion->m_Velocity = velocity;
            output.m_Motion->m_MotionX.q = rotation;
        }
        if (output.m_HumanPose != nullptr)
        {
            output.m_HumanPose->m_RootX.q = rotation;
            output.m_HumanPose->m_LeftHandPose.m_DoFArray[0] = finger;
            output.m_HumanPose->m_RightHandPose.m_DoFArray[0] = finger;
        }
    }
    void CollectAnimationEvents(dynamic_array<AnimationClipEventEntry>&, float weight) override
    {
        // Adds no events and only records the weight that reached this leaf, one entry per call.
        collectedWeights.push_back(weight);
    }

    std::vector<float> floats;
    vantor::float4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    // The identity rotation, so a leaf left at its defaults does not turn the root.
    vantor::float4 rotation{0.0f, 0.0f, 0.0f, 1.0f};
    float finger = 0.0f;
    int evaluations = 0;
    std::vector<float> collectedWeights;

private:
    void Log(const char* step)
    {
        if (m_Log != nullptr)
            m_Log->push_back(m_Name + " " + step);
    }

    std::string m_Name;
    std::vector<std::string>* m_Log;
};

// Bound values (by default two floats and a quaternion; the floats' defaults 10, 20, ...), an Animator
// input, the full human mask and the root's output; EvaluateRoot evaluates a root with the Animator's steps
// around it.
struct PlayableEvaluationBench
{
    // The allocators are ready by now, because member initialisers run before the constructor's
    // body.
    PlayableEvaluationBench() { Bind(false, false); }
    // The output goes back to the heap it came from; the body runs before the members are
    // destroyed, so that heap still exists.
    ~PlayableEvaluationBench() { vantor::DestroyEvaluationOutput(output, heap); }

    void Bind(bool hasRootMotion, bool isHuman,
              std::initializer_list<uint32_t> types = {vantor::kValueTypeFloat, vantor::kValueTypeFloat,
                                                       vantor::kValueTypeQuaternion})
    {
        // Goes first, since the pointer is overwritten below. On the call from the constructor the
        // output is still null.
        vantor::DestroyEvaluationOutput(output, heap);
        valuesConstant = MakeValueConstant(types, chain);
        defaults = vantor::CreateValueArray(*valuesConstant, chain);
        // Distinct defaults (10, 20, ...) show which float fell back to its default, and keep that
        // apart from a written 0.
        for (uint32_t i = 0; i < defaults->m_FloatCount; ++i)
            defaults->m_FloatValues[i] = 10.0f * static_cast<float>(i + 1);
        constant.m_ValuesConstant = valuesConstant;
        constant.m_DefaultValues = defaults;
        constant.m_HasRootMotion = hasRootMotion;
        constant.m_IsHuman = isHuman;
        output = vantor::CreateEvaluationOutput(*valuesConstant, hasRootMotion, isHuman, false, heap);
    }

    void EvaluateRoot(AnimationPlayable& root)
    {
        BeginEvaluation(constant, *output);
        root.Evaluate(constant, input, *output);
        EndEvaluation(constant, input, *output);
    }

    // Reads the value alone and does not consult the mask.
    float Float(size_t i) const { return output->m_Values->m_FloatValues[i]; }

    vantor::memory::ChainedAllocator chain{4096};
    vantor::memory::VantorAllocator heap{kMemAnimation};
    vantor::ValueArrayConstant* valuesConstant = nullptr;
    vantor::ValueArray* defaults = nullptr;
    vantor::AnimationPlayableEvaluationConstant constant;
    vantor::AvatarInput avatarInput;
    vantor::HumanPoseMask fullMask = vantor::HumanPoseMaskFull();
    // Points at the two members above, so a copied bench would still refer to the original's input
    // and mask.
    vantor::AnimationPlayableEvaluationInput input{&avatarInput, false, &fullMask, nullptr};
    vantor::AnimationPlayableEvaluationOutput* output = nullptr;
};

// The test framework builds a new fixture for each test, so every test starts from the default
// binding.
class PlayableEvaluationTest : public ::testing::Test, public PlayableEvaluationBench
{
};
