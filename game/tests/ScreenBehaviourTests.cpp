/*
 * Checks small screen behaviours one at a time: a timed fade, a list shuffle, a dotted route path,
 * a slot selector, a spinner, hint texts and a drag follower. Tests of timed behaviour write
 * SceneController::GameTime themselves and then call Update, so ramps and dot intervals come out
 * as exact numbers. Others run whole frames where a coroutine, the frame time or the enabling of a
 * component matters. RoutePathTest builds on the common fixture and adds the render classes and
 * dot prefabs that a path needs. Random draws are seeded, so the shuffle counts repeat from run to
 * run.
 */
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/sprite_ui/EngineCameras.h"
#include "game/flow/SceneController.h"
#include "game/screens/ControlHintText.h"
#include "game/screens/DragFollower.h"
#include "game/screens/ListShuffle.h"
#include "game/screens/RoutePath.h"
#include "game/screens/ScreenTexts.h"
#include "game/screens/SlotSelector.h"
#include "game/screens/TimedFade.h"
#include "game/screens/YawSpinner.h"
#include "game/state/ScriptValues.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/GameSceneFixture.h"
#include "support/TestFont.h"

#include <gmock/gmock.h>

#include <cstring>
#include <map>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// The base fixture takes a registration function; there is nothing to register here, so the body
// stays empty.
void RegisterNoScreenBehaviourScripts(script_runtime::ImageBuilder&) {}

// Screen behaviours on game objects, with the scene clock set by the test (no scene controller runs it).
class ScreenBehaviourTest : public GameSceneTest
{
protected:
    ScreenBehaviourTest() : GameSceneTest(&RegisterNoScreenBehaviourScripts) {}

    // The controller's statics are set up after the base scene and before a test makes its first
    // behaviour, since fades and paths read GameTime from them.
    void SetUp() override
    {
        GameSceneTest::SetUp();
        Morrowcart::SceneController::InitializeStatics();
    }

    // The type and the class name are passed separately and must name the same class. The
    // behaviour gets a new game object of its own; tests that need two on one object call
    // GameBehaviour directly.
    template <typename Behaviour> Behaviour* Add(const char* objectName, const char* className)
    {
        return GameBehaviour<Behaviour>(NewGameObject(objectName), className);
    }

    // Holds 0 to count - 1, so each value is also its starting position. The shuffle test relies
    // on this to spot an element that has not moved.
    static ScriptingList<int32_t>* ListOf(int32_t count)
    {
        auto* list = script_runtime::New<ScriptingList<int32_t>>();
        for (int32_t i = 0; i < count; ++i)
            list->Add(i);
        return list;
    }
    // Copies into a vector, which compares by content and can serve as a map key, while two script
    // lists would compare by address.
    static std::vector<int32_t> Values(ScriptingList<int32_t>* list)
    {
        std::vector<int32_t> values;
        for (int32_t i = 0; i < list->GetCount(); ++i)
            values.push_back((*list)[i]);
        return values;
    }
};

