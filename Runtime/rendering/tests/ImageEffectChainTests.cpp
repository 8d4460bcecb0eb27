/*
 * Checks in which order image filters run, which textures they read and write, and when the
 * temporaries between them are made and released. Filters are callbacks that write their arguments
 * to a static log, while the fixture's texture and shader doubles keep logs of their own. A
 * typical test adds effects, prepares the temporaries, clears the texture log and runs the chain,
 * so that only the run's own calls are compared. The last test goes through a camera and its own
 * chain instead. The static log and name table outlive a test, which is why SetUp empties them.
 */
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/effects/ImageEffectChain.h"
#include "Runtime/rendering/effects/RenderImageEffects.h"
#include "Runtime/rendering/tests/CameraFixture.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the filters were called with: "name source destination" by the objects' instance IDs (0 none).
std::vector<std::string> s_Calls;
// The behaviours' names (a component's own name is its game object's).
std::map<const Object*, std::string> s_Names;

// A null source or destination is logged as 0, which no longer tells it from a texture ID of 0.
// The name must have been entered in s_Names, as Behaviour does; looking up an unknown target adds
// an empty name.
void RecordFilter(MonoBehaviour* target, Object* source, Object* destination)
{
    s_Calls.push_back(s_Names[target] + " " +
                      std::to_string(source != nullptr ? source->GetInstanceID() : 0) + " " +
                      std::to_string(destination != nullptr ? destination->GetInstanceID() : 0));
}

// Does nothing when run; its use is to be a second callback on the same behaviour, so that removal
// can be seen to match the callback as well as the target.
void OtherFilter(MonoBehaviour*, Object*, Object*) {}

// Chains on the recording device with render textures enabled; the "render textures" handed out are game
// objects, so that the filters receive objects of their IDs.
class ImageEffectChainTest : public CameraTest
{
protected:
    // Starts the object model with its own registration callback and does not go through the base
    // SetUp. MonoBehaviour has to be registered before the classes are post-initialized, and both
    // must be done before objects are produced.
    void SetUp() override
    {
        StartSerialization();
        StartObjectModel(&RegisterBehaviourClasses);
        PostInitializeAllClasses();
        ResetGfxCaps();
        // Has to follow ResetGfxCaps, which would undo it. With 0 here the chain makes no
        // temporaries and runs no filters.
        GetGfxCaps().npotRenderTextureSupport = 1;
        SetGfxDevice(&device);
        textures.renderTexturesEnabled = true;
        gameObject = Produce<GameObject>();
        // The transform takes component index 0, so the behaviours added later have indices from 1
        // up in the order they are made.
        gameObject->AddComponentInternal(Produce<Transform>());
        s_Calls.clear();
        s_Names.clear();
    }
    // The global device pointer refers to a member of this fixture, so it is cleared before the
    // member is destroyed. The capabilities are reset so that the value set here does not reach
    // later tests.
    void TearDown() override
    {
        SetGfxDevice(nullptr);
        ResetGfxCaps();
        CameraTest::TearDown();
    }
    static void RegisterBehaviourClasses(void*)
    {
        RegisterClasses(nullptr);
        RegisterMonoBehaviourClass();
    }

    // A behaviour named after its letter, on the test's game object unless told otherwise.
    MonoBehaviour* Behaviour(const char* name, bool onGameObject = true)
    {
        // A behaviour kept off the game object has no place in a component list, which the chain
        // treats as index -1.
        MonoBehaviour* behaviour = Produce<MonoBehaviour>();
        s_Names[behaviour] = name;
        if (onGameObject)
            gameObject->AddComponentInternal(behaviour);
        return behaviour;
    }
    static std::vector<std::string> Names(const std::vector<ImageEffectEntry>& entries)
    {
        std::vector<std::string> names;
        for (const ImageEffectEntry& entry : entries)
            names.push_back(s_Names[entry.target]);
        return names;
    }
    // An object standing for a render texture.
    int32_t Texture() { return Produce<GameObject>()->GetInstanceID(); }
    std::string Id(int32_t id) { return std::to_string(id); }

    RecordingGfxDevice device;
    GameObject* gameObject = nullptr;
    ImageEffectChain chain;
};

