// Script behaviours with OnAudioFilterRead as filters of the mix: the kit's mixing runs their read
// callbacks, and the samples pulled from the capture output show what the scripts did.
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Audio/filters/AudioCustomFilter.h"
#include "Runtime/Audio/filters/AudioScriptBuffers.h"
#include "Runtime/Audio/module/AudioModule.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingEngineObject.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/audio/CaptureAudio.h"
#include "Runtime/testsupport/engine/ScriptEngineStartTest.h"

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace filter_scripts
{
// Behaviours written in C++ are registered as script classes, put on game objects and run as
// filters by the kit's mixing. Each read callback first notes its block in one shared record and
// then changes the samples in place, so a test can check both what the script was handed and what
// the capture output plays. The fixture starts the script manager, the audio module and the kit in
// that order, and destroys the game objects before it stops the kit and the module. A typical test
// adds a source and filters, plays, pulls blocks and compares the loudest sample with the level
// its filters should give.
struct Component : ScriptingEngineObject
{
};
struct Behaviour : Component
{
};
struct MonoBehaviour : Behaviour
{
};

// What the filters were handed last.
struct Seen
{
    // Counts floats over all channels, not frames: a stereo block of 1024 frames gives 2048.
    uint32_t length = 0;
    int32_t channels = 0;
    int calls = 0;
};
inline Seen& LastSeen()
{
    // One record serves the whole process, because a callback has no reference to the test that
    // reads it; with two filters running it describes the one called last.
    static Seen seen;
    return seen;
}

// Called as the first step of each callback, so a callback that throws afterwards is still counted
// and the throwing test can match calls against logged lines.
void Note(ScriptingArrayOf<float>* data, int32_t channels)
{
    LastSeen().length = ScriptingArrayLength(data);
    LastSeen().channels = channels;
    ++LastSeen().calls;
}

// Scaling in place makes filters in a chain multiply: a 0.5 tone comes out at 0.25 after one
// Halver, at 0.125 after two, and at 0.5 when none runs. The restart test relies on these levels
// being distinct.
struct Halver : MonoBehaviour
{
    void OnAudioFilterRead(ScriptingArrayOf<float>* data, int32_t channels)
    {
        Note(data, channels);
        for (uint32_t index = 0; index < ScriptingArrayLength(data); ++index)
            (*data)[index] *= 0.5f;
    }
};

// Zeroes the block, then throws.
struct Thrower : MonoBehaviour
{
    void OnAudioFilterRead(ScriptingArrayOf<float>* data, int32_t channels)
    {
        Note(data, channels);
        // Clearing before the throw marks the array as touched: if the block were copied out in
        // spite of the exception, the test would hear 0 instead of the clip's 0.5.
        for (uint32_t index = 0; index < ScriptingArrayLength(data); ++index)
            (*data)[index] = 0.0f;
        script_runtime::RaiseCoreException("System", "InvalidOperationException", "filter broke");
    }
};

// Writes a 1000 Hz sine of amplitude 0.25 on every channel.
struct SineWriter : MonoBehaviour
{
    // Carries the angle from one block to the next. A block of 1024 frames holds 1024 / 48 = 21.33
    // periods, so starting each block at the same angle would leave a jump at the borders.
    double phase;
    void OnAudioFilterRead(ScriptingArrayOf<float>* data, int32_t channels)
    {
        Note(data, channels);
        const uint32_t frames = ScriptingArrayLength(data) / static_cast<uint32_t>(channels);
        for (uint32_t frame = 0; frame < frames; ++frame)
        {
            const auto value = static_cast<float>(0.25 * std::sin(phase));
            // One frame's step at 48000 Hz is 1/48 of a turn. A quarter turn is 12 steps, so each
            // block reaches the peak of 0.25 that the tests compare with.
            phase += 2.0 * 3.141592653589793 * 1000.0 / 48000.0;
            for (int32_t channel = 0; channel < channels; ++channel)
                (*data)[frame * static_cast<uint32_t>(channels) + static_cast<uint32_t>(channel)] = value;
        }
    }
};

inline void RegisterEngine(script_runtime::ImageBuilder& image)
{
    image.Class<ScriptingEngineObject, ScriptingObject>("OxlenEngine", "Object")
        .Field<&ScriptingEngineObject::instanceID>("m_InstanceID", kFieldAttributePrivate)
        .Field<&ScriptingEngineObject::cachedPtr>("m_CachedPtr", kFieldAttributePrivate);
    image.Class<Component, ScriptingEngineObject>("OxlenEngine", "Component");
    image.Class<Behaviour, Component>("OxlenEngine", "Behaviour");
    image.Class<MonoBehaviour, Behaviour>("OxlenEngine", "MonoBehaviour");
}

// The filters derive from the MonoBehaviour of the other image, and the fixture's image list names
// that one first. AddFilter passes namespace, class and image name as text, so a rename here must
// be repeated there.
inline void RegisterFilters(script_runtime::ImageBuilder& image)
{
    image.Class<Halver, MonoBehaviour>("Game", "Halver")
        .Method<&Halver::OnAudioFilterRead>("OnAudioFilterRead");
    image.Class<Thrower, MonoBehaviour>("Game", "Thrower")
        .Method<&Thrower::OnAudioFilterRead>("OnAudioFilterRead");
    image.Class<SineWriter, MonoBehaviour>("Game", "SineWriter")
        .Field<&SineWriter::phase>("phase")
        .Method<&SineWriter::OnAudioFilterRead>("OnAudioFilterRead");
}
} // namespace filter_scripts

