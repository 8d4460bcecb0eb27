#include "Platform/UIKit/TouchDispatcher.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UITextInput.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/keyboard/KeyboardDelegate.h"
#include "script_api/physics/PhysicsComponents.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/controls/UIToggleButton.h"
#include "sprite_ui/sprites/ChildStateSprite.h"
#include "sprite_ui/support/KitMethods.h"
#include "support/KitSceneLookups.h"
#include "support/PlayerBundleFixture.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/KitScene.h"

#include <gmock/gmock.h>

#include <vector>

using ::testing::ElementsAre;

namespace
{
namespace api = OxlenEngine;

// The player on a data folder with the kit's scene and a click counter ("Counter") that button A invokes; the
// touches cast through the scene's main camera, framed at one world unit a pixel with the screen's centre on
// the origin, and hit the controls' real colliders.
class KitScenePlayerTest : public PlayerBundleTest
{
protected:
    explicit KitScenePlayerTest(SpriteUI::PointerSource source = SpriteUI::PointerSource::TouchAuto)
        : m_PointerSource(source)
    {
    }

    bool AddToDataFolder(DataFolderContent& content) override
    {
        const KitSceneControls controls = AddKitScene(content, m_PointerSource);
        if (controls.a == nullptr || !AddTextField(content))
            return false;
        MonoScript* script = Produce<MonoScript>();
        script->Init("", "ClickCounter", "Tests", scene_scripts::kImageName, false);
        script->AwakeFromLoad(kAwakePlain);
        GameObject& counterObject = CreateGameObject("Counter", "Transform", nullptr);
        MonoBehaviour* behaviour = Produce<MonoBehaviour>();
        behaviour->SetScript(script->GetInstanceID());
        counterObject.AddComponentInternal(behaviour);
        content.sceneGameObjects.push_back(&counterObject);
        content.sharedAssets.push_back(script);
        controls.a->invokeTarget = static_cast<api::MonoBehaviour*>(behaviour->GetInstance());
        controls.a->invokeMethod = ScriptingStringNew("OnClick");
        return controls.a->invokeTarget != nullptr;
    }

    void SetUp() override
    {
        PlayerBundleTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        camera = FramePixelMainCamera(Vector3f(0.0f, 0.0f, -10.0f));
        ASSERT_NE(camera, nullptr);
    }

    // The screen point over the world point (x, y), or (x, 0).
    CGPoint Over(float x, float y = 0.0f) const { return ViewPointOver(camera, Vector3f(x, y, 0.0f)); }

    // A tap: the finger lands, a frame runs, it lifts, a frame runs.
    void Tap(TouchDispatcher& fingers, int32_t finger, CGPoint point) { TapAt(fingers, point, finger); }

    // A derived fixture's further controls.
    virtual bool AddTextField(DataFolderContent&) { return true; }

    api::Camera* camera = nullptr;

private:
    SpriteUI::PointerSource m_PointerSource;
};

TEST_F(KitScenePlayerTest, TouchesPressReleaseAndTapTheWrittenButtonsAndToggleInThePlayerLoop)
{
    auto* a = SceneBehaviour<SpriteUI::UIButton>("A");
    auto* b = SceneBehaviour<SpriteUI::UIButton>("B");
    auto* toggle = SceneBehaviour<SpriteUI::UIToggleButton>("Toggle");
    auto* counter = SceneBehaviour<ClickCounter>("Counter");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(toggle, nullptr);
    ASSERT_NE(counter, nullptr);
    ASSERT_EQ(a->invokeTarget, counter);
    a->valueChangedHandler = SpriteUI::NewDelegateTo<SpriteUI::ControlDelegate>(counter, "OnChanged");

    TouchDispatcher fingers;
    std::vector<int32_t> statesOfA;
    for (int frame = 1; frame <= 6; ++frame)
    {
        if (frame == 3)
            fingers.ContactBegan(1, Over(0.0f), Now());
        if (frame == 5)
            fingers.ContactEnded(1, Over(0.0f), Now());
        RunFrame();
        statesOfA.push_back(a->get_ControlState());
    }
    // Pressed from the press on, back to Normal after the finger's release; one click.
    EXPECT_THAT(statesOfA, ElementsAre(0, 0, 2, 2, 0, 0));
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->changes, 1);

    // The colliders the controls made and fitted at their start are the engine's box colliders the touches
    // hit.
    for (SpriteUI::SpriteControlBase* control :
         {static_cast<SpriteUI::SpriteControlBase*>(a), static_cast<SpriteUI::SpriteControlBase*>(b),
          static_cast<SpriteUI::SpriteControlBase*>(toggle)})
    {
        auto* collider = control->get_gameObject()->GetComponent<api::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->get_size().x, kKitControlSide);
        EXPECT_EQ(collider->get_size().y, kKitControlSide);
    }

    // Pressed on A, dragged past the threshold onto B and lifted there: no click, A back to Normal, B
    // untouched.
    fingers.ContactBegan(2, Over(0.0f), Now());
    RunFrame();
    fingers.ContactMoved(2, Over(kKitControlSpacing), Now());
    RunFrame();
    fingers.ContactEnded(2, Over(kKitControlSpacing), Now());
    RunFrame();
    RunFrame();
    EXPECT_EQ(a->get_ControlState(), 0);
    EXPECT_EQ(b->get_ControlState(), 0);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->changes, 1);

    std::vector<int32_t> toggleStates;
    for (int32_t finger = 3; finger <= 4; ++finger)
    {
        Tap(fingers, finger, Over(-kKitControlSpacing));
        toggleStates.push_back(toggle->get_ToggleState());
    }
    EXPECT_THAT(toggleStates, ElementsAre(1, 0));
}

