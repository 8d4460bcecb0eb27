/*
 * Checks the edit-time comparison that both control bases make against a snapshot of their own
 * fields, called the mirror. A field is written directly, as an editor would do it, then the
 * control's check is run and the effect is read from the text child or the mirror. The snapshot is
 * taken only while the playing flag answers false, so tests that need one hold a guard for that.
 * The last test stands apart and reads the record of a single state of a control.
 */
#include "sprite_ui/controls/ControlMirrors.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/ControlFixture.h"
#include "support/NotPlaying.h"

#include <gmock/gmock.h>

#include <functional>

namespace
{
using SpriteUI::ControlBaseMirror;
using SpriteUI::SpriteControlBaseMirror;

// The edit-time checks of both control bases, the script API's playing flag answering false where a test
// asks.
class ControlMirrorTest : public ControlTest
{
protected:
    // A control of either base with a first snapshot, its depth offset 2 units deep.
    struct Checked
    {
        // Pointers into the control let one test body drive both bases, which are different types.
        // The child is held as a pointer to the control's field, not as its value, because it is
        // still null when the record is made.
        const char* name;
        ScriptingString** text;
        float* depthOffset;
        SpriteUI::SpriteText** textChild;
        std::function<void()> check;
        std::function<ScriptingString*()> mirroredText;
    };
    Checked SpriteControl()
    {
        TestControl* control = StartedControl("Sprite");
        // This first check takes the snapshot that later checks compare with. It needs the
        // not-playing guard to be alive already, otherwise the mirror stays null.
        control->CheckEditorChanges();
        // The lambdas capture the bare control pointer, so the record may be used only as long as
        // the test's control exists.
        return {"sprite control",
                &control->text,
                &control->textDepthOffset,
                &control->textChild,
                [control] { control->CheckEditorChanges(); },
                [control] { return static_cast<SpriteControlBaseMirror*>(control->mirror)->text; }};
    }
    Checked PlainControl()
    {
        auto* control = AddBehaviour<TestPlainControl>(NewGameObject("Plain"), "TestPlainControl");
        RunFrame();
        control->OnDrawGizmosHook();
        return {"plain control",
                &control->text,
                &control->textDepthOffset,
                &control->textChild,
                [control] { control->OnDrawGizmosHook(); },
                [control] { return control->controlMirror->text; }};
    }
};

TEST_F(ControlMirrorTest, WhilePlayingNeitherBaseTakesASnapshot)
{
    // No guard is made here, so the playing flag keeps the fixture's normal answer and both checks
    // must return without creating a mirror.
    TestControl* sprite = StartedControl("Sprite");
    sprite->CheckEditorChanges();
    EXPECT_EQ(sprite->mirror, nullptr);
    auto* plain = AddBehaviour<TestPlainControl>(NewGameObject("Plain"), "TestPlainControl");
    plain->OnDrawGizmosHook();
    EXPECT_EQ(plain->controlMirror, nullptr);
}

TEST_F(ControlMirrorTest, AnEditedTextIsShownThroughTheSetterAndANewDepthOffsetMovesTheTextChild)
{
    MakeFontManager();
    ScopedNotPlaying editing;
    // Both controls are built, with their snapshots, before the first pass of the loop starts, so
    // the guard has to come before this line.
    for (Checked control : {SpriteControl(), PlainControl()})
    {
        SCOPED_TRACE(control.name);
        ASSERT_EQ(*control.textChild, nullptr);
        // A depth offset without a text child: only the change is seen (the snapshot follows).
        *control.depthOffset = -2.0f;
        control.check();
        EXPECT_EQ(*control.textChild, nullptr);

        *control.text = Text("edited");
        // The text was written past the setter, so the child can appear only if this check finds
        // the difference and passes the text on.
        control.check();
        ASSERT_NE(*control.textChild, nullptr);
        EXPECT_EQ(script_runtime::StringToUtf8((*control.textChild)->get_Text()), "edited");
        EXPECT_EQ(script_runtime::StringToUtf8(control.mirroredText()), "edited");

        *control.depthOffset = -3.0f;
        // Now that there is a child, the same kind of change that had no visible result at -2 must
        // reach it.
        control.check();
        EXPECT_FLOAT_EQ((*control.textChild)->depthOffset, -3.0f);
    }
}

TEST_F(ControlMirrorTest, ReportsTheTextChangeBeforeComparingTheSpriteSettings)
{
    MakeFontManager();
    TestControl* control = StartedControl("Sprite");
    ScopedNotPlaying editing;
    control->CheckEditorChanges();
    auto* mirror = static_cast<SpriteControlBaseMirror*>(control->mirror);

    control->text = Text("edited");
    control->startHidden = true;
    // Two fields differ at once. The text is reported first and the comparison stops there, so the
    // control is not hidden yet.
    EXPECT_TRUE(mirror->DidChange(control));
    EXPECT_FALSE(control->get_IsHidden());
    // Bringing just the text of the mirror up to date lets the next comparison get past it to the
    // sprite settings, which then hide the control.
    mirror->text = control->text;
    EXPECT_TRUE(mirror->DidChange(control));
    EXPECT_TRUE(control->get_IsHidden());
    // A full snapshot makes both sides equal again, so the following comparison must find nothing.
    mirror->Mirror(control);
    EXPECT_FALSE(mirror->DidChange(control));
}

TEST_F(ControlMirrorTest, TheStateEditInfoHoldsTheStatesDefinitionTransitionsAndText)
{
    TestControl* control =
        NewControl("Sprite", 0.0f, 0.0f,
                   [](TestControl* c)
                   {
                       c->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(2);
                       (*c->states)[0] = NewFrameAnimDef("Normal", 1);
                       (*c->states)[1] = NewFrameAnimDef("Over", 1);
                       // Entry 0 of the texts and of the transitions is left unset; the checks
                       // below read entry 1, where the three arrays are filled.
                       c->stateTexts = SpriteUI::NewKitArray<ScriptingString*>(2);
                       (*c->stateTexts)[1] = Text("over text");
                       c->transitions = SpriteUI::NewKitArray<SpriteUI::KitTransitionList*>(2);
                       (*c->transitions)[1] = script_runtime::New<SpriteUI::KitTransitionList>();
                   });
    ScriptingArrayOf<ScriptingString*>* names = control->ListStateNames();
    ASSERT_EQ(names->length, 2u);
    EXPECT_EQ(script_runtime::StringToUtf8((*names)[1]), "Over");
    SpriteUI::ControlStateEditInfo* info = control->GetStateEditInfo(1);
    EXPECT_EQ(info->reserved, nullptr);
    EXPECT_EQ(info->stateAnimation, (*control->states)[1]);
    EXPECT_EQ(info->transitions, (*control->transitions)[1]);
    EXPECT_EQ(script_runtime::StringToUtf8(info->stateText), "over text");
    // An index past the two states still yields a record, with a null animation, so a caller can
    // read it without testing the record itself.
    EXPECT_EQ(control->GetStateEditInfo(5)->stateAnimation, nullptr);
}
} // namespace
