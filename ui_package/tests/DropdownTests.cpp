/*
 * Drives a dropdown on a canvas and checks its value, its caption, the list it opens, the blocker
 * and the fade on closing. The tests build their control with NewDropdown, mostly act on it
 * through dispatched events, and then read the dropdown's own fields. Value changes come back as
 * strings in the shared g_ControlEvents, written by a listener that NewDropdown connects. Closing
 * has two stages: the blocker is gone at once, but the list is destroyed only after further
 * frames, so tests that look for its end must run frames first.
 */
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "support/SelectableFixture.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/controls/Dropdown.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/Text.h"
#include "ui_package/core/Tweens.h"
#include "ui_package/event_system/EventDispatch.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using UIPackage::Dropdown;
using UIPackage::DropdownItem;
using UIPackage::EventDispatch;
using UIPackage::IsEngineNull;
using UIPackage::OptionData;
using UIPackage::Toggle;

// Answers in place of the engine's own get_isPlaying binding, so a test can have the dropdown
// behave as it does in a running game.
bool AnswerPlaying()
{
    return true;
}

// A dropdown of 160 x 30 on the canvas with a caption label and a template hanging from its bottom edge (150
// high): the template's content (30 high, from the template's top) holds one item toggle of 20 high
// centred in it, with a label, so the item's offsets from the content are 5 below and -5 above.
class DropdownTest : public SelectableTest
{
protected:
    // The shaders started: the labels' rebuilds in the frames make their materials.
    void SetUp() override
    {
        // The base set-up comes first because the canvas manager call at the end works on the
        // canvas it has made.
        SelectableTest::SetUp();
        StartShaders();
        // Brings the canvas rectangles up to date before a test places controls, since opening a
        // list compares its corners with the canvas.
        GetCanvasManager()->UpdateCanvasRectTransforms();
    }
    void TearDown() override
    {
        // The order of SetUp is reversed: the base takes down the scene while the shaders are
        // still there, and only then are they stopped.
        SelectableTest::TearDown();
        StopShaders();
    }

    // Builds a text object with its canvas renderer already in place. The renderer is produced and
    // reset natively and attached before the Text is added, so the text finds it from the start.
    static UIPackage::Text* NewLabel(const char* name, api::GameObject* parent)
    {
        api::GameObject* handle = NewRect(name, parent);
        CanvasRenderer* renderer = Produce<CanvasRenderer>();
        renderer->Reset();
        Native(handle)->AddComponentInternal(renderer);
        return Add<UIPackage::Text>(handle, "Text");
    }

    // Builds the whole control in the state a saved scene would give it: caption, inactive
    // template, one item and one option per text. The result is also stored in the fixture's
    // dropdown field, which Caption reads, so a second call in one test would move Caption to the
    // newer control.
    Dropdown* NewDropdown(float y, std::vector<const char*> optionTexts, bool toggleOnTemplate = false)
    {
        dropdown = NewControl<Dropdown>("Dropdown", "Dropdown", 0.0f, y, 160.0f, 30.0f);
        UIPackage::Text* caption = NewLabel("Label", dropdown->get_gameObject());
        // No test uses this text as an option, so reading "Alpha" later proves that the dropdown
        // wrote the caption itself.
        caption->set_text(script_runtime::NewStringFromUtf8("before"));

        api::GameObject* templateObject = NewRect("Template", dropdown->get_gameObject());
        api::RectTransform* templateRect = RectOf(templateObject);
        // The anchors span the dropdown's bottom edge and the pivot is the template's own top
        // edge. A sizeDelta of 0 in x therefore means the full width of 160, and the position of
        // -2 leaves a gap of 2 under the dropdown.
        templateRect->set_anchorMin(api::Vector2{0.0f, 0.0f});
        templateRect->set_anchorMax(api::Vector2{1.0f, 0.0f});
        templateRect->set_pivot(api::Vector2{0.5f, 1.0f});
        templateRect->set_sizeDelta(api::Vector2{0.0f, 150.0f});
        templateRect->set_anchoredPosition(api::Vector2{0.0f, -2.0f});
        // Puts a toggle on the template's root, the arrangement that the template check has to
        // refuse even though a proper item still exists below it.
        if (toggleOnTemplate)
            Add<Toggle>(templateObject, "Toggle");

        api::GameObject* content = NewRect("Content", templateObject);
        api::RectTransform* contentRect = RectOf(content);
        contentRect->set_anchorMin(api::Vector2{0.0f, 1.0f});
        contentRect->set_anchorMax(api::Vector2{1.0f, 1.0f});
        contentRect->set_pivot(api::Vector2{0.5f, 1.0f});
        contentRect->set_sizeDelta(api::Vector2{0.0f, 30.0f});
        auto* item = NewControl<Toggle>("Toggle", "Item", 0.0f, 0.0f, 140.0f, 20.0f, content);
        UIPackage::Text* itemLabel = NewLabel("Item Label", item->get_gameObject());
        // The template is only a pattern for the list, so it starts inactive, and tests expect to
        // find it inactive again after a click.
        templateObject->SetActive(false);

        // The item text has to be a label inside the template, because the labels of the opened
        // items come from their copies of it.
        dropdown->m_Template = templateRect;
        dropdown->m_ItemText = itemLabel;
        dropdown->set_captionText(caption);
        ScriptingList<OptionData*>* options = script_runtime::New<ScriptingList<OptionData*>>();
        for (const char* text : optionTexts)
        {
            auto* option = script_runtime::New<OptionData>();
            option->ConstructWithText(script_runtime::NewStringFromUtf8(text));
            options->Add(option);
        }
        dropdown->set_options(options);
        // Connected last, after the options are set, so that nothing done while building the
        // dropdown can appear in g_ControlEvents.
        dropdown->get_onValueChanged()->AddListener(
            ReceiverCall<api::EventAction<int32_t>>("Dropdown", "ChangedIndex", 1));
        return dropdown;
    }

