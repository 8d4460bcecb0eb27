#include "Platform/UIKit/TouchDispatcher.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UITextInput.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/testsupport/sprite_ui/ClickCounter.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/events/EventAction.h"
#include "support/GameScenesFixture.h"
#include "support/InjectedKeys.h"
#include "support/KitSceneLookups.h"
#include "support/PresentedFrame.h"
#include "support/SceneGameObjects.h"
#include "support/SceneScripts.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/ShowcaseControlsScene.h"
#include "ui_package/controls/Button.h"
#include "ui_package/controls/Dropdown.h"
#include "ui_package/controls/InputField.h"
#include "ui_package/controls/ScrollRect.h"
#include "ui_package/controls/Slider.h"
#include "ui_package/controls/Toggle.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/Text.h"
#include "ui_package/event_system/EventSystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>

namespace
{
namespace api = OxlenEngine;
using State = UIPackage::Selectable::SelectionState;

// The player on the game's scenes with the demonstration scene loaded by its name: its UI controls, placed by
// their panel's layout group, take fingers through the shell's touch intake, the touch input module and the
// graphic raycaster of their canvas, and their tints are read back from the presented frames.
class ShowcaseControlsTest : public FullScreenFrames<GameScenesTest>
{
protected:
    void SetUp() override
    {
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        LoadShowcase();
    }

    // The window point over the canvas point (x, y), whose origin is the screen's centre, y up.
    static CGPoint Over(float x, float y)
    {
        const ScreenResolution resolution = IPhoneGetCurrentResolution();
        const CGSize screen = UIScreen::MainScreen()->Bounds().size;
        const double pointsPerPixel = screen.width / static_cast<double>(resolution.width);
        const double pixelX = resolution.width / 2.0 + x;
        const double pixelY = resolution.height / 2.0 + y;
        return CGPoint{pixelX * pointsPerPixel, screen.height - pixelY * pointsPerPixel};
    }
    static CGPoint Over(const ShowcaseControlRect& rect) { return Over(rect.x, rect.y); }

    // The named control's rect on the canvas as the layout left it in the last frame, its scale applied.
    static ShowcaseControlRect Placed(const char* name)
    {
        GameObject* control = FindSceneGameObject(name);
        GameObject* canvas = FindSceneGameObject("Showcase Controls");
        if (control == nullptr || canvas == nullptr)
            return {};
        auto& rect = static_cast<RectTransform&>(*control->GetTransformComponent());
        const Rectf local = rect.GetRect();
        const Vector3f centre = rect.GetLocalToWorldMatrix().MultiplyPoint3(
            Vector3f(local.x + local.width / 2.0f, local.y + local.height / 2.0f, 0.0f));
        const Transform& canvasTransform = *canvas->GetTransformComponent();
        const Vector3f origin = canvasTransform.GetPosition();
        const float canvasScale = canvasTransform.GetLossyScale().x;
        const Vector3f scale = rect.GetLossyScale();
        return {(centre.x - origin.x) / canvasScale, (centre.y - origin.y) / canvasScale,
                local.width * scale.x / canvasScale, local.height * scale.y / canvasScale};
    }
    // A place on the control left of its centred label, in from its left edge.
    static float SampleXOf(const ShowcaseControlRect& rect) { return rect.x - rect.width / 2.0f + 16.0f; }

    // The frame's colour at the canvas point.
    static Rgb AtCanvas(const PresentedFrame& frame, float x, float y)
    {
        return frame.At(frame.width / 2 + static_cast<int32_t>(x),
                        frame.height / 2 - static_cast<int32_t>(y));
    }

    // The colour times the tint, as the frame holds it.
    static Rgb Tinted(const ColorRGBA& colour, float tint)
    {
        return {static_cast<int32_t>(colour.r * tint * 255.0f + 0.5f),
                static_cast<int32_t>(colour.g * tint * 255.0f + 0.5f),
                static_cast<int32_t>(colour.b * tint * 255.0f + 0.5f)};
    }

