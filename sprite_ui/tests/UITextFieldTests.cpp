/*
 * Drives a text field through touches, the on-screen keyboard's editor and direct calls, then
 * checks its text, insertion point, caret sprite, focus, commits, sounds and clipping. NewField
 * builds a field that a hook configures before activation; Tap can give it the focus, and Type
 * feeds the keyboard's editor, whose text the field picks up in the next frame. Results come back
 * through a log, shared by the listener and the recording containers and emptied when taken, and
 * through the click counter, which delayed calls reach as frames run. Both keep what earlier steps
 * left, so tests that count usually clear them right before the action they measure.
 */
#include "Platform/UIKit/UITextInput.h"
#include "Platform/UIKit/UIWindow.h"
#include "Runtime/platform_ios/entry/DeferredShellEvents.h"
#include "Runtime/platform_ios/keyboard/KeyboardDelegate.h"
#include "Runtime/testsupport/sprite_ui/ClickCounter.h"
#include "script_api/system/TouchScreenKeyboard.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/sprites/ChildStateSprite.h"
#include "sprite_ui/sprites/SpriteBatchManager.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/ControlFixture.h"
#include "support/NotPlaying.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using SpriteUI::UITextField;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Hears a text field: its commits ("commit"), its focus event ("focus"), its caret transition's starts and
// ends ("caret start", "caret end"); as its validation it answers "ok" with the insertion point at 1.
struct TextFieldListener : OxlenEngine::MonoBehaviour
{
    void OnCommit(SpriteUI::IKeyFocusable*) { RecordingControl::Log().push_back("commit"); }
    void OnFocus(UITextField*) { RecordingControl::Log().push_back("focus"); }
    void OnCaretStart(SpriteUI::KitTransition*) { RecordingControl::Log().push_back("caret start"); }
    void OnCaretEnd(SpriteUI::KitTransition*) { RecordingControl::Log().push_back("caret end"); }
    // The offered text is ignored, so an "ok" in the field can have come from here alone. The
    // insertion point is a reference: the 1 written here replaces the value the field passed in.
    ScriptingString* Validate(UITextField*, ScriptingString*, int32_t& insertionPoint)
    {
        insertionPoint = 1;
        return ScriptingStringNew("ok");
    }
};

// Builds on the base control image and the click counter's registration, because the fixture
// creates objects of all these classes. The constructor hands this function to ControlTest.
void RegisterTextFieldTestImage(script_runtime::ImageBuilder& image)
{
    RegisterControlTestImage(image);
    RegisterClickCounter(image);
    // Delegates are bound by these strings, as in NewDelegateTo(listener, "OnCommit"), so a
    // renamed method needs the same change here and at every place that binds it.
    image.Class<TextFieldListener, OxlenEngine::MonoBehaviour>("Tests", "TextFieldListener")
        .Method<&TextFieldListener::OnCommit>("OnCommit")
        .Method<&TextFieldListener::OnFocus>("OnFocus")
        .Method<&TextFieldListener::OnCaretStart>("OnCaretStart")
        .Method<&TextFieldListener::OnCaretEnd>("OnCaretEnd")
        .Method<&TextFieldListener::Validate>("Validate");
}

// Text fields of 200 × 40 centred on their object with margins (10, 5), a caret (the kit's platform is a
// phone, so the fields show it on request) of 2 × 30 with one frame, under a touch manager whose view sits in
// a key window, so that the shell's keyboard shows over it. The font has the brackets and the hash besides
// the test font's characters. Each field commits to a click counter ("OnClick") and a listener, reports its
// changes to the counter and has a typing and a full sound of its own.
class TextFieldTest : public ControlTest
{
protected:
    TextFieldTest() : ControlTest(&RegisterTextFieldTestImage) {}

    void SetUp() override
    {
        ControlTest::SetUp();
        TextAsset* asset = Produce<TextAsset>();
        asset->SetScript(EngineString(TestFontDefinition("[]#").c_str()), false);
        asset->SetName("TextFieldFont");
        fontAsset = HandleOf<OxlenEngine::TextAsset>(asset);
        window.AddSubview(&view);
        window.MakeKeyAndVisible();
        manager = MakeFontManager();
        counter = AddBehaviour<ClickCounter>(NewGameObject("Counter"), "ClickCounter");
        // Created without a game object: the listener serves purely as a delegate target and has
        // no place in the scene.
        listener = script_runtime::New<TextFieldListener>();
        StartAudio();
        typing = NewAudioSource("Typing");
        full = NewAudioSource("Full");
    }
    void TearDown() override
    {
        // The keyboard delegate is reached through static calls and would outlive the test.
        // Destroying it here, before the base takes its part down, keeps one test's keyboard and
        // editor from reaching the next.
        KeyboardDelegate::Destroy();
        ControlTest::TearDown();
    }

