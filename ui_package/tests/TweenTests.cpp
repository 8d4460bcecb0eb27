/*
 * Tween records are tested alone through TweenValue and then through a runner that advances them
 * frame by frame. Values reach a receiver that stores them in the globals g_TweenedFloats and
 * g_TweenedColors, which the tests read and empty between steps. Starting a tween inside InFrame
 * matters for the expected numbers, because the first step is taken within the start and uses that
 * frame's time.
 */
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "support/GraphicFixture.h"
#include "ui_package/core/Tweens.h"

#include <gmock/gmock.h>

#include <vector>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;
using UIPackage::ColorTween;
using UIPackage::ColorTweenMode;
using UIPackage::FloatTween;
using UIPackage::FloatTweenRunner;

// Tweens report to a receiver; runners run on a behaviour of the test image, one frame every 1/8 s.
class TweenTest : public CanvasGraphicTest
{
protected:
    // Builds a delegate of the wanted action type on a new receiver. The method is looked up by
    // name and by its single parameter, so the name must match one of TweenReceiver's methods that
    // fits the action's argument.
    template <typename Action> static Action* Listener(const char* method)
    {
        ScriptingClass* receiverClass = script_runtime::ClassOf<TweenReceiver>();
        auto* receiver = script_runtime::New<TweenReceiver>();
        return static_cast<Action*>(api::Delegate::Create(
            script_runtime::ClassOf<Action>(), receiver, ScriptingClassFindMethod(receiverClass, method, 1)));
    }
    // Red, blue and alpha all differ between start and target, so a channel moved by the wrong
    // mode shows up in the result.
    static ColorTween Colors(ColorTweenMode mode)
    {
        ColorTween tween{};
        tween.m_StartColor = api::Color{1.0f, 0.0f, 0.0f, 1.0f};
        tween.m_TargetColor = api::Color{0.0f, 0.0f, 1.0f, 0.0f};
        tween.m_TweenMode = mode;
        tween.AddOnChangedCallback(Listener<api::EventAction<api::Color>>("TakeColor"));
        return tween;
    }
    // From 0 to 1 over 2.5 frames.
    static FloatTween Floats(bool ignoreTimeScale = false)
    {
        FloatTween tween{};
        tween.m_StartValue = 0.0f;
        tween.m_TargetValue = 1.0f;
        // At 0.125 s a frame this gives fractions of 0.4, 0.8 and 1.2, the last of which is
        // clamped to 1.
        tween.m_Duration = 0.3125f;
        tween.m_IgnoreTimeScale = ignoreTimeScale;
        tween.AddOnChangedCallback(Listener<api::EventAction<float>>("TakeFloat"));
        return tween;
    }
    // Each call makes a new owner, and the field keeps only the latest. With active set to false
    // the behaviour sits on an inactive object, which changes how a start is handled.
    FloatTweenRunner* Runner(bool active = true)
    {
        owner = NewObject("Owner", nullptr, active);
        FloatTweenRunner* runner = FloatTweenRunner::Make();
        runner->Init(Add<UIPackage::UIBehaviour>(owner, "RecordingHandler"));
        return runner;
    }
    // The values reported since the last call.
    static std::vector<float> Reported()
    {
        std::vector<float> values = g_TweenedFloats;
        g_TweenedFloats.clear();
        return values;
    }

    api::GameObject* owner = nullptr;
};

