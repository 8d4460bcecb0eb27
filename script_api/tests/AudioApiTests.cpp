// The script side of audio: its members reach the audio source and the listener pause through their
// bindings, the natives check their arguments, and the engine's configuration notification reaches a
// script handler.
#include "Platform/FMOD/System.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/Audio/clips/SampleClip.h"
#include "Runtime/Audio/listener/AudioListener.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Audio/sources/AudioBehaviour.h"
#include "Runtime/Audio/sources/AudioSource.h"
#include "Runtime/foundation/startup/FoundationStartup.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/platform_fmod/SoundFiles.h"
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "script_api/audio/Audio.h"
#include "script_api/audio/WebCamDevice.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "support/EngineObjectFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// The bindings and handlers in these tests are plain functions without captures, so they leave
// what they were given in these globals. SetUp clears the configuration notices; the seek list is
// cleared by the one test that reads it.
std::vector<bool> g_ConfigurationNotices;
std::vector<int32_t> g_ScriptClipSeeks;
// Starts at 1, and the scale below at 0, so the 0 and 1.0 expected of the short overloads can only
// come from bindings that were really called.
uint64_t g_HandedDelay = 1;
float g_HandedScale = 0.0f;

// The invoker handed to FromNativeFunction together with a handler: it turns the runtime's untyped
// argument array back into a typed call. The handler has no result, so null is returned.
ScriptingObject* CallConfigurationHandler(void* function, void** arguments)
{
    // Each argument arrives as a pointer to its value, so the bool is read through arguments[0]
    // and not cast from it.
    reinterpret_cast<void (*)(bool)>(function)(*static_cast<bool*>(arguments[0]));
    return nullptr;
}

void NoteConfigurationChange(bool deviceWasChanged)
{
    g_ConfigurationNotices.push_back(deviceWasChanged);
}

// One constant level lets a mixed sample be checked without knowing which part of the clip it came
// from.
constexpr float kScriptClipLevel = 0.25f;

// The script side of a clip made by script code: its read callback fills with one level, its set-position
// callback notes the positions.
struct ScriptClipCallbacks : ScriptingObject
{
    // Static, like Seek, because the delegates made for them have no target object. It fills the
    // whole array it is handed, whatever its length.
    static void Fill(ScriptingArrayOf<float>* data)
    {
        for (uint32_t index = 0; index < ScriptingArrayLength(data); ++index)
            (*data)[index] = kScriptClipLevel;
    }
    static void Seek(int32_t position) { g_ScriptClipSeeks.push_back(position); }
};

// The clip test finds the class and both methods by the names given here, so a rename must be made
// in both places.
void RegisterAudioTestImage(script_runtime::ImageBuilder& image)
{
    image.Class<ScriptClipCallbacks, ScriptingObject>("Tests", "ScriptClipCallbacks")
        .Method<&ScriptClipCallbacks::Fill>("Fill")
        .Method<&ScriptClipCallbacks::Seek>("Seek");
}

// A handler that changes the configuration again, as a script calling for new settings would.
void RestartOnConfigurationChange(bool deviceWasChanged)
{
    // Noted before the reload, because the reload can call this handler again before it returns.
    // Each entry therefore stands for one call, nested or not.
    g_ConfigurationNotices.push_back(deviceWasChanged);
    GetAudioManager().ReloadFMODSounds();
}

