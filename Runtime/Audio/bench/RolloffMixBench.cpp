// Mixing one 1024-frame block of 200 playing 3D sources through the capture output, with the audio manager's
// rolloff callback giving each voice its attenuation, beside the same voices under the kit's own inverse law
// (no callback), alternated in one process. The sources stand below one moved parent, a third of them under each
// rolloff mode, so the figure shows what the callback costs the mixing thread per voice.
#include "Platform/FMOD/System.h"
#include "Platform/FMOD/bench/AlternatedComparison.h"
#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/Audio/clips/SampleClip.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/Audio/manager/RolloffGain.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Audio/sources/AudioBehaviour.h"
#include "Runtime/Audio/sources/AudioSource.h"
#include "Runtime/foundation/startup/FoundationStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/platform_fmod/SoundFiles.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int kRolloffSourceCount = 200;
constexpr unsigned int kMixBlock = 1024;
constexpr double kRolloffTargetRatio = 1.1;

volatile float s_MixSink = 0.0f;

void RegisterRolloffBenchClasses(void*)
{
    RegisterObjectModelClasses();
    RegisterAudioManagerClass();
    RegisterSampleClipClass();
    RegisterAudioClipClass();
    RegisterAudioBehaviourClass();
    RegisterAudioSourceClass();
}

std::string WriteRolloffToneFile()
{
    std::vector<int32_t> samples;
    for (float value : SoundFiles::Tone(1, 48000, 48000, 440.0f))
        samples.push_back(static_cast<int32_t>(value * 16000.0f));
    const std::string path = "/tmp/oxlen-rolloff-mix-bench.wav";
    SoundFiles::WriteFile(path, SoundFiles::MakeWav(1, 1, 48000, 16, SoundFiles::IntegerSampleBytes(samples, 16)));
    return path;
}

Transform* MakeTransformedObject(GameObject*& gameObject)
{
    gameObject = Produce<GameObject>();
    gameObject->Reset();
    auto* transform = Produce<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    return transform;
}
} // namespace

int main()
{
    StartFoundation();
    StartObjectModel(&RegisterRolloffBenchClasses, nullptr);
    PostInitializeAllClasses();

    auto* manager = Produce<AudioManager>();
    manager->Reset();
    manager->SetKitOutput(FMOD_OUTPUTTYPE_CAPTURE);
    manager->GetConfiguredSettings().realVoiceCount = 255;
    SetManagerInSlot(kAudioManagerSlot, manager);
    manager->AwakeFromLoad(kAwakePlain);

    StreamedResource resource;
    resource.m_Source = WriteRolloffToneFile().c_str();
    auto* clip = Produce<AudioClip>();
    clip->SetResource(resource);
    clip->SetChannels(1);
    clip->SetFrequency(48000);
    clip->SetLength(1.0f);
    clip->AwakeFromLoad(kAwakeLoadedFromFile);

    GameObject* parentObject = nullptr;
    Transform* parent = MakeTransformedObject(parentObject);
    parentObject->Activate();
    for (int index = 0; index < kRolloffSourceCount; ++index)
    {
        GameObject* gameObject = nullptr;
        Transform* transform = MakeTransformedObject(gameObject);
        transform->SetParent(parent, kLocalPositionStays);
        transform->SetLocalPosition(Vector3f(static_cast<float>(index % 20), 0.0f, static_cast<float>(index / 20)));
        auto* source = Produce<AudioSource>();
        source->Reset();
        source->SetPlayOnAwake(false);
        source->SetLoop(true);
        source->SetRolloffMode(index % 3);
        source->SetMaxDistance(50.0f);
        source->GetPanLevelCurve().RemoveKeys(0, source->GetPanLevelCurve().GetKeyCount());
        source->GetPanLevelCurve().AddKey(Keyframe(0.0f, 1.0f));
        gameObject->AddComponentInternal(source);
        gameObject->Activate();
        source->SetAudioClip(clip);
        source->Play(0.0);
    }
    manager->Update();
    GetSoundManager()->Update();

    FMOD::System& kit = *manager->GetFMODSystem();
    std::vector<float> block(2 * kMixBlock);
    int frame = 0;
    const auto mixWith = [&](float (*rolloff)(FMOD_CHANNEL*, float))
    {
        kit.set3DRolloffCallback(rolloff);
        kit.pullOutput(block.data(), kMixBlock);
        s_MixSink = s_MixSink + block[kMixBlock];
    };
    const auto engineFrame = [&]
    {
        ++frame;
        parent->SetPosition(Vector3f(0.0f, 0.0f, static_cast<float>(frame % 10)));
        manager->Update();
        GetSoundManager()->Update();
    };
    engineFrame();
    bench::Compare("200 playing 3D sources, one 1024-frame block", "the audio manager's rolloff callback",
                   "the kit's inverse law", kRolloffTargetRatio, 31, 50,
                   [&] { mixWith(&AudioManager::RolloffCallback); }, [&] { mixWith(nullptr); });
    kit.set3DRolloffCallback(&AudioManager::RolloffCallback);

    {
        ObjectRegistryLock lock;
        DestroySingleObject(manager);
    }
    SetManagerInSlot(kAudioManagerSlot, nullptr);
    StopObjectModel();
    StopFoundation();
    std::remove(resource.m_Source.c_str());
    return 0;
}
