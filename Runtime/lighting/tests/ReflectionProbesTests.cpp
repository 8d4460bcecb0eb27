/*
 * Drives the reflection probe manager through its default reflection, the texture it picks for a
 * probe and the rendering of realtime probes. ScheduleRender puts a probe's work into either the
 * sliced or the immediate queue, and ProcessJobs carries it out, taking one sliced job per call.
 * Rendering uses target sets from a pool, which a probe holds from its first capture until it
 * finishes or is unregistered. Jobs run only while the quality settings allow realtime probes, so
 * tests that render call UseQualitySettings first.
 */
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/lighting/reflection/ReflectionProbes.h"
#include "Runtime/lighting/tests/ReflectionProbeFixture.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/textures/TextureDecodeValues.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
class ReflectionProbesTest : public ReflectionProbeTest
{
protected:
    // Scheduling is left to the test, as this queues nothing itself. All these probes share
    // resolution 16, which lets them use each other's pooled targets.
    ReflectionProbeRecord& RealtimeProbe(int32_t slicing)
    {
        ReflectionProbeRecord& probe = NewProbe(Vector3f(), Vector3f(2.0f, 2.0f, 2.0f));
        probe.mode = kReflectionProbeRealtime;
        probe.timeSlicing = slicing;
        probe.resolution = 16;
        return probe;
    }
    // Gives each sliced job as its face mask and kind, in queue order. The mask has one bit per
    // cube face, so 63 = 1 + 2 + 4 + 8 + 16 + 32 stands for all six.
    std::vector<std::pair<uint32_t, int32_t>> QueuedJobs()
    {
        std::vector<std::pair<uint32_t, int32_t>> jobs;
        for (const ProbeRenderJob& job : Manager().GetSlicedJobs())
            jobs.emplace_back(job.faceMask, job.kind);
        return jobs;
    }
};
} // namespace

TEST_F(ReflectionProbesTest, WithoutProbesEveryUpdateRebuildsEmptyArraysAndTheDefaultRecordWithoutACamera)
{
    Manager().Update();
    // The second update must come out the same as the first, with nothing piling up in the arrays.
    Manager().Update();
    EXPECT_TRUE(Manager().GetCubeBoxes().empty());
    EXPECT_TRUE(Manager().GetCubeData().empty());
    EXPECT_TRUE(Manager().GetCardData().empty());
    // The capture camera is made only when a job needs it, so updates without probes must not
    // create one.
    EXPECT_FALSE(Manager().HasCaptureCamera());
    const ReflectionProbeBlend record = Manager().GetDefaultRecord();
    EXPECT_EQ(record.blend, 0.0f);
    EXPECT_EQ(record.probes[0], record.probes[1]);
    EXPECT_EQ(record.probes[0].boxCenter, Vector3f());
    EXPECT_EQ(record.probes[0].position.w, 0.0f);
}

TEST_F(ReflectionProbesTest, AnUnresolvedDefaultUsesTheBlackCubeAndTheDefaultDecode)
{
    ASSERT_NE(GetBlackCubeTexture(), nullptr);
    // No object has this instance ID, so the manager has to fall back to the black cube.
    Manager().SetDefaultReflection(987654, 0.5f);
    const ReflectionProbeBlend record = Manager().GetDefaultRecord();
    EXPECT_EQ(record.probes[0].cubeTextureID, GetBlackCubeTextureID());
    EXPECT_EQ(record.probes[1].cubeTextureID, GetBlackCubeTextureID());
    // The intensity of 0.5 has no effect on the fallback: these are the plain decode values. For a
    // cube that resolves, below, it does count.
    EXPECT_EQ(record.probes[0].decodeValues, GetTextureDecodeValues(0, false));
    // Two kinds of ID are in play: the record carries the texture ID, while the manager's default
    // is given as an instance ID.
    EXPECT_EQ(Manager().GetDefaultTextureID(), GetBlackCubeTexture()->GetInstanceID());

    // A resolving cube is used with its decode values at the intensity.
    Texture2D& cube = NewTexture(4, 4, true);
    Manager().SetDefaultReflection(cube.GetInstanceID(), 0.5f);
    EXPECT_EQ(Manager().GetDefaultRecord().probes[0].cubeTextureID, cube.GetTextureID());
    EXPECT_EQ(Manager().GetDefaultDecode(),
              GetTextureDecodeValuesWithIntensity(cube.GetUsageMode(), false, 0.5f));
}

