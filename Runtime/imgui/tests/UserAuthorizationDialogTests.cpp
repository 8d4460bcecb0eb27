/*
 * Checks that the user authorization dialog is created, kept and destroyed by the requested flag
 * of a state, and that other behaviours get no GUI events while it is requested. The first test
 * drives SetVisible with the fixture's own state; the second sets the global one and lets
 * DoGUIEvent do the work.
 */
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/imgui/UserAuthorizationDialog.h"
#include "support/GUIScriptFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
// The dialog's script asset is known to the script manager, as the built-in script is.
class UserAuthorizationDialogTest : public GUIScriptTest
{
protected:
    void SetUp() override
    {
        GUIScriptTest::SetUp();
        MonoScript* script = Produce<MonoScript>();
        script->Init("", "UserAuthorizationDialog", "", "GUITests.dll", false);
        script->AwakeFromLoad(kAwakePlain);
        GetScriptingManager().RegisterScript(script);
    }

    void TearDown() override
    {
        // A test that stops early can leave the dialog up, so it is removed before the base
        // fixture tears down the rest.
        state.requested = 0;
        UserAuthorizationDialog::SetVisible(state);
        GUIScriptTest::TearDown();
    }

    UserAuthorizationState state;
};
} // namespace

TEST_F(UserAuthorizationDialogTest, TheDialogExistsExactlyWhileRequested)
{
    EXPECT_EQ(UserAuthorizationDialog::SetVisible(state), nullptr);
    EXPECT_EQ(state.dialog.GetInstanceID(), 0);

    state.requested = 1;
    MonoBehaviour* shown = UserAuthorizationDialog::SetVisible(state);
    ASSERT_NE(shown, nullptr);
    // A repeated call while requested must return the same behaviour and not build a second
    // dialog.
    EXPECT_EQ(UserAuthorizationDialog::SetVisible(state), shown);
    GameObject* dialog = state.dialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetHideFlags(), 1u);
    EXPECT_STREQ(dialog->GetName(), "");
    EXPECT_EQ(dialog->FindComponentExact(ClassID::Transform) != nullptr, true);
    EXPECT_EQ(shown->GetScriptDisplayName(), "UserAuthorizationDialog");

    state.requested = 0;
    EXPECT_EQ(UserAuthorizationDialog::SetVisible(state), nullptr);
    EXPECT_EQ(static_cast<GameObject*>(state.dialog), nullptr);
}

TEST_F(UserAuthorizationDialogTest, WhileRequestedOnlyTheDialogReceivesGUIEvents)
{
    AddRecorder(1);
    GetUserAuthorizationState().requested = 1;
    InputEvent press = MakeEvent(kGUIMouseDown);
    GetGUIManager()->DoGUIEvent(press, true);
    EXPECT_THAT(TakeOnGUILog(), ::testing::IsEmpty());
    GetUserAuthorizationState().requested = 0;
    GetGUIManager()->DoGUIEvent(press, true);
    // The same press now gets through: layout (8), then mouse down (0).
    EXPECT_THAT(TakeOnGUILog(), ElementsAre("1:8", "1:0"));
    // Gone without a call to SetVisible in this test: the event handled after the flag was cleared
    // removed it.
    EXPECT_EQ(static_cast<GameObject*>(GetUserAuthorizationState().dialog), nullptr);
}