namespace
{
constexpr unsigned int kFilterBlock = 1024;

class AudioCustomFilterTest : public ScriptEngineStartTest
{
protected:
    ScriptRuntimeContent ScriptContent() override
    {
        // Static because the returned content holds a pointer to the array, which must outlive
        // this call; the count passed beside it has to match the number of entries.
        static const script_runtime::ImageDefinition kImages[] = {
            {"OxlenEngine.dll", &filter_scripts::RegisterEngine},
            {"Filters.dll", &filter_scripts::RegisterFilters},
        };
        return ScriptRuntimeContent{nullptr, kImages, 2};
    }

    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        RegisterMonoManagerClass();
        RegisterTextAssetClass();
        RegisterMonoScriptClass();
        RegisterMonoBehaviourClass();
        CaptureAudio::RegisterClasses();
    }

    void SetUp() override
    {
        ScriptEngineStartTest::SetUp();
        // The record outlives a test, so it is cleared here; otherwise calls from an earlier test
        // would add to the count that the throwing test compares with its log.
        filter_scripts::LastSeen() = {};
        {
            // The small engine image lacks most common classes the script manager looks up.
            ConsoleCapture quiet;
            quiet.Ignore("Unable to find type [OxlenEngine.dll]",
                         "the test image defines only what filters use");
            quiet.Ignore("Unable to find method ", "the test image defines only what filters use");
            quiet.Ignore("Mono Class SerializePrivateVariables couldn't be found!",
                         "the test image defines only what filters use");
            quiet.Ignore("The method to invoke is null",
                         "the test image has none of the script side's start-up");
            auto* scripts = Produce<MonoManager>();
            scripts->GetAssemblyNames() = {"OxlenEngine.dll", "Filters.dll"};
            scripts->AwakeFromLoad(kAwakePlain);
        }
        InitAudioModule();
        audio = std::make_unique<CaptureAudio>();
    }

    void TearDown() override
    {
        // The behaviours go while the module and the kit run, so their filters are released through them.
        for (GameObject* gameObject : gameObjects)
            DestroyObjectImmediate(gameObject, false);
        audio.reset();
        ShutAudioModule();
        ScriptEngineStartTest::TearDown();
    }

    // An active game object with its Transform.
    GameObject* MakeGameObject()
    {
        auto* gameObject = Produce<GameObject>();
        gameObject->Reset();
        gameObject->SetName("Speaker");
        auto* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        // Activated before sources and filters join, so a component added later lands on an active
        // object and its filter exists as soon as AddFilter returns.
        gameObject->Activate();
        // Kept for TearDown, which destroys each entry. A test may destroy a component itself, but
        // destroying the game object would leave a dead pointer in this list.
        gameObjects.push_back(gameObject);
        return gameObject;
    }

