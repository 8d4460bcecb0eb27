/*
 * Checks what controls share through SpriteControlBase: defaults, the text child, copying,
 * containers, input, and enabling or disabling. A control is built, its start runs in the next
 * frame, and only then does a test change it and look at the result. The UI manager supplies the
 * default font, the drag defaults and the camera, so whether one exists, and when it is made,
 * decides several outcomes. Calls that reach containers and observers go into a log that TakeLog
 * returns and empties, so tests drain it before the step they measure.
 */
#include "Runtime/testsupport/ConsoleCapture.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/KitAnimationPump.h"
#include "sprite_ui/tweens/TransformTweens.h"
#include "support/ControlFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
using SpriteUI::ControlTexts::kNoFontAfter;
using SpriteUI::ControlTexts::kNoFontBefore;
using SpriteUI::ControlTexts::kNoManagerAfter;
using SpriteUI::ControlTexts::kNoManagerBefore;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using SpriteControlTest = ControlTest;

TEST_F(SpriteControlTest, ANewControlHasTheDefaultsOfItsFields)
{
    TestControl* control = NewControl("Button");
    EXPECT_FLOAT_EQ(control->textDepthOffset, -0.1f);
    EXPECT_TRUE(control->textInCollider);
    EXPECT_EQ(control->textAnchor, 4);
    EXPECT_EQ(control->textAlignment, 1);
    EXPECT_EQ(control->dropMask, -1);
    // NaN, and the -1 of the easing and the duration below, stand for values nobody has set; the
    // start replaces them. NaN compares unequal even to itself, hence isnan.
    EXPECT_TRUE(std::isnan(control->dragOffset));
    EXPECT_EQ(control->dragEasing, -1);
    EXPECT_FLOAT_EQ(control->dragEasingDuration, -1.0f);
    EXPECT_TRUE(control->inspectorSetting);
    EXPECT_TRUE(control->navSelectable);
    EXPECT_TRUE(control->inputEnabled);
    ASSERT_NE(control->dragHelper, nullptr);
    EXPECT_EQ(control->dragHelper->host, control->AsUIObject());
}

TEST_F(SpriteControlTest, TheStartTakesTheManagersDragDefaultsAndFirstCamera)
{
    // The defaults are in place before the frame in which the controls start and read them.
    UIManager* manager = MakeFontManager();
    manager->defaultDragOffset = 3.0f;
    manager->defaultDragEasing = 7;
    manager->defaultDragDuration = 0.25f;
    TestControl* fresh = NewControl("Fresh");
    TestControl* own = NewControl("Own", 0.0f, 0.0f,
                                  [](TestControl* c)
                                  {
                                      // Zero is a real offset here, not an unset one, so the start
                                      // must leave it alone.
                                      c->dragOffset = 0.0f;
                                      c->dragEasing = 2;
                                      c->dragEasingDuration = 1.0f;
                                  });
    RunFrame();

    EXPECT_FLOAT_EQ(fresh->dragOffset, 3.0f);
    EXPECT_EQ(fresh->dragEasing, 7);
    EXPECT_FLOAT_EQ(fresh->dragEasingDuration, 0.25f);
    EXPECT_FLOAT_EQ(own->dragOffset, 0.0f);
    EXPECT_EQ(own->dragEasing, 2);
    EXPECT_FLOAT_EQ(own->dragEasingDuration, 1.0f);
    EXPECT_TRUE(fresh->cameraMissingAtInit);
    // This control had no camera of its own, so it takes the one of the manager's first camera
    // entry.
    EXPECT_EQ(fresh->renderCamera, manager->CameraAt(0)->camera);
}

// One text set on a fresh control: whether a manager and a default font exist, and what must come
// of it. A null value and an empty one are different cases.
struct TextCase
{
    const char* name;
    bool manager;
    bool font;
    const char* value;
    bool childMade;
    // The text that the control, and the child if one is made, hold afterwards.
    const char* kept;
    // The fragments of the warning around the control's name; none when both are null.
    const char* warningBefore;
    const char* warningAfter;
};