    // Makes a field, applies the common settings, lets the hook change them, then activates the
    // object and runs one frame. The hook runs last before activation, so it can override any
    // setting made above it, as the test without a caret does with showCaretOnMobile.
    template <typename Hook> UITextField* NewField(const char* name, float x, float y, Hook before)
    {
        // The object starts inactive so that the field does not come alive with default values;
        // size, margins, animations and the hook's settings must all be in place before Activate.
        GameObject* gameObject = NewGameObject(name, Vector3f(x, y, 0.0f), false);
        auto* field = AddBehaviour<UITextField>(gameObject, "UITextField");
        field->width = 200.0f;
        field->height = 40.0f;
        field->anchor = SpriteUI::AnchorPoint::MiddleCenter;
        field->margins = {10.0f, 5.0f};
        field->caretSize = {2.0f, 30.0f};
        field->showCaretOnMobile = true;
        (*field->stateAnimations)[0] = NewFrameAnimDef("Field", 1);
        (*field->stateAnimations)[1] = NewFrameAnimDef("Caret", 1);
        field->commitTarget = counter;
        field->commitMethod = Text("OnClick");
        field->commitDelegate =
            SpriteUI::NewDelegateTo<SpriteUI::KeyboardCommitDelegate>(listener, "OnCommit");
        field->valueChangedHandler = SpriteUI::NewDelegateTo<SpriteUI::ControlDelegate>(counter, "OnChanged");
        field->typingSound = typing;
        field->fullSound = full;
        before(field);
        gameObject->Activate();
        // One frame lets the field finish starting, so callers can look at its caret sprite and
        // text child as soon as they have the pointer.
        RunFrame();
        return field;
    }
    // The default position is the origin, where the field's local coordinates equal world
    // coordinates; several tests rely on this when they compare clipping rectangles with plain
    // numbers. Tests that tap pass (160, 240) instead, the middle of the window.
    UITextField* NewField(const char* name, float x = 0.0f, float y = 0.0f)
    {
        return NewField(name, x, y, [](UITextField*) {});
    }

    // Types as the user does: the keyboard's editor, once shown, takes the text; a frame passes it on.
    void Type(const char* typed, bool replaceAll = false)
    {
        // The keyboard that the focus asked for is still pending at this point and has no editor
        // until it is shown, so this must come before the first responder is looked up.
        PlayerShowPendingKeyboard();
        UITextInputView* editor = UITextInputView::FirstResponder();
        // A failed ASSERT leaves this helper, not the calling test: the test goes on without the
        // typed text, and its own checks then fail as well.
        ASSERT_NE(editor, nullptr);
        if (replaceAll)
            editor->SelectAll();
        // The whole string arrives before the frame runs, so the field sees it as one change.
        // Typing "er" therefore counts as one change and one typing sound, not two.
        editor->InsertText(typed);
        RunFrame();
    }
    // A finger pressing and lifting at the world point, a frame each.
    void Tap(float x, float y)
    {
        auto touch = TouchDown(x, y);
        // The press gets a frame of its own so that the manager sees the finger down before it
        // sees it lifted.
        TouchFrame();
        TouchUp(touch, x, y);
        TouchFrame();
    }
    // The commits so far: the delegate's from the log, the target's once the delayed calls have run.
    int32_t DelegateCommits()
    {
        // Taking the log empties it: a second call counts only commits made since the first, and
        // entries other than "commit" are dropped along the way.
        const std::vector<std::string> log = TakeLog();
        return static_cast<int32_t>(std::count(log.begin(), log.end(), "commit"));
    }
    // The source's own clip plays started and not yet ended (the clips outlast the tests' frames).
    static int32_t Plays(OxlenEngine::AudioSource* source)
    {
        // The count grows over a whole test, since the sources are shared by its fields. A test
        // that makes several fields has to compare the counts before and after.
        return static_cast<int32_t>(EngineSource(source).GetOneShotCount());
    }

    static SpriteUI::KitTransition* CaretTransitionOf(UITextField* field)
    {
        // State 1 is the caret, matching the "Caret" animation that NewField puts at index 1; its
        // first transition is the one restarted when the caret moves.
        return (*(*field->stateTransitions)[1]->list)[0];
    }
    // The insertion point's local x in the field.
    static float InsertionX(UITextField* field)
    {
        // Works in three steps: the index in the plain text becomes an index in the displayed
        // text, that gives a world position, and the field's transform brings it back to local
        // space. The result can be compared with the caret sprite's local position wherever the
        // field stands.
        SpriteUI::SpriteText* text = field->textChild;
        const Vector3 world = text->GetInsertionPointPos(text->PlainIndexToDisplayIndex(field->insertion));
        return field->get_transform()->InverseTransformPoint(world).x;
    }
    static bool CaretShown(UITextField* field)
    {
        // A field without a caret sprite counts as not showing one, so the helper also works where
        // the caret option is off.
        return field->caretSprite != nullptr && !field->caretSprite->get_IsHidden();
    }

    UIWindow window{{{0.0, 0.0}, {320.0, 480.0}}};
    UIManager* manager = nullptr;
    ClickCounter* counter = nullptr;
    TextFieldListener* listener = nullptr;
    OxlenEngine::AudioSource* typing = nullptr;
    OxlenEngine::AudioSource* full = nullptr;
};