    // A behaviour of the filter script class, added to the game object.
    MonoBehaviour* AddFilter(GameObject& gameObject, const char* className)
    {
        auto* script = Produce<MonoScript>();
        script->Init("", className, "Game", "Filters.dll", false);
        script->AwakeFromLoad(kAwakePlain);
        auto* behaviour = Produce<MonoBehaviour>();
        // The behaviour refers to its script by instance ID and gets it before joining the object:
        // adding it to an active object sets the filter up, and by then the class must be known.
        behaviour->SetScript(script->GetInstanceID());
        gameObject.AddComponentInternal(behaviour);
        return behaviour;
    }

    static FMOD::DSP* UnitOf(MonoBehaviour& behaviour)
    {
        // Looked up afresh on each call, since a kit restart replaces the units and a pointer kept
        // from before must not be used. The result is null when the behaviour has no filter.
        AudioCustomFilter* filter = AudioCustomFilter::FindFor(behaviour);
        return filter != nullptr ? filter->GetDSP() : nullptr;
    }

    static bool BypassOf(FMOD::DSP* dsp)
    {
        bool bypass = false;
        dsp->getBypass(&bypass);
        return bypass;
    }

    // The loudest left sample of the next blocks, after the frame that starts what was played.
    float HeardAfterFrame()
    {
        audio->Frame();
        // This block is pulled and dropped, so the level is taken from the second block, once
        // playing is under way.
        audio->Pull(kFilterBlock);
        return CaptureAudio::Loudest(audio->Pull(kFilterBlock));
    }

    std::unique_ptr<CaptureAudio> audio;
    std::vector<GameObject*> gameObjects;
};

TEST_F(AudioCustomFilterTest, AFilterOnTheSourceChangesTheMixedSamplesOfWholeStereoBlocks)
{
    GameObject* gameObject = MakeGameObject();
    AudioSource* source = CaptureAudio::AddSource(*gameObject, audio->MakeClip("tone", 2.0f, 0.5f));
    MonoBehaviour* halver = AddFilter(*gameObject, "Halver");
    ASSERT_NE(UnitOf(*halver), nullptr);
    EXPECT_FALSE(BypassOf(UnitOf(*halver)));

    source->Play(0.0);
    EXPECT_NEAR(HeardAfterFrame(), 0.25f, 1e-3f);
    EXPECT_EQ(filter_scripts::LastSeen().length, 2 * kFilterBlock);
    EXPECT_EQ(filter_scripts::LastSeen().channels, 2);

    // Disabled, the behaviour's unit is bypassed and the block passes as it was.
    halver->SetEnabled(false);
    EXPECT_TRUE(BypassOf(UnitOf(*halver)));
    // Read after the disabling and compared after another block: an equal count shows that a
    // bypassed unit does not call the script at all, rather than calling it and dropping the
    // result.
    const int calls = filter_scripts::LastSeen().calls;
    EXPECT_NEAR(CaptureAudio::Loudest(audio->Pull(kFilterBlock)), 0.5f, 1e-3f);
    EXPECT_EQ(filter_scripts::LastSeen().calls, calls);
}

TEST_F(AudioCustomFilterTest, AThrowingFilterIsLoggedAndPassesTheBlockUnchanged)
{
    GameObject* gameObject = MakeGameObject();
    AudioSource* source = CaptureAudio::AddSource(*gameObject, audio->MakeClip("tone", 2.0f, 0.5f));
    AddFilter(*gameObject, "Thrower");
    ConsoleCapture console;
    source->Play(0.0);
    EXPECT_NEAR(HeardAfterFrame(), 0.5f, 1e-3f);
    EXPECT_GT(filter_scripts::LastSeen().calls, 0);
    const std::vector<ConsoleCapture::Line> logged = console.Texts();
    // One line per callback: two failing callbacks have to give two lines, so a repeated exception
    // is neither merged nor dropped.
    EXPECT_EQ(logged.size(), static_cast<size_t>(filter_scripts::LastSeen().calls));
    for (const ConsoleCapture::Line& line : logged)
        EXPECT_THAT(line.text, ::testing::HasSubstr("InvalidOperationException: filter broke"));
}

