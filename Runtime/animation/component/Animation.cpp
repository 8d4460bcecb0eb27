/*
 * Turns script requests such as play, blend and queue into changes on a list of animation states,
 * then advances those states and samples them onto the hierarchy. States are built lazily from the
 * attached clips, so the lookups by name, clip or index build them first. m_States owns the
 * states, queued clones included, while m_Queue holds plain pointers into it. Requests change
 * weights, flags and the queue; UpdateLegacyAnimation later advances time, deletes the marked
 * states, starts due queue entries and samples. Membership in the manager's update list depends on
 * enabling, activity, visibility and having states, so changes to these go through AddToManager.
 */
#include "Runtime/animation/component/Animation.h"
#include "Runtime/animation/sampling/LegacyAnimationSampler.h"
#include "Runtime/animation/states/EngineClock.h"

#include "Runtime/animation/manager/AnimationManager.h"
#include "Runtime/animation/module/AnimationStateNetworkProvider.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/FieldRenaming.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace
{
constexpr TransferMetaFlags kAnimationSimpleEditorFlag = 0x800;
// Fades of this length or shorter are applied at once instead of over time.
constexpr float kLongestNoFade = 0.001f;
// Shared limit for a weight that counts: a state at or below it does not ask for a sample, and a
// layer whose weights sum to no more is not synchronised.
constexpr float kWeightlessBelow = 0.0001f;
constexpr const char* kQueuedCloneSuffix = " - Queued Clone";
// The just-stopped states of one update live on the stack up to this many.
constexpr size_t kStackStoppedStates = 2000 / sizeof(AnimationState*);

void InitializeAnimationClass()
{
    // The stored-type-tree read in Transfer asks for the new names, so data holding the old ones
    // depends on these declarations.
    DeclareFieldRenaming("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
    DeclareFieldRenaming("Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible");
    CreateAnimationStateNetworkProvider();
}

// A stored culling type of 2 or 3 means "when visible".
int32_t NormalizedCullingType(int32_t type)
{
    return type == 2 || type == 3 ? Animation::kCullingAnimateWhenVisible : type;
}

// The time left in the enabled states of the layer (every layer when layer is null): the largest remaining
// time of a state of wrap mode 0 or 1, infinity for any other mode, 0 when no state counts.
double RemainingTime(const std::vector<AnimationState*>& states, const int32_t* layer)
{
    // Starting at 0 keeps the result from going negative, even when a state has run past its end.
    // StartDueQueueEntries relies on this to use -1 for "not computed". For example, enabled
    // once-only states with 0.5 and 2 left give 2, and one looping state beside them gives
    // infinity.
    double remaining = 0.0;
    for (const AnimationState* state : states)
    {
        if (!state->IsEnabled() || (layer != nullptr && state->GetLayer() != *layer))
            continue;
        const int32_t mode = state->GetWrapMode();
        const double left = mode == kWrapModeDefault || mode == kWrapModeOnce
                                ? state->GetRange().end - state->GetTime()
                                : std::numeric_limits<double>::infinity();
        remaining = std::max(remaining, left);
    }
    return remaining;
}
} // namespace

Animation::Animation(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Animation::~Animation()
{
    // The renderers hold this object as callback data, so the callbacks must be gone before the
    // object is.
    UnregisterRenderers();
    DestroyStates();
}

// The order of the calls is the stored layout. The version and the field names are part of the
// format as well.
template <typename TransferFunction> void Animation::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Animation, "m_Animation", kAnimationSimpleEditorFlag);
    transfer.Transfer(m_Animations, "m_Animations", kAnimationSimpleEditorFlag);
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    // Only the read through the stored type tree meets older versions.
    if constexpr (std::is_same_v<TransferFunction, TypeTreeReadTransfer>)
    {
        if (transfer.IsVersionSmallerOrEqual(2))
        {
            // The old flag is read before m_CullingType, so a stored m_CullingType still overrides
            // the value derived here. Without the flag in the data the current culling type stays.
            bool onlyIfVisible = false;
            transfer.Transfer(onlyIfVisible, "m_AnimateOnlyIfVisible");
            if (transfer.WasLastFieldRead())
                m_CullingType = onlyIfVisible ? kCullingAnimateWhenVisible : kCullingAnimateAlways;
        }
    }
    transfer.Transfer(m_PlayAutomatically, "m_PlayAutomatically", kAnimationSimpleEditorFlag);
    transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
    transfer.Align();
    transfer.Transfer(m_CullingType, "m_CullingType");
    if constexpr (TransferFunction::IsReading())
        m_CullingType = NormalizedCullingType(m_CullingType);
}