// Runs the control fixture once for each TextCase.
class SpriteControlTextTest : public ControlTest, public ::testing::WithParamInterface<TextCase>
{
};

TEST_P(SpriteControlTextTest, SettingATextOnAControlWithoutATextChild)
{
    const TextCase& c = GetParam();
    if (c.manager)
        MakeFontManager(c.font);
    TestControl* control = NewControl("Button");
    RunFrame();
    {
        // Lives only around set_Text, so messages from building or starting the control do not
        // count.
        ConsoleCapture console;
        control->set_Text(Text(c.value));
        if (c.warningBefore != nullptr)
            EXPECT_TRUE(console.Contains(std::string(c.warningBefore) + "Button" + c.warningAfter));
        else
            EXPECT_THAT(console.Texts(), IsEmpty());
    }
    EXPECT_EQ(control->textChild != nullptr, c.childMade);
    // The expected text takes the same two conversions as the real one, so a null is compared with
    // a null put through the same path.
    EXPECT_EQ(Utf8(control->text), Utf8(Text(c.kept)));
    if (!c.childMade)
        return;
    SpriteUI::SpriteText* child = control->textChild;
    EXPECT_EQ(Utf8(child->get_Text()), Utf8(Text(c.kept)));
    EXPECT_EQ(Utf8(child->get_gameObject()->get_name()), SpriteUI::ControlTexts::kTextChildName);
    EXPECT_TRUE(
        OxlenEngine::Object::op_Equality(child->get_transform()->get_parent(), control->get_transform()));
    EXPECT_EQ(child->get_Parent(), control->AsUIObject());
    // The child's placing comes from the control's defaults: depth -0.1, and anchor 4 and
    // alignment 1, which arrive as MiddleCenter and Center.
    EXPECT_FLOAT_EQ(child->depthOffset, -0.1f);
    EXPECT_TRUE(child->pixelPerfect);
    EXPECT_EQ(child->anchor, SpriteUI::TextAnchorPoint::MiddleCenter);
    EXPECT_EQ(child->alignment, SpriteUI::TextAlign::Center);
}

