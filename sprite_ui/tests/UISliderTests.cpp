/*
 * Checks a slider together with its knob and the sprite that draws its empty part. A value set
 * from code moves the knob, splits the bar and, if it changed, notifies the handler and the invoke
 * target; a dragged knob sends its value the other way, to the slider. Knob and split stay between
 * insets at the bar's ends, so some of the bar is filled even at value 0. The change counts begin
 * at 1, because starting a slider already notifies once.
 */
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/controls/UISliderKnob.h"
#include "sprite_ui/sprites/ChildStateSprite.h"
#include "support/ButtonFixture.h"

#include <gmock/gmock.h>

namespace
{
using SpriteUI::AnchorPoint;
using SpriteUI::UISlider;
using SpriteUI::UISliderKnob;

// Sliders centred on their objects under a touch manager, the click counter as their invoke target and
// value-changed handler; knobs of the bar's height, square.
class UISliderTest : public ButtonTest
{
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        MakeManager(PointerSource::TouchOnly);
    }

    // A slider drawn with the material, when given, on its own renderer.
    UISlider* NewSlider(const char* name, float w, float h, float inset, float x = 0.0f, float y = 0.0f,
                        OxlenEngine::Material* material = nullptr)
    {
        // The fields are set while the object is inactive, so that the slider starts with its
        // insets, knob size and handler in place; the frame at the end then runs the start.
        GameObject* gameObject = NewGameObject(name, Vector3f(x, y, 0.0f), false);
        if (material != nullptr)
            HandleOf<OxlenEngine::GameObject>(gameObject)
                ->AddComponent<OxlenEngine::MeshRenderer>()
                ->set_sharedMaterial(material);
        auto* slider = AddBehaviour<UISlider>(gameObject, "UISlider");
        slider->width = w;
        slider->height = h;
        slider->anchor = AnchorPoint::MiddleCenter;
        slider->knobEdgeInset = inset;
        slider->knobQuadSize = {h, h};
        slider->invokeTarget = counter;
        slider->invokeMethod = Text("OnClick");
        slider->valueChangedHandler =
            SpriteUI::NewDelegateTo<SpriteUI::ControlDelegate>(counter, "OnChanged");
        gameObject->Activate();
        RunFrame();
        return slider;
    }

    // The fraction of the bar the filled part keeps, checked against the empty part's.
    static float Filled(UISlider* slider)
    {
        // The two parts must meet without a gap or an overlap: with 0.25 filled, the empty part's
        // value has to be 0.75.
        EXPECT_FLOAT_EQ(slider->emptyPartSprite->truncTopLeft.x, 1.0f - slider->truncBottomRight.x);
        return slider->truncBottomRight.x;
    }
};

TEST_F(UISliderTest, AnUnbatchedSlidersKnobAndEmptyPartDrawWithItsMaterial)
{
    OxlenEngine::Material* material = NewEngineMaterial(NewEngineTexture(64, 64));
    UISlider* slider = NewSlider("Slider", 10.0f, 2.0f, 1.0f, 0.0f, 0.0f, material);
    ASSERT_NE(slider->get_Knob(), nullptr);
    ASSERT_NE(slider->emptyPartSprite, nullptr);
    for (OxlenEngine::GameObject* part :
         {slider->get_Knob()->get_gameObject(), slider->emptyPartSprite->get_gameObject()})
    {
        SCOPED_TRACE(Utf8(part->get_name()));
        auto* renderer = part->GetComponent<OxlenEngine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->get_sharedMaterial(), material);
    }
}

