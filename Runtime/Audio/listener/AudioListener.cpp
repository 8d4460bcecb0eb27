/*
 * Feeds the transform of a game object to the audio manager as the listener's position, velocity
 * and axes, and puts the object's filter units into the effect group. Joining the manager applies
 * both at once; afterwards either Update or FixedUpdate sends the attributes, depending on the
 * velocity mode. Velocity is the difference from the position sent last, so each send must also
 * store its position. Filters are applied again whenever a component is added to the object.
 */
#include "Runtime/Audio/listener/AudioListener.h"
#include "Runtime/Audio/filters/AudioCustomFilter.h"
#include "Runtime/Audio/filters/AudioFilter.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/Audio/sound/SoundLayerChecks.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/foundation/math/Matrix3x3.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

namespace
{
constexpr const char* kListenerSource = "Runtime/Audio/listener/AudioListener.cpp";
constexpr int32_t kListenerVelocityFixedStep = 1;
constexpr int32_t kListenerVelocityPerFrame = 2;
constexpr float kShortestListenerAxis = 1e-5f;
constexpr float kSmallestListenerFrameDelta = 1e-5f;

// 1 / the frame's delta (1 for a delta too small to divide by, or without a time manager).
float ListenerInverseFrameDelta()
{
    // A delta of 0.02 gives 50. A paused frame with delta 0 gives 1, which keeps the velocity
    // finite.
    const auto* time = static_cast<const TimeManager*>(FindManagerInTable(kTimeManagerSlot));
    const float delta = time != nullptr ? time->GetDeltaTime() : 0.0f;
    return delta > kSmallestListenerFrameDelta ? 1.0f / delta : 1.0f;
}

// The axis divided by its length, or zero when it is too short to divide by.
Vector3f UnitListenerAxis(const Vector3f& axis)
{
    // An axis of (0, 0, 3) becomes (0, 0, 1).
    const float length = Magnitude(axis);
    return length > kShortestListenerAxis ? axis / length : Vector3f();
}
} // namespace

AudioListener::AudioListener(MemoryLabel label, ObjectCreationMode mode) : AudioBehaviour(label, mode)
{
    m_ListenerMatrix.SetIdentity();
}

AudioListener::~AudioListener()
{
    // The manager's list links through this node, so it must leave the list before its memory
    // goes.
    m_ListenerNode.Unlink();
}

template <typename TransferFunction> void AudioListener::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

OXLEN_DEFINE_TRANSFER(AudioListener)

Vector3f AudioListener::GetWorldPosition() const
{
    Transform* transform = GetGameObject() != nullptr ? GetGameObject()->GetTransformComponent() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f();
}

void AudioListener::AddToManager()
{
    // Stored before ApplyAttributes runs, or the first velocity would be measured from a stale
    // position, as a jump across the scene.
    m_LastPosition = GetWorldPosition();
    if (AudioManager* audio = GetAudioManagerPtr())
        audio->AddListener(*this);
    ApplyFilters();
    ApplyAttributes();
}

void AudioListener::RemoveFromManager()
{
    if (AudioManager* audio = GetAudioManagerPtr())
        audio->RemoveListener(*this);
}

void AudioListener::Update()
{
    // Update and FixedUpdate resolve the same field, so whichever runs first settles the mode for
    // both and just one of them sends. Sending from both would split the movement between two
    // velocities.
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = AudioManager::GetAutomaticUpdateMode(GetGameObject());
    if (m_VelocityUpdateMode == kListenerVelocityPerFrame)
        ApplyAttributes();
}

void AudioListener::FixedUpdate()
{
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = AudioManager::GetAutomaticUpdateMode(GetGameObject());
    if (m_VelocityUpdateMode == kListenerVelocityFixedStep)
        ApplyAttributes();
}