    // Hands the click straight to the target without a raycast. What lies in front of the target,
    // such as the blocker, plays no part.
    void Click(api::GameObject* target)
    {
        EventDispatch::Execute(target, Pointer(), EventDispatch::pointerClickHandler());
    }
    std::string Caption() { return Text(dropdown->get_captionText()->get_text()); }
    // Reads the names in item order. The list must have been opened before, since m_Items is
    // filled by opening.
    static std::vector<std::string> ItemNames(Dropdown* shown)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < shown->m_Items->GetCount(); ++i)
            names.push_back(Name((*shown->m_Items)[i]->get_gameObject()));
        return names;
    }
    // Reads the opacity that the fade changes. It needs a list that is still alive.
    static float ListAlpha(Dropdown* shown)
    {
        return shown->m_Dropdown->GetComponent<api::CanvasGroup>()->get_alpha();
    }

    Dropdown* dropdown = nullptr;
};

// The expectations are for a playing application, which is why the binding is overridden before
// the dropdown is built.
TEST_F(DropdownTest, TheValueIsKeptWithinTheOptionsAndReportedOnlyWhenItChanges)
{
    BindingOverride playing("OxlenEngine.Application::get_isPlaying()", &AnswerPlaying);
    NewDropdown(100.0f, {"Alpha", "Beta", "Gamma"});
    EXPECT_EQ(Caption(), "Alpha");
    // With three options the last index is 2, so 7 is cut to 2 and the caption becomes "Gamma".
    // Setting 2 again changes nothing, which leaves a single "Dropdown:2" in the record.
    dropdown->set_value(7);
    EXPECT_EQ(dropdown->get_value(), 2);
    EXPECT_EQ(Caption(), "Gamma");
    dropdown->set_value(2);
    EXPECT_THAT(g_ControlEvents, ElementsAre("Dropdown:2"));

    g_ControlEvents.clear();
    dropdown->set_options(script_runtime::New<ScriptingList<OptionData*>>());
    // Written after the options were emptied, so that its survival shows that neither set_value
    // nor RefreshShownValue touches the caption when there is no option to show. The value stays 2
    // as well, although 0 was asked for.
    dropdown->get_captionText()->set_text(script_runtime::NewStringFromUtf8("kept"));
    dropdown->set_value(0);
    dropdown->RefreshShownValue();
    EXPECT_EQ(dropdown->get_value(), 2);
    EXPECT_EQ(Caption(), "kept");
    EXPECT_THAT(g_ControlEvents, IsEmpty());
}

// The item below the root is intact here, so it is the root's toggle alone that makes the set-up
// fail. The click then ends in a console message with no list made.
TEST_F(DropdownTest, AToggleOnTheTemplateItselfIsReportedAndOpensNothing)
{
    NewDropdown(100.0f, {"Alpha"}, true);
    ConsoleCapture console;
    Click(dropdown->get_gameObject());
    EXPECT_TRUE(console.Contains(UIPackage::Texts::kDropdownTemplateWithoutItem));
    EXPECT_EQ(dropdown->m_Dropdown, nullptr);
    EXPECT_FALSE(dropdown->m_Template->get_gameObject()->get_activeSelf());
}

