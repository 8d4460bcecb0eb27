// Mixing one 1024-frame block of 200 playing 3D sources through the capture output, with the audio manager's
// rolloff callback giving each voice its attenuation, beside the same voices under the kit's own inverse law
// (no callback), alternated in one process. The sources stand below one moved parent, a third of them under
// each rolloff mode, so the figure shows what the callback costs the mixing thread per voice.
#include "Platform/FMOD/bench/AlternatedComparison.h"
#include "Runtime/foundation/startup/FoundationStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/audio/CaptureAudio.h"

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
    CaptureAudio::RegisterClasses();
}

GameObject* MakeTransformedObject(Transform*& transform)
{
    auto* gameObject = Produce<GameObject>();
    gameObject->Reset();
    transform = Produce<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    return gameObject;
}
} // namespace

int main()
{
    StartFoundation();
    StartObjectModel(&RegisterRolloffBenchClasses, nullptr);
    PostInitializeAllClasses();
    {
        CaptureAudio audio;
        audio.Manager().GetConfiguredSettings().realVoiceCount = 255;
        audio.Manager().ReloadFMODSounds();
        AudioClip* clip = audio.MakeClip("level", 1.0f);

        Transform* parent = nullptr;
        MakeTransformedObject(parent)->Activate();
        for (int index = 0; index < kRolloffSourceCount; ++index)
        {
            Transform* transform = nullptr;
            GameObject* gameObject = MakeTransformedObject(transform);
            transform->SetParent(parent, kLocalPositionStays);
            transform->SetLocalPosition(
                Vector3f(static_cast<float>(index % 20), 0.0f, static_cast<float>(index / 20)));
            AudioSource* source = CaptureAudio::AddSource(*gameObject, clip);
            source->SetLoop(true);
            source->SetRolloffMode(index % 3);
            source->SetMaxDistance(50.0f);
            source->GetPanLevelCurve().RemoveKeys(0, source->GetPanLevelCurve().GetKeyCount());
            source->GetPanLevelCurve().AddKey(Keyframe(0.0f, 1.0f));
            gameObject->Activate();
            source->Play(0.0);
        }
        audio.Frame();
        parent->SetPosition(Vector3f(0.0f, 0.0f, 3.0f));
        audio.Frame();

        FMOD::System& kit = *audio.Manager().GetFMODSystem();
        std::vector<float> block(2 * kMixBlock);
        const auto mixWith = [&](float (*rolloff)(FMOD_CHANNEL*, float))
        {
            kit.set3DRolloffCallback(rolloff);
            kit.pullOutput(block.data(), kMixBlock);
            s_MixSink = s_MixSink + block[kMixBlock];
        };
        bench::Compare(
            "200 playing 3D sources, one 1024-frame block", "the audio manager's rolloff callback",
            "the kit's inverse law", kRolloffTargetRatio, 31, 50,
            [&] { mixWith(&AudioManager::RolloffCallback); }, [&] { mixWith(nullptr); });
        kit.set3DRolloffCallback(&AudioManager::RolloffCallback);
    }
    StopObjectModel();
    StopFoundation();
    return 0;
}