// The focus is checked while the finger is still down, which shows that the press and not the lift
// gives it. The settings are then followed in two stages: first in the manager's keyboard request,
// then in the keyboard's editor once it is shown.
TEST_F(TextFieldTest, APressFocusesTheFieldAndOpensTheKeyboardWithItsTextAndSettings)
{
    UITextField* field = NewField("Field", 160.0f, 240.0f,
                                  [](UITextField* f)
                                  {
                                      f->multiline = true;
                                      f->password = true;
                                      f->keyboardType = 3;
                                      f->hideInput = true;
                                  });
    field->set_Text(Text("hi"));
    ASSERT_NE(field->caretSprite, nullptr);
    EXPECT_FALSE(CaretShown(field));

    auto touch = TouchDown(160.0f, 240.0f);
    TouchFrame();
    EXPECT_EQ(manager->get_FocusObject(), field->AsUIObject());
    EXPECT_TRUE(field->hasFocus);
    EXPECT_TRUE(CaretShown(field));
    // The caret starts behind the existing text: "hi" has two characters, so the request carries
    // 2.
    EXPECT_EQ(manager->kbRequest.caretPos, 2);
    EXPECT_EQ(manager->kbRequest.keyboardType, 3);
    EXPECT_TRUE(manager->kbRequest.multiLine);
    EXPECT_TRUE(manager->kbRequest.secure);
    EXPECT_TRUE(manager->kbRequest.hideInput);

    PlayerShowPendingKeyboard();
    KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    ASSERT_NE(keyboard, nullptr);
    UITextInputView* editor = UITextInputView::FirstResponder();
    ASSERT_EQ(editor, keyboard->textView());
    EXPECT_EQ(editor->Text(), "hi");
    EXPECT_EQ(editor->KeyboardType(), 3);
    EXPECT_TRUE(editor->IsSecureTextEntry());
    EXPECT_TRUE(keyboard->editView()->IsHidden());
    TouchUp(touch, 160.0f, 240.0f);
    // Lifting the finger must leave the focus where the press put it.
    TouchFrame();
    EXPECT_EQ(manager->get_FocusObject(), field->AsUIObject());
}

// Traces two edits. Replacing "hello" by "help" leaves "hel" in common, so the insertion point
// lands at 3, the first differing index. Appending "er" keeps all of "help", and the insertion
// point goes to the end, 6, rather than to index 4 where the texts part.
TEST_F(TextFieldTest, TypedTextReachesTheFieldEachFrameWithTheCaretAtTheFirstChange)
{
    UITextField* field = NewField("Field", 160.0f, 240.0f);
    field->set_Text(Text("hello"));
    Tap(160.0f, 240.0f);
    ASSERT_EQ(manager->get_FocusObject(), field->AsUIObject());
    // Setting the text and focusing come before the part under test, so their reports are wiped
    // before the typing is counted.
    counter->changes = 0;

    Type("help", true);
    EXPECT_EQ(Utf8(field->get_Text()), "help");
    EXPECT_EQ(field->insertion, 3);
    Type("er");
    EXPECT_EQ(Utf8(field->get_Text()), "helper");
    EXPECT_EQ(field->insertion, 6);
    EXPECT_EQ(counter->changes, 2);
    EXPECT_EQ(Plays(typing), 2);
    // The caret stands before the insertion point, shown while the field holds the focus.
    EXPECT_TRUE(CaretShown(field));
    // A tolerance is used because the insertion point has gone through world space and back at
    // (160, 240), which costs some float precision.
    EXPECT_NEAR(LocalPosition(field->caretSprite).x, InsertionX(field), 1e-4f);
    EXPECT_EQ(DelegateCommits(), 0);
}

// The text "old" is set by code, then "abc" and a line feed arrive in one frame. A single-line
// field drops that whole offer and keeps "old", while a multi-line one takes it, line feed
// included.
TEST_F(TextFieldTest, ALineFeedEndsASingleLineFieldKeepingItsTextWithOneCommitAndStaysInAMultiLineOne)
{
    struct Case
    {
        bool multiline;
        bool commitOnLostFocus;
        const char* text;
        bool focused;
        int32_t commits;
    };
    // The second case guards against a double commit: the line feed commits and also ends the
    // focus, yet with commitOnLostFocus set the total must still be 1.
    for (const Case& c : {Case{false, false, "old", false, 1}, Case{false, true, "old", false, 1},
                          Case{true, false, "oldabc\n", true, 0}})
    {
        SCOPED_TRACE(::testing::Message()
                     << "multiline " << c.multiline << ", commit on lost focus " << c.commitOnLostFocus);
        UITextField* field = NewField("Field", 160.0f, 240.0f,
                                      [&c](UITextField* f)
                                      {
                                          f->multiline = c.multiline;
                                          f->commitOnLostFocus = c.commitOnLostFocus;
                                      });
        field->set_Text(Text("old"));
        Tap(160.0f, 240.0f);
        ASSERT_EQ(manager->get_FocusObject(), field->AsUIObject());
        counter->clicks = 0;
        TakeLog();

        Type("abc\n");
        // The extra frame lets the delayed call to the commit target run; without it the click
        // counter could lag behind the delegate.
        RunFrame();
        EXPECT_EQ(Utf8(field->get_Text()), c.text);
        EXPECT_EQ(manager->get_FocusObject() == field->AsUIObject(), c.focused);
        // The manager holds a keyboard exactly as long as the field keeps the focus.
        EXPECT_EQ(manager->keyboard != nullptr, c.focused);
        EXPECT_EQ(CaretShown(field), c.focused);
        EXPECT_EQ(DelegateCommits(), c.commits);
        EXPECT_EQ(counter->clicks, c.commits);
        // The multi-line case still has the focus here. It is released before the field goes, and
        // the field is destroyed at once so that the next round's field, at the same point, is
        // alone under the tap.
        manager->set_FocusObject(nullptr);
        KeyboardDelegate::Destroy();
        OxlenEngine::Object::DestroyImmediateNow(field->get_gameObject());
    }
}

