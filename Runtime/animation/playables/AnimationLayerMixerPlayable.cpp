/*
 * Evaluates the inputs one by one and lays each result over the output, using the weight and masks
 * in the layer record of the same port. AllocateMemory prepares the kept outputs, Evaluate writes
 * each layer's result into its own one, and ReleaseMemory or the destructor frees them. When the
 * kept outputs don't match the input count, the layers take turns in one temporary output that
 * lives for a single evaluation. The values of the first kept output are also handed to the inputs
 * as base values, so port 0 has a part beyond being the lowest layer.
 */
#include "Runtime/animation/playables/AnimationLayerMixerPlayable.h"

#include "Runtime/animation/playables/AnimationEvaluation.h"
#include "Runtime/animation/vantor/human/Human.h"
#include "Runtime/animation/vantor/human/HumanPoseOperations.h"
#include "Runtime/animation/vantor/values/ValueArrayBlend.h"
#include "Runtime/animation/vantor/values/ValueArrayOperations.h"

AnimationLayerMixerPlayable::~AnimationLayerMixerPlayable()
{
    DestroyKeptOutputs();
}

bool AnimationLayerMixerPlayable::SetInputConnection(Playable* input, int32_t port)
{
    if (!AnimationPlayable::SetInputConnection(input, port))
        return false;
    // Records follow the ports by index, and Evaluate reads m_Layers[port] without a check, so the
    // sizes must agree. Going from 2 to 3 inputs keeps records 0 and 1 and adds record 2 at weight
    // 0, which the layering loop skips until a weight is set.
    m_Layers.resize(GetInputCount(), LayerMixerInput{});
    return true;
}

void AnimationLayerMixerPlayable::DestroyKeptOutputs()
{
    for (vantor::AnimationPlayableEvaluationOutput* kept : m_KeptOutputs)
        vantor::DestroyEvaluationOutput(kept, GetAllocator());
    // Emptying the list turns KeepsOutputs false and lets a second call, such as the destructor's
    // after ReleaseMemory, find nothing to destroy.
    m_KeptOutputs.clear();
}

void AnimationLayerMixerPlayable::AllocateMemory(const vantor::AnimationPlayableEvaluationConstant& constant)
{
    // A call while the memory is already allocated leaves the kept outputs alone. An input
    // connected after binding therefore makes the sizes differ, and evaluation goes through the
    // temporary output until the memory is released and allocated again.
    if (m_KeepOutputs && !IsMemoryAllocated())
    {
        if (m_KeptOutputs.size() != GetInputCount())
        {
            DestroyKeptOutputs();
            for (size_t port = 0; port < GetInputCount(); ++port)
            {
                vantor::AnimationPlayableEvaluationOutput* kept = vantor::CreateEvaluationOutput(
                    *constant.m_ValuesConstant, constant.m_HasRootMotion, constant.m_IsHuman,
                    constant.m_SingleHumanPose, GetAllocator());
                if (kept == nullptr)
                {
                    // All kept outputs or none: the layers then share a temporary output.
                    DestroyKeptOutputs();
                    break;
                }
                m_KeptOutputs.push_back(kept);
            }
        }
        // A layer that Evaluate skips never writes its kept output, and port 0's values serve as
        // base values, so they need defined contents before the first evaluation.
        for (vantor::AnimationPlayableEvaluationOutput* kept : m_KeptOutputs)
            vantor::CopyValueArray(*constant.m_DefaultValues, *kept->m_Values);
    }
    AnimationPlayable::AllocateMemory(constant);
}

void AnimationLayerMixerPlayable::ReleaseMemory()
{
    // The base class clears the flag this test reads, so its ReleaseMemory has to come last.
    if (IsMemoryAllocated())
        DestroyKeptOutputs();
    AnimationPlayable::ReleaseMemory();
}

const vantor::ValueArray* AnimationLayerMixerPlayable::KeptBaseValues() const
{
    // In the layering loop port 0 is evaluated first, so later layers see its values of this
    // evaluation. If port 0 is skipped, they see what it last held, or the defaults.
    return KeepsOutputs() ? m_KeptOutputs[0]->m_Values : nullptr;
}

void AnimationLayerMixerPlayable::EvaluateSingleLayer(
    const vantor::AnimationPlayableEvaluationConstant& constant,
    const vantor::AnimationPlayableEvaluationInput& input, vantor::AnimationPlayableEvaluationOutput& output)
{
    const LayerMixerInput& layer = m_Layers[0];
    const vantor::HumanPoseMask mask = layer.humanMask != nullptr ? *layer.humanMask : InputHumanMask(input);
    // The base values are those kept from the evaluation before, since the input writes to the
    // output and the kept copy is renewed only at the end.
    const vantor::AnimationPlayableEvaluationInput layerInput{input.m_AvatarInput, layer.additive, &mask,
                                                              KeptBaseValues()};
    GetAnimationInput(0)->Evaluate(constant, layerInput, output);
    if (layer.valueMask != nullptr)
        vantor::AndValueArrayMask(*output.m_ValueMask, *layer.valueMask);
    if (constant.m_IsHuman)
        vantor::HumanPoseClearMasked(*output.m_HumanPose, mask);
    // Copied after both masks were applied, so the kept result is the masked one.
    if (KeepsOutputs())
        vantor::CopyEvaluationOutput(output, *m_KeptOutputs[0], constant.m_HasRootMotion, constant.m_IsHuman,
                                     mask);
}