    // The highest canvas row, scanning down the column at x from the top to the bottom of the rect, whose
    // colour is the colour; the rect's bottom less one where none is.
    static float FirstRowOf(const PresentedFrame& frame, float x, const ShowcaseControlRect& rect,
                            const ColorRGBA& colour)
    {
        const float top = rect.y + rect.height / 2.0f - 1.0f;
        const float bottom = rect.y - rect.height / 2.0f;
        for (float y = top; y >= bottom; y -= 1.0f)
            if (Near(AtCanvas(frame, x, y), Tinted(colour, 1.0f)))
                return y;
        return bottom - 1.0f;
    }

    // The canvas row FirstRowOf finds for the first gap between the list's buttons below the view's top once
    // the list has moved up by the distance.
    static float FirstGapRowAfter(float moved)
    {
        const float viewTop = kShowcaseScrollViewRect.y + kShowcaseScrollViewRect.height / 2.0f;
        float gapTop = viewTop - kShowcaseListButtonHeight + moved;
        while (gapTop > viewTop)
            gapTop -= kShowcaseListButtonHeight + kShowcaseListSpacing;
        return gapTop - 1.0f;
    }

    TouchDispatcher fingers;
};

TEST_F(ShowcaseControlsTest, AFingerOnTheButtonTintsItPressedAndItsReleaseClicksOnceAndLeavesItSelected)
{
    auto* button = SceneBehaviour<UIPackage::Button>("Showcase Button");
    ASSERT_NE(button, nullptr);
    auto* counter = button->get_gameObject()->AddComponent<ClickCounter>();
    ASSERT_NE(counter, nullptr);
    button->get_onClick()->AddListener(static_cast<api::EventAction<>*>(api::Delegate::Create(
        script_runtime::ClassOf<api::EventAction<>>(), counter,
        ScriptingClassFindMethod(script_runtime::ClassOf<ClickCounter>(), "OnClick", 0))));
    const PresentedFrame normal(&RunFrame);
    ASSERT_TRUE(normal.decoded) << console->All();
    const ShowcaseControlRect place = Placed("Showcase Button");
    EXPECT_TRUE(Near(AtCanvas(normal, SampleXOf(place), place.y), Tinted(kShowcaseButtonColour, 1.0f)));

    // The label's dark glyphs cover part of the button's centre (their edges blend with the button).
    int32_t labelPixels = 0;
    for (float x = -30.0f; x <= 30.0f; x += 1.0f)
        for (float y = -10.0f; y <= 10.0f; y += 1.0f)
            labelPixels += AtCanvas(normal, place.x + x, place.y + y).b < 160 ? 1 : 0;
    EXPECT_GT(labelPixels, 40);

    // Held: pressed within the fade (a tenth of a second, shorter than the frame).
    fingers.ContactBegan(1, Over(place), Now());
    const PresentedFrame pressed(&RunFrame);
    EXPECT_EQ(button->get_currentSelectionState(), State::Pressed);
    EXPECT_TRUE(
        Near(AtCanvas(pressed, SampleXOf(place), place.y), Tinted(kShowcaseButtonColour, 200.0f / 255.0f)));
    EXPECT_EQ(counter->clicks, 0);

    // Released: one click, and the button keeps the selection and its highlighted tint.
    fingers.ContactEnded(1, Over(place), Now());
    const PresentedFrame released(&RunFrame);
    RunFrame();
    const PresentedFrame later(&RunFrame);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(UIPackage::EventSystem::get_current()->get_currentSelectedGameObject(),
              button->get_gameObject());
    EXPECT_EQ(button->get_currentSelectionState(), State::Highlighted);
    for (const PresentedFrame* frame : {&released, &later})
        EXPECT_TRUE(Near(AtCanvas(*frame, SampleXOf(place), place.y),
                         Tinted(kShowcaseButtonColour, 245.0f / 255.0f)));
}

// The animated button's animator, its triggers set by the animation transition, scales the button and colours
// its image as the state of each look's clip holds them.
TEST_F(ShowcaseControlsTest, TheAnimatedButtonTakesTheScaleAndColourOfItsNormalPressedAndHighlightedLooks)
{
    auto* button = SceneBehaviour<UIPackage::Button>("Showcase Animated Button");
    ASSERT_NE(button, nullptr);
    const auto& [normalLook, highlightedLook, pressedLook, disabledLook] = kShowcaseAnimatedLooks;
    const PresentedFrame normal(&RunFrame);
    ASSERT_TRUE(normal.decoded) << console->All();
    const ShowcaseControlRect place = Placed("Showcase Animated Button");
    const float left = place.x - place.width / 2.0f;
    EXPECT_TRUE(Near(AtCanvas(normal, SampleXOf(place), place.y), Tinted(normalLook.colour, 1.0f)));

    // Held: the pressed look, smaller, so that its old left edge shows what lies behind the button.
    fingers.ContactBegan(8, Over(place), Now());
    RunFrame();
    const PresentedFrame pressed(&RunFrame);
    EXPECT_EQ(button->get_currentSelectionState(), State::Pressed);
    EXPECT_NEAR(Placed("Showcase Animated Button").width, place.width * pressedLook.scale, 0.01f);
    EXPECT_TRUE(Near(AtCanvas(pressed, SampleXOf(place), place.y), Tinted(pressedLook.colour, 1.0f)));
    EXPECT_FALSE(Near(AtCanvas(normal, left + 3.0f, place.y), AtCanvas(normal, left - 3.0f, place.y)));
    EXPECT_TRUE(Near(AtCanvas(pressed, left + 3.0f, place.y), AtCanvas(pressed, left - 3.0f, place.y)));

    // Lifted: the selected button takes the highlighted look.
    fingers.ContactEnded(8, Over(place), Now());
    RunFrame();
    const PresentedFrame highlighted(&RunFrame);
    EXPECT_EQ(button->get_currentSelectionState(), State::Highlighted);
    EXPECT_NEAR(Placed("Showcase Animated Button").width, place.width * highlightedLook.scale, 0.01f);
    EXPECT_TRUE(Near(AtCanvas(highlighted, SampleXOf(place), place.y), Tinted(highlightedLook.colour, 1.0f)));
}

TEST_F(ShowcaseControlsTest, ATapOnTheSecondToggleSwitchesTheFirstOff)
{
    auto* first = SceneBehaviour<UIPackage::Toggle>("Showcase Toggle A");
    auto* second = SceneBehaviour<UIPackage::Toggle>("Showcase Toggle B");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(first->get_isOn());
    ASSERT_FALSE(second->get_isOn());
    const PresentedFrame before(&RunFrame);
    ASSERT_TRUE(before.decoded) << console->All();
    const ShowcaseControlRect placeA = Placed("Showcase Toggle A");
    const ShowcaseControlRect placeB = Placed("Showcase Toggle B");
    const float checkX = placeA.x + kShowcaseCheckOffset;
    EXPECT_TRUE(Near(AtCanvas(before, checkX, placeA.y), Tinted(kShowcaseCheckColour, 1.0f)));
    EXPECT_TRUE(Near(AtCanvas(before, checkX, placeB.y), Tinted(kShowcaseToggleColour, 1.0f)));

    fingers.ContactBegan(2, Over(placeB), Now());
    RunFrame();
    fingers.ContactEnded(2, Over(placeB), Now());
    RunFrame();
    const PresentedFrame after(&RunFrame);
    EXPECT_FALSE(first->get_isOn());
    EXPECT_TRUE(second->get_isOn());
    EXPECT_TRUE(Near(AtCanvas(after, checkX, placeA.y), Tinted(kShowcaseToggleColour, 1.0f)));
    EXPECT_TRUE(Near(AtCanvas(after, checkX, placeB.y), Tinted(kShowcaseCheckColour, 1.0f)));
}

TEST_F(ShowcaseControlsTest, AFingerDragMovesTheListAndItsReleaseLeavesInertiaDecaying)
{
    auto* view = SceneBehaviour<UIPackage::ScrollRect>("Showcase Scroll View");
    ASSERT_NE(view, nullptr);
    const float columnX = kShowcaseScrollViewRect.x - kShowcaseScrollbarWidth / 2.0f;
    const PresentedFrame before(&RunFrame);
    ASSERT_TRUE(before.decoded) << console->All();
    // The gaps between the buttons show the view's background (the pressed button changes its tint).
    EXPECT_NEAR(FirstRowOf(before, columnX, kShowcaseScrollViewRect, kShowcaseScrollBackground),
                FirstGapRowAfter(0.0f), 1.0f);

    // The finger moves up 15 pixels a frame, then lifts where it stopped.
    float fingerY = kShowcaseScrollViewRect.y - 40.0f;
    fingers.ContactBegan(3, Over(columnX, fingerY), Now());
    RunFrame();
    for (int step = 0; step < 6; ++step)
    {
        fingerY += 15.0f;
        fingers.ContactMoved(3, Over(columnX, fingerY), Now());
        RunFrame();
    }
    fingers.ContactEnded(3, Over(columnX, fingerY), Now());
    const PresentedFrame released(&RunFrame);
    const float movedAtRelease = view->get_content()->get_anchoredPosition().y;
    const float velocityAtRelease = view->get_velocity().y;
    EXPECT_GT(movedAtRelease, 40.0f);
    EXPECT_GT(velocityAtRelease, 20.0f);
    EXPECT_NEAR(FirstRowOf(released, columnX, kShowcaseScrollViewRect, kShowcaseScrollBackground),
                FirstGapRowAfter(movedAtRelease), 1.5f);

    // Let go, the list keeps moving up, ever slower.
    RunFrame();
    RunFrame();
    const PresentedFrame coasting(&RunFrame);
    const float movedCoasting = view->get_content()->get_anchoredPosition().y;
    EXPECT_GT(movedCoasting, movedAtRelease);
    EXPECT_GT(view->get_velocity().y, 0.0f);
    EXPECT_LT(view->get_velocity().y, velocityAtRelease);
    EXPECT_NEAR(FirstRowOf(coasting, columnX, kShowcaseScrollViewRect, kShowcaseScrollBackground),
                FirstGapRowAfter(movedCoasting), 1.5f);
}

TEST_F(ShowcaseControlsTest, ATapOnTheSlidersTrackJumpsItsValueThere)
{
    auto* slider = SceneBehaviour<UIPackage::Slider>("Showcase Slider");
    ASSERT_NE(slider, nullptr);
    ASSERT_EQ(slider->get_value(), kShowcaseSliderValue);
    const float left = kShowcaseSliderRect.x - kShowcaseSliderRect.width / 2.0f;
    const float sampleX = left + 0.65f * kShowcaseSliderRect.width;
    const PresentedFrame before(&RunFrame);
    ASSERT_TRUE(before.decoded) << console->All();
    EXPECT_TRUE(
        Near(AtCanvas(before, left + 10.0f, kShowcaseSliderRect.y), Tinted(kShowcaseSliderFillColour, 1.0f)));
    EXPECT_TRUE(
        Near(AtCanvas(before, sampleX, kShowcaseSliderRect.y), Tinted(kShowcaseSliderTrackColour, 1.0f)));

    // Three quarters along the track.
    const float tapX = left + 0.75f * kShowcaseSliderRect.width;
    fingers.ContactBegan(4, Over(tapX, kShowcaseSliderRect.y), Now());
    RunFrame();
    fingers.ContactEnded(4, Over(tapX, kShowcaseSliderRect.y), Now());
    const PresentedFrame after(&RunFrame);
    EXPECT_NEAR(slider->get_value(), 0.75f, 0.01f);
    EXPECT_TRUE(
        Near(AtCanvas(after, sampleX, kShowcaseSliderRect.y), Tinted(kShowcaseSliderFillColour, 1.0f)));
    // The handle shows the highlighted tint of the selection the press gave it.
    EXPECT_TRUE(Near(AtCanvas(after, tapX, kShowcaseSliderRect.y),
                     Tinted(kShowcaseSliderHandleColour, 245.0f / 255.0f)));
    EXPECT_TRUE(
        Near(AtCanvas(after, tapX + 15.0f, kShowcaseSliderRect.y), Tinted(kShowcaseSliderTrackColour, 1.0f)));
}

// The dropdown: its caption's glyphs and their shadow, read from a frame, and taps that open its list and
// choose an item.
class ShowcaseDropdownTest : public ShowcaseControlsTest
{
protected:
    // The caption's dark glyph pixels, and how many pixels show its shadow's orange (blended with the grey
    // background at the glyphs' soft edges, which is all a thin font of this size shows of it).
    static std::pair<std::set<std::pair<int32_t, int32_t>>, int32_t>
    CaptionPixels(const PresentedFrame& frame, const ShowcaseControlRect& rect)
    {
        std::set<std::pair<int32_t, int32_t>> glyphs;
        int32_t shadowPixels = 0;
        for (float x = rect.x - rect.width / 2.0f; x < rect.x + rect.width / 2.0f; x += 1.0f)
            for (float y = rect.y - rect.height / 2.0f; y < rect.y + rect.height / 2.0f; y += 1.0f)
            {
                const Rgb colour = AtCanvas(frame, x, y);
                if (colour.r < 80 && colour.g < 80 && colour.b < 80)
                    glyphs.emplace(static_cast<int32_t>(x), static_cast<int32_t>(y));
                else if (colour.r - colour.b > 60)
                    ++shadowPixels;
            }
        return {glyphs, shadowPixels};
    }