TEST_F(ScreenBehaviourTest, AFadeRampsOverTheClockAndPingPongRestartsTheOppositeRamp)
{
    auto* fade = Add<Morrowcart::TimedFade>("Fade", "TimedFade");
    EXPECT_FLOAT_EQ(fade->level, 1.0f);
    Morrowcart::SceneController::GameTime = 10.0f;
    fade->FadeIn(2.0f);
    EXPECT_FLOAT_EQ(fade->level, 0.0f);
    // One second into a ramp of two: (11 - 10) / 2 = 0.5.
    Morrowcart::SceneController::GameTime = 11.0f;
    fade->Update();
    EXPECT_FLOAT_EQ(fade->level, 0.5f);
    EXPECT_TRUE(fade->rising);
    // A still clock changes nothing.
    fade->level = 0.25f;
    // The level is worked out anew from the clock and not stepped from its last value, so the 0.25
    // just written gives way to 0.5 again.
    fade->Update();
    EXPECT_FLOAT_EQ(fade->level, 0.5f);
    Morrowcart::SceneController::GameTime = 12.0f;
    fade->Update();
    EXPECT_FLOAT_EQ(fade->level, 1.0f);
    EXPECT_FALSE(fade->rising);
    // Without ping-pong a finished ramp starts no other, so both flags end up off.
    EXPECT_FALSE(fade->falling);

    fade->pingPong = true;
    Morrowcart::SceneController::GameTime = 10.0f;
    fade->FadeIn(2.0f);
    Morrowcart::SceneController::GameTime = 12.0f;
    // Reaching the top with ping-pong on turns the ramp round in the same update. The new start
    // time is 12, so at 13 the level is 1 - (13 - 12) / 2 = 0.5, and at 14 it reaches 0 and rises
    // again.
    fade->Update();
    EXPECT_FALSE(fade->rising);
    EXPECT_TRUE(fade->falling);
    EXPECT_FLOAT_EQ(fade->startTime, 12.0f);
    Morrowcart::SceneController::GameTime = 13.0f;
    fade->Update();
    EXPECT_FLOAT_EQ(fade->level, 0.5f);
    Morrowcart::SceneController::GameTime = 14.0f;
    fade->Update();
    EXPECT_FLOAT_EQ(fade->level, 0.0f);
    EXPECT_TRUE(fade->rising);
}

TEST_F(ScreenBehaviourTest, AFadeFromTheCurrentLevelRestartsAtTheNextUpdateAndNoDurationEndsAtOnce)
{
    auto* fade = Add<Morrowcart::TimedFade>("Fade", "TimedFade");
    Morrowcart::SceneController::GameTime = 4.0f;
    fade->level = 0.5f;
    // The call itself leaves the level at 0.5. The next update works from the clock, which has not
    // moved since, and so gives the full level from which a fade out begins.
    fade->FadeOutFromCurrent(2.0f);
    EXPECT_FLOAT_EQ(fade->level, 0.5f);
    fade->Update();
    EXPECT_FLOAT_EQ(fade->level, 1.0f);

    // A ramp of no duration ends at the first update, whether the clock moved or not.
    for (const float later : {0.0f, 1.0f})
    {
        // With the clock still, both the elapsed time and the duration are 0, and their quotient
        // would be no number. The level has to land exactly on the end value and the flag has to
        // clear in either case.
        fade->FadeIn(0.0f);
        Morrowcart::SceneController::GameTime += later;
        fade->Update();
        EXPECT_FLOAT_EQ(fade->level, 1.0f);
        EXPECT_FALSE(fade->rising);
        fade->FadeOut(0.0f);
        Morrowcart::SceneController::GameTime += later;
        fade->Update();
        EXPECT_FLOAT_EQ(fade->level, 0.0f);
        EXPECT_FALSE(fade->falling);
    }
}

