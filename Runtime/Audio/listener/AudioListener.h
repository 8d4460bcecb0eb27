#pragma once
#include "Runtime/Audio/sources/AudioBehaviour.h"
#include "Runtime/foundation/containers/IntrusiveList.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>

// The component that places the kit's listener 0 in the scene: each frame (or each fixed step, under a
// rigid body) it sends its game object's position, velocity and orientation, and it runs the built-in filters
// of its game object in the audio manager's "FX_IgnoreVol" group. The listener added to the manager last is
// the active one the sources measure their distances from. Stored form: the behaviour's only.
class AudioListener : public AudioBehaviour
{
    OXLEN_CLASS(AudioListener, AudioBehaviour)

public:
    AudioListener(MemoryLabel label, ObjectCreationMode mode);
    ~AudioListener() override;

    void Update() override;
    void FixedUpdate() override;
    // Appended to the manager's listeners (last, so active) with a zero first velocity.
    void AddToManager() override;
    void RemoveFromManager() override;

    OXLEN_DECLARE_TRANSFER

    // Sends position, velocity, forward and up to the kit's listener 0.
    void ApplyAttributes();
    // Moves the units of the game object's built-in filters into the "FX_IgnoreVol" group, in component
    // order.
    void ApplyFilters();

    Vector3f GetWorldPosition() const;
    // The world-to-local matrix last applied; the identity before the first.
    const Matrix4x4f& GetListenerMatrix() const { return m_ListenerMatrix; }
    int32_t GetVelocityUpdateMode() const { return m_VelocityUpdateMode; }

private:
    friend class AudioManager;

    Vector3f m_LastPosition;
    // 0 automatic (resolved on first use), 1 fixed steps, 2 every frame.
    int32_t m_VelocityUpdateMode = 0;
    Matrix4x4f m_ListenerMatrix;
    IntrusiveListNode<AudioListener> m_ListenerNode{this};
};

void RegisterAudioListenerClass();