    // The canvas row of the centre of item k of the open list, which hangs below the dropdown's rect.
    static float ItemY(const ShowcaseControlRect& dropdown, int32_t k)
    {
        const float listTop = dropdown.y - dropdown.height / 2.0f - kShowcaseListGap;
        return listTop - kShowcaseDropdownItemInset -
               kShowcaseDropdownItemHeight * (static_cast<float>(k) + 0.5f);
    }

    // A finger down and up at the canvas point, a frame after each.
    void TapAt(int32_t finger, float x, float y)
    {
        fingers.ContactBegan(finger, Over(x, y), Now());
        RunFrame();
        fingers.ContactEnded(finger, Over(x, y), Now());
        RunFrame();
    }
};

TEST_F(ShowcaseDropdownTest, ATapOpensTheListAboveTheControlsAndATapOnAnItemSetsTheCaptionAndClosesIt)
{
    auto* dropdown = SceneBehaviour<UIPackage::Dropdown>("Showcase Dropdown");
    ASSERT_NE(dropdown, nullptr);
    ASSERT_EQ(dropdown->get_value(), 0);
    const PresentedFrame closed(&RunFrame);
    ASSERT_TRUE(closed.decoded) << console->All();
    const ShowcaseControlRect place = Placed("Showcase Dropdown");
    // Right of the items' centred labels; item 1 lies over the controls below the dropdown.
    const float itemX = place.x + place.width / 2.0f - 15.0f;
    const Rgb underItem = AtCanvas(closed, itemX, ItemY(place, 1));
    const auto [glyphsBefore, shadowBefore] = CaptionPixels(closed, place);
    EXPECT_GT(glyphsBefore.size(), 40u);
    EXPECT_GT(shadowBefore, 20) << "the caption's shadow shows beside its glyphs";

    TapAt(5, place.x, place.y);
    RunFrame();
    const PresentedFrame open(&RunFrame);
    ASSERT_NE(dropdown->m_Dropdown, nullptr);
    EXPECT_EQ(dropdown->m_Items->GetCount(), 3);
    for (int32_t k : {1, 2})
        EXPECT_TRUE(Near(AtCanvas(open, itemX, ItemY(place, k)), Tinted(kShowcaseDropdownItemColour, 1.0f)))
            << k;

    TapAt(6, itemX, ItemY(place, 2));
    RunFrame();
    RunFrame();
    const PresentedFrame chosen(&RunFrame);
    EXPECT_EQ(dropdown->get_value(), 2);
    EXPECT_EQ(script_runtime::StringToUtf8(dropdown->get_captionText()->get_text()),
              kShowcaseDropdownOptions[2]);
    EXPECT_TRUE(UIPackage::IsEngineNull(dropdown->m_Dropdown)) << "the list is gone";
    EXPECT_EQ(dropdown->m_Blocker, nullptr);
    const auto [glyphsAfter, shadowAfter] = CaptionPixels(chosen, place);
    EXPECT_NE(glyphsAfter, glyphsBefore) << "the caption shows the new option";
    EXPECT_GT(shadowAfter, 20);
    EXPECT_TRUE(Near(AtCanvas(chosen, itemX, ItemY(place, 1)), underItem))
        << "what the list covered shows again";
}

// The demonstration scene on a screen twice the player's default surface on each side: the controls' canvas
// scaler doubles the canvas's scale, so every control keeps its place in the layout at twice the size.
class ShowcaseScaledControlsTest : public ShowcaseControlsTest
{
protected:
    void SetUp() override
    {
        UIScreen::ConfigureMainScreen({2.0 * kShowcaseReferenceWidth, 2.0 * kShowcaseReferenceHeight}, 1.0);
        ShowcaseControlsTest::SetUp();
    }
};

TEST_F(ShowcaseScaledControlsTest, AtTwiceTheDefaultSurfaceTheControlsKeepTheirLayoutAtTwiceTheScale)
{
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded) << console->All();
    ASSERT_EQ(frame.width, 2 * static_cast<int32_t>(kShowcaseReferenceWidth));
    const ShowcaseControlRect button = Placed("Showcase Button");
    const ShowcaseControlRect toggleA = Placed("Showcase Toggle A");
    const ShowcaseControlRect toggleB = Placed("Showcase Toggle B");
    const ShowcaseControlRect dropdown = Placed("Showcase Dropdown");
    const float checkX = toggleA.x + kShowcaseCheckOffset;
    const float sliderLeft = kShowcaseSliderRect.x - kShowcaseSliderRect.width / 2.0f;
    struct Sample
    {
        float x;
        float y;
        ColorRGBA colour;
    } samples[] = {
        {SampleXOf(button), button.y, kShowcaseButtonColour},
        {checkX, toggleA.y, kShowcaseCheckColour},
        {checkX, toggleB.y, kShowcaseToggleColour},
        {dropdown.x + dropdown.width / 2.0f - 10.0f, dropdown.y, kShowcaseDropdownColour},
        {sliderLeft + 10.0f, kShowcaseSliderRect.y, kShowcaseSliderFillColour},
        {sliderLeft + 0.65f * kShowcaseSliderRect.width, kShowcaseSliderRect.y, kShowcaseSliderTrackColour},
    };
    for (const Sample& sample : samples)
        EXPECT_TRUE(Near(AtCanvas(frame, 2.0f * sample.x, 2.0f * sample.y), Tinted(sample.colour, 1.0f)))
            << sample.x << ", " << sample.y;

