/*
 * Drives SpriteAnimationPump through whole frames with sprites that note when, and with how much
 * time, they are stepped. The tests link recorders straight into the pump's list, run frames
 * through the fixture and compare the step log with the order read from the pump's own links. The
 * log, the elapsed times and the step action are static and shared by the recorders, so the
 * fixture resets them around a test. A newly made pump steps nothing in its first frame, which is
 * why several tests run one frame before they measure.
 */
#include "Runtime/objects/gameobject/GameObject.h"
#include "script_api/time/Time.h"
#include "sprite_ui/sprites/AnimationTexts.h"
#include "sprite_ui/sprites/SpriteAnimationPump.h"
#include "support/KitBehaviourFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace SpriteUI;
using Pump = SpriteAnimationPump;

// A sprite that records its steps ("name elapsed") and runs a test's action inside its step.
struct StepRecorder : SpriteBase
{
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }
    static std::vector<float>& Elapsed()
    {
        static std::vector<float> elapsed;
        return elapsed;
    }
    static std::function<void(StepRecorder*)>& OnStep()
    {
        static std::function<void(StepRecorder*)> action;
        return action;
    }

    void Construct() { SpriteBase::Construct(); }
    bool AdvanceAnim(float time) override
    {
        // The step is written down before the action runs, so a sprite that removes itself or
        // another one still leaves its entry.
        Log().push_back(ScriptingStringToUtf8(get_gameObject()->get_name()).c_str());
        Elapsed().push_back(time);
        // No action is set by default, and calling an empty std::function would throw.
        if (OnStep())
            OnStep()(this);
        return true;
    }
};

void RegisterPumpTestImage(script_runtime::ImageBuilder& image)
{
    image.Class<StepRecorder, SpriteBase>("Tests", "StepRecorder")
        .Constructor<&StepRecorder::Construct>()
        .VirtualMethod<&StepRecorder::AdvanceAnim>("AdvanceAnim");
}

class SpriteAnimationPumpTest : public KitBehaviourTest
{
protected:
    SpriteAnimationPumpTest() : KitBehaviourTest(&RegisterPumpTestImage) {}

    void SetUp() override
    {
        KitBehaviourTest::SetUp();
        // These statics outlive a test; entries left by the one before would show up in this one's
        // expectations.
        StepRecorder::Log().clear();
        StepRecorder::Elapsed().clear();
        StepRecorder::OnStep() = nullptr;
    }
    void TearDown() override
    {
        // Actions capture locals of the test body by reference, so none may stay set once that
        // body has returned.
        StepRecorder::OnStep() = nullptr;
        KitBehaviourTest::TearDown();
    }

    StepRecorder* NewRecorder(const char* name)
    {
        // The class name has to be the one registered in RegisterPumpTestImage.
        return AddBehaviour<StepRecorder>(NewGameObject(name), "StepRecorder");
    }
    static void Add(StepRecorder* sprite) { Pump::Add(AsAnimatedNode(sprite)); }
    static void Remove(StepRecorder* sprite) { Pump::Remove(AsAnimatedNode(sprite)); }
    // Follows the forward links from the head, which is the order a frame steps the sprites in;
    // the backward links are not looked at.
    static std::vector<std::string> Listed()
    {
        std::vector<std::string> names;
        for (IAnimatedNode* node = Pump::head; node != nullptr;
             node = AsAnimatedNode(SpriteOfNode(node)->nextAnimated))
            names.push_back(ScriptingStringToUtf8(SpriteOfNode(node)->get_gameObject()->get_name()).c_str());
        return names;
    }
    // Clears the names only. Elapsed keeps growing, so tests read its last entry or clear it
    // themselves.
    std::vector<std::string> StepsOfOneFrame()
    {
        StepRecorder::Log().clear();
        RunFrame();
        return StepRecorder::Log();
    }
};

using Names = std::vector<std::string>;

TEST_F(SpriteAnimationPumpTest, TheFirstSpriteMakesThePumpWhichStepsNewestFirstFromTheNextFrame)
{
    EXPECT_EQ(Pump::instance, nullptr);
    StepRecorder* a = NewRecorder("A");
    StepRecorder* b = NewRecorder("B");
    Add(a);
    ASSERT_NE(Pump::instance, nullptr);
    EXPECT_EQ(ScriptingStringToUtf8(Pump::instance->get_gameObject()->get_name()),
              AnimationTexts::kPumpObjectName);
    EXPECT_TRUE(Pump::get_IsRunning());
    EXPECT_TRUE(StepRecorder::Log().empty()) << "nothing is stepped in the loop's first frame";
    Add(b);
    // A is listed already: a second add neither lists it twice nor moves it to the front.
    Add(a);
    EXPECT_EQ(Listed(), (Names{"B", "A"}));
    EXPECT_EQ(StepsOfOneFrame(), (Names{"B", "A"}));
    EXPECT_FLOAT_EQ(StepRecorder::Elapsed().back(), static_cast<float>(PlayerLoopFrames::kFrameTime));

    Remove(b);
    EXPECT_EQ(Listed(), (Names{"A"}));
    EXPECT_EQ(b->nextAnimated, nullptr);
    Remove(b);
    EXPECT_EQ(Listed(), (Names{"A"})) << "removing an unlisted sprite changes nothing";
}

