/*
 * Ties a clip's cleanup, transfer and load state to the audio system, asking the sound for its
 * state only while audio is enabled.
 */
#include "Runtime/Audio/clips/SampleClip.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

void SampleClip::CleanupBeforeDestroy()
{
    // Unlinked ahead of the base cleanup, so the list no longer points at the clip while it is
    // torn down.
    m_ModifiedClipsNode.Unlink();
    Super::CleanupBeforeDestroy();
}

template <typename TransferFunction> void SampleClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

OXLEN_DEFINE_TRANSFER(SampleClip)

SoundLoadState SampleClip::GetLoadState() const
{
    if (!IsAudioEnabled())
        return kSoundNoInstance;
    return m_Sound.GetLoadState();
}

bool IsAudioEnabled()
{
    const AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr && !manager->IsAudioDisabled();
}

void RegisterSampleClipClass()
{
    RegisterClassOf<SampleClip>();
}