TEST_F(DropdownTest, AClickOpensTheListWithOneLinkedItemPerOptionStackedFromTheTop)
{
    NewDropdown(100.0f, {"Alpha", "Beta", "Gamma"});
    // A value other than the first shows that the toggle that is on and the initial selection both
    // follow the value and not the list's start.
    dropdown->set_value(1);
    Click(dropdown->get_gameObject());
    ASSERT_NE(dropdown->m_Dropdown, nullptr);
    EXPECT_EQ(Name(dropdown->m_Dropdown), "Dropdown List");
    EXPECT_THAT(ItemNames(dropdown), ElementsAre("Item 0: Alpha", "Item 1: Beta", "Item 2: Gamma"));

    std::vector<Toggle*> toggles;
    std::vector<float> heights;
    std::vector<std::string> labels;
    for (int32_t k = 0; k < 3; ++k)
    {
        DropdownItem* item = (*dropdown->m_Items)[k];
        toggles.push_back(item->get_toggle());
        heights.push_back(item->get_rectTransform()->get_anchoredPosition().y);
        labels.push_back(Text(item->get_text()->get_text()));
        EXPECT_EQ(item->get_toggle()->get_isOn(), k == 1) << k;
    }
    // Heights are measured from the content's bottom to an item's centre: the offset of 5, then 20
    // for each item below, then half an item. That gives 55, 35 and 15, so the first option is on
    // top.
    EXPECT_THAT(heights, ElementsAre(5 + 20 * 2 + 10, 5 + 20 * 1 + 10, 5 + 20 * 0 + 10));
    EXPECT_THAT(labels, ElementsAre("Alpha", "Beta", "Gamma"));
    // The selection starts on the item of the current value, from where the links checked next
    // lead up and down the list.
    EXPECT_EQ(eventSystem->get_currentSelectedGameObject(), toggles[1]->get_gameObject());
    EXPECT_EQ(toggles[0]->FindSelectableOnDown(), toggles[1]);
    EXPECT_EQ(toggles[1]->FindSelectableOnDown(), toggles[2]);
    EXPECT_EQ(toggles[2]->FindSelectableOnUp(), toggles[1]);

    // The content holds the three items and its offsets; the list shrinks to it.
    auto* listRect = static_cast<api::RectTransform*>(dropdown->m_Dropdown->get_transform());
    // Three items of 20 plus the offsets of 5 at both ends make 70. The template was 150 high, so
    // the list gives up the 80 it does not need.
    EXPECT_FLOAT_EQ(listRect->get_rect().height, 70.0f);
    EXPECT_FLOAT_EQ(listRect->get_pivot().y, 1.0f) << "a list on the canvas is not mirrored";

    auto* listCanvas = dropdown->m_Dropdown->GetComponent<api::Canvas>();
    // The blocker sorts exactly one below the list: it covers the rest of the interface and takes
    // clicks beside the list, while the items stay in front of it.
    EXPECT_EQ(listCanvas->get_sortingOrder(), 30000);
    ASSERT_NE(dropdown->m_Blocker, nullptr);
    EXPECT_EQ(dropdown->m_Blocker->GetComponent<api::Canvas>()->get_sortingOrder(), 29999);
    EXPECT_FALSE(dropdown->m_Template->get_gameObject()->get_activeSelf());
}

// At y -250 a list hanging down would pass the canvas edge, so it is turned to open upwards. The
// template's vertical values are each swapped: pivot 1 becomes 0, anchor 0 becomes 1 and the
// offset of -2 becomes 2, which keeps the same gap on the other side.
TEST_F(DropdownTest, AListStickingOutOfTheCanvasIsMirroredOnBothAxes)
{
    NewDropdown(-250.0f, {"Alpha", "Beta", "Gamma"});
    Click(dropdown->get_gameObject());
    ASSERT_NE(dropdown->m_Dropdown, nullptr);
    auto* listRect = static_cast<api::RectTransform*>(dropdown->m_Dropdown->get_transform());
    EXPECT_FLOAT_EQ(listRect->get_pivot().y, 0.0f);
    EXPECT_FLOAT_EQ(listRect->get_anchorMin().y, 1.0f);
    EXPECT_FLOAT_EQ(listRect->get_anchoredPosition().y, 2.0f) << "now above the dropdown";
}