OXLEN_DEFINE_TRANSFER(Animation)

void Animation::CleanupBeforeDestroy()
{
    RemoveFromManager();
    Super::CleanupBeforeDestroy();
}

// Renderers are dropped first in any case, because the loaded culling type may no longer need
// them. They are registered here only when states exist; otherwise EnsureStatesBuilt does it when
// the default clip or a later request builds the states.
void Animation::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    UnregisterRenderers();
    if (m_CullingType == kCullingAnimateWhenVisible && !m_States.empty())
        RegisterRenderers();
    GameObject* gameObject = GetGameObject();
    if ((mode & (1 | 4 | 8)) != 0 && m_PlayAutomatically && gameObject != nullptr &&
        gameObject->IsActiveInHierarchy())
        PlayDefaultClip(kPlayStopAllLayers);
}

void Animation::Deactivate(DeactivateOperation operation)
{
    for (AnimationState* state : m_States)
        state->Stop();
    // The queue does not own its clones, which stay in m_States, so clearing it frees nothing.
    m_Queue.clear();
    // The targets may go with the hierarchy: bind again on the next sample.
    m_Binding.targets.clear();
    m_Binding.activeStateCount = 0;
    m_DirtyFlags |= kDirtyRebind;
    Super::Deactivate(operation);
}