TEST_F(ImageEffectChainTest, EffectsAreOrderedByComponentIndexAndRemovedFromBothLists)
{
    MonoBehaviour* a = Behaviour("a");
    MonoBehaviour* b = Behaviour("b");
    MonoBehaviour* c = Behaviour("c");
    MonoBehaviour* loose = Behaviour("loose", false);
    // The two flags of an entry say that the filter turns high range into low range, and that it
    // belongs to the after-opaque list and not the end list. The effects are added out of order on
    // purpose: a, b and c have component indices 1, 2 and 3, and insertion has to sort them.
    chain.AddEffect({c, &RecordFilter, false, false});
    chain.AddEffect({a, &RecordFilter, false, false});
    chain.AddEffect({b, &RecordFilter, false, false});
    chain.AddEffect({a, &OtherFilter, false, false});
    chain.AddEffect({loose, &RecordFilter, false, false});
    chain.AddEffect({b, &RecordFilter, false, true});
    EXPECT_THAT(Names(chain.GetEndEffects()), ElementsAre("loose", "a", "a", "b", "c"))
        << "an equal index goes after the entries already there; none (-1) goes first";
    EXPECT_THAT(Names(chain.GetAfterOpaqueEffects()), ElementsAre("b"));

    // Removal goes by target and callback together and looks in both lists: b disappears from
    // each, while a loses just its OtherFilter entry and keeps RecordFilter.
    chain.RemoveEffect(b, &RecordFilter);
    chain.RemoveEffect(a, &OtherFilter);
    EXPECT_THAT(Names(chain.GetEndEffects()), ElementsAre("loose", "a", "c"));
    EXPECT_FALSE(chain.HasAfterOpaqueEffects());
    EXPECT_EQ(chain.GetEndEffects()[1].callback, &RecordFilter);
}

TEST_F(ImageEffectChainTest, TemporariesAreMadeOnlyForFiltersAndTheSecondStaysLowRangeAfterAnLDRFilter)
{
    chain.PrepareTemporaries(false, true, 4);
    EXPECT_THAT(textures.calls, IsEmpty()) << "no filters, not forced";

    // The first temporary has a depth buffer and the high range format 2, as the scene is drawn
    // into it. The second has no depth, and format 0 because the filter's output is low range
    // already.
    chain.AddEffect({Behaviour("a"), &RecordFilter, true, true});
    chain.PrepareTemporaries(false, true, 4);
    EXPECT_THAT(textures.calls,
                ElementsAre("GetTemporary 100 depth 2 format 2 aa 4", "SetTexelSizeFlip 100 true",
                            "SetName 100 ImageEffects Temp", "GetTemporary 101 depth 0 format 0 aa 4",
                            "SetTexelSizeFlip 101 true", "SetName 101 ImageEffects Temp"));
    EXPECT_EQ(chain.GetFirstTemporary(), 100);
    EXPECT_EQ(chain.GetSecondTemporary(), 101);

    textures.calls.clear();
    // A fresh chain has no filters, so its temporaries come from being forced alone. Preparing one
    // texture logs three calls, which puts the request for the second at index 3; the IDs go on
    // from 100 and 101, so it is 103.
    ImageEffectChain forced;
    forced.PrepareTemporaries(true, true, 1);
    EXPECT_EQ(textures.calls[3], "GetTemporary 103 depth 0 format 2 aa 1") << "no LDR filter: both HDR";
}

TEST_F(ImageEffectChainTest, WithoutNonPowerOfTwoRenderTexturesTheErrorIsReportedOncePerProcess)
{
    GetGfxCaps().npotRenderTextureSupport = 0;
    chain.AddEffect({Behaviour("a"), &RecordFilter, false, false});
    // The report is made once in the whole process, so it must not have been used up earlier. The
    // other tests on this fixture keep clear of it because SetUp turns the support on. The second
    // PrepareTemporaries call shows that the error is not repeated.
    ReportCapture reports;
    chain.PrepareTemporaries(false, false, 1);
    chain.PrepareTemporaries(false, false, 1);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text,
              "can't use image filters (npot-RT are not supported or RT are disabled completely)");
    // With no temporaries prepared the run must return without calling the filter, which would
    // otherwise have no source to read.
    chain.RunChain(0, false, false, false, false);
    EXPECT_THAT(s_Calls, IsEmpty());
    EXPECT_THAT(textures.calls, IsEmpty());
}

TEST_F(ImageEffectChainTest, OneFilterWritesStraightIntoTheFinalTargetAndTheEndRunGivesBothSlotsBack)
{
    const int32_t first = Texture(), second = Texture(), target = Texture();
    // The double hands these IDs out in order, so the first request gets the source and the second
    // the spare. They belong to real objects, which lets the filter be passed objects and log
    // their IDs.
    textures.temporaries = {first, second};
    MonoBehaviour* a = Behaviour("a");
    chain.AddEffect({a, &RecordFilter, false, false});
    chain.PrepareTemporaries(false, false, 1);
    textures.calls.clear();

    chain.RunChain(target, false, false, false, false);
    EXPECT_THAT(s_Calls, ElementsAre("a " + Id(first) + " " + Id(target)));
    EXPECT_EQ(chain.GetLastDestination(), target);
    EXPECT_EQ(chain.GetFirstTemporary(), 0);
    // The second temporary was not needed by a single filter but is released all the same, and
    // both slots go back to 0, so a later run cannot pick up a texture that was given back.
    EXPECT_EQ(chain.GetSecondTemporary(), 0);
    EXPECT_THAT(textures.calls,
                ElementsAre("SetTexelSizeFlip " + Id(first) + " true", "ReleaseTemporary " + Id(first),
                            "ReleaseTemporary " + Id(second)));
}