    // A tap on the second toggle's doubled place reaches it.
    auto* second = SceneBehaviour<UIPackage::Toggle>("Showcase Toggle B");
    ASSERT_NE(second, nullptr);
    fingers.ContactBegan(7, Over(2.0f * toggleB.x, 2.0f * toggleB.y), Now());
    RunFrame();
    fingers.ContactEnded(7, Over(2.0f * toggleB.x, 2.0f * toggleB.y), Now());
    RunFrame();
    EXPECT_TRUE(second->get_isOn());
}

// The input field's test: its own fixture's helpers, kept apart from the other controls' tests.
class ShowcaseInputFieldTest : public ShowcaseControlsTest
{
protected:
    // The canvas pixels inside the field, its inset left out, darker than the placeholder's grey: the
    // glyphs of the typed text.
    static int32_t TextPixels(const PresentedFrame& frame)
    {
        const ShowcaseControlRect& rect = kShowcaseInputFieldRect;
        int32_t count = 0;
        for (float y = rect.y - rect.height / 2.0f + 2.0f; y < rect.y + rect.height / 2.0f - 2.0f; y += 1.0f)
            for (float x = rect.x - rect.width / 2.0f + kShowcaseInputFieldInset;
                 x < rect.x + rect.width / 2.0f - kShowcaseInputFieldInset; x += 1.0f)
                count += AtCanvas(frame, x, y).r < 90 ? 1 : 0;
        return count;
    }
};