// Serves as a refresh as well as an add: it unlinks first and then tests each condition anew.
// Calling it after a change therefore removes a component that no longer qualifies, or moves it
// between the frame list and the fixed-step list.
void Animation::AddToManager()
{
    RemoveFromManager();
    AnimationManager* manager = GetAnimationManager();
    GameObject* gameObject = GetGameObject();
    if (manager == nullptr || !GetEnabled() || gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    // Without states there is nothing to advance, so EnsureStatesBuilt calls this again once it
    // has filled m_States.
    if (!(m_Visible || m_CullingType == kCullingAnimateAlways) || m_States.empty())
        return;
    manager->Add(*this, m_AnimatePhysics ? AnimationManager::kFixedStepList : AnimationManager::kFrameList);
}

void Animation::RemoveFromManager()
{
    m_ListNode.Unlink();
}

void Animation::ReportNotFound(const EngineString& name) const
{
    ErrorStringObject(
        Format("The animation state %s could not be played because it couldn't be found!\nPlease "
               "attach an animation clip with the name '%s' or call this function only for "
               "existing animations.",
               name.c_str(), name.c_str())
            .c_str(),
        GetInstanceID());
}

void Animation::ReportNotAttached(const AnimationState& state) const
{
    ErrorStringObject(
        Format("The animation state %s could not be played because it is not attached to the "
               "animation component!\nYou have to provide an animation state that is attached to "
               "the same animation component.",
               state.GetName().c_str())
            .c_str(),
        GetInstanceID());
}

// Compares addresses, not names: a state of the same name on another component does not count as
// attached.
bool Animation::HasState(const AnimationState& state) const
{
    return std::find(m_States.begin(), m_States.end(), &state) != m_States.end();
}

// A queued clone has a name of its own, so it is matched through its parent name. With "Run"
// stopped and its enabled clone "Run - Queued Clone" playing, asking for "Run" gives true.
bool Animation::IsPlaying(const EngineString& name)
{
    if (AnimationState* state = FindStateByName(name); state != nullptr && state->IsEnabled())
        return true;
    for (const AnimationState* state : m_States)
        if (state->HasFlag(AnimationState::kIsClone) && state->GetParentName() == name && state->IsEnabled())
            return true;
    return false;
}

bool Animation::Play(const EngineString& name, int32_t mode)
{
    AnimationState* state = FindStateByName(name);
    if (state == nullptr)
    {
        ReportNotFound(name);
        return true;
    }
    // Queueing is tested by equality, while stop-all is tested as a bit in StartStateWithFade.
    // Mode 1 queues, mode 4 starts the state and stops every layer.
    if (mode == kPlayQueued)
        QueueState(*state, 0, kPlayStopSameLayer, 0.0f);
    else
        StartStateWithFade(*state, mode, true, 0.0f);
    return true;
}

void Animation::Blend(const EngineString& name, float targetWeight, float fadeLength)
{
    AnimationState* state = FindStateByName(name);
    if (state == nullptr)
    {
        ReportNotFound(name);
        return;
    }
    BlendStateTo(*state, targetWeight, fadeLength);
}

// The count includes queued clones, so it can grow with a queue request and shrink when an update
// deletes a clone.
int32_t Animation::GetStateCount()
{
    EnsureStatesBuilt();
    return static_cast<int32_t>(m_States.size());
}

AnimationState* Animation::GetStateAtIndex(int32_t index)
{
    EnsureStatesBuilt();
    if (index < 0 || index >= static_cast<int32_t>(m_States.size()))
        return nullptr;
    return m_States[static_cast<size_t>(index)];
}

// The first match wins, so with two states of one name the later one cannot be reached by name.
AnimationState* Animation::FindStateByName(const EngineString& name)
{
    EnsureStatesBuilt();
    for (AnimationState* state : m_States)
        if (state->GetName() == name)
            return state;
    return nullptr;
}

AnimationState* Animation::FindStateByClip(const AnimationClip* clip)
{
    EnsureStatesBuilt();
    for (AnimationState* state : m_States)
        if (state->GetClip() == clip)
            return state;
    return nullptr;
}

// Affects the target's layer, or every layer when the stop-all bit is set. The target is enabled
// and brought to weight 1 while the other affected states go to 0. With a fade of 0.3 both changes
// run over 0.3; with a fade of 0 the others are stopped at once.
void Animation::StartStateWithFade(AnimationState& target, int32_t mode, bool clearQueued, float fadeLength)
{
    const bool allLayers = (mode & kPlayStopAllLayers) != 0;
    const int32_t layer = target.GetLayer();
    bool found = false;
    for (AnimationState* state : m_States)
    {
        if (!allLayers && state->GetLayer() != layer)
            continue;
        if (state == &target)
        {
            state->SetEnabled(true);
            if (fadeLength > kLongestNoFade)
                state->SetWeightTarget(false, 1.0f, fadeLength);
            else
                state->SetWeight(false, 1.0f);
            state->SetFadeOutLength(fadeLength);
            found = true;
        }
        else if (fadeLength > kLongestNoFade)
            state->SetWeightTarget(true, 0.0f, fadeLength);
        else
        {
            state->Stop();
            state->SetWeight(false, 0.0f);
        }
    }
    // Waiting clones were queued behind the playback that this request replaces, so those on the
    // affected layers are dropped. StartDueQueueEntries passes false, since starting one entry
    // must not discard those still waiting.
    if (clearQueued)
    {
        for (size_t i = 0; i < m_Queue.size();)
        {
            AnimationState* queued = m_Queue[i].state;
            if (!allLayers && queued->GetLayer() != layer)
            {
                ++i;
                continue;
            }
            // The clone is marked rather than deleted, because this can run from an event handler
            // while UpdateLegacyAnimation walks m_States. That update deletes it when it reaches
            // the mark.
            queued->Stop();
            queued->SetFlag(AnimationState::kRemoveWhenStopped, true);
            queued->SetFlag(AnimationState::kMarkedForRemoval, true);
            m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (!found)
        ReportNotAttached(target);
}

// Unlike StartStateWithFade, this leaves the other states and the queue alone, so the target is
// mixed with what already plays.
void Animation::BlendStateTo(AnimationState& target, float targetWeight, float fadeLength)
{
    if (!HasState(target))
    {
        ReportNotAttached(target);
        return;
    }
    target.SetEnabled(true);
    target.SetWeightTarget(false, targetWeight, fadeLength);
    target.SetFadeOutLength(fadeLength);
}

// Plays a clone so that the original can keep running or be restarted independently. A nonzero
// queue mode starts it now and clears the affected queue entries; mode 0 leaves it waiting for
// StartDueQueueEntries. The returned clone belongs to m_States and must not be used after an
// update has removed it.
AnimationState* Animation::QueueState(AnimationState& state, int32_t queueMode, int32_t playMode,
                                      float fadeLength)
{
    AnimationState* clone = CloneStateForQueue(state);
    if (clone == nullptr)
        return nullptr;
    clone->SetFlag(AnimationState::kRemoveWhenStopped, true);
    if (queueMode != 0)
        StartStateWithFade(*clone, playMode, true, fadeLength);
    else
    {
        m_Queue.push_back({playMode, fadeLength, clone});
    }
    return clone;
}

// The clone takes over clip, wrap mode, layer and curves, and joins m_States at once, even if it
// has yet to wait in the queue. Cloning "Run" gives "Run - Queued Clone" with parent name "Run".
AnimationState* Animation::CloneStateForQueue(AnimationState& state)
{
    EnsureStatesBuilt();
    if (!HasState(state))
    {
        ReportNotAttached(state);
        return nullptr;
    }
    auto* clone = new AnimationState();
    EngineString name = state.GetName();
    name += kQueuedCloneSuffix;
    clone->SetFlag(AnimationState::kFireEvents, true);
    clone->InitState(name, state.GetClip(), state.GetWrapMode(), true, AnimationEngineTime());
    clone->SetParentName(state.GetName());
    clone->SetLayer(state.GetLayer());
    clone->ShareCurves(state);
    // This may move the vector's storage, so code that can reach it while walking m_States has to
    // use indices, as UpdateLegacyAnimation does.
    m_States.push_back(clone);
    m_DirtyFlags |= kDirtyResort;
    return clone;
}

// The default clip must also be in the attached list and be legacy, since only such clips get a
// state. Returns false when no clip is set or no state has it.
bool Animation::PlayDefaultClip(int32_t mode)
{
    AnimationClip* clip = m_Animation;
    if (clip == nullptr)
        return false;
    AnimationState* state = FindStateByClip(clip);
    if (state == nullptr)
    {
        LogStringObject("Default clip could not be found in attached animations list.", GetInstanceID());
        return false;
    }
    if (mode == kPlayQueued)
        QueueState(*state, 0, kPlayStopSameLayer, 0.0f);
    else
        StartStateWithFade(*state, mode, true, 0.0f);
    return true;
}

// Null and non-legacy clips are skipped. If no clip qualifies the list stays empty, so the next
// call goes through the clips again and repeats the warnings.
void Animation::EnsureStatesBuilt()
{
    if (!m_States.empty() || m_Animations.empty())
        return;
    DestroyStates();
    m_States.reserve(m_Animations.size());
    const double now = AnimationEngineTime();
    for (const PPtr<AnimationClip>& reference : m_Animations)
    {
        AnimationClip* clip = reference;
        if (clip == nullptr)
            continue;
        if (!clip->IsLegacy())
        {
            WarningStringObject(Format("The AnimationClip '%s' used by the Animation component '%s' must be "
                                       "marked as Legacy.",
                                       clip->GetName(), GetName())
                                    .c_str(),
                                clip->GetInstanceID());
            continue;
        }
        auto* state = new AnimationState();
        state->SetFlag(AnimationState::kFireEvents, true);
        // The clip's own wrap mode wins and the component's fills in for the default. The choice
        // is made when the state is built, so a later SetWrapMode does not reach existing states.
        const int32_t wrapMode = clip->GetWrapMode() != kWrapModeDefault ? clip->GetWrapMode() : m_WrapMode;
        state->InitState(EngineString(clip->GetName()), clip, wrapMode, false, now);
        m_States.push_back(state);
    }
    // Must follow the filling of m_States: registering can make the component visible, which adds
    // it to the manager and runs an update, and AddToManager refuses a component without states.
    if (m_CullingType == kCullingAnimateWhenVisible)
        RegisterRenderers();
    m_DirtyFlags |= kDirtyRebind;
    AddToManager();
}

void Animation::DestroyStates()
{
    // Queue entries point at the states deleted below, so they go first. State pointers handed out
    // earlier become invalid here too.
    m_Queue.clear();
    for (AnimationState* state : m_States)
        delete state;
    m_States.clear();
    m_Binding.activeStateCount = 0;
    m_DirtyFlags |= kDirtyRebind | kDirtyResort;
}

void Animation::AddClip(AnimationClip* clip)
{
    m_Animations.push_back(PPtr<AnimationClip>(clip));
    // Everything playing or queued is dropped with the states. The component then leaves the
    // update list until EnsureStatesBuilt puts it back.
    DestroyStates();
    RemoveFromManager();
}

void Animation::SetAnimatePhysics(bool animatePhysics)
{
    m_AnimatePhysics = animatePhysics;
    // Joining again moves a listed component to the list for the new step. An unlisted one picks
    // up the setting when it next joins.
    if (m_ListNode.IsLinked())
        AddToManager();
}

void Animation::SetCullingType(int32_t type)
{
    m_CullingType = NormalizedCullingType(type);
    UnregisterRenderers();
    if (m_CullingType == kCullingAnimateWhenVisible && !m_States.empty())
        RegisterRenderers();
    AddToManager();
}

// Gives the states of a synchronised layer one common relative position and pace, averaged by
// weight. Take two states of weight 1 and speed 1, with ends 2 and 1 and times 1 and 0. The
// average position is (0.5 + 0) / 2 = 0.25, giving times 0.5 and 0.25. The average pace is (0.5 +
// 1) / 2 = 0.75, giving applied speeds 1.5 and 0.75.
void Animation::SynchronizeLayers()
{
    for (int32_t layer : m_SynchronizedLayers)
    {
        float speedSum = 0.0f;
        float timeSum = 0.0f;
        float weightSum = 0.0f;
        for (const AnimationState* state : m_States)
        {
            if (!state->IsEnabled() || state->GetLayer() != layer)
                continue;
            const float length = state->GetRange().end;
            // A clip ending at 0 has no time to share.
            if (!(length > 0.0f))
                continue;
            // A negative weight counts as 0, so it cannot pull the average or cancel other
            // weights. A state of weight 0 adds nothing but is still moved into step below.
            const float weight = std::max(state->GetWeight(), 0.0f);
            speedSum += weight * state->GetSpeed() / length;
            timeSum += weight * static_cast<float>(state->GetTime()) / length;
            weightSum += weight;
        }
        // Avoids dividing by a sum at or near zero; the layer's states then keep their own times
        // and speeds.
        if (!(weightSum > kWeightlessBelow))
            continue;
        for (AnimationState* state : m_States)
        {
            const float length = state->GetRange().end;
            if (!state->IsEnabled() || state->GetLayer() != layer || !(length > 0.0f))
                continue;
            state->SetAppliedSpeed(speedSum / weightSum * length);
            state->SetTime(timeSum / weightSum * length);
        }
    }
}

// Starts an entry once its fade is at least as long as the time left in the states it waits for. A
// fade of 0.3 starts with 0.3 left and so overlaps the ending state; a fade of 0 waits until
// nothing is left. An enabled looping state leaves infinity and holds a finite fade back.
bool Animation::StartDueQueueEntries()
{
    bool started = false;
    // A negative value means "not computed". Both values are kept between entries to save walking
    // the states again, and the layer's value is valid only for computedLayer.
    double layerRemaining = -1.0;
    double allRemaining = -1.0;
    int32_t computedLayer = 0;
    for (size_t i = 0; i < m_Queue.size();)
    {
        // Copied, because the entry is erased from the queue before its values are used.
        const QueuedStateEntry entry = m_Queue[i];
        const int32_t layer = entry.state->GetLayer();
        const bool allLayers = (entry.playMode & kPlayStopAllLayers) != 0;
        const bool compute =
            allLayers ? allRemaining < 0.0 : (layer != computedLayer || layerRemaining < 0.0);
        if (compute)
        {
            layerRemaining = RemainingTime(m_States, &layer);
            allRemaining = RemainingTime(m_States, nullptr);
            computedLayer = layer;
        }
        const double remaining = allLayers ? allRemaining : layerRemaining;
        if (entry.fadeLength >= remaining)
        {
            m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(i));
            StartStateWithFade(*entry.state, entry.playMode, false, entry.fadeLength);
            // The started clone is now enabled and its own time counts, so both values must be
            // computed again. Of two clones queued on one layer without fades, the second thus
            // waits for the first instead of starting with it.
            layerRemaining = -1.0;
            allRemaining = -1.0;
            started = true;
            continue;
        }
        ++i;
    }
    return started;
}

// Synchronisation comes first so that the states advance with the shared times and speeds. Queue
// entries are checked after the advance, against the new remaining times, and sampling comes last
// so that it sees everything changed in this step. Returns false, without sampling, when no state
// stopped, none has weight and no entry started.
bool Animation::UpdateLegacyAnimation(double time)
{
    SynchronizeLayers();
    AnimationState* stackStopped[kStackStoppedStates];
    std::vector<AnimationState*> heapStopped;
    AnimationState** stopped = stackStopped;
    size_t stoppedCapacity = kStackStoppedStates;
    if (m_States.size() > stoppedCapacity)
    {
        heapStopped.resize(m_States.size());
        stopped = heapStopped.data();
        stoppedCapacity = heapStopped.size();
    }
    size_t stoppedCount = 0;
    bool sampleNeeded = false;
    for (size_t i = 0; i < m_States.size();)
    {
        // Indexing is used instead of iterators because UpdateState can run event handlers that
        // add states and move the vector's storage.
        AnimationState* state = m_States[i];
        if (state->IsEnabled() && state->UpdateState(time, this) &&
            !state->HasFlag(AnimationState::kMarkedForRemoval))
        {
            // Event handlers may have added states since the list was sized.
            if (stoppedCount == stoppedCapacity)
            {
                std::vector<AnimationState*> grown(stopped, stopped + stoppedCount);
                grown.resize(2 * stoppedCapacity);
                heapStopped.swap(grown);
                stopped = heapStopped.data();
                stoppedCapacity = heapStopped.size();
            }
            stopped[stoppedCount++] = state;
        }
        // An event handler may have changed the states.
        if (i >= m_States.size() || m_States[i] != state)
            continue;
        if (state->GetClip() != nullptr && state->IsEnabled() && state->GetWeight() > kWeightlessBelow)
            sampleNeeded = true;
        m_DirtyFlags |= state->TakePendingChanges();
        if (state->HasFlag(AnimationState::kMarkedForRemoval))
        {
            // The queue and the stopped list hold plain pointers, so the state must leave both
            // before it is deleted. In the stopped list the last entry fills the gap, as order
            // does not matter there.
            std::erase_if(m_Queue, [state](const QueuedStateEntry& entry) { return entry.state == state; });
            for (size_t j = 0; j < stoppedCount; ++j)
                if (stopped[j] == state)
                    stopped[j] = stopped[--stoppedCount];
            delete state;
            m_States.erase(m_States.begin() + static_cast<std::ptrdiff_t>(i));
            m_DirtyFlags |= kDirtyResort;
            continue;
        }
        ++i;
    }
    // A clone started here was not seen by the loop above, so it has to ask for the sample itself
    // to show in this step.
    if (StartDueQueueEntries())
        sampleNeeded = true;
    if (stoppedCount == 0 && !sampleNeeded)
        return false;
    // The states that stopped in this step are sampled once more at the time they stopped.
    for (size_t j = 0; j < stoppedCount; ++j)
        stopped[j]->BeginStoppedSample();
    LegacyAnimationSampler::SampleStates(*this);
    for (size_t j = 0; j < stoppedCount; ++j)
        stopped[j]->EndStoppedSample();
    return true;
}

// Walks the hierarchy from this game object down and listens to the renderer found on each object.
// The list is taken at the time of the call; renderers added to the hierarchy later are not heard
// until this runs again. Without renderers the component counts as not visible.
void Animation::RegisterRenderers()
{
    UnregisterRenderers();
    GameObject* gameObject = GetGameObject();
    Transform* root = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    if (root != nullptr)
    {
        std::vector<Transform*> pending{root};
        while (!pending.empty())
        {
            Transform* transform = pending.back();
            pending.pop_back();
            if (GameObject* owner = transform->GetGameObject())
            {
                if (auto* renderer = static_cast<Renderer*>(owner->FindComponentDerived(ClassID::Renderer)))
                {
                    m_Renderers.push_back(renderer);
                    renderer->AddEvent(&Animation::OnRendererEvent, this);
                }
            }
            // Pushed in reverse so that the first child is popped first and the renderers are
            // listed in hierarchy order.
            for (size_t i = transform->GetChildCount(); i > 0; --i)
                pending.push_back(&transform->GetChild(i - 1));
        }
    }
    RecomputeVisibility();
}

void Animation::UnregisterRenderers()
{
    for (Renderer* renderer : m_Renderers)
        renderer->RemoveEvent(&Animation::OnRendererEvent, this);
    m_Renderers.clear();
}

// One renderer becoming visible is enough to settle the answer, but one becoming invisible says
// nothing about the others, so that case checks the whole list.
void Animation::OnRendererEvent(void* userData, Object* sender, int32_t eventCode)
{
    auto& animation = *static_cast<Animation*>(userData);
    if (eventCode == kEventRendererBecameVisible)
        animation.SetVisible(true);
    else if (eventCode == kEventRendererBecameInvisible)
        animation.RecomputeVisibility();
    else if (eventCode == kEventObjectDestroyed)
    {
        // The pointer must be dropped here, or a later UnregisterRenderers or RecomputeVisibility
        // would use a destroyed renderer. The last entry takes its place, since order is not
        // relied on.
        std::vector<Renderer*>& renderers = animation.m_Renderers;
        auto found = std::find(renderers.begin(), renderers.end(), static_cast<Renderer*>(sender));
        if (found != renderers.end())
        {
            *found = renderers.back();
            renderers.pop_back();
        }
    }
}

void Animation::RecomputeVisibility()
{
    bool visible = false;
    for (const Renderer* renderer : m_Renderers)
        visible = visible || renderer->IsVisible();
    SetVisible(visible);
}

void Animation::SetVisible(bool visible)
{
    // Read before AddToManager, which unlinks the node and would hide whether the component was
    // listed.
    const bool wasListed = m_ListNode.IsLinked();
    m_Visible = visible;
    AddToManager();
    // A component that has just joined the list is updated at once, so its pose is brought up to
    // date without waiting for the manager's next pass. One that was already listed is left to
    // that pass.
    if (!wasListed && m_ListNode.IsLinked())
        UpdateLegacyAnimation(AnimationEngineTime());
}

void RegisterAnimationClass()
{
    // The network provider created by the class initialiser is destroyed by the function passed
    // last, so the two must stay paired.
    RegisterClassOf<Animation>(&InitializeAnimationClass, nullptr, &DestroyAnimationStateNetworkProvider);
}