// Both ways of closing the keyboard end in the same state: one delegate commit, one click, no
// focus object and a hidden caret. Cancelling commits just as done does.
TEST_F(TextFieldTest, DoneAndCancelEachCommitOnceAndDropTheFocus)
{
    for (const bool cancel : {false, true})
    {
        SCOPED_TRACE(cancel ? "cancel" : "done");
        UITextField* field = NewField("Field", 160.0f, 240.0f);
        Tap(160.0f, 240.0f);
        ASSERT_EQ(manager->get_FocusObject(), field->AsUIObject());
        Type("abc");
        // Cleared after the typing, so that the single commit counted below can come only from
        // closing the keyboard.
        TakeLog();
        counter->clicks = 0;
        if (cancel)
            KeyboardDelegate::Existing()->textInputCancel();
        else
            KeyboardDelegate::Existing()->textInputDone();
        // Two frames: the field has to notice that the keyboard ended, and the delayed target call
        // has to run after that.
        RunFrame();
        RunFrame();
        EXPECT_EQ(DelegateCommits(), 1);
        EXPECT_EQ(counter->clicks, 1);
        EXPECT_EQ(manager->get_FocusObject(), nullptr);
        EXPECT_FALSE(CaretShown(field));
        KeyboardDelegate::Destroy();
        OxlenEngine::Object::DestroyImmediateNow(field->get_gameObject());
    }
}

// The button stands at y 400, well outside the field's 40 units around y 240, so the second tap
// cannot touch the field. The button itself does not take the focus, which is why the focus object
// ends up null rather than pointing to it.
TEST_F(TextFieldTest, APressOnAnotherControlMovesTheFocusAwayCommittingOnlyWhenLosingTheFocusCommits)
{
    StartedControl("Button", 160.0f, 400.0f);
    for (const bool commitOnLostFocus : {false, true})
    {
        SCOPED_TRACE(commitOnLostFocus);
        UITextField* field = NewField("Field", 160.0f, 240.0f,
                                      [=](UITextField* f) { f->commitOnLostFocus = commitOnLostFocus; });
        Tap(160.0f, 240.0f);
        ASSERT_EQ(manager->get_FocusObject(), field->AsUIObject());
        ASSERT_TRUE(CaretShown(field));
        TakeLog();
        counter->clicks = 0;

        Tap(160.0f, 400.0f);
        EXPECT_EQ(manager->get_FocusObject(), nullptr);
        EXPECT_EQ(manager->keyboard, nullptr);
        EXPECT_FALSE(field->hasFocus);
        EXPECT_FALSE(CaretShown(field));
        EXPECT_EQ(DelegateCommits(), commitOnLostFocus ? 1 : 0);
        EXPECT_EQ(counter->clicks, commitOnLostFocus ? 1 : 0);
        KeyboardDelegate::Destroy();
        OxlenEngine::Object::DestroyImmediateNow(field->get_gameObject());
    }
}

// With a maximum of 5, "abcdefgh" is cut to "abcde" and plays the full sound instead of the typing
// sound. Exactly five characters are not a cut: "abcde" passes whole and plays the typing sound.
TEST_F(TextFieldTest, AnOfferPastTheMaximumLengthIsCutReportedOnceAndSoundsFull)
{
    struct Case
    {
        const char* offered;
        int32_t insertionPoint;
        const char* text;
        int32_t insertion;
        bool cut;
        int32_t typingPlays;
        int32_t fullPlays;
    };
    // The insertion point is clamped to the kept text: 8 becomes 5 and -3 becomes 0, while 4
    // already lies within 0 to 5 and stays.
    for (const Case& c :
         {Case{"abcdefgh", 8, "abcde", 5, true, 0, 1}, Case{"abcdefgh", -3, "abcde", 0, true, 0, 1},
          Case{"abcde", 4, "abcde", 4, false, 1, 0}})
    {
        SCOPED_TRACE(c.offered);
        UITextField* field = NewField("Field", 0.0f, 0.0f, [](UITextField* f) { f->maxLength = 5; });
        counter->changes = 0;
        // Every round makes a new field on the same two sources, so the sounds are measured as
        // differences from these counts.
        const int32_t typingBefore = Plays(typing);
        const int32_t fullBefore = Plays(full);
        int32_t insertionPoint = c.insertionPoint;
        ScriptingString* kept = field->SetInputText(Text(c.offered), insertionPoint);
        EXPECT_EQ(Utf8(kept), c.text);
        EXPECT_EQ(Utf8(field->get_Text()), c.text);
        EXPECT_EQ(field->insertion, c.insertion);
        // The clamping touches only the field's own insertion point; the caller's variable keeps
        // the value it offered.
        EXPECT_EQ(insertionPoint, c.insertionPoint);
        EXPECT_EQ(field->get_TextWasCut(), c.cut);
        EXPECT_EQ(counter->changes, 1);
        EXPECT_EQ(Plays(typing) - typingBefore, c.typingPlays);
        EXPECT_EQ(Plays(full) - fullBefore, c.fullPlays);
    }
}

// After "abc" the caret is at the end, 3, and a longer text takes it along to 6. Once it is moved
// to 1, which is not the end, the next text "xyz" leaves it at 1.
TEST_F(TextFieldTest, CodeSettingTheTextKeepsACaretAtTheEndThereAndOtherwiseItsIndex)
{
    UITextField* field = NewField("Field");
    field->set_Text(Text("abc"));
    EXPECT_EQ(field->insertion, 3);
    field->set_Text(Text("abcdef"));
    EXPECT_EQ(field->insertion, 6);
    field->insertion = 1;
    field->set_Text(Text("xyz"));
    EXPECT_EQ(field->insertion, 1);
}