namespace
{
// The layer's human mask less the hands the avatar lacks: a hand it has not keeps its finger values.
vantor::HumanPoseMask MaskOfAvatarHands(const vantor::AnimationPlayableEvaluationConstant& constant,
                                        vantor::HumanPoseMask mask)
{
    // The null human has to be caught before its hand flags are read; without a human both hand
    // bits are cleared.
    const vantor::Human* human =
        constant.m_AvatarConstant != nullptr ? constant.m_AvatarConstant->m_Human.Get() : nullptr;
    if (human == nullptr || !human->m_HasLeftHand)
        mask.Set(vantor::kMaskLeftHandBit, false);
    if (human == nullptr || !human->m_HasRightHand)
        mask.Set(vantor::kMaskRightHandBit, false);
    return mask;
}

void BlendLayerHumanPose(vantor::HumanPose& destination, const vantor::HumanPose& layer,
                         const vantor::HumanPoseMask& mask, bool additive, float weight)
{
    if (additive)
        vantor::HumanPoseBlendAdditive(destination, layer, mask, weight);
    else
        vantor::HumanPoseBlendOverride(destination, layer, mask, weight);
}
} // namespace

void AnimationLayerMixerPlayable::Evaluate(const vantor::AnimationPlayableEvaluationConstant& constant,
                                           const vantor::AnimationPlayableEvaluationInput& input,
                                           vantor::AnimationPlayableEvaluationOutput& output)
{
    // A single port with nothing connected falls through to the layering path, where the loop
    // skips it and the final inversion reports nothing written.
    if (GetInputCount() == 1 && GetAnimationInput(0) != nullptr)
    {
        EvaluateSingleLayer(constant, input, output);
        return;
    }
    // While layering, the mask marks the values no layer has written yet.
    vantor::SetValueArrayMask(*output.m_ValueMask, true);
    ResetEvaluationMotion(constant, output);
    vantor::AnimationPlayableEvaluationOutput* temporary = nullptr;
    if (!KeepsOutputs())
    {
        // One temporary serves all layers in turn, because each result is blended into the output
        // before the next layer is evaluated.
        temporary =
            vantor::CreateEvaluationOutput(*constant.m_ValuesConstant, constant.m_HasRootMotion,
                                           constant.m_IsHuman, constant.m_SingleHumanPose, GetAllocator());
        if (temporary == nullptr)
        {
            // Without room to evaluate the layers in, nothing is written.
            vantor::InvertValueArrayMask(*output.m_ValueMask);
            return;
        }
    }

    const bool withMotion = (constant.m_HasRootMotion || constant.m_IsHuman) && output.m_Motion != nullptr;
    for (size_t port = 0; port < GetInputCount(); ++port)
    {
        const LayerMixerInput& layer = m_Layers[port];
        AnimationPlayable* node = GetAnimationInput(port);
        // Written as a negated comparison so that a NaN weight is skipped along with zero and
        // negative ones. The weight comes from the layer record, not from the port's input weight.
        if (!(layer.weight > 0.0f) || node == nullptr)
            continue;
        const vantor::HumanPoseMask mask =
            layer.humanMask != nullptr ? *layer.humanMask : InputHumanMask(input);
        const vantor::AnimationPlayableEvaluationInput layerInput{input.m_AvatarInput, layer.additive, &mask,
                                                                  KeptBaseValues()};
        vantor::AnimationPlayableEvaluationOutput& layerOutput =
            temporary != nullptr ? *temporary : *m_KeptOutputs[port];
        node->Evaluate(constant, layerInput, layerOutput);
        // The AND can only take values away: one the input did not write stays unwritten even if
        // the layer's mask allows it.
        if (layer.valueMask != nullptr)
            vantor::AndValueArrayMask(*layerOutput.m_ValueMask, *layer.valueMask);
        vantor::ValueArrayLayerBlend(*constant.m_DefaultValues, *layerOutput.m_Values,
                                     *layerOutput.m_ValueMask, layer.additive, *output.m_Values,
                                     *output.m_ValueMask, layer.weight);
        // Additive layers leave the motion output untouched. For the others, the layer's
        // rootMotion switch governs just the root motion argument, while the human part depends on
        // the constant alone.
        if (withMotion && !layer.additive)
            vantor::MotionOutputBlend(*output.m_Motion, *layerOutput.m_Motion,
                                      constant.m_HasRootMotion && layer.rootMotion, constant.m_IsHuman, mask,
                                      layer.weight);
        if (!constant.m_IsHuman)
            continue;
        const vantor::HumanPoseMask handMask = MaskOfAvatarHands(constant, mask);
        BlendLayerHumanPose(*output.m_HumanPose, *layerOutput.m_HumanPose, handMask, layer.additive,
                            layer.weight);
        // The second pose needs both outputs to have one, and it is blended only when the layer's
        // mask includes the root.
        if (output.m_SecondHumanPose != nullptr && layerOutput.m_SecondHumanPose != nullptr &&
            handMask.Test(vantor::kMaskRootBit))
            BlendLayerHumanPose(*output.m_SecondHumanPose, *layerOutput.m_SecondHumanPose, handMask,
                                layer.additive, layer.weight);
    }

    vantor::DestroyEvaluationOutput(temporary, GetAllocator());
    // Turns "not yet written" into the "written" meaning callers expect: a value no layer touched
    // goes from true to false.
    vantor::InvertValueArrayMask(*output.m_ValueMask);
}