TEST_F(TweenTest, AColorTweenMovesTheChannelsOfItsModeWithTheFractionClamped)
{
    struct Case
    {
        ColorTweenMode mode;
        float fraction;
        api::Color expected;
    };
    // Channels outside the mode keep the start colour's value: RGB leaves alpha at 1, Alpha leaves
    // the colour red. Fractions of 1.7 and -0.3 give exactly the target and the start.
    const Case cases[] = {
        {ColorTweenMode::All, 0.5f, {0.5f, 0.0f, 0.5f, 0.5f}},
        {ColorTweenMode::RGB, 0.5f, {0.5f, 0.0f, 0.5f, 1.0f}},
        {ColorTweenMode::Alpha, 0.5f, {1.0f, 0.0f, 0.0f, 0.5f}},
        {ColorTweenMode::All, 1.7f, {0.0f, 0.0f, 1.0f, 0.0f}},
        {ColorTweenMode::All, -0.3f, {1.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        g_TweenedColors.clear();
        Colors(c.mode).TweenValue(c.fraction);
        ASSERT_EQ(g_TweenedColors.size(), 1u);
        const api::Color& got = g_TweenedColors[0];
        EXPECT_THAT((std::vector<float>{got.r, got.g, got.b, got.a}),
                    ElementsAre(FloatEq(c.expected.r), FloatEq(c.expected.g), FloatEq(c.expected.b),
                                FloatEq(c.expected.a)))
            << static_cast<int>(c.mode) << " at " << c.fraction;
    }

    FloatTween floats = Floats();
    floats.m_StartValue = 2.0f;
    floats.m_TargetValue = 4.0f;
    floats.TweenValue(1.7f);
    floats.TweenValue(-0.3f);
    // Inside the range the value is interpolated: 2 + 0.25 * (4 - 2) = 2.5.
    floats.TweenValue(0.25f);
    EXPECT_THAT(Reported(), ElementsAre(4.0f, 2.0f, 2.5f));

    // Without a change event nothing is reported and nothing raises.
    ColorTween silent{};
    EXPECT_FALSE(silent.ValidTarget());
    silent.TweenValue(0.5f);
}

TEST_F(TweenTest, ARunnerStepsOnceInsideTheStartThenOncePerFrameAndEndsOnTheEndValue)
{
    FloatTweenRunner* runner = Runner();
    InFrame([&] { runner->StartTween(Floats()); });
    EXPECT_THAT(Reported(), ElementsAre(FloatEq(0.4f)));
    frames->Run();
    EXPECT_THAT(Reported(), ElementsAre(FloatEq(0.8f)));
    frames->Run();
    EXPECT_THAT(Reported(), ElementsAre(1.0f)) << "the clamped step";
    frames->Run();
    // The value 1 arrives twice, first from the step that passes the duration and then from the
    // closing report one frame later. Code that counts reports must allow for both.
    EXPECT_THAT(Reported(), ElementsAre(1.0f)) << "the end value";
    frames->Run();
    EXPECT_THAT(Reported(), IsEmpty());

    // A record without a change event ends at once, without its end value.
    FloatTween silent{};
    silent.m_Duration = 1.0f;
    runner->StartTween(silent);
    frames->Run();
    EXPECT_THAT(Reported(), IsEmpty());
}

TEST_F(TweenTest, OnlyAnUnscaledTweenAdvancesWhileTheTimeScaleIsZero)
{
    FloatTweenRunner* scaled = Runner();
    FloatTweenRunner* unscaled = Runner();
    GetTimeManager().SetTimeScale(0.0f);
    InFrame([&] { scaled->StartTween(Floats(false)); });
    // A scaled tween does not pause its reports at time scale 0: it sends its start value again in
    // each frame.
    EXPECT_THAT(Reported(), ElementsAre(0.0f));
    frames->Run();
    EXPECT_THAT(Reported(), ElementsAre(0.0f));

    // Starting an empty record replaces the running tween and ends at once. Without this the
    // scaled runner would go on adding zeros among the unscaled values below.
    scaled->StartTween(FloatTween{});
    InFrame([&] { unscaled->StartTween(Floats(true)); });
    frames->Run();
    EXPECT_THAT(Reported(), ElementsAre(FloatEq(0.4f), FloatEq(0.8f)));
    GetTimeManager().SetTimeScale(1.0f);
}

TEST_F(TweenTest, ASecondTweenStopsTheFirst)
{
    FloatTweenRunner* runner = Runner();
    FloatTween second = Floats();
    second.m_StartValue = 10.0f;
    second.m_TargetValue = 20.0f;
    InFrame(
        [&]
        {
            runner->StartTween(Floats());
            runner->StartTween(second);
        });
    // The first tween reports its 0.4 as it starts and is then replaced. The second runs from 10
    // to 20 and gives 14 at the same fraction; the later frames hold 18, 20 and 20 with nothing
    // more from the first.
    EXPECT_THAT(Reported(), ElementsAre(FloatEq(0.4f), FloatEq(14.0f)));
    frames->Run();
    frames->Run();
    frames->Run();
    EXPECT_THAT(Reported(), ElementsAre(FloatEq(18.0f), 20.0f, 20.0f));
}

TEST_F(TweenTest, AnInactiveOwnerGetsTheEndValueAtOnceAndAMissingOneAWarning)
{
    FloatTweenRunner* runner = Runner(false);
    // On an inactive owner the runner goes straight to the end value, with no steps, and keeps no
    // running tween in m_Tween.
    runner->StartTween(Floats());
    EXPECT_THAT(Reported(), ElementsAre(1.0f));
    EXPECT_EQ(runner->m_Tween, nullptr);
    frames->Run();
    EXPECT_THAT(Reported(), IsEmpty());

    ReportCapture reports;
    // This runner never gets an Init call, so it has no component at all. The start is answered
    // with a warning, and the end value is not reported either.
    FloatTweenRunner* unbound = FloatTweenRunner::Make();
    unbound->StartTween(Floats());
    reports.ExpectReports({"A tween cannot start: its runner has no live component to run on."});
    EXPECT_THAT(Reported(), IsEmpty());
}
} // namespace
