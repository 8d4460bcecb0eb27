// The audio listener places the kit's listener 0 (the last one added is active and the sources measure their
// distances from it), and the audio module forwards the player loop's steps to the managers.
#include "Runtime/Audio/listener/AudioListener.h"
#include "Runtime/Audio/manager/RolloffGain.h"
#include "Runtime/Audio/module/AudioModule.h"
#include "Runtime/Audio/tests/SoundLayerFixture.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/web/WWW.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Listeners and sources are placed in a small scene, a frame is run, and the kit is asked what it
// was told or what it mixed. Objects are activated once their component is on, and that activation
// adds a listener to the manager's list. Frame updates the audio manager and then the sounds,
// while the first module test drives the managers through the audio module. Tones have a constant
// level, so one sample per channel is enough to read a gain. The last tests cover the kit's choice
// of output and a clip made from a web download.
constexpr float kListenerToneLevel = 0.5f;
constexpr unsigned int kListenerKitBlock = 1024;

// A component of the rigid body's class ID: what makes the automatic velocity mode choose fixed steps.
class TestRigidBody : public Component
{
    OXLEN_CLASS_WITH_ID(TestRigidBody, Component, 54, false)

public:
    TestRigidBody(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
};

// A finished download of nothing at the URL.
class EmptyWebStream : public WWW
{
public:
    // The stream reports itself finished at full progress with null data and a size of 0, which
    // leaves the URL as the one thing that can tell the kind of audio.
    explicit EmptyWebStream(std::string url) : WWW(false, 0, 0, 0), m_Url(std::move(url)) {}

    const uint8_t* GetData() override { return nullptr; }
    const uint8_t* GetPartialData() override { return nullptr; }
    int32_t GetSize() override { return 0; }
    int32_t GetPartialSize() override { return 0; }
    double GetETA() override { return 0.0; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override {}
    float GetProgress() override { return 1.0f; }
    float GetUploadProgress() override { return 1.0f; }
    const char* GetUrl() override { return m_Url.c_str(); }
    bool IsDownloadFinished() override { return true; }
    bool PlatformTrueQuery() override { return true; }
    bool IsDownloadDone() override { return true; }
    uint64_t GetExpectedSize() override { return 0; }

private:
    std::string m_Url;
};

class AudioListenerTest : public SoundLayerTest
{
protected:
    void RegisterClasses() override
    {
        SoundLayerTest::RegisterClasses();
        RegisterClassOf<TestRigidBody>();
    }

    GameObject* MakeObject(const char* name, const Vector3f& position, Transform* parent = nullptr)
    {
        auto* made = Produce<GameObject>();
        made->Reset();
        made->SetName(name);
        auto* transform = Produce<Transform>();
        transform->Reset();
        made->AddComponentInternal(transform);
        // The parent comes first, so the position set next is the world position below that
        // parent. The object has not been activated on return.
        if (parent != nullptr)
            transform->SetParent(parent, kWorldPositionStays);
        transform->SetPosition(position);
        return made;
    }

    AudioListener* AddListener(GameObject& owner)
    {
        auto* listener = Produce<AudioListener>();
        listener->Reset();
        owner.AddComponentInternal(listener);
        // Activated after the listener is on it, so the order of AddListener calls is the order in
        // the manager's list, which decides the active one.
        owner.Activate();
        return listener;
    }

    FMOD_VECTOR KitListenerPosition()
    {
        FMOD_VECTOR position{};
        Kit().get3DListenerAttributes(0, &position, nullptr, nullptr, nullptr);
        return position;
    }

    // A fully 3D source on a constant mono tone at the position.
    AudioSource* MakeTone(const Vector3f& position)
    {
        // Two seconds at 48000 Hz, matching the length given to the clip. A level of 0.5 gives
        // 16384; 1.0 would give 32768, one above the largest 16-bit sample.
        const std::vector<int32_t> samples(48000 * 2, static_cast<int32_t>(kListenerToneLevel * 32768));
        const StreamedResource resource = WriteResource(
            "tone.wav", SoundFiles::MakeWav(1, 1, 48000, 16, SoundFiles::IntegerSampleBytes(samples, 16)));
        auto* clip = Produce<AudioClip>();
        clip->SetResource(resource);
        clip->SetChannels(1);
        clip->SetFrequency(48000);
        clip->SetLength(2.0f);
        clip->AwakeFromLoad(kAwakeLoadedFromFile);
        GameObject* owner = MakeObject("Tone", position);
        auto* source = Produce<AudioSource>();
        source->Reset();
        source->SetPlayOnAwake(false);
        // The curve's own keys are removed first, so the single key at 1 holds at every distance.
        source->GetPanLevelCurve().RemoveKeys(0, source->GetPanLevelCurve().GetKeyCount());
        source->GetPanLevelCurve().AddKey(Keyframe(0.0f, 1.0f));
        owner->AddComponentInternal(source);
        owner->Activate();
        source->SetAudioClip(clip);
        return source;
    }

