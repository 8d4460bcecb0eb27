#pragma once
#include "Runtime/animation/events/AnimatorRecords.h"
#include "Runtime/animation/playables/AnimationPlayable.h"
#include "Runtime/animation/playables/StateMachineBehaviourSender.h"
#include "Runtime/animation/vantor/blob/BlobCopy.h"
#include "Runtime/animation/vantor/controller/ControllerRecords.h"
#include "Runtime/animation/vantor/memory/GraphArena.h"

#include <cstdint>
#include <limits>

class AnimationLayerMixerPlayable;
class RuntimeAnimatorController;

// Plays an animator controller: it owns the controller's run-time records (the input, the memory with the
// parameter values and the state machines' memories, the workspace), keeps the graph the state machines
// drive (input 0: a layer mixer with one layer playable per layer, each with the current and the next
// state's subgraph), steps every state machine once per frame, answers parameter access by ID and the
// layer and state queries, and makes the controller's state machine behaviours for its Animator.
class AnimatorControllerPlayable : public AnimationPlayable, public IStateMachineBehaviourSender
{
public:
    // The controller's records, its graph's playables and their evaluation memory all come from its arena.
    AnimatorControllerPlayable();
    ~AnimatorControllerPlayable() override;
    AnimatorControllerPlayable(const AnimatorControllerPlayable&) = delete;
    AnimatorControllerPlayable& operator=(const AnimatorControllerPlayable&) = delete;

    // Unbinds the controller (every record freed, the graph destroyed), then the base.
    void ReleaseMemory() override;
    // Steps the state machines by the frame's time step, unless the memory plays back a recording.
    void PrepareFrame(const DirectorFrameData& frame) override;
    // The graph, then every parameter a curve drives takes the curve's value.
    void Evaluate(const vantor::AnimationPlayableEvaluationConstant& constant,
                  const vantor::AnimationPlayableEvaluationInput& input,
                  vantor::AnimationPlayableEvaluationOutput& output) override;
    void CollectAnimationClips(dynamic_array<AnimationClip*>& clips) override;
    // Each layer's subtree captures into the layer mixer's kept output of that layer; each layer's human
    // mask becomes its body mask.
    void CapturePoses(const vantor::AnimationPlayableEvaluationConstant& constant,
                      vantor::AnimationPlayableEvaluationOutput* output) override;
    // The layer mixer's subtree only while a clip the state machines may play has events.
    void CollectAnimationEvents(dynamic_array<AnimationClipEventEntry>& events, float weight) override;
    // This playable, then those below inputs other than the layer mixer: the state machines build the
    // mixer's subtree from mixer, clip and pose playables only.
    void CollectControllerPlayables(dynamic_array<AnimatorControllerPlayable*>& playables) override;
    void CreateBehaviours(Animator& animator) override;
    void DestroyBehaviours() override;
    void InvalidateBindings() override;

    // Result codes: 1 done, 2 another type, 4 no such parameter, 8 no controller memory, 16 driven by a
    // curve (writes only).
    int32_t SetFloat(int32_t id, const float* value) override;
    int32_t GetFloat(int32_t id, float* value) override;
    int32_t SetInteger(int32_t id, int32_t value) override;
    int32_t GetInteger(int32_t id, int32_t* value) override;
    int32_t SetBool(int32_t id, const bool* value) override;
    int32_t GetBool(int32_t id, bool* value) override;
    int32_t ResetTrigger(int32_t id) override;
    int32_t SetTrigger(int32_t id) override;
    const Object* GetAsset() const override;
    // The layer playable arrays, then the base.
    void DestroySelf(vantor::memory::Allocator& allocator) override;

    bool HasControllerMemory() const override { return m_Memory.controllerMemory != nullptr; }
    bool HasBehaviours() const override { return !m_BehaviourIDs.empty(); }
    const int32_t* GetBehaviourInstanceIDs(uint32_t& count) const override;
    const uint32_t* FindBehaviourIndices(uint32_t id, int32_t layerIndex, uint32_t& count) const override;