TEST_F(ScreenBehaviourTest, TheShuffleIsOneCycleThroughEveryPosition)
{
    SeedGlobalRandomState(7);
    // Two elements have a single one-cycle order, the exchange, so no run may return the list
    // unchanged.
    for (int32_t run = 0; run < 20; ++run)
        EXPECT_EQ(Values(Morrowcart::ListShuffle(ListOf(2))), (std::vector<int32_t>{1, 0}));

    std::map<std::vector<int32_t>, int32_t> results;
    for (int32_t run = 0; run < 2000; ++run)
        ++results[Values(Morrowcart::ListShuffle(ListOf(3)))];
    // Three elements have six orders, but just two of them form one cycle through all positions.
    // The size is checked before the lookups below, because indexing a map adds a missing key.
    ASSERT_EQ(results.size(), 2u);
    const std::vector<int32_t> forward{1, 2, 0};
    const std::vector<int32_t> backward{2, 0, 1};
    // Each order is expected in half of the 2000 runs. The standard deviation is about 22, so a
    // margin of 100 allows for chance yet catches a lopsided draw.
    EXPECT_NEAR(results[forward], 1000, 100);
    EXPECT_NEAR(results[backward], 1000, 100);

    for (int32_t run = 0; run < 100; ++run)
    {
        // In a single cycle no element can keep its place, so with ListOf no value may equal its
        // index.
        const std::vector<int32_t> shuffled = Values(Morrowcart::ListShuffle(ListOf(10)));
        for (int32_t i = 0; i < 10; ++i)
            EXPECT_NE(shuffled[static_cast<size_t>(i)], i);
    }

    // Shorter lists come back as they are, and nothing is drawn.
    const GlobalRandomState before = GetGlobalRandomState();
    for (int32_t count : {0, 1})
    {
        ScriptingList<int32_t>* list = ListOf(count);
        // The same list object comes back, not a copy.
        EXPECT_EQ(Morrowcart::ListShuffle(list), list);
        EXPECT_EQ(Values(list), Values(ListOf(count)));
    }
    // Compares the generator's state word for word, which would show even one number drawn.
    EXPECT_EQ(std::memcmp(before.words, GetGlobalRandomState().words, sizeof(before.words)), 0);
}

// A route path with four dot prefabs, each with a renderer of its own material, and two stop objects.
class RoutePathTest : public ScreenBehaviourTest
{
protected:
    // The dots carry mesh renderers with materials, so these classes have to be registered on top
    // of those of the base fixture.
    void RegisterFurtherClasses() override
    {
        ScreenBehaviourTest::RegisterFurtherClasses();
        RegisterShaderClass();
        RegisterMaterialClass();
        RegisterRendererClass();
        RegisterMeshRendererClass();
    }
    void SetUp() override
    {
        ScreenBehaviourTest::SetUp();
        path = Add<Morrowcart::RoutePath>("Path", "RoutePath");
        // Holds the addresses of the four prefab fields, so the loop can fill each field through
        // its pointer.
        api::GameObject** prefabs[] = {&path->dotPrefab0, &path->dotPrefab1, &path->dotPrefab2,
                                       &path->dotPrefab3};
        for (api::GameObject** prefab : prefabs)
        {
            GameObject* dot = NewGameObject("Dot");
            MeshRenderer* renderer = Produce<MeshRenderer>();
            // The slot has to exist before a material is put in it. Each prefab gets a new
            // material, which lets a test tell from the material which prefab a dot looks like.
            renderer->SetMaterialCount(1);
            renderer->SetMaterial(Produce<Material>()->GetInstanceID(), 0);
            dot->AddComponentInternal(renderer);
            *prefab = Handle<api::GameObject>(dot);
        }
    }

    static api::GameObject* Stop(api::Vector3 position)
    {
        auto* stop = Handle<api::GameObject>(NewGameObject("Stop"));
        stop->get_transform()->set_position(position);
        return stop;
    }
    // Runs the draw routine's two steps at once.
    static void Draw(Morrowcart::RoutePath* routePath, api::Vector3 from, api::Vector3 to)
    {
        // The first step runs up to the routine's one pause and the second to its end. The path
        // then has its points but no dots; those are laid by Update, which the tests call
        // themselves.
        script_runtime::ScriptEnumerator* routine = routePath->Draw(Stop(from), Stop(to)).GetEnumerator();
        EXPECT_TRUE(routine->MoveNext());
        EXPECT_FALSE(routine->MoveNext());
    }
    std::vector<api::Vector2> Points() const
    {
        std::vector<api::Vector2> points;
        for (int32_t i = 0; i < path->points->GetCount(); ++i)
            points.push_back((*path->points)[i]);
        return points;
    }
    // Reads the shared material, so a dot and a prefab with the same look give the same pointer.
    static api::Material* MaterialOf(api::GameObject* gameObject)
    {
        return gameObject->GetComponent<api::Renderer>()->get_sharedMaterial();
    }

    Morrowcart::RoutePath* path = nullptr;
};