class AudioApiTest : public EngineObjectTest
{
protected:
    // The image name is the one the clip test passes to FindImage.
    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        return {{"AudioTests.dll", &RegisterAudioTestImage}};
    }

    void SetUp() override
    {
        // The file system the kit reads the clip through.
        StartFoundation();
        // Follows the start of the foundation; TearDown goes the other way, with the fixture first
        // and the foundation last.
        EngineObjectTest::SetUp();
        g_ConfigurationNotices.clear();
        manager = Produce<AudioManager>();
        manager->Reset();
        // The clip test draws the mix from this output itself, with pullOutput. The output is
        // chosen before the manager awakes, and the sound manager is expected to exist once it
        // has.
        manager->SetKitOutput(FMOD_OUTPUTTYPE_CAPTURE);
        // The slot is filled before the manager awakes. TearDown empties it again after destroying
        // the manager, so that it is not left pointing at a dead object.
        SetManagerInSlot(kAudioManagerSlot, manager);
        manager->AwakeFromLoad(kAwakePlain);
        ASSERT_NE(GetSoundManager(), nullptr);

        // Three seconds of one channel: 48000 * 3 = 144000 samples, each at half of the 16-bit
        // full scale (16384 of 32768).
        const std::vector<int32_t> samples(48000 * 3, 16384);
        const std::string path = folder.Join("tone.wav");
        const SoundFiles::Bytes bytes =
            SoundFiles::MakeWav(1, 1, 48000, 16, SoundFiles::IntegerSampleBytes(samples, 16));
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        // The resource covers the whole file, so its size is that of all the bytes written, header
        // included, and not of the samples alone.
        StreamedResource resource;
        resource.m_Source = path.c_str();
        resource.m_Size = bytes.size();
        clip = Produce<::AudioClip>();
        clip->SetResource(resource);
        // Channels, frequency and length are set by hand and must agree with the file written
        // above: 144000 samples of one channel at 48000 Hz last 3 seconds.
        clip->SetChannels(1);
        clip->SetFrequency(48000);
        clip->SetLength(3.0f);
        clip->AwakeFromLoad(kAwakeLoadedFromFile);

        auto* gameObject = Produce<GameObject>();
        gameObject->Reset();
        auto* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        source = Produce<::AudioSource>();
        source->Reset();
        // Turned off before the object is activated, so that a test starts playback itself and
        // finds the source silent.
        source->SetPlayOnAwake(false);
        gameObject->AddComponentInternal(source);
        gameObject->Activate();
        source->SetAudioClip(clip);
        // The tests call the script API on these handles and look at the native objects for the
        // effect, or the other way round.
        sourceHandle = BoundHandle<OxlenEngine::AudioSource>(source, "AudioSource");
        clipHandle = BoundHandle<OxlenEngine::AudioClip>(clip, "AudioClip");
    }
    void TearDown() override
    {
        // This handler is static and would outlive the test. The configuration test begins by
        // raising a notice with no handler set, which needs a clean start.
        OxlenEngine::AudioSettings::OnAudioConfigurationChanged = nullptr;
        {
            // The registry lock covers the destruction alone; the inner scope releases it before
            // the rest of the teardown runs.
            ObjectRegistryLock lock;
            DestroySingleObject(manager);
        }
        SetManagerInSlot(kAudioManagerSlot, nullptr);
        EngineObjectTest::TearDown();
        StopFoundation();
    }
    void RegisterFurtherClasses() override
    {
        RegisterAudioManagerClass();
        RegisterSampleClipClass();
        RegisterAudioClipClass();
        RegisterAudioBehaviourClass();
        RegisterAudioSourceClass();
        RegisterAudioListenerClass();
    }

    // The start clock of the source's main channel. FMOD gives it as two 32-bit halves, so high 1
    // and low 0 mean 4294967296. The high half is widened before the shift, since shifting a
    // 32-bit value by 32 is undefined.
    uint64_t MainStartDelay()
    {
        unsigned int high = 0;
        unsigned int low = 0;
        source->GetMainChannel()->getDelay(FMOD_DELAYTYPE_DSPCLOCK_START, &high, &low);
        return (static_cast<uint64_t>(high) << 32) | low;
    }

    // Wraps a native function in a script delegate that is called through
    // CallConfigurationHandler. It is assigned and not combined, so it replaces a handler set
    // earlier in the test.
    void HandleConfigurationChanges(void (*handler)(bool))
    {
        ScriptingClass* handlerClass =
            ScriptingClassFromName(script_runtime::FindImage(OxlenEngine::kOxlenEngineImageName), "",
                                   "AudioConfigurationChangeHandler");
        ASSERT_NE(handlerClass, nullptr);
        OxlenEngine::AudioSettings::OnAudioConfigurationChanged =
            static_cast<OxlenEngine::AudioConfigurationChangeHandler*>(
                OxlenEngine::Delegate::FromNativeFunction(handlerClass, reinterpret_cast<void*>(handler),
                                                          &CallConfigurationHandler));
    }

    // A member and not a local of SetUp, so the folder object outlives the manager, which is
    // destroyed in TearDown.
    TemporaryFolder folder;
    AudioManager* manager = nullptr;
    ::AudioClip* clip = nullptr;
    ::AudioSource* source = nullptr;
    OxlenEngine::AudioSource* sourceHandle = nullptr;
    OxlenEngine::AudioClip* clipHandle = nullptr;
};