// The offer "abcd" with insertion point 4 comes back as "ok" with 1. Unlike the clamping for a
// maximum length, a move made by the delegate does reach the caller's variable.
TEST_F(TextFieldTest, TheValidationDelegateFiltersTheOfferAndMayMoveTheInsertionPoint)
{
    UITextField* field = NewField("Field");
    field->SetValidationDelegate(
        SpriteUI::NewDelegateTo<UITextField::ValidationDelegate>(listener, "Validate"));
    int32_t insertionPoint = 4;
    EXPECT_EQ(Utf8(field->SetInputText(Text("abcd"), insertionPoint)), "ok");
    EXPECT_EQ(insertionPoint, 1);
    EXPECT_EQ(field->insertion, 1);
}

// The delegate takes the place of focusing: a tap logs one "focus", but there is no focus object,
// keyboard or caret afterwards. Neither a hidden field nor one with input disabled calls it.
TEST_F(TextFieldTest, ACustomFocusEventCallsTheFocusDelegateAtItsEventWhileShownButNeverTakesTheFocus)
{
    UITextField* field =
        NewField("Field", 160.0f, 240.0f, [](UITextField* f) { f->customFocusEvent = true; });
    field->AddFocusDelegate(SpriteUI::NewDelegateTo<UITextField::FocusDelegate>(listener, "OnFocus"));
    TakeLog();
    Tap(160.0f, 240.0f);
    EXPECT_THAT(TakeLog(), ElementsAre("focus"));
    EXPECT_EQ(manager->get_FocusObject(), nullptr);
    EXPECT_EQ(manager->keyboard, nullptr);
    EXPECT_FALSE(CaretShown(field));

    field->Hide(true);
    Tap(160.0f, 240.0f);
    // Shown again before input is disabled, so that the second tap tests the disabled state alone.
    field->Hide(false);
    field->set_InputEnabled(false);
    Tap(160.0f, 240.0f);
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_FALSE(CaretShown(field));
}

// The text has the form of a colour tag, which must not be read as markup: all ten characters have
// to reach the displayed text unchanged.
TEST_F(TextFieldTest, BracketsAndHashesShowAsTyped)
{
    UITextField* field = NewField("Field");
    int32_t insertionPoint = 10;
    field->SetInputText(Text("[#ff0000]a"), insertionPoint);
    EXPECT_EQ(Utf8(field->get_Text()), "[#ff0000]a");
    EXPECT_EQ(Utf8(field->textChild->get_DisplayText()), "[#ff0000]a");
}

// The first commit reaches both the target and the delegate, the second, with an empty method
// name, only the delegate: one click against two logged commits.
TEST_F(TextFieldTest, CommitInvokesTheTargetOnlyWithAMethodNameAndAlwaysTheDelegate)
{
    UITextField* field = NewField("Field");
    TakeLog();
    field->Commit();
    field->commitMethod = Text("");
    field->Commit();
    RunFrame();
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(DelegateCommits(), 2);
}

// The renderer and its material are added in the hook because the caret is created when the field
// comes alive and has to find the material by then.
TEST_F(TextFieldTest, AnUnbatchedCaretDrawsWithTheFieldsMaterial)
{
    OxlenEngine::Material* material = NewEngineMaterial(NewEngineTexture(64, 64));
    UITextField* field = NewField(
        "Field", 0.0f, 0.0f,
        [material](UITextField* f)
        { f->get_gameObject()->AddComponent<OxlenEngine::MeshRenderer>()->set_sharedMaterial(material); });
    ASSERT_NE(field->caretSprite, nullptr);
    auto* caretRenderer = field->caretSprite->get_gameObject()->GetComponent<OxlenEngine::MeshRenderer>();
    ASSERT_NE(caretRenderer, nullptr);
    EXPECT_EQ(caretRenderer->get_sharedMaterial(), material);
}

// The caret is an object of its own, named after the field with " - Caret" appended, so a
// container has to be told about it separately. Changing containers must remove it from the old
// one as well as add it to the new one.
TEST_F(TextFieldTest, TheCaretObjectFollowsTheFieldFromContainerToContainer)
{
    RecordingContainer* first = MakeContainer("First");
    RecordingContainer* second = MakeContainer("Second");
    UITextField* field = NewField("Field");
    field->set_Container(AsContainer(first));
    TakeLog();
    field->set_Container(AsContainer(second));
    const std::vector<std::string> log = TakeLog();
    EXPECT_THAT(log, ::testing::Contains("First RemoveChild Field - Caret"));
    EXPECT_THAT(log, ::testing::Contains("Second AddChild Field - Caret"));
}

// A field of 200 × 40 centred on its object spans -100 to 100 and 20 to -20. Margins of (10, 5)
// bring that to -90 to 90 and 15 to -15. The text starts at the upper left corner of this area,
// and a single-line field does not wrap, hence the maximum width of 0.
TEST_F(TextFieldTest, MarginsGiveTheTextAreaWhereTheTextStartsAndItsClippingRectangle)
{
    UITextField* field = NewField("Field");
    EXPECT_FLOAT_EQ(field->clipTopLeft.x, -90.0f);
    EXPECT_FLOAT_EQ(field->clipTopLeft.y, 15.0f);
    EXPECT_FLOAT_EQ(field->clipBottomRight.x, 90.0f);
    EXPECT_FLOAT_EQ(field->clipBottomRight.y, -15.0f);
    ExpectVector(field->textHome, {-90.0f, 15.0f, 0.0f});
    ExpectVector(LocalPosition(field->textChild), {-90.0f, 15.0f, 0.0f});
    ExpectVector(field->clippingRect.topLeft, {-90.0f, 15.0f, 0.0f});
    ExpectVector(field->clippingRect.bottomRight, {90.0f, -15.0f, 0.0f});
    EXPECT_EQ(field->textChild->anchor, SpriteUI::TextAnchorPoint::UpperLeft);
    EXPECT_FLOAT_EQ(field->textChild->maxWidth, 0.0f);

    // Moved: the next text takes the clipping rectangle along.
    field->get_transform()->set_position({50.0f, 20.0f, 0.0f});
    field->set_Text(Text("a"));
    ExpectVector(field->clippingRect.topLeft, {-40.0f, 35.0f, 0.0f});
}