MATCHER_P2(PointAt, x, y, "")
{
    // Exact comparison is fine here, since the points are small multiples of 3 and a float holds
    // those exactly.
    return arg.x == x && arg.y == y;
}

TEST(RoutePathSnap, SnapsToTheNearestMultipleOfThreeWithHalvesToEven)
{
    // The value is divided by 3, rounded and multiplied back: 4.5 / 3 = 1.5 goes to 2 and gives 6,
    // while 7.5 / 3 = 2.5 also goes to 2 and gives 6. Rounding halves upwards would give 9 for the
    // latter.
    const std::pair<float, float> cases[] = {{1.5f, 0.0f}, {4.5f, 6.0f}, {7.5f, 6.0f}, {-4.5f, -6.0f},
                                             {3.0f, 3.0f}, {1.6f, 3.0f}, {10.0f, 9.0f}};
    for (const auto& [value, snapped] : cases)
        EXPECT_EQ(Morrowcart::RoutePath::SnapToGrid(value), snapped) << value;
}

TEST_F(RoutePathTest, AnUnhighlightedHistoryPathShowsEveryThirdDotAfterTwoFramesAndHighlightShowsAll)
{
    path->highlighted = false;
    path->history = true;
    // Started as a coroutine rather than stepped by hand, so that the frames below run both the
    // routine and the update that lays the dots.
    path->StartCoroutine_Auto(
        api::EnumeratorOf(path->Draw(Stop({0.0f, 0.0f, 10.0f}), Stop({9.0f, 3.0f, 10.0f}))));
    RunFrame();
    RunFrame();
    EXPECT_FALSE(path->drawing);
    ASSERT_EQ(path->dots->GetCount(), 4);
    // The path runs along x in steps of 3, and y follows in proportion before snapping: at x = 3
    // it is 1, which snaps to 0, and at x = 6 it is 2, which snaps to 3.
    const float expected[][2] = {{0.0f, 0.0f}, {3.0f, 0.0f}, {6.0f, 3.0f}, {9.0f, 3.0f}};
    // Indices 0 and 3 are the every-third dots of an unhighlighted history path. The others exist
    // but are inactive, so highlighting needs only to switch them on.
    const bool active[] = {true, false, false, true};
    for (int32_t i = 0; i < 4; ++i)
    {
        api::GameObject* dot = (*path->dots)[i];
        const api::Vector3 position = dot->get_transform()->get_position();
        EXPECT_EQ(position.x, expected[i][0]) << i;
        EXPECT_EQ(position.y, expected[i][1]) << i;
        EXPECT_EQ(position.z, 11.0f) << i;
        EXPECT_EQ(dot->get_activeSelf(), active[i]) << i;
        EXPECT_EQ(dot->get_transform()->get_parent(), path->get_transform());
    }

    path->Highlight();
    EXPECT_EQ(path->look, 2);
    EXPECT_EQ(path->GetDotPrefab(), path->dotPrefab2);
    for (int32_t i = 0; i < 4; ++i)
    {
        EXPECT_TRUE((*path->dots)[i]->get_activeSelf());
        EXPECT_EQ(MaterialOf((*path->dots)[i]), MaterialOf(path->dotPrefab2));
    }
    // Must undo both effects of the highlight: the dots between go off again and the material
    // returns to that of the first prefab.
    path->Unhighlight();
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ((*path->dots)[i]->get_activeSelf(), active[i]) << i;
    EXPECT_EQ(MaterialOf((*path->dots)[0]), MaterialOf(path->dotPrefab0));
}