TEST_F(AudioCustomFilterTest, TheReadCallbackKeepsToItsBuffers)
{
    GameObject* gameObject = MakeGameObject();
    MonoBehaviour* halver = AddFilter(*gameObject, "Halver");
    FMOD::DSP* unit = UnitOf(*halver);
    ASSERT_NE(unit, nullptr);
    // The callback is called directly, outside any mix. Its state names the unit and nothing else,
    // so the unit is all it has to find its filter by.
    FMOD_DSP_STATE state{unit, nullptr};
    constexpr unsigned int kFrames = 8;
    struct Case
    {
        const char* what;
        bool enabled;
        int inChannels;
        int outChannels;
        size_t written;
    };
    const Case cases[] = {
        {"six channels into stereo write the output's frames only", true, 6, 2, 2 * kFrames},
        {"stereo into stereo", true, 2, 2, 2 * kFrames},
        {"a disabled behaviour writes nothing", false, 2, 2, 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        halver->SetEnabled(test.enabled);
        // With six channels this makes 48 samples in and 52 floats of room out, of which the 16 of
        // eight stereo frames may change. Copying by the input's channel count would overwrite 32
        // more.
        std::vector<float> in(static_cast<size_t>(test.inChannels) * kFrames, 0.8f);
        // Room past the output's frames shows any overrun.
        std::vector<float> out(static_cast<size_t>(test.inChannels) * kFrames + 4, -1.0f);
        EXPECT_EQ(AudioCustomFilter::ReadCallback(&state, in.data(), out.data(), kFrames, test.inChannels,
                                                  test.outChannels),
                  FMOD_OK);
        // Exact comparison works because halving only lowers the exponent: 0.8f * 0.5f is the very
        // float written as 0.4f.
        for (size_t index = 0; index < out.size(); ++index)
            EXPECT_EQ(out[index], index < test.written ? 0.4f : -1.0f) << index;
    }
}

TEST_F(AudioCustomFilterTest, ASourceWithoutAClipPlaysItsFirstFilterUntilTheFilterGoes)
{
    GameObject* gameObject = MakeGameObject();
    AudioSource* source = CaptureAudio::AddSource(*gameObject);
    MonoBehaviour* sine = AddFilter(*gameObject, "SineWriter");
    source->Play(0.0);
    EXPECT_EQ(source->GetPlayingDSP(), UnitOf(*sine));
    EXPECT_NEAR(HeardAfterFrame(), 0.25f, 1e-3f);

    // Destroys just the behaviour and leaves the game object to TearDown. The source must let go
    // of the unit at once, or it would go on playing one that is gone.
    DestroyObjectImmediate(sine, false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->GetPlayingDSP(), nullptr);
    EXPECT_EQ(CaptureAudio::Loudest(audio->Pull(kFilterBlock)), 0.0f);
}

TEST_F(AudioCustomFilterTest, AFilterOnAnObjectWithASourceAndAListenerStaysWithTheListener)
{
    GameObject* gameObject = MakeGameObject();
    auto* listener = Produce<AudioListener>();
    listener->Reset();
    gameObject->AddComponentInternal(listener);
    AudioSource* source = CaptureAudio::AddSource(*gameObject);
    MonoBehaviour* sine = AddFilter(*gameObject, "SineWriter");
    // The listener takes the filter as it is added.
    ASSERT_EQ(AudioCustomFilter::FindFor(*sine)->GetListenerOwner(), listener);

    ReportCapture reports;
    // Play finds no clip and a filter that already belongs to the listener, so it reports this and
    // leaves the source with nothing to play.
    source->Play(0.0);
    reports.ExpectReports({"In this case it was attached to the AudioListener first"});
    EXPECT_EQ(source->GetPlayingDSP(), nullptr);
    // The filter runs in the listener's effect path, over silence.
    EXPECT_NEAR(HeardAfterFrame(), 0.25f, 1e-3f);
}

TEST_F(AudioCustomFilterTest, AKitRestartKeepsTheBypassStates)
{
    GameObject* gameObject = MakeGameObject();
    AudioSource* source = CaptureAudio::AddSource(*gameObject, audio->MakeClip("tone", 2.0f, 0.5f));
    MonoBehaviour* running = AddFilter(*gameObject, "Halver");
    MonoBehaviour* bypassed = AddFilter(*gameObject, "Halver");
    source->Play(0.0);
    audio->Frame();
    // Set on the unit while the behaviour stays enabled, so after the restart the state can only
    // come from what was kept of the unit; deriving it from the behaviour would give false.
    UnitOf(*bypassed)->setBypass(true);

    audio->Manager().ReloadFMODSounds();
    ASSERT_NE(UnitOf(*running), nullptr);
    ASSERT_NE(UnitOf(*bypassed), nullptr);
    EXPECT_FALSE(BypassOf(UnitOf(*running)));
    EXPECT_TRUE(BypassOf(UnitOf(*bypassed)));
    // The restarted kit mixes through the one that runs.
    source->Play(0.0);
    EXPECT_NEAR(HeardAfterFrame(), 0.25f, 1e-3f);
}

TEST_F(AudioCustomFilterTest, ANewFilterIsBypassedUntilItsBehaviourApplies)
{
    GameObject* gameObject = MakeGameObject();
    MonoBehaviour* halver = AddFilter(*gameObject, "Halver");
    // A second filter for a behaviour that already has a running one. Built by hand, it has not
    // been through the behaviour's enabling, so its unit must still be bypassed. It goes at the
    // end of the test, before TearDown stops the kit.
    AudioCustomFilter filter(*halver);
    ASSERT_NE(filter.GetDSP(), nullptr);
    EXPECT_TRUE(BypassOf(filter.GetDSP()));
}

TEST_F(AudioCustomFilterTest, TheScriptBuffersFollowTheKitsBlockAndTheScriptDomain)
{
    AudioScriptBuffers& buffers = audio->Manager().GetScriptBuffers();
    EXPECT_EQ(buffers.GetFilterArrayObject(), nullptr);
    GetGlobalCallbacks().Run(kScriptDomainReloadCallbacks);
    ASSERT_NE(buffers.GetFilterArrayObject(), nullptr);
    ASSERT_NE(buffers.GetPCMArrayObject(), nullptr);
    EXPECT_EQ(ScriptingArrayLength(buffers.GetPCMArrayObject()), 4096u);
    int outputChannels = 0;
    int maxInputChannels = 0;
    audio->Manager().GetFMODSystem()->getSoftwareFormat(nullptr, nullptr, &outputChannels, &maxInputChannels,
                                                        nullptr, nullptr);
    // The shared array has to hold a block in the wider of the two formats: 1024 frames need 2048
    // floats at two channels and 6144 at six.
    const auto filterLength = static_cast<int32_t>(kFilterBlock) * std::max(outputChannels, maxInputChannels);
    EXPECT_EQ(buffers.GetFilterArrayLength(), filterLength);
    // A filter array of another length starts with the shared array's samples.
    static_cast<float*>(ScriptingArrayElementAddress(buffers.GetFilterArrayObject(), 0, sizeof(float)))[0] =
        3.0f;
    // 1024 * 2 + 1 is odd, while the shared length is a multiple of 1024, so this request can
    // never match the shared array.
    ScriptingArray* other = buffers.GetFilterArray(kFilterBlock * 2 + 1);
    EXPECT_EQ(ScriptingArrayLength(other), kFilterBlock * 2 + 1);
    EXPECT_EQ(static_cast<float*>(ScriptingArrayElementAddress(other, 0, sizeof(float)))[0], 3.0f);
    EXPECT_EQ(buffers.GetFilterArray(static_cast<uint32_t>(filterLength)), buffers.GetFilterArrayObject());
}
} // namespace