TEST_F(DropdownTest, ClickingAnItemSetsTheValueOnceAndClickingTheBlockerCloses)
{
    NewDropdown(100.0f, {"Alpha", "Beta", "Gamma"});
    Click(dropdown->get_gameObject());
    ASSERT_NE(dropdown->m_Dropdown, nullptr);
    // Choosing an item sets the value, reports it and starts closing in the same call, which is
    // why the blocker is already gone before a frame has run.
    Click((*dropdown->m_Items)[2]->get_gameObject());
    EXPECT_EQ(dropdown->get_value(), 2);
    EXPECT_EQ(Caption(), "Gamma");
    EXPECT_THAT(g_ControlEvents, ElementsAre("Dropdown:2"));
    EXPECT_EQ(dropdown->m_Blocker, nullptr);
    frames->Run();
    frames->Run();
    // IsEngineNull is needed because the field may still hold a reference to an object the engine
    // has destroyed, which a plain comparison with null would not notice.
    EXPECT_TRUE(IsEngineNull(dropdown->m_Dropdown)) << "destroyed after the fade";

    Click(dropdown->get_gameObject());
    ASSERT_NE(dropdown->m_Blocker, nullptr);
    // Kept in a local because the click clears the dropdown's own field.
    api::GameObject* blocker = dropdown->m_Blocker;
    Click(blocker);
    EXPECT_EQ(dropdown->m_Blocker, nullptr);
    EXPECT_EQ(dropdown->get_value(), 2);
    // Closing hands the selection back to the dropdown, so navigation goes on from the control and
    // not from an item that is about to vanish.
    EXPECT_EQ(eventSystem->get_currentSelectedGameObject(), dropdown->get_gameObject());
}

TEST_F(DropdownTest, APointerEnteringAnItemSelectsItAndACancelOnItClosesTheList)
{
    NewDropdown(100.0f, {"Alpha", "Beta"});
    Click(dropdown->get_gameObject());
    ASSERT_NE(dropdown->m_Blocker, nullptr);
    // The value is 0, so opening selects the first item. Entering the second is what moves the
    // selection, yet the value stays 0 because entering is not choosing.
    api::GameObject* second = (*dropdown->m_Items)[1]->get_gameObject();
    EventDispatch::Execute(second, Pointer(), EventDispatch::pointerEnterHandler());
    EXPECT_EQ(eventSystem->get_currentSelectedGameObject(), second);
    EventDispatch::Execute(second, eventSystem->get_baseEventDataCache(), EventDispatch::cancelHandler());
    EXPECT_EQ(dropdown->m_Blocker, nullptr);
    EXPECT_EQ(eventSystem->get_currentSelectedGameObject(), dropdown->get_gameObject());
    EXPECT_EQ(dropdown->get_value(), 0);

    // Without a current event system an item cannot take the selection.
    eventSystem->set_enabled(false);
    // No frame has run since the cancel, so the items of the closing list still exist and one can
    // be called here.
    ASSERT_EQ(UIPackage::EventSystem::get_current(), nullptr);
    // Called directly because a dispatch would catch the exception and log it, and RaisedBy would
    // see nothing.
    EXPECT_THAT(RaisedBy([&] { (*dropdown->m_Items)[0]->OnPointerEnter(Pointer()); }),
                ::testing::StartsWith("System.NullReferenceException"));
}

// The template is checked once and the result is kept in validTemplate. Show relies on that
// result, so an item lost afterwards is met only while the list is being built.
TEST_F(DropdownTest, ATemplateThatLostItsItemAfterItsSetUpRaisesInsteadOfOpening)
{
    NewDropdown(100.0f, {"Alpha"});
    dropdown->SetupTemplate();
    ASSERT_TRUE(dropdown->validTemplate);
    // The argument true includes inactive objects. The template is inactive, so the item would not
    // be found without it.
    DropdownItem* item = (*dropdown->m_Template->GetComponentsInChildren<DropdownItem>(true))[0];
    api::Object::DestroyImmediate(item, false);
    EXPECT_THAT(RaisedBy([&] { dropdown->Show(); }), ::testing::StartsWith("System.NullReferenceException"));
}

// Shows that closing runs on two clocks: the fade advances in real time, while the delay before
// destruction counts game time.
TEST_F(DropdownTest, AtTimeScaleZeroTheListFadesOutButStaysUntilGameTimeRuns)
{
    NewDropdown(100.0f, {"Alpha", "Beta"});
    InFrame([&] { Click(dropdown->get_gameObject()); });
    frames->Run();
    frames->Run();
    // Two frames are enough to finish the fade-in, so the later alpha of 0 must come from Hide.
    ASSERT_NE(dropdown->m_Dropdown, nullptr);
    EXPECT_FLOAT_EQ(ListAlpha(dropdown), 1.0f);

    GetTimeManager().SetTimeScale(0.0f);
    InFrame([&] { dropdown->Hide(); });
    for (int frame = 0; frame < 4; ++frame)
        frames->Run();
    // Four frames with game time stopped leave a list that is fully transparent but not destroyed.
    // Once the scale is back at 1, two frames complete the delay.
    ASSERT_FALSE(IsEngineNull(dropdown->m_Dropdown));
    EXPECT_FLOAT_EQ(ListAlpha(dropdown), 0.0f);
    GetTimeManager().SetTimeScale(1.0f);
    frames->Run();
    frames->Run();
    EXPECT_TRUE(IsEngineNull(dropdown->m_Dropdown));
}
} // namespace