// A left-anchored text wraps at the distance from its home to the right edge, 90 - (-90) = 180; a
// right-anchored one at the distance from the left edge to its home, so a home of 40 gives 40 + 90
// = 130.
TEST_F(TextFieldTest, AMultiLineFieldWrapsAtAWidthSetByItsTextAnchorsColumn)
{
    struct Case
    {
        SpriteUI::TextAnchorPoint anchor;
        float homeX;
        float wrapWidth;
    };
    UITextField* field = NewField("Field", 0.0f, 0.0f, [](UITextField* f) { f->multiline = true; });
    EXPECT_FLOAT_EQ(field->textChild->maxWidth, 180.0f);
    for (const Case& c : {Case{SpriteUI::TextAnchorPoint::UpperLeft, -90.0f, 180.0f},
                          Case{SpriteUI::TextAnchorPoint::MiddleCenter, 0.0f, 360.0f},
                          Case{SpriteUI::TextAnchorPoint::LowerCenter, 20.0f, 320.0f},
                          Case{SpriteUI::TextAnchorPoint::UpperRight, 90.0f, 180.0f},
                          Case{SpriteUI::TextAnchorPoint::MiddleRight, 40.0f, 130.0f}})
    {
        SCOPED_TRACE(static_cast<int32_t>(c.anchor));
        field->textChild->anchor = c.anchor;
        field->textHome.x = c.homeX;
        // Setting the margins again, even unchanged, makes the field work out the wrap width for
        // the new anchor and home.
        field->SetMargins(field->margins);
        EXPECT_FLOAT_EQ(field->textChild->maxWidth, c.wrapWidth);
    }
    // The last case's anchor and home are still in place. The wrap width is in the text's own
    // units, so a text scaled by 2 gets half of 130, which is 65.
    field->textChild->get_transform()->set_localScale({2.0f, 2.0f, 1.0f});
    field->SetMargins(field->margins);
    EXPECT_FLOAT_EQ(field->textChild->maxWidth, 65.0f);
}

// At the end of 25 characters the insertion point would lie beyond the right edge at 90, so the
// text slides left until the point stands at 0, the middle of the area. Back at index 0, the text
// stops at its home, -90, instead of centring its first character.
TEST_F(TextFieldTest, SingleLineTypingPastTheRightEdgeCentresTheInsertionPointAndGoingBackStopsAtHome)
{
    UITextField* field = NewField("Field");
    const std::string longText(25, 'a');
    // The insertion point is passed by reference, so it needs a variable and cannot be a literal.
    int32_t atEnd = 25;
    field->SetInputText(Text(longText.c_str()), atEnd);
    EXPECT_NEAR(InsertionX(field), 0.0f, 1e-3f);
    EXPECT_NEAR(LocalPosition(field->caretSprite).x, 0.0f, 1e-3f);
    EXPECT_LT(LocalPosition(field->textChild).x, -90.0f);

    int32_t atStart = 0;
    field->SetInputText(Text(longText.c_str()), atStart);
    EXPECT_FLOAT_EQ(LocalPosition(field->textChild).x, -90.0f);
    EXPECT_NEAR(LocalPosition(field->caretSprite).x, -90.0f, 1e-3f);
}

// Scrolling depends on the insertion point and not on the caret sprite, so it has to work when
// that sprite is null.
TEST_F(TextFieldTest, APhoneFieldWithoutTheCaretOptionHasNoCaretButStillScrolls)
{
    UITextField* field = NewField("Field", 0.0f, 0.0f, [](UITextField* f) { f->showCaretOnMobile = false; });
    EXPECT_EQ(field->caretSprite, nullptr);
    int32_t atEnd = 25;
    field->SetInputText(Text(std::string(25, 'a').c_str()), atEnd);
    EXPECT_NEAR(InsertionX(field), 0.0f, 1e-3f);
}

// The text starts at y 15, the top of the area. Each call moves it by one line at most, even when
// five lines arrive at once, so the second call with the same text moves it one line further.
TEST_F(TextFieldTest, AMultiLineFieldMovesItsTextOneLinePerAcceptedChange)
{
    UITextField* field = NewField("Field", 0.0f, 0.0f, [](UITextField* f) { f->multiline = true; });
    const float lineSpan = field->textChild->get_LineSpan();
    ASSERT_GT(lineSpan, 0.0f);
    const char* fiveLines = "a\na\na\na\na";
    int32_t atEnd = 9;
    field->SetInputText(Text(fiveLines), atEnd);
    EXPECT_FLOAT_EQ(LocalPosition(field->textChild).y, 15.0f + lineSpan);
    field->SetInputText(Text(fiveLines), atEnd);
    EXPECT_FLOAT_EQ(LocalPosition(field->textChild).y, 15.0f + 2.0f * lineSpan);

    // Back at the first line, above the area now: one line down per change.
    int32_t atStart = 0;
    field->SetInputText(Text(fiveLines), atStart);
    EXPECT_FLOAT_EQ(LocalPosition(field->textChild).y, 15.0f + lineSpan);
}