TEST_F(ImageEffectChainTest, TwoFiltersPingPongAndAnLDRFilterGivesTheHighRangeSourceBack)
{
    const int32_t first = Texture(), second = Texture(), pingPong = Texture(), target = Texture();
    textures.temporaries = {first, second, pingPong};
    chain.AddEffect({Behaviour("a"), &RecordFilter, true, false});
    chain.AddEffect({Behaviour("b"), &RecordFilter, false, false});
    chain.PrepareTemporaries(false, true, 1);
    textures.calls.clear();

    chain.RunChain(target, false, false, false, true);
    // Only the last filter writes into the target. The one before it needs a texture between, and
    // a third, low range one is requested for that although the second temporary is free.
    EXPECT_THAT(s_Calls,
                ElementsAre("a " + Id(first) + " " + Id(pingPong), "b " + Id(pingPong) + " " + Id(target)));
    // The high range source is released as soon as the low range filter has read it, ahead of the
    // texture the second filter reads. The unused second temporary goes last, at the end of the
    // run.
    EXPECT_THAT(textures.calls,
                ElementsAre("GetTemporary " + Id(pingPong) + " depth 0 format 0 aa 1",
                            "SetTexelSizeFlip " + Id(pingPong) + " true",
                            "SetName " + Id(pingPong) + " ImageEffects Temp", "ReleaseTemporary " + Id(first),
                            "SetTexelSizeFlip " + Id(pingPong) + " true", "ReleaseTemporary " + Id(pingPong),
                            "ReleaseTemporary " + Id(second)));
    EXPECT_EQ(GetImageFilterRunState().insideCallback, false);
}

TEST_F(ImageEffectChainTest,
       AnAfterOpaqueRunWritesIntoTheSecondTemporaryForTheEndRunWhichCopiesWithoutFilters)
{
    const int32_t first = Texture(), second = Texture(), target = Texture();
    textures.temporaries = {first, second};
    chain.AddEffect({Behaviour("a"), &RecordFilter, false, true});
    chain.PrepareTemporaries(true, false, 1);

    // The third flag selects the after-opaque run. Such a run does not write into the target it is
    // given: more is still to be drawn, so its result goes into the second temporary, which stays
    // allocated and becomes the source of the end run.
    chain.RunChain(target, true, true, false, false);
    EXPECT_THAT(s_Calls, ElementsAre("a " + Id(first) + " " + Id(second)));
    EXPECT_EQ(chain.GetLastDestination(), second);
    EXPECT_EQ(chain.GetEndRunSource(true, false), second);

    // There is no end filter, but the picture is still in the second temporary, so the end run has
    // to copy it or the target would stay without it.
    chain.RunChain(target, true, false, false, false);
    EXPECT_THAT(shaders.calls, ElementsAre("BlitCopy " + Id(second) + " " + Id(target)));
    EXPECT_EQ(chain.GetLastDestination(), target);
}
} // namespace

namespace
{
TEST_F(ImageEffectChainTest, ACameraWithFiltersDrawsIntoTheFirstIntermediateWhichTheEndRunFilters)
{
    const int32_t first = Texture(), second = Texture();
    textures.temporaries = {first, second};
    Camera* camera = NewCameraObject();
    // The effect goes into the camera's own chain, in its render loop context; the fixture's chain
    // takes no part in this test.
    camera->GetRenderLoopContext().imageEffects.AddEffect({Behaviour("a"), &RecordFilter, false, false});

    camera->SetupRenderDefault(kRenderPrepareImageEffects);
    EXPECT_EQ(camera->GetCurrentTargetTextureID(), first);
    // An after-opaque run without filters must leave the target alone, so that the drawing that
    // follows still lands in the texture the end run reads.
    RenderImageEffects(camera->GetRenderLoopContext(), 0, true);
    EXPECT_THAT(s_Calls, IsEmpty()) << "no after-opaque filters";
    EXPECT_EQ(camera->GetCurrentTargetTextureID(), first);
    // Target 0 has no texture object, so the filter gets a null destination, logged as 0.
    RenderImageEffects(camera->GetRenderLoopContext(), 0, false);
    EXPECT_THAT(s_Calls, ElementsAre("a " + Id(first) + " 0"));
}
} // namespace