    // A different controller is stored and everything rebuilt for it.
    void SetAnimatorController(RuntimeAnimatorController* controller);
    RuntimeAnimatorController* GetAnimatorController() const { return m_Controller; }
    // False without controller memory; outside [0, layer count) the warning "Invalid Layer Index '%d'".
    bool IsValidLayerIndex(int32_t index) const;
    int32_t GetLayerCount() const;
    bool IsInTransition(int32_t layer) const;
    // which: 0 the current state, 1 the next one (only during a transition), 2 the one last left.
    bool GetAnimatorStateInfo(int32_t layer, int32_t which, AnimatorStateInfo& info) const;
    bool GetStateInfo(int32_t layer, uint32_t stateIndex, AnimatorStateInfo& info) const;
    void UpdateStateMachines(float deltaTime);
    // The state machine behaviour messages of the mask that the last step left due, layer by layer (only the
    // layer given unless -1): the current state's, then the next state's, each with its own state
    // information; the state a completed transition left is the one last left, the next state it made current
    // the current one. Stops once the sender turns invalid. True when a behaviour's method was called.
    bool SendStateMessages(uint32_t mask, int32_t onlyLayer = -1);
    // Whether the controller has more layers than the index and that layer runs an IK pass.
    bool LayerRunsIKPass(int32_t layer) const;
    // Whether a state of the controller's current or next states asks for the feet IK.
    bool WantsFootIK() const;
    void EndFirstEvaluation();
    // The memory, while held as separate records, rewritten as one block from the allocator.
    void WriteMemoryToBlob(vantor::memory::Allocator& allocator);
    // The blob copied over the memory (into its block when it fits, else into a new one); the state
    // subgraphs of every layer playable are destroyed, so that the next step builds them from the memory.
    void ReadMemoryFromBlob(vantor::ControllerMemory& blob, vantor::memory::Allocator& allocator);

    const vantor::ControllerMemory* GetControllerMemory() const { return m_Memory.controllerMemory; }
    vantor::ControllerMemory* GetControllerMemory() { return m_Memory.controllerMemory; }
    vantor::ControllerInput* GetControllerInput() const { return m_Memory.input; }
    const StateMachineBehaviourSender& GetBehaviourSender() const { return m_Sender; }
    // The layer playable of a state machine's motion set; null outside them.
    AnimationPlayable* GetLayerPlayable(uint32_t stateMachine, uint32_t motionSet) const;

private:
    struct Memory
    {
        const vantor::ControllerConstant* constant = nullptr;
        vantor::ControllerInput* input = nullptr;
        vantor::ControllerMemory* controllerMemory = nullptr;
        vantor::ControllerWorkspace* workspace = nullptr;
        // 0 while the memory is held as separate records, else the byte size of its one block.
        size_t blobSize = 0;
        // The one block and the allocator it came from.
        vantor::BlobCopyStorage blobStorage;
        vantor::memory::Allocator* blobAllocator = nullptr;
    };

    void Rebuild();
    void FreeRecords();
    void FreeLayerPlayableArrays();
    void DestroyInputs();
    void BuildGraph();
    // The value's slot and type after the checks shared by reads and writes; 1 when found.
    int32_t FindParameter(int32_t id, bool forWrite, const vantor::ValueConstant*& parameter) const;
    template <typename T>
    int32_t WriteParameter(int32_t id, uint32_t type, uint32_t otherType, const T& value);
    template <typename T>
    int32_t ReadParameter(int32_t id, uint32_t type, uint32_t otherType, T* value) const;
    const vantor::StateMachineMemory* LayerStateMachineMemory(int32_t layer) const;
    const vantor::StateMachineConstant* LayerStateMachine(int32_t layer) const;
    // False only when the controller overrides no clip and none of its clips has events.
    bool PlayedClipsMayHaveEvents() const;

    // Made with the playable and freed with it: what a frame's walk of the graph reads lies in its blocks.
    vantor::memory::GraphArena m_Arena;
    RuntimeAnimatorController* m_Controller = nullptr;
    Memory m_Memory;
    // Input 0 while the graph is built.
    AnimationLayerMixerPlayable* m_LayerMixer = nullptr;
    // The state machines made playables since the last capture of the poses.
    bool m_GraphGrew = false;
    dynamic_array<int32_t> m_BehaviourIDs = dynamic_array<int32_t>(kMemAnimation);
    StateMachineBehaviourSender m_Sender;
    // Per state machine, its layer playables by motion set.
    AnimationPlayable*** m_LayerPlayables = nullptr;
    uint32_t m_StateMachineCount = 0;
    uint32_t m_LastFrameID = std::numeric_limits<int32_t>::max();
};