// Empty text needs no child, but null makes one. The test font has no H and no I, so "aHbI" ends
// as "ab" in both the control and the child. Without a manager or a font the control still keeps
// its text and warns. The last argument names the cases, and gtest accepts only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteControlTextTest,
    ::testing::Values(
        TextCase{"EmptyMakesNoChild", true, true, "", false, "", nullptr, nullptr},
        TextCase{"NullMakesAChildWithoutText", true, true, nullptr, true, nullptr, nullptr, nullptr},
        TextCase{"ATextMakesAChild", true, true, "abc", true, "abc", nullptr, nullptr},
        TextCase{"CharactersTheFontLacksAreDropped", true, true, "aHbI", true, "ab", nullptr, nullptr},
        TextCase{"NoManagerKeepsOnlyTheText", false, true, "abc", false, "abc", kNoManagerBefore,
                 kNoManagerAfter},
        TextCase{"NoDefaultFontKeepsOnlyTheText", true, false, "abc", false, "abc", kNoFontBefore,
                 kNoFontAfter}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST_F(SpriteControlTest, AFontGivenLaterMakesTheChildAndTheEmptyTextThenClearsIt)
{
    // A manager without a font: the text is stored, but no child can be made yet.
    UIManager* manager = MakeFontManager(false);
    TestControl* control = NewControl("Button");
    RunFrame();
    {
        ConsoleCapture console;
        control->set_Text(Text("abc"));
        EXPECT_TRUE(console.Contains(kNoFontAfter));
    }
    EXPECT_EQ(control->textChild, nullptr);

    manager->defaultFont = fontAsset;
    manager->defaultFontMaterial = fontMaterial;
    // The text equals the one already stored. It must be applied all the same, since no child
    // shows it yet.
    control->set_Text(Text("abc"));
    ASSERT_NE(control->textChild, nullptr);
    // Empty text makes no child, but one that exists stays and is emptied.
    control->set_Text(Text(""));
    EXPECT_EQ(Utf8(control->textChild->get_Text()), "");
    EXPECT_EQ(Utf8(control->text), "");
}

TEST_F(SpriteControlTest, ACopyFromAPlainSpriteTakesOnlyTheSpriteAndItsSize)
{
    // Made inactive, so that the size is set before the sprite wakes.
    auto* sprite =
        AddBehaviour<SpriteUI::StateSprite>(NewGameObject("Plain", Vector3f(0, 0, 0), false), "StateSprite");
    sprite->width = 60.0f;
    sprite->height = 30.0f;
    sprite->get_gameObject()->SetActive(true);
    TestControl* control = NewControl("Button");
    RunFrame();
    control->draggable = true;
    auto* data = script_runtime::New<ScriptingObject>();
    control->userData = data;

    // Even with All, a source that is not a control has only its sprite and size to give, so the
    // control's drag flag and user data survive and no collider appears.
    control->CopyParts(sprite, ControlCopyParts::All);

    EXPECT_FLOAT_EQ(control->width, 60.0f);
    EXPECT_FLOAT_EQ(control->height, 30.0f);
    EXPECT_TRUE(control->draggable);
    EXPECT_EQ(control->userData, data);
    EXPECT_EQ(ColliderOf(control), nullptr);
}

TEST_F(SpriteControlTest, ALookCopyFromAColliderlessControlMakesABoxOnlyWhenItHasASize)
{
    const struct
    {
        float sourceWidth;
        bool boxMade;
    } cases[] = {{0.0f, false}, {40.0f, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sourceWidth);
        TestControl* source =
            NewControl("Source", 0.0f, 0.0f, [&](TestControl* s) { s->width = c.sourceWidth; });
        // The target starts at width 0 as well, so the size that decides about the box is the
        // copied one.
        TestControl* control = NewControl("Target", 0.0f, 0.0f, [](TestControl* t) { t->width = 0.0f; });
        RunFrame();

        control->CopyParts(source, ControlCopyParts::Look);

        // An assert, because the checks below only make sense if the box is there exactly when the
        // case says so.
        ASSERT_EQ(ColliderOf(control) != nullptr, c.boxMade);
        if (ColliderOf(control) != nullptr)
        {
            OxlenEngine::BoxCollider* box = BoxOf(control);
            ASSERT_NE(box, nullptr) << "a box";
            // A box the control makes for itself is a trigger, unlike a collider copied from the
            // source.
            EXPECT_TRUE(box->get_isTrigger());
        }
    }
}

TEST_F(SpriteControlTest, ACopyTakesTheSourcesColliderKindAndItsSettings)
{
    TestControl* source = NewControl("Source", 0.0f, 0.0f,
                                     [&](TestControl* s)
                                     {
                                         OxlenEngine::SphereCollider* sphere =
                                             s->get_gameObject()->AddComponent<OxlenEngine::SphereCollider>();
                                         sphere->set_radius(7.0f);
                                         sphere->set_center({1.0f, 2.0f, 3.0f});
                                     });
    TestControl* control = NewControl("Target");
    RunFrame();

    control->CopyParts(source, ControlCopyParts::Look);

    // The cast gives null for any other kind, so a box made in place of the sphere fails here.
    auto* sphere = OxlenEngine::AsInstanceOf<OxlenEngine::SphereCollider>(ColliderOf(control));
    ASSERT_NE(sphere, nullptr) << "a sphere";
    EXPECT_FLOAT_EQ(sphere->get_radius(), 7.0f);
    ExpectVector(sphere->get_center(), {1.0f, 2.0f, 3.0f});
    // The source's sphere was never made a trigger, and the copy keeps that. The copied collider
    // then counts as the user's own.
    EXPECT_FALSE(sphere->get_isTrigger());
    EXPECT_TRUE(control->userCollider);
}

TEST_F(SpriteControlTest, ADraggingCopyTakesTheDragSettingsButNotTheDropMask)
{
    TestControl* source = NewControl("Source", 0.0f, 0.0f,
                                     [](TestControl* s)
                                     {
                                         s->draggable = true;
                                         s->dropMask = 5;
                                         s->dragOffset = 2.0f;
                                         s->dragEasing = 3;
                                         s->dragEasingDuration = 0.5f;
                                     });
    TestControl* control = NewControl("Target");
    RunFrame();

    control->CopyControlParts(source->AsUIObject(), ControlCopyParts::Dragging);

    EXPECT_TRUE(control->draggable);
    EXPECT_FLOAT_EQ(control->dragOffset, 2.0f);
    EXPECT_EQ(control->dragEasing, 3);
    EXPECT_FLOAT_EQ(control->dragEasingDuration, 0.5f);
    // The source has 5; the target keeps its default of -1, because the drop mask is not among the
    // parts a Dragging copy takes.
    EXPECT_EQ(control->dropMask, -1);
}

TEST_F(SpriteControlTest, AContainerClaimsOnlyAControlBelowItWithNoContainerBetween)
{
    RecordingContainer* outer = MakeContainer("Outer");
    RecordingContainer* inner = MakeContainer("Inner");
    RecordingContainer* stranger = MakeContainer("Stranger");
    // The tree is Outer with Inner and Direct below it, and Nested below Inner; Stranger stands
    // apart.
    Parent(inner, outer);
    MakeFontManager();
    TestControl* direct = NewControl("Direct");
    TestControl* nested = NewControl("Nested");
    Parent(direct, outer);
    Parent(nested, inner);
    RunFrame();
    // Gives the control a text child, which is what the containers' log entries below are about.
    direct->set_Text(Text("abc"));
    TakeLog();

    // Stranger is not above the control, so the claim is refused and leaves the container unset.
    EXPECT_FALSE(direct->ClaimByContainer(AsContainer(stranger)));
    EXPECT_EQ(direct->container, nullptr);
    // Outer is above this control, but Inner is nearer and has the right to it.
    EXPECT_FALSE(nested->ClaimByContainer(AsContainer(outer)));
    EXPECT_EQ(nested->container, nullptr);
    EXPECT_TRUE(direct->ClaimByContainer(AsContainer(outer)));
    EXPECT_EQ(direct->container, AsContainer(outer));
    // Setting a container directly does not look at the tree: Direct is not below Inner and is
    // taken over all the same. The old container lets the text child go before the new one gets
    // it.
    direct->set_Container(AsContainer(inner));
    EXPECT_THAT(TakeLog(), ElementsAre("Outer AddChild control_text", "Outer RemoveChild control_text",
                                       "Inner AddChild control_text"));
}

TEST_F(SpriteControlTest, TheBaseInputGoesToTheContainerMarkedFromControl)
{
    RecordingContainer* container = MakeContainer("Panel");
    TestControl* control = NewControl("Button");
    POINTER_INFO ptr{};
    ptr.evt = PointerEvent::Press;
    control->OnInputRef(ptr);
    // Without a container the input goes nowhere and stays unmarked.
    EXPECT_FALSE(ptr.fromControl);

    control->set_Container(AsContainer(container));
    // The same pointer is sent again, so the mark can only come from being passed on to the
    // container.
    control->OnInputRef(ptr);
    EXPECT_TRUE(ptr.fromControl);
    EXPECT_THAT(TakeLog(), ElementsAre("Panel Press"));
}

TEST_F(SpriteControlTest, ApplyingAStateText)
{
    // A state text equal to this marker means that the state leaves the control's text as it is.
    const char* const kMarker = SpriteUI::ControlTexts::kKeepTextMarker;
    const struct
    {
        const char* name;
        const char* stateText;
        bool useBase;
        bool childMade;
        const char* text;
    } cases[] = {
        {"the keep marker", kMarker, false, false, "before"},
        {"the empty text without a child", "", false, false, "before"},
        {"a text", "abc", false, true, "abc"},
        {"the base's null", nullptr, true, true, nullptr},
    };
    MakeFontManager();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestControl* control = NewControl("Button");
        // Written to the field and not through set_Text, which would make a child before the test
        // begins.
        control->text = Text("before");
        if (!c.useBase)
        {
            // One entry is enough, since only state 0 is applied. The base case leaves the array
            // out, and the state's text is then null, which makes a child as set_Text does with
            // null.
            control->stateTexts = SpriteUI::NewKitArray<ScriptingString*>(1);
            (*control->stateTexts)[0] = Text(c.stateText);
        }
        control->ApplyStateText(0);
        EXPECT_EQ(control->textChild != nullptr, c.childMade);
        EXPECT_EQ(Utf8(control->text), Utf8(Text(c.text)));
    }
}