TEST_F(ReflectionProbesTest, TheRenderSettingsHandTheirDefaultReflectionOverWhenTheyAwake)
{
    Texture2D& custom = NewTexture(4, 4, true);
    RenderSettings& settings = NewRenderSettings();
    settings.SetCustomReflection(custom.GetInstanceID());
    settings.SetReflectionIntensity(0.25f);
    // The custom texture is already set at this point, but mode 0 must ignore it.
    settings.AwakeFromLoad(kAwakePlain);
    EXPECT_EQ(Manager().GetDefaultTextureID(), GetBlackCubeTexture()->GetInstanceID()) << "mode 0: generated";
    settings.SetDefaultReflectionMode(1);
    // The settings hand the reflection over when they awake, so the new mode needs a second awake
    // to reach the manager.
    settings.AwakeFromLoad(kAwakePlain);
    EXPECT_EQ(Manager().GetDefaultTextureID(), custom.GetInstanceID());
}

TEST_F(ReflectionProbesTest, AProbesTextureFollowsItsModeAndAnUnknownModeIsReported)
{
    ReflectionProbeRecord& probe = NewProbe(Vector3f(1.0f, 2.0f, 3.0f), Vector3f(-2.0f, 4.0f, 6.0f));
    probe.bakedTextureID = 11;
    probe.customTextureID = 12;
    probe.boxOffset = Vector3f(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(Manager().GetProbeTextureID(probe), 11);
    probe.mode = kReflectionProbeCustom;
    EXPECT_EQ(Manager().GetProbeTextureID(probe), 12);
    probe.mode = kReflectionProbeRealtime;
    // The baked and custom IDs are both set, yet a realtime probe uses neither: until its first
    // render is finished it shows the black cube.
    EXPECT_EQ(Manager().GetProbeTextureID(probe), GetBlackCubeTexture()->GetInstanceID())
        << "not yet rendered";
    const ProbeBox box = ReflectionProbes::GetProbeBounds(probe);
    // The offset is added to the position, (1, 2, 3) + (1, 0, 0). The extents are half the size
    // without its sign, so the width of -2 gives 1 and the box is never inside out.
    EXPECT_EQ(box.center, Vector3f(2.0f, 2.0f, 3.0f));
    EXPECT_EQ(box.extents, Vector3f(1.0f, 2.0f, 3.0f));

    probe.mode = 7;
    ReportCapture reports;
    EXPECT_EQ(Manager().GetProbeTextureID(probe), 0);
    // ElementsAre with one text asks for exactly one report, and the ID that goes with it is 0,
    // which names no texture.
    reports.ExpectTexts(ElementsAre("Unknown probe mode: 7"));
}

TEST_F(ReflectionProbesTest, AProbeScheduledTwiceWhileUpdatingKeepsItsFirstFrameAndQueue)
{
    ReflectionProbeRecord& probe = RealtimeProbe(kProbeSlicingAllFacesAtOnce);
    // Sets up by hand the state of a probe whose render is under way. Scheduling it must return
    // the frame already noted, 41, and queue nothing.
    probe.scheduledFrame = 41;
    probe.updating = true;
    EXPECT_EQ(Manager().ScheduleRender(probe, kProbeSlicingAllFacesAtOnce, 0, false), 41);
    EXPECT_TRUE(Manager().GetSlicedJobs().empty());

    probe.updating = false;
    Manager().ScheduleRender(probe, kProbeSlicingAllFacesAtOnce, 0, false);
    // All faces at once means one capture job for the six faces, followed by two filter jobs,
    // which also cover all of them. Their order matters, because the filters work on what was
    // captured.
    EXPECT_EQ(QueuedJobs(), (std::vector<std::pair<uint32_t, int32_t>>{{63, 0}, {63, 1}, {63, 2}}));
    EXPECT_TRUE(probe.updating);
    // The previous call set the updating flag, so this one is turned away like the first and the
    // queue stays at 3.
    Manager().ScheduleRender(probe, kProbeSlicingAllFacesAtOnce, 0, false);
    EXPECT_EQ(Manager().GetSlicedJobs().size(), 3u);

    // Without slicing one immediate job does everything, queued once.
    ReflectionProbeRecord& now = RealtimeProbe(kProbeSlicingNone);
    Manager().ScheduleRender(now, kProbeSlicingNone, 0, false);
    // The last argument differs from the call before, and still no second job is added.
    Manager().ScheduleRender(now, kProbeSlicingNone, 0, true);
    ASSERT_EQ(Manager().GetImmediateJobs().size(), 1u);
    EXPECT_EQ(Manager().GetImmediateJobs()[0].kind, kProbeJobEverything);
    EXPECT_TRUE(now.renderRequested);
}

TEST_F(ReflectionProbesTest, JobsWaitWhileRealtimeProbesAreOffAndRunOneAFrameOnceOn)
{
    // The returned level is a reference into the live settings, which is how the test switches
    // realtime probes on further down.
    QualitySetting& level = UseQualitySettings(false);
    ReflectionProbeRecord& probe = RealtimeProbe(kProbeSlicingIndividualFaces);
    probe.refreshMode = 1;
    // No ScheduleRender is needed here: with this refresh mode the update schedules the probe by
    // itself.
    Manager().Update();
    // Individual faces give six captures with one bit each, then the two filter jobs over all
    // faces: 8 jobs in all.
    EXPECT_EQ(QueuedJobs(), (std::vector<std::pair<uint32_t, int32_t>>{
                                {1, 0}, {2, 0}, {4, 0}, {8, 0}, {16, 0}, {32, 0}, {63, 1}, {63, 2}}));
    EXPECT_FALSE(Manager().ProcessJobs());
    EXPECT_EQ(Manager().GetRealtimeSetting(), 0);
    EXPECT_EQ(Manager().GetSlicedJobs().size(), 8u) << "the jobs wait";

    level.realtimeReflectionProbes = true;
    // Seven calls take the queue from 8 down to 1, each one returning false because the render is
    // not complete yet.
    for (size_t remaining = 7; remaining > 0; --remaining)
    {
        EXPECT_FALSE(Manager().ProcessJobs());
        EXPECT_EQ(Manager().GetSlicedJobs().size(), remaining);
    }
    // Now that jobs have run the camera exists. It is left disabled, as the manager makes it
    // render when a job asks for it.
    EXPECT_TRUE(Manager().HasCaptureCamera());
    const Camera* camera = &Manager().GetCaptureCamera();
    EXPECT_STREQ(camera->GetGameObject()->GetName(), "Reflection Probes Camera");
    EXPECT_EQ(camera->GetGameObject()->GetHideFlags(), 61u);
    EXPECT_FALSE(camera->GetEnabled());
    EXPECT_TRUE(Manager().ProcessJobs()) << "the last job finishes the render";
    // Finishing does three things: the realtime texture becomes valid and is what the probe shows,
    // the updating flag is cleared so that the probe can be scheduled again, and the target set is
    // given up.
    EXPECT_TRUE(probe.realtimeTextureValid);
    EXPECT_FALSE(probe.updating);
    EXPECT_EQ(probe.targetSet, nullptr);
    EXPECT_EQ(Manager().GetProbeTextureID(probe), probe.realtimeTexture->GetInstanceID());
}

TEST_F(ReflectionProbesTest, ProbesOfEqualSettingsShareTheirPooledTexturesOneAfterTheOther)
{
    UseQualitySettings(true);
    ReflectionProbeRecord& first = RealtimeProbe(kProbeSlicingNone);
    ReflectionProbeRecord& second = RealtimeProbe(kProbeSlicingNone);
    Manager().ScheduleRender(first, kProbeSlicingNone, 0, false);
    // The first probe is finished before the second is scheduled, so its set is free again by the
    // time the second needs one.
    Manager().ProcessJobs();
    ASSERT_EQ(Manager().GetTargetPool().size(), 1u);
    EXPECT_TRUE(Manager().GetTargetPool()[0]->free);
    Manager().ScheduleRender(second, kProbeSlicingNone, 0, false);
    Manager().ProcessJobs();
    EXPECT_EQ(Manager().GetTargetPool().size(), 1u) << "the second reused the first's set";

    ReflectionProbeRecord& larger = RealtimeProbe(kProbeSlicingNone);
    // A set made for resolution 16 does not suit 32, so the pool grows although its one set is
    // free.
    larger.resolution = 32;
    Manager().ScheduleRender(larger, kProbeSlicingNone, 0, false);
    Manager().ProcessJobs();
    EXPECT_EQ(Manager().GetTargetPool().size(), 2u);
}

TEST_F(ReflectionProbesTest, ARenderIntoATargetTextureDestroysTheRealtimeTextureAndKeepsUpdating)
{
    UseQualitySettings(true);
    ReflectionProbeRecord& probe = RealtimeProbe(kProbeSlicingNone);
    Manager().ScheduleRender(probe, kProbeSlicingNone, 0, false);
    Manager().ProcessJobs();
    ASSERT_NE(probe.realtimeTexture, nullptr);
    // The ID is kept instead of the pointer because the next render destroys the texture; looking
    // the ID up afterwards must find nothing.
    const int32_t realtime = probe.realtimeTexture->GetInstanceID();
    const int32_t finished = probe.finishedFrame;

    RenderTexture* target = Produce<RenderTexture>();
    target->Reset();
    Manager().ScheduleRender(probe, kProbeSlicingNone, target->GetInstanceID(), false);
    Manager().ProcessJobs();
    EXPECT_EQ(probe.realtimeTexture, nullptr);
    EXPECT_EQ(DereferencePPtr<RenderTexture>(realtime), nullptr);
    EXPECT_TRUE(probe.updating);
    // The frame noted after the first render is unchanged, as a render into a target texture does
    // not count as finishing the probe's own.
    EXPECT_EQ(probe.finishedFrame, finished);
}

TEST_F(ReflectionProbesTest, AProbeLeavingWithQueuedJobsTakesThemAndFreesItsTargets)
{
    UseQualitySettings(true);
    // Made by hand rather than with NewProbe, because it has to be destroyed in the middle of the
    // test while the fixture keeps its probes until TearDown.
    auto leaving = std::make_unique<ReflectionProbeRecord>();
    leaving->mode = kReflectionProbeRealtime;
    leaving->resolution = 16;
    RegisterReflectionProbe(*leaving);
    ReflectionProbeRecord& staying = RealtimeProbe(kProbeSlicingAllFacesAtOnce);
    Manager().ScheduleRender(*leaving, kProbeSlicingAllFacesAtOnce, 0, false);
    Manager().ScheduleRender(staying, kProbeSlicingAllFacesAtOnce, 0, false);
    // Of the six queued jobs this runs the first, the leaving probe's capture. Its two filter jobs
    // and the three jobs of the other probe remain.
    Manager().ProcessJobs();
    ASSERT_NE(leaving->targetSet, nullptr) << "its capture has begun";
    ASSERT_FALSE(Manager().GetTargetPool()[0]->free);

    // The freed record's two filter jobs would run on it next.
    UnregisterReflectionProbe(*leaving);
    // Checked before the record is destroyed on the next lines. The set returns to the pool even
    // though the render was never finished.
    EXPECT_EQ(leaving->targetSet, nullptr);
    EXPECT_TRUE(Manager().GetTargetPool()[0]->free);
    leaving.reset();
    EXPECT_EQ(Manager().GetSlicedJobs().size(), 3u) << "the other probe's jobs stay";

    // A probe leaving with an immediate job takes that too.
    auto now = std::make_unique<ReflectionProbeRecord>();
    now->mode = kReflectionProbeRealtime;
    RegisterReflectionProbe(*now);
    Manager().ScheduleRender(*now, kProbeSlicingNone, 0, false);
    ASSERT_EQ(Manager().GetImmediateJobs().size(), 1u);
    UnregisterReflectionProbe(*now);
    now.reset();
    EXPECT_TRUE(Manager().GetImmediateJobs().empty());

    // Each call takes one job off the queue, so this ends only because realtime probes are
    // allowed; with them switched off the jobs would wait forever.
    while (!Manager().GetSlicedJobs().empty())
        Manager().ProcessJobs();
    EXPECT_TRUE(staying.realtimeTextureValid);
    // The pool still has a single set, so the one freed by unregistering was fit for use again.
    EXPECT_EQ(Manager().GetTargetPool().size(), 1u) << "the other probe took the freed set";
}