TEST_F(ShowcaseInputFieldTest, ATapOpensTheKeyboardWhoseTypedTextShowsCutToTheLimitAndReturnEndsEditingOnce)
{
    auto* field = SceneBehaviour<UIPackage::InputField>("Showcase Input Field");
    ASSERT_NE(field, nullptr);
    auto* counter = field->get_gameObject()->AddComponent<scene_scripts::TextEventCounter>();
    ASSERT_NE(counter, nullptr);
    field->get_onEndEdit()->AddListener(static_cast<api::EventAction<ScriptingObject*>*>(
        api::Delegate::Create(script_runtime::ClassOf<api::EventAction<ScriptingObject*>>(), counter,
                              ScriptingClassFindMethod(
                                  script_runtime::ClassOf<scene_scripts::TextEventCounter>(), "OnText", 1))));
    int32_t emptyPixels = 0;
    {
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded) << console->All();
        emptyPixels = TextPixels(frame);
    }
    EXPECT_EQ(UITextInputView::FirstResponder(), nullptr);

    fingers.ContactBegan(5, Over(kShowcaseInputFieldRect), Now());
    RunFrame();
    fingers.ContactEnded(5, Over(kShowcaseInputFieldRect), Now());
    RunFrame();
    RunFrame();
    ASSERT_NE(UITextInputView::FirstResponder(), nullptr) << "the keyboard is open";
    EXPECT_TRUE(field->get_isFocused());

    InjectTextInput("Ada");
    RunFrame();
    {
        const PresentedFrame frame(&RunFrame);
        EXPECT_EQ(script_runtime::StringToUtf8(field->m_Text), "Ada");
        EXPECT_GT(TextPixels(frame), emptyPixels + 20) << "the glyphs of \"Ada\" in the field";
    }

    InjectTextInput("bcdefghijklmnopqr");
    RunFrame();
    RunFrame();
    EXPECT_EQ(script_runtime::StringToUtf8(field->m_Text), "Adabcdefghijklmn") << "20 characters keep 16";
    EXPECT_EQ(UITextInputView::FirstResponder()->Text(), "Adabcdefghijklmn") << "the keyboard shows the cut";
    EXPECT_EQ(counter->texts, 0);

    InjectKey(SDL_KEYDOWN, SDLK_RETURN);
    for (int frame = 0; frame < 4; ++frame)
        RunFrame();
    EXPECT_EQ(counter->texts, 1);
    EXPECT_EQ(script_runtime::StringToUtf8(counter->last), "Adabcdefghijklmn");
    EXPECT_FALSE(field->get_isFocused());
    EXPECT_EQ(UITextInputView::FirstResponder(), nullptr) << "the keyboard is closed";
}
} // namespace