// Replaces the two natives by their full names, parameter types included, and looks at what the
// overloads without the optional argument pass on.
TEST_F(AudioApiTest, TheShortOverloadsHandTheirDefaultsToTheBindings)
{
    {
        // The unary plus turns the lambda into a function pointer, which is possible only without
        // captures; hence the globals. The source comes as the first parameter, ahead of the
        // script arguments.
        BindingOverride play(
            "OxlenEngine.AudioSource::Play(System.UInt64)",
            +[](ScriptingObject*, uint64_t delay) { g_HandedDelay = delay; });
        BindingOverride oneShot(
            "OxlenEngine.AudioSource::PlayOneShot(OxlenEngine.AudioClip,System.Single)",
            +[](ScriptingObject*, ScriptingObject*, float scale) { g_HandedScale = scale; });
        sourceHandle->Play();
        sourceHandle->PlayOneShot(clipHandle);
    }
    EXPECT_EQ(g_HandedDelay, 0u);
    EXPECT_EQ(g_HandedScale, 1.0f);
}

// The delay counts samples at 44100 Hz whatever the output rate: 44100 / 44100 is one second,
// which is 48000 clocks of this output.
TEST_F(AudioApiTest, ADelayedPlayWarnsAndStartsThatManySamplesAt44100Later)
{
    ReportCapture reports;
    // A play without a delay comes first and must report nothing, which ties the warning below to
    // the delay argument.
    sourceHandle->Play();
    EXPECT_TRUE(reports.ExpectNoReports());
    EXPECT_TRUE(sourceHandle->get_isPlaying());
    sourceHandle->Stop();
    EXPECT_FALSE(sourceHandle->get_isPlaying());

    sourceHandle->Play(44100);
    EXPECT_TRUE(
        reports.ExpectReports({"Delayed playback via the optional argument of Play is deprecated. Use "
                               "PlayDelayed instead!"}));
    // Read before the update, because the expected start is counted from the clock as it stands
    // here.
    const uint64_t clock = manager->GetDSPClock();
    manager->Update();
    EXPECT_EQ(MainStartDelay(), clock + 48000u) << "one second at the output's 48000 Hz";
}

TEST_F(AudioApiTest, PropertiesReachTheSourceAndNonFinitePitchesAreRefusedWithAWarning)
{
    sourceHandle->set_volume(0.25f);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.25f);
    EXPECT_FLOAT_EQ(sourceHandle->get_volume(), 0.25f);
    // This is the value that has to survive the two refused pitches; the check after the block
    // finds it unchanged on the native source.
    sourceHandle->set_pitch(4.0f);
    EXPECT_FLOAT_EQ(sourceHandle->get_pitch(), 4.0f);
    {
        ReportCapture reports;
        sourceHandle->set_pitch(std::numeric_limits<float>::quiet_NaN());
        sourceHandle->set_pitch(std::numeric_limits<float>::infinity());
        EXPECT_TRUE(reports.ExpectReports({"Attempt to set pitch to NaN value from script ignored!",
                                           "Attempt to set pitch to infinite value from script ignored!"}));
    }
    EXPECT_FLOAT_EQ(source->GetPitch(), 4.0f);

    sourceHandle->Play();
    manager->Update();
    // The position is set on a source that is already playing and has been updated once, and is
    // read back in samples of the clip.
    sourceHandle->set_timeSamples(4800);
    EXPECT_EQ(sourceHandle->get_timeSamples(), 4800);
    // The same handle object comes back, not a second one for the same clip, so script code can
    // compare clips by identity.
    EXPECT_EQ(sourceHandle->get_clip(), clipHandle);
    sourceHandle->set_clip(nullptr);
    EXPECT_EQ(source->GetAudioClip(), nullptr);
    EXPECT_EQ(sourceHandle->get_clip(), nullptr);
    EXPECT_FALSE(sourceHandle->get_isPlaying()) << "another clip stops the source";
}