TEST_F(SpriteControlTest, DisablingStopsTweensReleasesPointersAndTellsTheObserverWhoAlsoHearsReportedEnables)
{
    GameObject* observer = NewGameObject("Observer");
    observer->SetTag(7);
    AddBehaviour<DragListener>(observer, "DragListener");
    UIManager* manager = MakeFontManager();
    TestControl* control = StartedControl("Button", 100.0f, 100.0f);
    control->releasePointersOnDisable = true;
    auto finger = TouchDown(100.0f, 100.0f);
    TouchFrame();
    // The finger must hold the control and the tween must be running; otherwise the checks after
    // the disable would pass with nothing to stop or release.
    ASSERT_EQ(manager->PointerAt(0, 0).target, control->AsUIObject());
    SpriteUI::AnimatePosition::Do(control->get_gameObject(), SpriteUI::AnimMode::To, {0.0f, 0.0f, 0.0f},
                                  SpriteUI::KitAnimation::GetInterpolator(SpriteUI::EasingType::Linear), 1.0f,
                                  0.0f, nullptr, nullptr);
    ASSERT_EQ(SpriteUI::KitAnimationPump::get_RunningCount(), 1);
    // Drops what the touch logged, so that the next look shows the disable alone.
    TakeLog();

    control->get_gameObject()->SetActive(false);
    EXPECT_EQ(SpriteUI::KitAnimationPump::get_RunningCount(), 0);
    EXPECT_EQ(manager->PointerAt(0, 0).target, nullptr);
    EXPECT_THAT(TakeLog(), ElementsAre("Observer disabled Button"));

    ScopedTestClock::Advance(2.0f);
    // The flag is static and so holds for all controls. It is up only for this one enable and goes
    // down before the checks, so a failing check cannot leave it set for other tests.
    SpriteUI::SpriteControlBase::reportEnableTimes = true;
    control->get_gameObject()->SetActive(true);
    SpriteUI::SpriteControlBase::reportEnableTimes = false;
    // The clock stood at 100 and was moved on by 2, so 102 shows that the enable took the time of
    // this activation and not an earlier one.
    EXPECT_FLOAT_EQ(control->enableTime, 102.0f);
    EXPECT_THAT(TakeLog(), ElementsAre("Observer enabled Button"));
    // Ends the touch begun above; the pointer has lost its target, but the finger is still down.
    TouchUp(finger, 100.0f, 100.0f);
}

TEST_F(SpriteControlTest, ARebuiltTextChildRefitsItsControlsBox)
{
    MakeFontManager();
    TestControl* control = StartedControl("Button");
    control->set_Text(Text("a"));
    const float narrow = BoxOf(control)->get_size().x;
    // Set on the child, past the control's set_Text: the rebuilt child itself has to make its
    // control fit the box again.
    control->textChild->set_Text(Text("abcdefghijklmnop"));
    EXPECT_GT(BoxOf(control)->get_size().x, narrow);
    // Centred text grows to both sides, so the outer left edge moves out beyond -20 as the box
    // widens.
    EXPECT_LT(control->get_OuterTopLeft().x, -20.0f);
}
} // namespace