// The list spans x -50 to 300 and y -100 to 10; the field's area spans -90 to 90 and -15 to 15.
// Their overlap starts at (-50, 10) and ends at (90, -15). An exempt field keeps (-90, 15), and
// removing the clipping restores that corner for both kinds.
TEST_F(TextFieldTest, AFieldInAClippedListGetsACutAreaAndOneThatIgnoresClippingKeepsItsOwn)
{
    for (const bool exempt : {false, true})
    {
        SCOPED_TRACE(exempt);
        UITextField* field =
            NewField("Field", 0.0f, 0.0f, [=](UITextField* f) { f->exemptFromClipping = exempt; });
        SpriteUI::Rect3D list{};
        list.FromRect(OxlenEngine::Rect::MinMaxRect(-50.0f, -100.0f, 300.0f, 10.0f));
        field->SetClippingRect(list);
        ExpectVector(field->clippingRect.topLeft, {exempt ? -90.0f : -50.0f, exempt ? 15.0f : 10.0f, 0.0f});
        ExpectVector(field->clippingRect.bottomRight, {90.0f, -15.0f, 0.0f});
        field->Unclip();
        ExpectVector(field->clippingRect.topLeft, {-90.0f, 15.0f, 0.0f});
        OxlenEngine::Object::DestroyImmediateNow(field->get_gameObject());
    }
}

// Each move logs an end and then a start: the running transition is ended before it begins anew.
TEST_F(TextFieldTest, EveryCaretMoveRestartsTheCaretTransitionAndItsFirstAnimation)
{
    UITextField* field = NewField("Field");
    SpriteUI::KitTransition* caret = CaretTransitionOf(field);
    EXPECT_EQ(caret->get_MainSubject(), field->caretSprite->get_gameObject());
    // A blink that runs until it is ended; no commit delegate in the log.
    field->commitDelegate = nullptr;
    // Ten seconds is longer than the test's frames take, so an end in the log means that the
    // transition was interrupted, not that it ran out.
    caret->AddElementOfKind(SpriteUI::AnimType::AnimatePosition)->duration = 10.0f;
    caret->AddTransitionStartDelegate(
        SpriteUI::NewDelegateTo<SpriteUI::TransitionStartDelegate>(listener, "OnCaretStart"));
    caret->AddTransitionEndDelegate(
        SpriteUI::NewDelegateTo<SpriteUI::TransitionEndDelegate>(listener, "OnCaretEnd"));
    TakeLog();
    field->ShowCaret();
    EXPECT_TRUE(CaretShown(field));
    // Drops the entries made by showing the caret, leaving the loop to see those of its moves
    // alone.
    TakeLog();
    for (const int32_t moveTo : {0, 1})
    {
        int32_t insertionPoint = moveTo;
        field->SetInputText(Text("ab"), insertionPoint);
        EXPECT_THAT(TakeLog(), ElementsAre("caret end", "caret start"));
        EXPECT_NEAR(LocalPosition(field->caretSprite).x, InsertionX(field), 1e-4f);
        EXPECT_EQ(field->caretSprite->get_CurAnimIndex(), 0);
    }
    field->HideCaret();
    EXPECT_THAT(TakeLog(), ElementsAre("caret end"));
    EXPECT_FALSE(CaretShown(field));
}

// The same tap that focuses a field elsewhere has no effect once input is disabled: no focus
// object, no focus flag and no caret.
TEST_F(TextFieldTest, AFieldThatTakesNoInputRefusesTheFocus)
{
    UITextField* field = NewField("Field", 160.0f, 240.0f);
    field->set_InputEnabled(false);
    Tap(160.0f, 240.0f);
    EXPECT_EQ(manager->get_FocusObject(), nullptr);
    EXPECT_FALSE(field->hasFocus);
    EXPECT_FALSE(CaretShown(field));
}

// The caret's visibility follows both the field's own and the focus. Showing the field again
// brings the caret back while the focus is held, but must not reveal it after the focus has gone.
TEST_F(TextFieldTest, HidingTheFieldHidesItsCaretWhichComesBackOnlyWithTheFocus)
{
    UITextField* field = NewField("Field");
    manager->set_FocusObject(field->AsUIObject());
    ASSERT_TRUE(CaretShown(field));
    field->Hide(true);
    EXPECT_FALSE(CaretShown(field));
    field->Hide(false);
    EXPECT_TRUE(CaretShown(field));

    manager->set_FocusObject(nullptr);
    EXPECT_FALSE(CaretShown(field));
    field->Hide(true);
    field->Hide(false);
    EXPECT_FALSE(CaretShown(field));
}

// Masking affects only the displayed text. The field keeps "abc" underneath, so switching the mode
// off shows it again without setting the text anew.
TEST_F(TextFieldTest, ThePasswordModeMasksEveryCharacterWithTheMaskingCharacter)
{
    UITextField* field = NewField("Field", 0.0f, 0.0f,
                                  [](UITextField* f)
                                  {
                                      f->password = true;
                                      f->maskingCharacter = ScriptingStringNew("#");
                                  });
    field->set_Text(Text("abc"));
    EXPECT_EQ(Utf8(field->textChild->get_DisplayText()), "###");
    field->set_Password(false);
    EXPECT_EQ(Utf8(field->textChild->get_DisplayText()), "abc");
    EXPECT_EQ(Utf8(field->get_Text()), "abc");
}