// A paused source does not count as playing, and UnPause resumes it without another Play.
TEST_F(AudioApiTest, PauseUnPauseAndOneShotsOfNullClipsDoNothingEvenOnANullSource)
{
    sourceHandle->Play();
    manager->Update();
    sourceHandle->Pause();
    EXPECT_FALSE(sourceHandle->get_isPlaying());
    sourceHandle->UnPause();
    EXPECT_TRUE(sourceHandle->get_isPlaying());

    // The native as a null source's wrapper reaches it: a null clip returns before the source is looked at.
    using PlayOneShotNative = void (*)(ScriptingObject*, ScriptingObject*, float);
    const std::string_view playOneShotName =
        "OxlenEngine.AudioSource::PlayOneShot(OxlenEngine.AudioClip,System.Single)";
    // The slot is found by its full name in the binding table, so the native can be called
    // directly with a null source, without a wrapper object in between.
    for (OxlenEngine::NamedBindingSlot& slot : OxlenEngine::AudioBindingSlots())
    {
        if (slot.fullName == playOneShotName)
        {
            EXPECT_EQ(RaisedBy([&] { slot.Get<PlayOneShotNative>()(nullptr, nullptr, 1.0f); }), "");
        }
    }
    EXPECT_EQ(RaisedBy([&] { sourceHandle->PlayOneShot(nullptr, 0.5f); }), "");
    // The null clip was not counted as a one-shot; the same call with a real clip then brings the
    // count to 1.
    EXPECT_EQ(source->GetOneShotCount(), 0u);
    sourceHandle->PlayOneShot(clipHandle, 0.5f);
    EXPECT_EQ(source->GetOneShotCount(), 1u);
}

