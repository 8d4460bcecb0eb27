/*
 * Plays two OnGUI text fields by touches and checks what the on-screen keyboard does to them.
 * SetUp adds the scripted behaviour, runs frames until its layout exists and keeps both fields'
 * rectangles. Tap turns a rectangle into a touch, after which UITextInputView's first responder
 * stands for the open keyboard. Typed text is checked in the script's strings a few frames later.
 * Which editors hold a keyboard is read from the cached GUI state objects, and what is drawn from
 * the pixels of a presented frame.
 */
#include "Platform/UIKit/TouchDispatcher.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UITextInput.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "script_api/gui/GUI.h"
#include "script_api/gui/GUILayoutGroup.h"
#include "script_api/gui/GUILayoutUtility.h"
#include "script_api/gui/GUIStateObjectCache.h"
#include "script_api/gui/TextEditor.h"
#include "script_api/system/TouchScreenKeyboard.h"
#include "support/PlayerBundleFixture.h"
#include "support/PresentedFrame.h"
#include "support/SceneScriptBehaviour.h"
#include "support/SceneScripts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
namespace api = OxlenEngine;

// Two layouted text fields of an OnGUI on the device: taps open the on-screen keyboard (SDL's text input),
// whose typed text the fields show.
class TextFieldSceneTest : public FullScreenFrames<PlayerBundleTest>
{
protected:
    void SetUp() override
    {
        PlayerBundleTest::SetUp();
        // A fatal failure in the base set-up returns from that function alone, so it has to be
        // asked for here.
        if (HasFatalFailure())
            return;
        scale = static_cast<float>(UIScreen::MainScreen()->Scale());
        MonoBehaviour& behaviour = AddSceneScriptBehaviour("GUITextFields", "GUI");
        fields = static_cast<scene_scripts::GUITextFields*>(behaviour.GetInstance());
        // The layout group read below gets its entries from the behaviour's OnGUI, so frames have
        // to run first.
        RunFrame();
        RunFrame();
        api::GUILayoutGroup* root =
            api::GUILayoutUtility::SelectIDList(behaviour.GetInstanceID(), false)->topLevel;
        ASSERT_EQ(root->entries->GetCount(), 2) << console->All();
        firstRect = (*root->entries)[0]->rect;
        secondRect = (*root->entries)[1]->rect;
    }

    void Tap(const api::Rect& rect)
    {
        // Layout rectangles are in pixels and touches in points: at scale 2, a field at x 100 and
        // 200 wide has its centre at pixel 200, which is touched at point 100.
        TapAt(fingers, CGPoint{(rect.x + rect.width / 2.0f) / scale, (rect.y + rect.height / 2.0f) / scale});
    }
    // The text fields' editors that hold an on-screen keyboard.
    static int32_t EditorsWithKeyboards()
    {
        int32_t count = 0;
        for (int32_t index = 0; index < api::GUIStateObjectCache::s_Count; ++index)
        {
            ScriptingObject* state = (*api::GUIStateObjectCache::s_StateObjects)[static_cast<size_t>(index)];
            // The cache can hold empty slots and state of other classes; the class is compared
            // before the cast, so only editors are read as such.
            if (state != nullptr && state->GetClass() == script_runtime::ClassOf<api::TextEditor>() &&
                static_cast<api::TextEditor*>(state)->keyboardOnScreen != nullptr)
                ++count;
        }
        return count;
    }
    // Pixels inside the rectangle, its border of 3 left out, that differ from the colour at its inner left
    // edge by more than llvmpipe's rounding.
    static int32_t GlyphPixelsIn(const PresentedFrame& frame, const api::Rect& rect)
    {
        // The reference colour is taken left of the text at half height; a glyph reaching this
        // pixel would become the background and turn the count around.
        const Rgb background = frame.At(int32_t(rect.x + 3.0f), int32_t(rect.y + rect.height / 2.0f));
        int32_t count = 0;
        for (int32_t y = int32_t(rect.y + 3.0f); y < int32_t(rect.y + rect.height - 3.0f); ++y)
            for (int32_t x = int32_t(rect.x + 3.0f); x < int32_t(rect.x + rect.width - 3.0f); ++x)
            {
                const Rgb pixel = frame.At(x, y);
                // The three channel differences are summed: 3 in each gives 9 and is not counted,
                // 4, 3 and 3 give 10 and are.
                if (std::abs(pixel.r - background.r) + std::abs(pixel.g - background.g) +
                        std::abs(pixel.b - background.b) >
                    9)
                    ++count;
            }
        return count;
    }

    float scale = 1.0f;
    scene_scripts::GUITextFields* fields = nullptr;
    api::Rect firstRect{};
    api::Rect secondRect{};
    TouchDispatcher fingers;
};
} // namespace

TEST_F(TextFieldSceneTest, ATappedFieldOpensTheKeyboardShowsWhatIsTypedAndReturnFinishesIt)
{
    // The count for an empty field is measured, not taken as zero, and serves both fields later,
    // which needs them to look alike while empty.
    int32_t emptyPixels = 0;
    {
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded) << console->All();
        emptyPixels = GlyphPixelsIn(frame, firstRect);
    }
    EXPECT_EQ(UITextInputView::FirstResponder(), nullptr);

    Tap(firstRect);
    UITextInputView* keyboard = UITextInputView::FirstResponder();
    ASSERT_NE(keyboard, nullptr) << "the keyboard is open";
    EXPECT_EQ(EditorsWithKeyboards(), 1);
    EXPECT_FALSE(keyboard->IsSecureTextEntry());

    keyboard->InsertText("Ada");
    RunFrame();
    RunFrame();
    EXPECT_EQ(script_runtime::StringToUtf8(fields->first), "Ada");
    EXPECT_EQ(fields->firstChanges, 0) << "the keyboard is still open";
    {
        const PresentedFrame frame(&RunFrame);
        EXPECT_GT(GlyphPixelsIn(frame, firstRect), emptyPixels + 20) << "the glyphs of \"Ada\" in the field";
        EXPECT_EQ(GlyphPixelsIn(frame, secondRect), emptyPixels) << "the other field stays empty";
    }

    keyboard->ReturnKey();
    for (int frame = 0; frame < 4; ++frame)
        RunFrame();
    // Four frames have passed since Return, so a count of exactly 1 also shows that later repaints
    // do not report the change again.
    EXPECT_EQ(fields->firstChanges, 1) << "changed once, by the repaint that found the keyboard done";
    EXPECT_EQ(script_runtime::StringToUtf8(fields->first), "Ada");
    EXPECT_EQ(EditorsWithKeyboards(), 0);
}

TEST_F(TextFieldSceneTest, ATapOnTheSecondFieldDropsTheFirstFieldsKeyboard)
{
    Tap(firstRect);
    const int32_t firstField = api::GUI::s_HotTextField;
    EXPECT_NE(firstField, -1);
    EXPECT_EQ(EditorsWithKeyboards(), 1);
    Tap(secondRect);
    EXPECT_NE(api::GUI::s_HotTextField, firstField);
    EXPECT_EQ(EditorsWithKeyboards(), 1) << "only the second field's";
    ASSERT_NE(UITextInputView::FirstResponder(), nullptr);
    // The responder is asked for again after the second tap, as the keyboard now belongs to the
    // other field.
    UITextInputView::FirstResponder()->InsertText("Bo");
    RunFrame();
    RunFrame();
    EXPECT_EQ(script_runtime::StringToUtf8(fields->second), "Bo");
    EXPECT_EQ(script_runtime::StringToUtf8(fields->first), "");
}
