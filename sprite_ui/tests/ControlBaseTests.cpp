/*
 * Checks how a plain control treats its box collider when a text arrives, when the box is fitted
 * to that text, when a second collider is created and when settings are copied from another
 * control. The tests start from one helper that adds a known box and runs a frame, so a size that
 * differs from 40 × 40 × 2 later on comes from the call under test. Where a text is set through
 * the setter, the font manager is made before the control.
 */
#include "sprite_ui/text/SpriteText.h"
#include "support/ControlFixture.h"

#include <gmock/gmock.h>

#include <string>

namespace
{
// Controls on plain objects at the origin with a 40 × 40 × 2 box built with the object (made after
// the control woke, so that it is fitted: no user collider).
class ControlBaseTest : public ControlTest
{
protected:
    TestPlainControl* NewPlainControl(const char* name)
    {
        auto* control = AddBehaviour<TestPlainControl>(NewGameObject(name), "TestPlainControl");
        // The box is added by hand after the control, and the frame run below lets the control
        // settle with it before a test touches anything.
        OxlenEngine::BoxCollider* box = control->get_gameObject()->AddComponent<OxlenEngine::BoxCollider>();
        box->set_size({40.0f, 40.0f, 2.0f});
        RunFrame();
        return control;
    }
    // The text's block, 10 units a letter, centred on the control (x from -5 × letters to +5 × letters).
    static void Label(TestPlainControl* control, const char* text, float x)
    {
        // Setting the control's text comes first because that creates the text child, which the
        // next two lines dereference.
        control->set_Text(Text(text));
        control->textChild->get_transform()->set_localPosition({x, 0.0f, 0.0f});
        control->textChild->set_Text(Text(text));
    }
};

TEST_F(ControlBaseTest, ANewControlKeepsItsColliderWhenItGetsAText)
{
    MakeFontManager();
    TestPlainControl* control = NewPlainControl("Plain");
    EXPECT_FALSE(control->textInCollider);
    control->set_Text(Text("abcdefghijklmnopqrstuvwxyz"));
    ASSERT_NE(control->textChild, nullptr);
    ExpectVector(BoxOf(control)->get_size(), {40.0f, 40.0f, 2.0f});
    EXPECT_FALSE(ColliderOf(control)->get_isTrigger());
}

TEST_F(ControlBaseTest, FittingGrowsTheBoxOnlyByTheTextThatSticksOutAndOtherwiseOnlyMakesATrigger)
{
    MakeFontManager();
    const struct
    {
        const char* name;
        bool counted;
        float textX;
        bool grows;
    } cases[] = {{"inside", true, 0.0f, false},
                 {"out to the right", true, 30.0f, true},
                 {"ignored", false, 30.0f, false}};
    // The two-letter text is 20 units wide. At x 0 it spans -10 to 10, inside the box's -20 to 20;
    // at x 30 it spans 20 to 40 and sticks out by 20.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestPlainControl* control = NewPlainControl("Plain");
        Label(control, "ab", c.textX);
        // The flag is set after the label and before the fit, since the fit is what reads it; the
        // third case has the text sticking out but not counted.
        control->textInCollider = c.counted;
        control->FitCollider();
        OxlenEngine::BoxCollider* box = BoxOf(control);
        EXPECT_TRUE(box->get_isTrigger());
        if (!c.grows)
        {
            ExpectVector(box->get_size(), {40.0f, 40.0f, 2.0f});
            ExpectVector(box->get_center(), {0.0f, 0.0f, 0.0f});
            continue;
        }
        // The expected right edge comes from the text itself: its corner goes from the child's
        // space to world space and back into the control's space, because the child is shifted
        // against the control.
        const Vector3 right = control->get_transform()->InverseTransformPoint(
            control->textChild->get_transform()->TransformPoint(control->textChild->get_BottomRight()));
        // Growing to one side must change centre and size together. With the text ending at 40 the
        // box becomes 60 wide around x 10, so the left edge stays at 10 - 30 = -20.
        EXPECT_NEAR(box->get_center().x - box->get_size().x / 2.0f, -20.0f, 1e-4f);
        EXPECT_NEAR(box->get_center().x + box->get_size().x / 2.0f, right.x, 1e-4f);
        EXPECT_NEAR(box->get_size().y, 40.0f, 1e-4f);
        EXPECT_NEAR(box->get_size().z, 2.0f, 1e-4f);
    }
}

TEST_F(ControlBaseTest, CreatingAColliderAddsOneEvenBesideAnotherAndACopyFromANonControlChangesNothing)
{
    TestPlainControl* control = NewPlainControl("Plain");
    OxlenEngine::BoxCollider* first = BoxOf(control);
    // The control has a box already, so this call must add a second collider and leave the first
    // as the one the control reports.
    control->CreateCollider();
    ScriptingArrayOf<OxlenEngine::Collider*>* colliders =
        control->get_gameObject()->GetComponentsInChildren<OxlenEngine::Collider>();
    EXPECT_EQ(colliders->length, 2u);
    EXPECT_EQ(ColliderOf(control), first);

    RecordingControl* stranger = MakeControl("Stranger", 0.0f, 0.0f);
    // Both fields get values that a copy would overwrite, so that an unwanted copy from the
    // stranger shows up in the checks below.
    control->draggable = true;
    control->text = Text("kept");
    control->CopyFrom(stranger->AsControl(), ControlCopyParts::All);
    EXPECT_EQ(Utf8(control->text), "kept");
    EXPECT_TRUE(control->draggable);
    ExpectVector(first->get_size(), {40.0f, 40.0f, 2.0f});
}

TEST_F(ControlBaseTest, ACopyTakesTheLabelTheSameKindsColliderTheCallbacksAndTheState)
{
    MakeFontManager();
    TestPlainControl* source = NewPlainControl("Source");
    source->set_Text(Text("abc"));
    // Three different sizes, none equal to the target's own 40, 40 and 2, show that each axis is
    // taken over and none is swapped.
    BoxOf(source)->set_size({8.0f, 6.0f, 4.0f});
    source->inputEnabled = false;
    auto* listener = script_runtime::New<DragListener>();
    source->valueChangedHandler = SpriteUI::NewDelegateTo<SpriteUI::ControlDelegate>(
        listener, SpriteUI::ControlTexts::kControlEnabledMessage);
    TestPlainControl* control = NewPlainControl("Target");

    control->CopyControl(source->AsUIObject());

    ASSERT_NE(control->textChild, nullptr);
    EXPECT_EQ(Utf8(control->text), "abc");
    ExpectVector(BoxOf(control)->get_size(), {8.0f, 6.0f, 4.0f});
    // The handlers themselves are compared, so source and target must share one delegate.
    EXPECT_EQ(control->valueChangedHandler, source->valueChangedHandler);
    EXPECT_FALSE(control->get_InputEnabled());
}
} // namespace