TEST_F(RoutePathTest, PointsFollowTheMajorAxisWithEqualDeltasYMajor)
{
    Draw(path, {0.0f, 0.0f, 0.0f}, {6.0f, 6.0f, 0.0f});
    EXPECT_THAT(Points(),
                testing::ElementsAre(PointAt(0.0f, 0.0f), PointAt(3.0f, 3.0f), PointAt(6.0f, 6.0f)));
    EXPECT_TRUE(path->drawing);
    EXPECT_EQ(path->dotDepth, -5.0f);

    // The ends are snapped first, so x = 1 becomes 0 and the line is straight. The points keep the
    // direction of travel, here downwards from 9 to 0.
    Draw(path, {1.0f, 9.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    EXPECT_THAT(Points(), testing::ElementsAre(PointAt(0.0f, 9.0f), PointAt(0.0f, 6.0f), PointAt(0.0f, 3.0f),
                                               PointAt(0.0f, 0.0f)));
    // Ends that snap to one spot give one point.
    Draw(path, {1.0f, 1.0f, 0.0f}, {-1.0f, 1.4f, 0.0f});
    EXPECT_THAT(Points(), testing::ElementsAre(PointAt(0.0f, 0.0f)));
    // A history path lays its dots in one update without waiting for the clock.
    path->history = true;
    path->Update();
    EXPECT_EQ(path->dots->GetCount(), 1);
    EXPECT_EQ((*path->dots)[0]->get_transform()->get_position().z, -5.0f);
}

TEST_F(RoutePathTest, AnAnimatedPathLaysADotPerIntervalAndStartsItsChainOnlyWhenWhole)
{
    auto* next = Add<Morrowcart::RoutePath>("Next", "RoutePath");
    path->nextPath = next;
    Draw(path, {0.0f, 0.0f, 0.0f}, {9.0f, 0.0f, 0.0f});
    // The clock still stands where the drawing began, so no interval has passed and no dot is
    // laid.
    path->Update();
    EXPECT_EQ(path->dots->GetCount(), 0);
    Morrowcart::SceneController::GameTime = 0.03f;
    path->Update();
    // A second update at the same time must not lay a second dot.
    path->Update();
    EXPECT_EQ(path->dots->GetCount(), 1);
    for (const float time : {0.06f, 0.09f, 0.12f})
    {
        // Checked before each further dot: the next path has to wait until the fourth and last one
        // lies.
        EXPECT_FALSE(next->drawing);
        Morrowcart::SceneController::GameTime = time;
        path->Update();
    }
    EXPECT_EQ(path->dots->GetCount(), 4);
    EXPECT_FALSE(path->drawing);
    EXPECT_TRUE(next->drawing);

    // The first half has set this flag; it is cleared so that the check at the end speaks for the
    // second drawing alone.
    next->drawing = false;
    path->fraction = 0.5f;
    // Half of four points is two dots. A count of 2 also shows that the four dots of the first
    // drawing are gone, and a third update adds none. A path cut short like this ends without
    // starting its chain.
    Draw(path, {0.0f, 0.0f, 0.0f}, {9.0f, 0.0f, 0.0f});
    for (const float time : {0.2f, 0.3f, 0.4f})
    {
        Morrowcart::SceneController::GameTime = time;
        path->Update();
    }
    EXPECT_EQ(path->dots->GetCount(), 2);
    EXPECT_FALSE(path->drawing);
    EXPECT_FALSE(next->drawing);
}

TEST_F(ScreenBehaviourTest, TheSelectorExchangesSlotsOnceAndIgnoresTheCurrentAndUnlistedItems)
{
    auto* selector = Add<Morrowcart::SlotSelector>("Selector", "SlotSelector");
    auto* a = Add<Morrowcart::SlotItem>("A", "SlotItem");
    auto* b = Add<Morrowcart::SlotItem>("B", "SlotItem");
    auto* stranger = Add<Morrowcart::SlotItem>("C", "SlotItem");
    a->slot = 1;
    b->slot = 2;
    stranger->slot = 3;
    selector->items = script_runtime::New<ScriptingList<Morrowcart::SlotItem*>>();
    selector->items->Add(a);
    selector->items->Add(b);
    selector->Select(a);
    EXPECT_EQ(a->slot, 1);
    // The chosen item takes slot 1 from the current one, which gets slot 2 in return.
    selector->Select(b);
    EXPECT_EQ(a->slot, 2);
    EXPECT_EQ(b->slot, 1);
    // None of these three may move anything: b is already current, the stranger is not in the
    // list, and null is no item.
    selector->Select(b);
    selector->Select(stranger);
    selector->Select(nullptr);
    EXPECT_EQ(a->slot, 2);
    EXPECT_EQ(b->slot, 1);
    EXPECT_EQ(stranger->slot, 3);
    EXPECT_EQ(selector->current, b);
}

TEST_F(ScreenBehaviourTest, TheSpinnerTurnsAtItsSpeedTimesTheFadeLevel)
{
    GameObject* object = NewGameObject("Spinner");
    auto* fade = GameBehaviour<Morrowcart::TimedFade>(object, "TimedFade");
    // The fade is attached first, so that the spinner finds it on its own object.
    auto* spinner = GameBehaviour<Morrowcart::YawSpinner>(object, "YawSpinner");
    EXPECT_EQ(spinner->fade, fade);
    spinner->spinning = true;
    // At level 0.5 the speed is 200 degrees per second, and an eighth of a second turns 25
    // degrees.
    const std::pair<float, float> cases[] = {{0.5f, 25.0f}, {0.0f, 0.0f}};
    for (const auto& [level, degrees] : cases)
    {
        // Starts each case from no rotation, so that one frame's turn is measured and not a sum.
        spinner->get_transform()->set_localRotation(api::Quaternion::get_identity());
        fade->level = level;
        // Frames of 1/8 s: 400 x level degrees per second.
        RunFrame();
        const api::Quaternion turned = spinner->get_transform()->get_localRotation();
        const api::Quaternion expected = api::Quaternion::Euler(0.0f, degrees, 0.0f);
        // A turn about the vertical axis alone shows in y and w, so these two parts settle the
        // angle.
        EXPECT_NEAR(turned.y, expected.y, 1e-5f) << level;
        EXPECT_NEAR(turned.w, expected.w, 1e-5f) << level;
    }
    spinner->spinning = false;
    fade->level = 1.0f;
    RunFrame();
    // The level 0 case left the object unturned, so w = 1 means that this frame, at full level but
    // not spinning, added nothing.
    EXPECT_FLOAT_EQ(spinner->get_transform()->get_localRotation().w, 1.0f);
}

TEST_F(ScreenBehaviourTest, HintsShowTheDesktopTextsWithTheMarkerReplaced)
{
    ReportCapture reports;
    reports.Ignore("SpriteText", "the test font has no texture");
    reports.Ignore("joystick", "the hub made on demand binds its joysticks");
    reports.Ignore("input hub", "the hints ask the hub made on demand");
    api::TextAsset* font = NewTestFontAsset("Font");
    const auto label = [&](GameObject* object)
    {
        auto* text = GameBehaviour<SpriteUI::SpriteText>(object, "SpriteText");
        text->fontAsset = font;
        return text;
    };
    // The objects are made inactive, so that the marker flag and the label reference are set
    // before the hints are enabled.
    GameObject* first = NewGameObject("Hint", false);
    auto* firstText = label(first);
    GameBehaviour<Morrowcart::ControlHintText>(first, "ControlHintText")->replaceMarker = true;
    GameObject* plain = NewGameObject("Plain", false);
    auto* plainText = label(plain);
    GameBehaviour<Morrowcart::ControlHintText>(plain, "ControlHintText");
    GameObject* second = NewGameObject("HintC", false);
    GameObject* labelObject = NewGameObject("Label", false);
    auto* labelC = label(labelObject);
    GameBehaviour<Morrowcart::ControlHintTextC>(second, "ControlHintTextC")->label = labelC;
    GameObject* third = NewGameObject("HintD", false);
    auto* textD = label(third);
    GameBehaviour<Morrowcart::ControlHintTextD>(third, "ControlHintTextD");
    GameObject* kept = NewGameObject("HintB", false);
    auto* textB = label(kept);
    GameBehaviour<Morrowcart::ControlHintTextB>(kept, "ControlHintTextB");
    // The separate label object is activated ahead of the hint that writes to it.
    for (GameObject* object : {first, plain, labelObject, second, third, kept})
        object->Activate();
    // Set after activation and before the frame, to show that this hint leaves a scene's own text
    // alone.
    textB->set_Text(Morrowcart::NewString("scene text"));
    RunFrame();

    std::string shown(Morrowcart::ScreenTexts::kHintK0);
    // Builds the expected text from the constant, which has to contain the marker: find would
    // otherwise return npos and replace would throw.
    shown.replace(shown.find(Morrowcart::ScreenTexts::kHintMarker),
                  Morrowcart::ScreenTexts::kHintMarker.size(), Morrowcart::ScreenTexts::kHintSubstitute);
    EXPECT_EQ(Morrowcart::Utf8(firstText->get_Text()), shown);
    EXPECT_EQ(Morrowcart::Utf8(plainText->get_Text()), Morrowcart::ScreenTexts::kHintK0);
    EXPECT_EQ(Morrowcart::Utf8(labelC->get_Text()), Morrowcart::ScreenTexts::kHintC0);
    EXPECT_EQ(Morrowcart::Utf8(textD->get_Text()), Morrowcart::ScreenTexts::kHintD0);
    EXPECT_EQ(Morrowcart::Utf8(textB->get_Text()), "scene text");

    // Enabled again, a marker in the scene text is replaced, every occurrence.
    Handle<api::GameObject>(first)->SetActive(false);
    firstText->set_Text(Morrowcart::NewString("[key] or [key]"));
    // The replacement happens on enabling, so the text is changed while the object is off and read
    // back without running a frame.
    Handle<api::GameObject>(first)->SetActive(true);
    EXPECT_EQ(Morrowcart::Utf8(firstText->get_Text()), "Space or Space");
}

TEST_F(ScreenBehaviourTest, TheDragFollowerTracksThePointerInsideItsBoundsAndKeepsItsHeight)
{
    EngineCameras cameras;
    cameras.Start();
    // The follower reaches its camera through the controller's Instance, so a controller with a
    // main camera has to be in place before the drag.
    auto* controller = script_runtime::New<Morrowcart::SceneController>();
    controller->mainCamera = cameras.NewCamera("Camera", Vector3f(0.0f, 0.0f, 0.0f));
    Morrowcart::SceneController::Instance = controller;

    auto* follower = Add<Morrowcart::DragFollower>("Follower", "DragFollower");
    follower->scale = 1.0f;
    // The pointer's x goes to x and its y to z: 20 + 5 = 25 and 30 - 5 = 25. The offset's 100 and
    // the bounds' 0 in y are there to show that neither touches the height of 7.
    follower->pointerOffset = {5.0f, 100.0f, -5.0f};
    follower->minLocal = {-50.0f, 0.0f, -50.0f};
    follower->maxLocal = {50.0f, 0.0f, 50.0f};
    follower->get_transform()->set_position({0.0f, 7.0f, 0.0f});
    GetInputManager().SetMousePosition({20.0f, 30.0f});
    follower->OnMouseDrag();
    api::Vector3 position = follower->get_transform()->get_position();
    EXPECT_FLOAT_EQ(position.x, 25.0f);
    EXPECT_FLOAT_EQ(position.y, 7.0f);
    EXPECT_FLOAT_EQ(position.z, 25.0f);

    // With the offset these are 905 and -905, which the bounds hold at 50 and -50.
    GetInputManager().SetMousePosition({900.0f, -900.0f});
    follower->OnMouseDrag();
    position = follower->get_transform()->get_position();
    EXPECT_FLOAT_EQ(position.x, 50.0f);
    EXPECT_FLOAT_EQ(position.y, 7.0f);
    EXPECT_FLOAT_EQ(position.z, -50.0f);
}
} // namespace