// In "ab\ncd" the gaps of the first line are 0 to 2 and those of the second 3 to 5. From 5, the
// end of the second line, moving up gives 2, the end of the first, and moving down returns to 5.
TEST_F(TextFieldTest, MovingTheCaretByALineOrToAPointTakesTheNearestGapAndTheManagersCaretFollows)
{
    UITextField* field = NewField("Field", 0.0f, 0.0f, [](UITextField* f) { f->multiline = true; });
    field->set_Text(Text("ab\ncd"));
    // The field needs the focus here because the manager's caret index is compared after each
    // move.
    manager->set_FocusObject(field->AsUIObject());
    ASSERT_EQ(field->insertion, 5);

    field->MoveCaretUp();
    EXPECT_EQ(field->insertion, 2);
    EXPECT_EQ(manager->get_Caret(), 2);
    EXPECT_NEAR(LocalPosition(field->caretSprite).x, InsertionX(field), 1e-4f);
    field->MoveCaretDown();
    EXPECT_EQ(field->insertion, 5);
    EXPECT_EQ(manager->get_Caret(), 5);

    SpriteUI::SpriteText* text = field->textChild;
    // The point is taken from the text itself, the position of gap 1, so the nearest gap is known
    // beforehand.
    field->PlaceCaretAt(text->GetInsertionPointPos(1));
    EXPECT_EQ(field->insertion, 1);
    EXPECT_EQ(manager->get_Caret(), 1);
}

// The caret goes one layer above the field's, 3 + 1 = 4, so that it draws over it. The batch is
// activated first, and the field is given its manager and layer before its own activation, when
// the caret is made.
TEST_F(TextFieldTest, ABatchedFieldDrawsItsCaretOneLayerAboveInTheSameManager)
{
    GameObject* batchObject = NewGameObject("Batch", Vector3f(0.0f, 0.0f, 0.0f), false);
    HandleOf<OxlenEngine::GameObject>(batchObject)
        ->AddComponent<OxlenEngine::SkinnedMeshRenderer>()
        ->set_sharedMaterial(NewEngineMaterial(NewEngineTexture(256, 256)));
    auto* batch = AddBehaviour<SpriteUI::SpriteBatchManager>(batchObject, "SpriteBatchManager");
    batchObject->Activate();
    UITextField* field = NewField("Field", 0.0f, 0.0f,
                                  [batch](UITextField* f)
                                  {
                                      f->managed = true;
                                      f->manager = batch;
                                      f->drawLayer = 3;
                                  });
    ASSERT_NE(field->caretSprite, nullptr);
    EXPECT_TRUE(field->caretSprite->get_Managed());
    EXPECT_EQ(field->caretSprite->manager, batch);
    EXPECT_EQ(field->caretSprite->drawLayer, 4);
}

// Copies in two stages to show what each part covers. Options bring the limits, keyboard settings
// and margins but leave the caret size and the text alone; All adds the caret settings, the text
// and the insertion point.
TEST_F(TextFieldTest, ACopyTakesTheOptionsTheCaretSettingsAndTheStateOfAnotherField)
{
    UITextField* source = NewField("Source", 0.0f, 0.0f,
                                   [](UITextField* f)
                                   {
                                       f->maxLength = 7;
                                       f->keyboardType = 2;
                                       f->hideInput = true;
                                       f->margins = {4.0f, 3.0f};
                                       f->caretSize = {3.0f, 20.0f};
                                       f->caretAnchor = 0;
                                   });
    source->set_Text(Text("xyz"));
    source->insertion = 1;
    UITextField* copy = NewField("Copy", 0.0f, 100.0f);
    copy->CopyParts(source, SpriteUI::ControlCopyParts::Options);
    EXPECT_EQ(copy->maxLength, 7);
    EXPECT_EQ(copy->keyboardType, 2);
    EXPECT_TRUE(copy->hideInput);
    // The copied margins must also be laid out again: -100 + 4 gives -96 and 20 - 3 gives 17.
    EXPECT_FLOAT_EQ(copy->clipTopLeft.x, -96.0f);
    EXPECT_FLOAT_EQ(copy->clipTopLeft.y, 17.0f);
    EXPECT_FLOAT_EQ(copy->caretSize.x, 2.0f);
    EXPECT_EQ(Utf8(copy->get_Text()), "");

    copy->CopyParts(source, SpriteUI::ControlCopyParts::All);
    EXPECT_FLOAT_EQ(copy->caretSize.x, 3.0f);
    EXPECT_EQ(copy->caretAnchor, 0);
    EXPECT_EQ(Utf8(copy->get_Text()), "xyz");
    EXPECT_EQ(copy->insertion, 1);
}

// The first check sets up the mirror, and later ones pick up fields changed directly, without a
// setter. A left margin of 20 moves the edge to -100 + 20 = -80, in the area and the clipping
// rectangle alike.
TEST_F(TextFieldTest, TheMirrorLaysTheAreaOutAgainForNewMarginsAndSetsTheWrappingForANewLineMode)
{
    UITextField* field = NewField("Field");
    // The not-playing state holds until the end of the test, so it covers every editor check
    // below; the field itself is made before it, while still playing.
    ScopedNotPlaying editing;
    field->CheckEditorChanges();
    ASSERT_NE(field->mirror, nullptr);

    field->margins = {20.0f, 5.0f};
    field->CheckEditorChanges();
    EXPECT_FLOAT_EQ(field->clipTopLeft.x, -80.0f);
    ExpectVector(field->clippingRect.topLeft, {-80.0f, 15.0f, 0.0f});

    field->multiline = true;
    field->CheckEditorChanges();
    EXPECT_TRUE(field->textChild->multiline);
    field->multiline = false;
    field->CheckEditorChanges();
    EXPECT_FALSE(field->textChild->multiline);
}
} // namespace
