#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/ScreenUtilities.h"
#include "game/screens/ScreenUtilityTexts.h"
#include "game/state/ScriptValues.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UIListItemContainer.h"
#include "sprite_ui/controls/UIScrollList.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/ServicesFixture.h"
#include "support/TestFont.h"

#include <string>

namespace
{
namespace api = OxlenEngine;
namespace UtilityTexts = Morrowcart::ScreenUtilityTexts;

// The screen utilities over the kit's manager, kept inactive so that it casts no rays: it holds the keyboard
// focus and gives controls their labels in the test font.
class ScreenUtilityTest : public ServicesTest
{
protected:
    ScreenUtilityTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        Morrowcart::SceneController::InitializeStatics();
        // The kit's buttons look up their observer by tag when they are disabled.
        TagManager* tags = Produce<TagManager>();
        tags->Reset();
        SetManagerInSlot(kTagManagerSlot, tags);
        font = NewTestFontAsset("Font");
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptWarning, "the kit's manager starts without cameras and physics");
        reports.IgnoreMode(kReportScriptLog, "the kit's manager starts without cameras and physics");
        manager = NewComponent<SpriteUI::UIManager>("UI");
        manager->defaultFont = font;
        manager->get_gameObject()->SetActive(false);
    }

    void TearDown() override
    {
        ServicesTest::TearDown();
        SetManagerInSlot(kTagManagerSlot, nullptr);
    }

    static api::GameObject* NewObject(const char* name)
    {
        auto* object = script_runtime::New<api::GameObject>();
        object->ConstructWithName(S(name));
        return object;
    }

    api::TextAsset* font = nullptr;
    SpriteUI::UIManager* manager = nullptr;
};

TEST_F(ScreenUtilityTest, InfoPagesWireTheirButtonsAndShowAnEntrysTextAndAnIndexWithoutOneKeepsIt)
{
    auto* pages = NewComponent<Morrowcart::InfoPages>("Info");
    api::GameObject* panel = NewObject("Page");
    panel->SetActive(false);
    pages->panel = panel;
    pages->switcher = NewComponent<Morrowcart::ScreenSwitcher>("Switcher");
    pages->switcher->entries = Morrowcart::NewArray<Morrowcart::PanelEntry*>(1);
    (*pages->switcher->entries)[0] = script_runtime::New<Morrowcart::PanelEntry>();
    (*pages->switcher->entries)[0]->panelObject = panel;
    pages->bodyText = NewTestLabel("Body", font);
    pages->buttons = Morrowcart::NewArray<SpriteUI::UIButton*>(3);
    for (uint64_t i = 0; i < 3; ++i)
        (*pages->buttons)[i] = NewComponent<SpriteUI::UIButton>("Button");
    ReportCapture reports;
    reports.Ignore("has no font texture in its material", "the test labels have no font texture");
    pages->Start();
    for (uint64_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ((*pages->buttons)[i]->invokeTarget, pages);
        EXPECT_EQ(Text((*pages->buttons)[i]->invokeMethod),
                  std::string(UtilityTexts::kInfoHandlerPrefix) + std::to_string(i));
    }
    ASSERT_EQ(pages->entries->GetCount(), 7);
    EXPECT_EQ(Text((*pages->entries)[6]->title), UtilityTexts::kInfoEntries[6][0]);

    pages->SelectHandler<2>();
    EXPECT_EQ(pages->switcher->currentPanel, panel);
    EXPECT_EQ(Text(pages->bodyText->get_Text()), UtilityTexts::kInfoEntries[2][1]);
    pages->SelectHandler<7>();
    EXPECT_EQ(Text(pages->bodyText->get_Text()), UtilityTexts::kInfoEntries[2][1]);
}

TEST_F(ScreenUtilityTest, TheFieldTakesTheFocusAtItsStartAndTheLiftRisesOnlyWhileAControlHasIt)
{
    Morrowcart::SceneController::ScreenExtent = api::Vector2{1024.0f, 768.0f};
    auto* lift = NewComponent<Morrowcart::FocusLift>("Lifted");
    lift->get_transform()->set_position(api::Vector3{10.0f, -200.0f, 5.0f});
    lift->Start();
    lift->Update();
    EXPECT_EQ(lift->get_transform()->get_position().y, -200.0f);

    auto* field = NewComponent<SpriteUI::UITextField>("Field");
    field->get_gameObject()->AddComponent<Morrowcart::FocusOnStart>()->Start();
    EXPECT_EQ(manager->get_FocusObject(), field->AsUIObject());
    lift->Update();
    const api::Vector3 lifted = lift->get_transform()->get_position();
    EXPECT_EQ(lifted.x, 10.0f);
    EXPECT_EQ(lifted.y, 384.0f);
    EXPECT_EQ(lifted.z, 5.0f);

    manager->set_FocusObject(nullptr);
    lift->Update();
    EXPECT_EQ(lift->get_transform()->get_position().y, -200.0f);
}

TEST_F(ScreenUtilityTest, TheFitterAddsItsParentToTheListOnce)
{
    auto* list = NewComponent<SpriteUI::UIScrollList>("List");
    api::GameObject* row = NewObject("Row");
    row->AddComponent<SpriteUI::UIListItemContainer>();
    auto* button = NewComponent<SpriteUI::UIButton>("Button");
    button->get_transform()->set_parent(row->get_transform());
    ReportCapture reports;
    reports.Ignore("has no font texture in its material", "the test labels have no font texture");
    reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
    button->set_Text(S("Go on"));
    auto* fitter = button->get_gameObject()->AddComponent<Morrowcart::LabelBoxFitter>();
    fitter->list = list;
    fitter->Start();
    fitter->Update();
    fitter->Update();
    ASSERT_EQ(list->get_Count(), 1);
    EXPECT_EQ(reinterpret_cast<SpriteUI::UIListItemContainer*>(list->GetItem(0))->get_gameObject(), row);
}
} // namespace