TEST_F(AudioApiTest, ADestroyedSourceRaisesTheNullReferenceError)
{
    // Clears only the handle's link to the native object, which is how a destroyed source looks to
    // script. The source itself lives on.
    ScriptingObjectSetCachedPtr(sourceHandle, nullptr);
    EXPECT_EQ(RaisedBy([&] { sourceHandle->get_volume(); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedBy([&] { sourceHandle->Play(); }), "System.NullReferenceException: ");
    // The clip has to be a real one here: with a null clip the native returns before it looks at
    // the source, and nothing would be raised.
    EXPECT_EQ(RaisedBy([&] { sourceHandle->PlayOneShot(clipHandle); }), "System.NullReferenceException: ");
    ReportCapture reports;
    EXPECT_EQ(RaisedBy([&] { sourceHandle->set_pitch(std::numeric_limits<float>::quiet_NaN()); }), "")
        << "a refused pitch returns before the source is looked at";
    EXPECT_TRUE(reports.ExpectReports({"Attempt to set pitch to NaN value from script ignored!"}));
    EXPECT_EQ(reports.Reports()[0].instanceID, 0) << "no live source to name";
}

TEST_F(AudioApiTest, TheListenerPauseSetTwiceChangesNothingTheSecondTime)
{
    OxlenEngine::AudioListener::set_pause(true);
    EXPECT_TRUE(manager->GetListenerPause());
    // Taken after the first pause and compared after the second pause and the release, so it shows
    // that neither of them moved the count of paused clocks.
    const uint64_t pausedBefore = manager->GetPausedDSPClocks();
    OxlenEngine::AudioListener::set_pause(true);
    EXPECT_TRUE(manager->IsPaused(false));
    OxlenEngine::AudioListener::set_pause(false);
    EXPECT_FALSE(manager->GetListenerPause());
    EXPECT_EQ(manager->GetPausedDSPClocks(), pausedBefore) << "nothing mixed while paused";
}

TEST_F(AudioApiTest, TheConfigurationNoticeReachesAScriptHandlerAndNestedNoticesStopAtTwo)
{
    EXPECT_EQ(RaisedBy([] { OxlenEngine::AudioSettings::InvokeOnAudioConfigurationChanged(true); }), "")
        << "no handler";

    HandleConfigurationChanges(&NoteConfigurationChange);
    // A second system serves only as the sender of the callback. It is released before the update,
    // so the notice must arrive without it.
    FMOD::System* fresh = nullptr;
    ASSERT_EQ(FMOD::System_Create(&fresh), FMOD_OK);
    EXPECT_EQ(AudioManager::DeviceChangeCallback(fresh, FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED, nullptr,
                                                 nullptr),
              FMOD_OK);
    fresh->release();
    manager->Update();
    // A change of the device list is announced as true, while the reloads further down are
    // announced as false.
    EXPECT_EQ(g_ConfigurationNotices, std::vector<bool>{true});

    g_ConfigurationNotices.clear();
    HandleConfigurationChanges(&RestartOnConfigurationChange);
    ReportCapture reports;
    // The reload raises the first notice, its handler reloads and raises the second, and the
    // reload inside that one is refused with the report. That leaves two entries; without the
    // limit this handler would recurse without end.
    manager->ReloadFMODSounds();
    EXPECT_EQ(g_ConfigurationNotices, (std::vector<bool>{false, false}));
    EXPECT_TRUE(
        reports.ExpectReports({"It appears that OnAudioConfigurationChanged is being called recursively "
                               "and therefore the calls have been aborted after two recursions."}));
}

TEST_F(AudioApiTest, AClipMadeByScriptPlaysWhatItsReadCallbackFillsAndTellsItsSeeks)
{
    EXPECT_EQ(RaisedBy([&] { clipHandle->InvokePCMReadCallback(nullptr); }), "") << "no callback: nothing";
    // Not cleared by SetUp, so positions left by an earlier run in the same process are dropped
    // here.
    g_ScriptClipSeeks.clear();
    auto* scripted = Produce<::AudioClip>();
    scripted->Reset();
    scripted->SetChannels(1);
    scripted->SetFrequency(48000);
    scripted->SetLength(2.0f);
    ::AudioClip::LegacyData& legacy = scripted->GetOrCreateLegacyData();
    // Marks the clip as fed by script callbacks before it is loaded. The float format matches the
    // float array that Fill writes.
    legacy.scriptCallbacks = true;
    legacy.scriptStream = true;
    legacy.sampleFormat = FMOD_SOUND_FORMAT_FLOAT;
    auto* handle = BoundHandle<OxlenEngine::AudioClip>(scripted, "AudioClip");
    ScriptingClass* callbacks =
        ScriptingClassFromName(script_runtime::FindImage("AudioTests.dll"), "Tests", "ScriptClipCallbacks");
    // Both callbacks are in place before LoadSound, so the sound can use them from its first read.
    // The null target goes with the static methods, and the 1 is their parameter count.
    handle->m_PCMReadCallback = static_cast<OxlenEngine::PCMReadCallback*>(
        OxlenEngine::Delegate::Create(script_runtime::ClassOf<OxlenEngine::PCMReadCallback>(), nullptr,
                                      ScriptingClassFindMethod(callbacks, "Fill", 1)));
    handle->m_PCMSetPositionCallback = static_cast<OxlenEngine::PCMSetPositionCallback*>(
        OxlenEngine::Delegate::Create(script_runtime::ClassOf<OxlenEngine::PCMSetPositionCallback>(), nullptr,
                                      ScriptingClassFindMethod(callbacks, "Seek", 1)));
    ASSERT_TRUE(scripted->LoadSound());

    source->SetAudioClip(scripted);
    source->Play(0.0);
    manager->Update();
    // The vector counts floats while pullOutput counts frames: 2048 frames of two channels need
    // 4096 floats. Index 2000 is thus the first channel of frame 1000, well inside the block.
    std::vector<float> mix(2048 * 2);
    manager->GetFMODSystem()->pullOutput(mix.data(), 2048);
    EXPECT_NEAR(mix[2000], kScriptClipLevel, 1e-5f);
    source->SetTimeSamples(4800);
    EXPECT_FALSE(g_ScriptClipSeeks.empty());
    // Only the last position is fixed, so seeks noted earlier, while loading or starting, do not
    // matter.
    EXPECT_EQ(g_ScriptClipSeeks.back(), 4800);
}

// Only bit 0 decides: 2 is binary 10 and does not face the user, 3 is binary 11 and does. The
// accented letter takes two bytes in UTF-8, so a conversion that works byte by byte would show.
TEST_F(AudioApiTest, WebCamDevicesFaceTheUserByBitZeroAndCarryTheirNameAsUtf8)
{
    for (const auto& [flags, front] : {std::pair{2, false}, std::pair{3, true}, std::pair{0, false}})
    {
        OxlenEngine::WebCamDevice device{script_runtime::NewStringFromUtf8("Caméra"), flags};
        EXPECT_EQ(device.get_isFrontFacing(), front) << flags;
        const OxlenEngine::NativeWebCamDevice native = OxlenEngine::ToNativeWebCamDevice(device);
        EXPECT_EQ(native.name, "Caméra");
        EXPECT_EQ(native.flags, flags);
        EXPECT_EQ(Text(OxlenEngine::FromNativeWebCamDevice(native).get_name()), "Caméra");
    }
}
} // namespace
