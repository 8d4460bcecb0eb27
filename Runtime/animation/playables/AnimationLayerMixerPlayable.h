#pragma once
#include "Runtime/animation/playables/AnimationPlayable.h"

// One layer of a layer mixer: its weight, whether its root motion takes part in the motion blend, whether
// it adds to the layers below instead of overriding them, and the masks of the values and the human pose
// parts it may change (null: every value; the incoming evaluation's human mask).
struct LayerMixerInput
{
    float weight = 0.0f;
    bool rootMotion = false;
    bool additive = false;
    const vantor::ValueArrayMask* valueMask = nullptr;
    const vantor::HumanPoseMask* humanMask = nullptr;
};

// Stacks its inputs as layers, in input order, each over the result of those before it. While bound it keeps
// one output per input, into which that layer is evaluated, so that each layer's last result stays
// available between frames (the controller hands it to the layer's pose playables).
class AnimationLayerMixerPlayable : public AnimationPlayable
{
public:
    AnimationLayerMixerPlayable() = default;
    ~AnimationLayerMixerPlayable() override;

    // The AnimationPlayable connection; an accepted one sizes the layer records to the input count (new
    // records are all zero).
    bool SetInputConnection(Playable* input, int32_t port) override;
    // With kept outputs: one per input (made anew when their number differs), each at the default values.
    void AllocateMemory(const vantor::AnimationPlayableEvaluationConstant& constant) override;
    void ReleaseMemory() override;
    // One input: evaluated straight into the output, its weight disregarded, then masked. Several: each layer
    // above weight 0 with a connected input laid over the ones before; the value mask then marks what a
    // layer wrote.
    void Evaluate(const vantor::AnimationPlayableEvaluationConstant& constant,
                  const vantor::AnimationPlayableEvaluationInput& input,
                  vantor::AnimationPlayableEvaluationOutput& output) override;

    // The layer record of an input; the port must lie below the input count.
    LayerMixerInput& GetLayerInput(size_t port) { return m_Layers[port]; }
    const LayerMixerInput& GetLayerInput(size_t port) const { return m_Layers[port]; }
    // The kept output of a layer, null while none is kept.
    vantor::AnimationPlayableEvaluationOutput* GetKeptOutput(size_t port) const
    {
        return port < m_KeptOutputs.size() ? m_KeptOutputs[port] : nullptr;
    }
    bool GetKeepOutputs() const { return m_KeepOutputs; }
    void SetKeepOutputs(bool keep) { m_KeepOutputs = keep; }

private:
    void DestroyKeptOutputs();
    // Kept outputs exist for every input.
    bool KeepsOutputs() const
    {
        return m_KeepOutputs && !m_KeptOutputs.empty() && m_KeptOutputs.size() == GetInputCount();
    }
    const vantor::ValueArray* KeptBaseValues() const;
    void EvaluateSingleLayer(const vantor::AnimationPlayableEvaluationConstant& constant,
                             const vantor::AnimationPlayableEvaluationInput& input,
                             vantor::AnimationPlayableEvaluationOutput& output);

    dynamic_array<vantor::AnimationPlayableEvaluationOutput*> m_KeptOutputs{kMemAnimation};
    dynamic_array<LayerMixerInput> m_Layers{kMemAnimation};
    bool m_KeepOutputs = true;
};