TEST_F(UISliderTest, TheKnobAndTheFilledPartMeetInsideTheInsetsAndStartNotifiesOnce)
{
    UISlider* slider = NewSlider("Slider", 10.0f, 2.0f, 1.0f);
    RunFrame();
    EXPECT_EQ(counter->changes, 1);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(slider->get_Value(), 0.0f);
    ASSERT_NE(slider->get_Knob(), nullptr);
    EXPECT_EQ(Utf8(slider->get_Knob()->get_gameObject()->get_name()), "Slider - Knob");
    EXPECT_EQ(slider->get_Knob()->GetSlider(), slider);

    const struct
    {
        float value;
        float knobX;
        // The knob travels from -5 + 1 = -4 to 4, so its x is -4 + 8 × value. The filled fraction
        // is 0.1 + 0.8 × value, which puts the seam under the knob's middle.
        float filled;
    } cases[] = {{0.0f, -4.0f, 0.1f}, {1.0f, 4.0f, 0.9f}, {0.5f, 0.0f, 0.5f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        slider->set_Value(c.value);
        ExpectVector(LocalPosition(slider->get_Knob()), {c.knobX, 0.0f, 0.0f});
        EXPECT_NEAR(Filled(slider), c.filled, 1e-5f);
    }
}

TEST_F(UISliderTest, TheKnobRestsInsetFromTheEdgeTheAnchorNames)
{
    UISlider* slider = NewSlider("Slider", 10.0f, 2.0f, 1.0f);
    const struct
    {
        AnchorPoint anchor;
        // Measured from the anchor, the rest point lies 1 inside the left edge at half height.
        // From an upper right anchor the left edge is at -10, so x is -9 and y is -1. FrameOffset
        // counts as centred, and a value outside the named ones, such as 12, gives the zero
        // vector.
        Vector3 rest;
    } cases[] = {
        {AnchorPoint::UpperLeft, {1.0f, -1.0f, 0.0f}},   {AnchorPoint::UpperRight, {-9.0f, -1.0f, 0.0f}},
        {AnchorPoint::LowerCenter, {-4.0f, 1.0f, 0.0f}}, {AnchorPoint::MiddleRight, {-9.0f, 0.0f, 0.0f}},
        {AnchorPoint::FrameOffset, {-4.0f, 0.0f, 0.0f}}, {static_cast<AnchorPoint>(12), {0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        slider->anchor = c.anchor;
        ExpectVector(slider->GetKnobStartPos(10.0f, 2.0f), c.rest);
    }
}

TEST_F(UISliderTest, AValueFromCodeIsClampedAndNotifiesOnlyWhenItChanges)
{
    UISlider* slider = NewSlider("Slider", 10.0f, 2.0f, 1.0f);
    slider->set_Value(1.5f);
    EXPECT_EQ(slider->get_Value(), 1.0f);
    EXPECT_EQ(counter->changes, 2);
    // Both calls come to 1 after clamping, which is the value the slider already has, so neither
    // notifies.
    slider->set_Value(1.0f);
    slider->set_Value(3.0f);
    RunFrame();
    EXPECT_EQ(counter->changes, 2);
    EXPECT_EQ(counter->clicks, 2);
}

TEST_F(UISliderTest, DraggingTheKnobNotifiesOnEveryDragAndStopsAtTheEndUntilThePointerComesBack)
{
    // Travel from world x 60 to 140 (local -40 to 40); the knob is 20 wide.
    UISlider* slider = NewSlider("Slider", 100.0f, 20.0f, 10.0f, 100.0f, 100.0f);
    UISliderKnob* knob = slider->get_Knob();
    auto finger = TouchDown(60.0f, 100.0f);
    TouchFrame();
    EXPECT_EQ(counter->changes, 1);
    ExpectVector(LocalPosition(knob), {-40.0f, 0.0f, 0.0f});

    const struct
    {
        float x;
        // The value is the knob's way along its 80 units: x 80 gives 20 / 80 = 0.25, and repeating
        // it notifies again, unlike set_Value. After overrunning the end at 140 the pointer has to
        // come back to within half a knob, 10, of it: at 155 the knob stays, at 145 it stands at
        // 135, which is 75 / 80 = 0.9375.
        float value;
    } steps[] = {
        {80.0f, 0.25f}, {80.0f, 0.25f}, {300.0f, 1.0f}, {155.0f, 1.0f}, {145.0f, 0.9375f},
    };
    int32_t changes = 1;
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.x);
        TouchMove(finger, step.x, 100.0f);
        TouchFrame();
        EXPECT_EQ(counter->changes, ++changes);
        EXPECT_FLOAT_EQ(slider->get_Value(), step.value);
        EXPECT_FLOAT_EQ(knob->GetValue(), step.value);
    }
    EXPECT_NEAR(Filled(slider), 0.1f + 0.9375f * 0.8f, 1e-5f);
    TouchUp(finger, 145.0f, 100.0f);
    TouchFrame();
}

TEST_F(UISliderTest, DisablingTheSliderDisablesTheKnobWhichThenIgnoresPressesAndDrags)
{
    UISlider* slider = NewSlider("Slider", 100.0f, 20.0f, 10.0f, 100.0f, 100.0f);
    slider->set_InputEnabled(false);
    EXPECT_FALSE(slider->get_Knob()->get_InputEnabled());
    auto finger = TouchDown(60.0f, 100.0f);
    TouchFrame();
    TouchMove(finger, 100.0f, 100.0f);
    TouchFrame();
    // The one change is the start's own, and the knob still stands at its rest.
    EXPECT_EQ(counter->changes, 1);
    ExpectVector(LocalPosition(slider->get_Knob()), {-40.0f, 0.0f, 0.0f});
    TouchUp(finger, 100.0f, 100.0f);
    TouchFrame();
}

TEST_F(UISliderTest, ResizingKeepsTheKnobAtItsValueAndTheFractionsOfStart)
{
    UISlider* slider = NewSlider("Slider", 10.0f, 2.0f, 1.0f);
    slider->set_Value(0.75f);
    slider->SetSize(20.0f, 2.0f);
    // The inset stays 1 unit, so the knob now travels from -9 to 9 and stands at -9 + 0.75 × 18 =
    // 4.5. The two stored fractions remain those of the old width, 1 / 10 and 8 / 10.
    ExpectVector(LocalPosition(slider->get_Knob()), {4.5f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(slider->emptyPartSprite->width, 20.0f);
    EXPECT_FLOAT_EQ(slider->knobInsetFraction, 0.1f);
    EXPECT_FLOAT_EQ(slider->travelFraction, 0.8f);
}

TEST_F(UISliderTest, PlacingTheKnobFromCodeTellsTheSliderNothing)
{
    UISlider* slider = NewSlider("Slider", 10.0f, 2.0f, 1.0f);
    // This moves the knob alone. Code that needs knob and value to agree has to go through the
    // slider's set_Value.
    slider->get_Knob()->SetPosition(0.5f);
    ExpectVector(LocalPosition(slider->get_Knob()), {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(slider->get_Value(), 0.0f);
    EXPECT_EQ(counter->changes, 1);
}

TEST_F(UISliderTest, OnlyAnExactBoxIsScaledForTheKnob)
{
    for (bool box : {true, false})
    {
        SCOPED_TRACE(box ? "box" : "sphere");
        GameObject* gameObject = NewGameObject("Knob", Vector3f(0.0f, 0.0f, 0.0f), false);
        auto* knob = AddBehaviour<UISliderKnob>(gameObject, "UISliderKnob");
        OxlenEngine::BoxCollider* boxCollider = nullptr;
        OxlenEngine::SphereCollider* sphere = nullptr;
        if (box)
            (boxCollider = knob->get_gameObject()->AddComponent<OxlenEngine::BoxCollider>())
                ->set_size({1.0f, 1.0f, 1.0f});
        else
            (sphere = knob->get_gameObject()->AddComponent<OxlenEngine::SphereCollider>())->set_radius(1.0f);
        knob->width = 20.0f;
        knob->height = 10.0f;
        knob->halfColliderWidth = 7.0f;
        knob->SetColliderSizeFactor({0.5f, 2.0f});
        gameObject->Activate();
        RunFrame();
        knob->FitCollider();
        // The box takes the knob's size times the factors, 20 × 0.5 and 10 × 2, and the half width
        // becomes 10 / 2 = 5. With a sphere nothing is fitted: the radius stays 1 and the half
        // width the 7 set above.
        if (box)
            ExpectVector(boxCollider->get_size(), {10.0f, 20.0f, 0.001f});
        else
            EXPECT_EQ(sphere->get_radius(), 1.0f);
        EXPECT_FLOAT_EQ(knob->halfColliderWidth, box ? 5.0f : 7.0f);
    }
}
} // namespace