// The manager reads the mouse, which the player moves and presses from a finger.
class KitSceneMousePlayerTest : public KitScenePlayerTest
{
protected:
    KitSceneMousePlayerTest() : KitScenePlayerTest(SpriteUI::PointerSource::MouseOnly) {}
};

TEST_F(KitSceneMousePlayerTest, TheMouseAsAFingerTapsTheToggleThroughItsStates)
{
    auto* toggle = SceneBehaviour<SpriteUI::UIToggleButton>("Toggle");
    ASSERT_NE(toggle, nullptr);
    TouchDispatcher fingers;
    RunFrame();
    std::vector<int32_t> toggleStates;
    for (int32_t tap = 0; tap < 2; ++tap)
    {
        Tap(fingers, 1, Over(-kKitControlSpacing));
        toggleStates.push_back(toggle->get_ToggleState());
    }
    EXPECT_THAT(toggleStates, ElementsAre(1, 0));
}

// The kit's scene with the text field "Field" below the buttons, at (0, -kKitTextFieldDrop).
class KitSceneTextFieldPlayerTest : public KitScenePlayerTest
{
protected:
    static constexpr float kKitTextFieldDrop = 100.0f;

    bool AddTextField(DataFolderContent& content) override
    {
        return AddKitTextField(content, "Field", 0.0f, -kKitTextFieldDrop) != nullptr;
    }

    // The text typed into the shell's keyboard editor, which the next frame hands on.
    static void Type(const char* typed)
    {
        UITextInputView* editor = UITextInputView::FirstResponder();
        ASSERT_NE(editor, nullptr);
        editor->InsertText(typed);
    }
};

TEST_F(KitSceneTextFieldPlayerTest, APressFocusesTheFieldWhoseTypedTextLineEndDoneAndAnotherPressEachCommit)
{
    auto* field = SceneBehaviour<SpriteUI::UITextField>("Field");
    auto* counter = SceneBehaviour<ClickCounter>("Counter");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(counter, nullptr);
    auto* manager = SpriteUI::UIManager::get_Instance();
    ASSERT_NE(field->caretSprite, nullptr);
    field->commitTarget = counter;
    field->commitMethod = ScriptingStringNew("OnClick");
    field->keyboardType = 2;
    field->password = true;
    const CGPoint overField = Over(0.0f, -kKitTextFieldDrop);

    TouchDispatcher fingers;
    Tap(fingers, 1, overField);
    ASSERT_EQ(manager->get_FocusObject(), field->AsUIObject());
    EXPECT_FALSE(field->caretSprite->get_IsHidden());
    // The shell showed the keyboard in the frame: a single-line, secure editor of layout 2.
    UITextInputView* editor = UITextInputView::FirstResponder();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor, KeyboardDelegate::Existing()->textField());
    EXPECT_TRUE(editor->IsSecureTextEntry());
    EXPECT_EQ(editor->KeyboardType(), 2);

    Type("ab");
    RunFrame();
    EXPECT_EQ(script_runtime::StringToUtf8(field->get_Text()), "ab");
    EXPECT_EQ(field->insertion, 2);
    Type("c");
    RunFrame();
    EXPECT_EQ(script_runtime::StringToUtf8(field->get_Text()), "abc");
    EXPECT_EQ(field->insertion, 3);

    // A line feed ends the single line: the text stays, the focus goes, one commit.
    Type("\n");
    RunFrame();
    RunFrame();
    EXPECT_EQ(script_runtime::StringToUtf8(field->get_Text()), "abc");
    EXPECT_EQ(manager->get_FocusObject(), nullptr);
    EXPECT_TRUE(field->caretSprite->get_IsHidden());
    EXPECT_EQ(counter->clicks, 1);

    // Done commits.
    Tap(fingers, 2, overField);
    ASSERT_EQ(manager->get_FocusObject(), field->AsUIObject());
    KeyboardDelegate::Existing()->textInputDone();
    RunFrame();
    RunFrame();
    EXPECT_EQ(manager->get_FocusObject(), nullptr);
    EXPECT_EQ(counter->clicks, 2);

    // A press on a button moves the focus away; losing it commits only when set to.
    for (const bool commitOnLostFocus : {false, true})
    {
        field->commitOnLostFocus = commitOnLostFocus;
        const int32_t before = counter->clicks;
        Tap(fingers, 3, overField);
        ASSERT_EQ(manager->get_FocusObject(), field->AsUIObject());
        Tap(fingers, 4, Over(kKitControlSpacing));
        RunFrame();
        EXPECT_EQ(manager->get_FocusObject(), nullptr);
        EXPECT_TRUE(field->caretSprite->get_IsHidden());
        EXPECT_EQ(counter->clicks - before, commitOnLostFocus ? 1 : 0);
    }
    // The scene's manager has no default font: the field keeps its text without showing it.
    EXPECT_TRUE(console->Contains("\"Field\" cannot show its text"));
}
} // namespace