void AudioListener::ApplyAttributes()
{
    Transform* transform = GetGameObject() != nullptr ? GetGameObject()->GetTransformComponent() : nullptr;
    if (transform == nullptr)
        return;
    const Vector3f position = transform->GetPosition();
    m_ListenerMatrix = transform->GetWorldToLocalMatrix();
    const float inverseDelta = ListenerInverseFrameDelta();
    // Moving 0.1 along x in a frame of 0.02 seconds gives 0.1 * 50, a velocity of 5 units per
    // second.
    const Vector3f velocity((position.x - m_LastPosition.x) * inverseDelta,
                            (position.y - m_LastPosition.y) * inverseDelta,
                            (position.z - m_LastPosition.z) * inverseDelta);
    // The axes carry the world scale, so an axis scaled to zero becomes a zero vector.
    const Matrix3x3f rotationScale = transform->GetWorldRotationScaleMatrix();
    const Vector3f up = UnitListenerAxis(rotationScale.MultiplyVector3(Vector3f(0.0f, 1.0f, 0.0f)));
    const Vector3f forward = UnitListenerAxis(rotationScale.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f)));
    if (AudioManager* audio = GetAudioManagerPtr())
        audio->SetListenerAttributes(position, velocity, up, forward);
    // Stored even without an audio manager, so a later send measures one step and not the whole
    // way since.
    m_LastPosition = position;
}

void AudioListener::ApplyFilters()
{
    AudioManager* audio = GetAudioManagerPtr();
    FMOD::ChannelGroup* effects = audio != nullptr ? audio->GetChannelGroup_FX_IgnoreVolume() : nullptr;
    GameObject* gameObject = GetGameObject();
    if (effects == nullptr || gameObject == nullptr)
        return;
    // Safe to repeat is not assumed of the kit: each unit is taken out below before it is added,
    // so another pass moves units and does not double them.
    for (size_t index = 0; index < gameObject->GetComponentCount(); ++index)
    {
        const int32_t classID = gameObject->GetComponentClassIDAtIndex(index);
        Component& component = gameObject->GetComponentAtIndex(index);
        FMOD::DSP* dsp = nullptr;
        if (IsDerivedFrom(classID, ClassID::AudioFilter))
            dsp = static_cast<AudioFilter&>(component).GetDSP(true);
        else if (IsDerivedFrom(classID, ClassID::MonoBehaviour))
            dsp = static_cast<FMOD::DSP*>(static_cast<MonoBehaviour&>(component).GetOrCreateAudioFilter());
        // Components that are no filters, and scripts that give no unit, end up here.
        if (dsp == nullptr)
            continue;
        // Built-in filter units have no record, so the ownership test applies to script filters
        // alone.
        if (AudioCustomFilter* filter = AudioCustomFilter::FromDSP(dsp))
        {
            // A filter a source took first stays with the source.
            if (filter->GetPlayingSource() != nullptr)
                continue;
            filter->SetListenerOwner(this);
        }
        // Taking out and adding every unit in component order also restores that order when a
        // component was added later.
        ReportKitCall(dsp->remove(), kListenerSource, __LINE__, "dsp->remove()");
        ReportKitCall(effects->addDSP(dsp, nullptr), kListenerSource, __LINE__,
                      "GetAudioManager().GetChannelGroup_FX_IgnoreVolume()->addDSP(dsp, 0)");
    }
}

namespace
{
// A component added to the listener's game object may be a filter for the listener's effect path.
void OnListenerComponentAdded(Component* component, int32_t, MessageData&)
{
    // The whole pass is run again whatever the new component is; ApplyFilters sorts out which
    // components have units.
    static_cast<AudioListener*>(component)->ApplyFilters();
}

void InitializeAudioListenerClass()
{
    RegisterMessageCallback(AudioListener::kClassID, Messages::OnDidAddComponent, &OnListenerComponentAdded,
                            ClassID::Component);
}
} // namespace

void RegisterAudioListenerClass()
{
    RegisterClassOf<AudioListener>(&InitializeAudioListenerClass);
}