    // Frame 100 of the next block, left and right.
    std::pair<float, float> HeardFrame()
    {
        std::vector<float> out(kListenerKitBlock * 2);
        Kit().pullOutput(out.data(), kListenerKitBlock);
        // Stereo is interleaved, so frame 100 lies at 2 * 100 and the index after it. Each call
        // also moves the kit on by one block.
        return {out[200], out[201]};
    }

    void Frame()
    {
        manager->Update();
        Sounds().Update();
    }
};

TEST_F(AudioListenerTest, BothListenersSendTheirAttributesInTheOrderAddedAndTheLastIsActive)
{
    AudioListener* first = AddListener(*MakeObject("First", Vector3f(1.0f, 0.0f, 0.0f)));
    AudioListener* second = AddListener(*MakeObject("Second", Vector3f(2.0f, 0.0f, 0.0f)));
    EXPECT_EQ(manager->GetActiveListener(), second);
    Frame();
    // Both listeners write to the same kit listener, the active one last, so its x of 2 is what
    // remains.
    EXPECT_FLOAT_EQ(KitListenerPosition().x, 2.0f);

    second->GetGameObject()->Deactivate(kDeactivateNormal);
    EXPECT_EQ(manager->GetActiveListener(), first);
    second->GetGameObject()->Activate();
    first->GetGameObject()->Deactivate(kDeactivateNormal);
    first->GetGameObject()->Activate();
    EXPECT_EQ(manager->GetActiveListener(), first) << "enabled again, it is added last";
    Frame();
    EXPECT_FLOAT_EQ(KitListenerPosition().x, 1.0f);
}

TEST_F(AudioListenerTest, AListenerBelowARigidBodyUpdatesInFixedStepsOnly)
{
    GameObject* body = MakeObject("Body", Vector3f());
    auto* rigidBody = Produce<TestRigidBody>();
    body->AddComponentInternal(rigidBody);
    body->Activate();
    GameObject* head = MakeObject("Head", Vector3f(), body->GetTransformComponent());
    AudioListener* listener = AddListener(*head);
    head->GetTransformComponent()->SetPosition(Vector3f(0.0f, 4.0f, 0.0f));
    // The listener was placed at y 0 when added and has moved since. This frame must not pass the
    // move on; the fixed step below does.
    Frame();
    EXPECT_EQ(listener->GetVelocityUpdateMode(), 1);
    EXPECT_FLOAT_EQ(KitListenerPosition().y, 0.0f);
    manager->FixedUpdate();
    EXPECT_FLOAT_EQ(KitListenerPosition().y, 4.0f);
}

TEST_F(AudioListenerTest, VelocityIsZeroUntilTheListenerMovesAndAZeroScaledAxisGivesAZeroVector)
{
    GameObject* head = MakeObject("Head", Vector3f(3.0f, 0.0f, 0.0f));
    AudioListener* listener = AddListener(*head);
    EXPECT_FLOAT_EQ(listener->GetListenerMatrix().Get(0, 3), -3.0f)
        << "the world-to-local matrix, applied when added";
    // Filled with ones, so the zeros checked below must come from the kit.
    FMOD_VECTOR velocity{1.0f, 1.0f, 1.0f};
    Frame();
    Kit().get3DListenerAttributes(0, nullptr, &velocity, nullptr, nullptr);
    EXPECT_FLOAT_EQ(velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(velocity.z, 0.0f);

    // Without a time manager the frame delta counts as 1 s.
    head->GetTransformComponent()->SetPosition(Vector3f(5.0f, 0.0f, 0.0f));
    // The y scale of 0 gives an up vector of no length, which has to come out as zeros and not as
    // a division by 0; forward has length 2 and is divided down to 1. The move from x 3 to x 5 in
    // 1 s gives the velocity of 2.
    head->GetTransformComponent()->SetLocalScale(Vector3f(2.0f, 0.0f, 2.0f));
    Frame();
    FMOD_VECTOR forward{};
    FMOD_VECTOR up{1.0f, 1.0f, 1.0f};
    Kit().get3DListenerAttributes(0, nullptr, &velocity, &forward, &up);
    EXPECT_FLOAT_EQ(velocity.x, 2.0f);
    EXPECT_FLOAT_EQ(up.x, 0.0f);
    EXPECT_FLOAT_EQ(up.y, 0.0f);
    EXPECT_FLOAT_EQ(up.z, 0.0f);
    EXPECT_FLOAT_EQ(forward.z, 1.0f) << "divided by its length";
}

TEST_F(AudioListenerTest, ASourceToTheListenersLeftIsLouderOnTheLeft)
{
    AddListener(*MakeObject("Head", Vector3f()));
    AudioSource* source = MakeTone(Vector3f(-2.0f, 0.0f, 0.0f));
    source->Play(0.0);
    Frame();
    const auto [left, right] = HeardFrame();
    EXPECT_GT(left, 0.0f);
    EXPECT_GT(left, right + 0.01f);
}

TEST_F(AudioListenerTest, SourcesMeasureTheirRolloffFromTheActiveListener)
{
    AddListener(*MakeObject("Head", Vector3f(0.0f, 0.0f, 1.0f)));
    manager->SetRolloffScale(2.0f);
    AudioSource* source = MakeTone(Vector3f(0.0f, 0.0f, 4.0f));
    source->SetRolloffMode(kRolloffLogarithmic);
    source->SetMinDistance(1.0f);
    source->SetMaxDistance(500.0f);
    source->Play(0.0);
    Frame();
    // The distance is 4 - 1 = 3, so the gain is 1 / (1 + 2 * (3 - 1)) = 0.2. Measured from the
    // origin the distance would be 4 and the gain 1 / 7.
    EXPECT_FLOAT_EQ(source->GetDistanceAttenuation(), 0.2f);
    // The source lies straight ahead, so both sides carry the same 0.5 * 0.2 = 0.1.
    const auto [left, right] = HeardFrame();
    EXPECT_NEAR(left, kListenerToneLevel * 0.2f, 1e-4f);
    EXPECT_NEAR(right, kListenerToneLevel * 0.2f, 1e-4f);
}

using AudioModuleTest = AudioListenerTest;

TEST_F(AudioModuleTest, TheModulesStepsReachTheManagersAndItsDestructionRemovesItsServices)
{
    InitAudioModule();
    ASSERT_NE(GetAudioModule(), nullptr);
    EXPECT_EQ(ServiceSlot<AudioSceneChange>::Get(), GetAudioModuleInstance());
    AudioSource* source = MakeTone(Vector3f());
    // Replaces the key from MakeTone by one at 0, so the source is not 3D and comes through at its
    // full 0.5 without a listener.
    source->GetPanLevelCurve().RemoveKeys(0, 1);
    source->GetPanLevelCurve().AddKey(Keyframe(0.0f, 0.0f));
    source->Play(0.0);
    GetAudioModule()->LateStep();
    EXPECT_NEAR(HeardFrame().first, kListenerToneLevel, 1e-4f) << "the late step starts the source";

    GetAudioModule()->SetPaused(true);
    EXPECT_TRUE(manager->IsPaused(true));
    // This pull mixes one silent block while paused, and that block makes up the 1024 clocks
    // expected below. Without it the count would stay at 0.
    EXPECT_EQ(HeardFrame().first, 0.0f);
    GetAudioModule()->SetPaused(false);
    EXPECT_EQ(manager->GetPausedDSPClocks(), kListenerKitBlock);

    ShutAudioModule();
    EXPECT_EQ(GetAudioModule(), nullptr);
    EXPECT_EQ(ServiceSlot<AudioSceneChange>::Get(), nullptr);
}

TEST_F(AudioModuleTest, TheOutputNamedByTheEnvironmentOverridesTheStartUpsChoice)
{
    // Starts at a value that neither check expects, so an output left unwritten would fail.
    FMOD_OUTPUTTYPE output = FMOD_OUTPUTTYPE_DEVICE;
    setenv("OXLEN_AUDIO_OUTPUT", "nosound", 1);
    // The environment is read when the kit starts, so a changed value needs a reload to take
    // effect.
    manager->ReloadFMODSounds();
    Kit().getOutput(&output);
    EXPECT_EQ(output, FMOD_OUTPUTTYPE_NOSOUND);
    {
        setenv("OXLEN_AUDIO_OUTPUT", "speakers", 1);
        ReportCapture reports;
        manager->ReloadFMODSounds();
        reports.ExpectReports(
            {"OXLEN_AUDIO_OUTPUT \"speakers\" is none of device, nosound and capture: ignored."});
    }
    // Removed because the environment belongs to the whole process and would steer later tests.
    // The kit is not reloaded, so the check below still reads the output chosen while the value
    // was "speakers".
    unsetenv("OXLEN_AUDIO_OUTPUT");
    Kit().getOutput(&output);
    EXPECT_EQ(output, FMOD_OUTPUTTYPE_CAPTURE) << "the start-up's own choice";
}

TEST_F(AudioModuleTest, AClipFromAWebStreamOfAnUnknownKindIsNullAndLeavesNoClip)
{
    EXPECT_TRUE(IsAudioFormatSupported("wav"));
    EXPECT_FALSE(IsAudioFormatSupported("ogg"));
    dynamic_array<Object*> before(kMemTempAlloc);
    // Counted before and after, as a null result alone would not show a clip made on the way and
    // left behind.
    FindObjectsOfClass(ClassID::AudioClip, before, false);
    EmptyWebStream download("http://example.invalid/chime.xyz");
    ReportCapture reports;
    EXPECT_EQ(CreateAudioClipFromWWW(&download, false, false, 0), nullptr);
    reports.ExpectReports(
        {"Unable to determine the audio type from the URL (http://example.invalid/chime.xyz)"});
    dynamic_array<Object*> after(kMemTempAlloc);
    FindObjectsOfClass(ClassID::AudioClip, after, false);
    EXPECT_EQ(after.size(), before.size());
}
} // namespace