TEST_F(SpriteAnimationPumpTest, ASpriteRemovingItselfOrTheNextOneDuringItsStep)
{
    StepRecorder* a = NewRecorder("A");
    StepRecorder* b = NewRecorder("B");
    StepRecorder* c = NewRecorder("C");
    Add(a);
    Add(b);
    Add(c);
    // Uses up the new pump's first frame, in which nothing is stepped.
    RunFrame();
    StepRecorder::OnStep() = [&](StepRecorder* self)
    {
        if (self == b)
            Remove(b);
    };
    EXPECT_EQ(StepsOfOneFrame(), (Names{"C", "B", "A"}));
    EXPECT_EQ(Listed(), (Names{"C", "A"}));

    Add(b);
    // The list is now B, C, A. C is still stepped although B has just unlisted it, so the pump
    // picks the next sprite before it runs a step. The removal cleared C's link, so the walk ends
    // there and A misses this frame.
    StepRecorder::OnStep() = [&](StepRecorder* self)
    {
        if (self == b)
            Remove(c);
    };
    EXPECT_EQ(StepsOfOneFrame(), (Names{"B", "C"})) << "the removed next sprite is stepped, the rest not";
    EXPECT_EQ(Listed(), (Names{"B", "A"}));
}

TEST_F(SpriteAnimationPumpTest, TheSpeedFactorScalesRealTimeAndStopsAtZero)
{
    Add(NewRecorder("A"));
    RunFrame();
    // A frame lasts 0.125 s, so a factor of 2 gives 0.25. A negative factor is kept as 0, and the
    // sprite is then still stepped, with no time.
    Pump::set_SpeedFactor(2.0f);
    RunFrame();
    EXPECT_FLOAT_EQ(StepRecorder::Elapsed().back(), 0.25f);
    Pump::set_SpeedFactor(-1.0f);
    EXPECT_FLOAT_EQ(Pump::get_SpeedFactor(), 0.0f);
    RunFrame();
    EXPECT_FLOAT_EQ(StepRecorder::Elapsed().back(), 0.0f);
}

TEST_F(SpriteAnimationPumpTest, RealTimeRunsOnWhileTheTimeScaleIsZeroAndThePauseIsTakenOffAfter)
{
    Add(NewRecorder("A"));
    RunFrame();
    OxlenEngine::Time::set_timeScale(0.0f);
    StepRecorder::Elapsed().clear();
    for (int32_t frame = 0; frame < 24; ++frame)
        RunFrame();
    EXPECT_EQ(StepRecorder::Elapsed(), std::vector<float>(24, 0.125f)) << "three seconds of paused game time";
    OxlenEngine::Time::set_timeScale(1.0f);
    RunFrame();
    RunFrame();
    EXPECT_LT(StepRecorder::Elapsed().back(), 0.0f)
        << "the first step after the pause gets the pause taken off";
    // The pause is deducted once, as a negative time; one frame later the step is back to 0.125.
    RunFrame();
    EXPECT_FLOAT_EQ(StepRecorder::Elapsed().back(), 0.125f);
}

TEST_F(SpriteAnimationPumpTest, DestroyingThePumpUnlinksItsSpritesAndTheNextAddMakesANewOne)
{
    StepRecorder* a = NewRecorder("A");
    StepRecorder* b = NewRecorder("B");
    for (StepRecorder* sprite : {a, b})
    {
        // Both flags are raised by hand, so that finding them down after the destruction proves
        // something.
        sprite->animating = true;
        sprite->inPump = true;
        Add(sprite);
    }
    SpriteAnimationPump* first = Pump::instance;
    OxlenEngine::Object::DestroyImmediateNow(first->get_gameObject());
    EXPECT_EQ(Pump::head, nullptr);
    EXPECT_EQ(Pump::instance, nullptr);
    for (StepRecorder* sprite : {a, b})
    {
        EXPECT_EQ(sprite->nextAnimated, nullptr);
        EXPECT_EQ(sprite->prevAnimated, nullptr);
        EXPECT_FALSE(sprite->animating);
        EXPECT_FALSE(sprite->inPump);
    }
    Add(a);
    ASSERT_NE(Pump::instance, nullptr);
    EXPECT_NE(Pump::instance, first);
    // The second pump spends its first frame without a step too.
    RunFrame();
    EXPECT_EQ(StepsOfOneFrame(), (Names{"A"}));
}
} // namespace
