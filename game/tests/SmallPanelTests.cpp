/*
 * Opens small screen panels on hand-built scenes and checks what they show for given game state.
 * The equipment panel combines a list of named flags with a variant number from the static store,
 * so those tests make the list, set the variant and then open or refresh the panel. The other
 * tests cover an achievement popup that copies a prefab, a picker that mirrors a stored level, and
 * a label placed between two heights. Panels are mostly wired while their object is inactive, so
 * that they start with their fields filled.
 */
#include "game/flow/NamedFlagList.h"
#include "game/screens/AvatarList.h"
#include "game/screens/EquipmentPanel.h"
#include "game/screens/ShopTexts.h"
#include "game/screens/SmallPanels.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UIRadioButton.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/sprites/UVAnimation.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/LifecycleFixture.h"
#include "support/SetupScreenSprites.h"
#include "support/TestFont.h"

#include <string>

namespace lifecycle_test
{
namespace
{
using Store = Morrowcart::GameStateStore;

// The equipment panel on a closed object over a flag list of the test's length: its buttons kit buttons with
// a label, its labels in the test font, the vehicle and the eight overlays sprites with eight animations "0"
// to "7".
class EquipmentPanelTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        font = NewTestFontAsset("Font");
        panelObject = NewObject("Equipment");
        // Closed before the panel is added, so the panel does not start until Open, when its
        // fields and the scene's flag list are there.
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<Morrowcart::EquipmentPanel>();
        panel->detailPopup = NewObject("Detail");
        panel->detailNameLabel = NewTestLabel("Name", font);
        // The loop goes over the addresses of the panel's fields, so each new button is stored in
        // the panel itself and not in a copy of the pointer.
        panel->detailTextLabel = NewTestLabel("Text", font);
        for (SpriteUI::SpriteControlBase** button :
             {&panel->entryButtonA, &panel->entryButtonB, &panel->entryButtonC})
        {
            *button = NewComponent<SpriteUI::UIButton>("Entry");
            // The label becomes a child of the button it belongs to.
            NewTestLabel("Label", font)->get_transform()->set_parent((*button)->get_transform());
        }
        const std::vector<std::string> animations = {"0", "1", "2", "3", "4", "5", "6", "7"};
        panel->vehicleSprite = NewNamedAnimationSprite("Vehicle", animations);
        panel->variantObjectA = NewObject("Variant A");
        panel->variantObjectB = NewObject("Variant B");
        // There are eight overlays however long the flag list is. The tests use lists of 9 and of
        // 3 entries to cover both mismatches.
        panel->overlays = Morrowcart::NewArray<SpriteUI::StateSpriteBase*>(8);
        for (uint64_t i = 0; i < 8; ++i)
            (*panel->overlays)[i] = NewNamedAnimationSprite("Overlay", animations);
    }
    // The scene's list with the names "F0", "F1", ..., those of the given positions set.
    void MakeList(size_t length, std::initializer_list<size_t> set)
    {
        // Nothing hands this list to the panel, which finds it in the scene, so MakeList has to
        // come before Open.
        flags = NewComponent<Morrowcart::NamedFlagList>("Flags");
        flags->entries = Morrowcart::NewArray<Morrowcart::NamedFlag*>(length);
        for (size_t i = 0; i < length; ++i)
        {
            auto* flag = script_runtime::New<Morrowcart::NamedFlag>();
            flag->name = S("F" + std::to_string(i));
            flag->displayText = S("About F" + std::to_string(i));
            (*flags->entries)[i] = flag;
        }
        // Positions count from 0 and must be below the length.
        for (size_t i : set)
            (*flags->entries)[i]->isSet = true;
    }
    void Open()
    {
        panelObject->SetActive(true);
        RunFrames(1);
    }
    // The three buttons in order, each as its text, "+" if it takes input or "-" if not, and a
    // space. The last one is followed by a space too, so expected strings end in one.
    std::string Buttons() const
    {
        std::string shown;
        for (SpriteUI::SpriteControlBase* button :
             {panel->entryButtonA, panel->entryButtonB, panel->entryButtonC})
            shown += Text(button->get_Text()) + (button->get_InputEnabled() ? "+ " : "- ");
        return shown;
    }
    // Each overlay: "-" hidden, else its frame.
    std::string Overlays() const
    {
        std::string shown;
        for (uint64_t i = 0; i < 8; ++i)
        {
            // A shown overlay must have a current animation, since its frame is read from it; a
            // hidden one is not asked for any.
            SpriteUI::StateSpriteBase* overlay = (*panel->overlays)[i];
            shown += overlay->get_gameObject()->get_activeSelf()
                         ? std::to_string(overlay->GetCurAnim()->get_CurrentFrame())
                         : std::string("-");
        }
        return shown;
    }

    // Each overlay: "-" hidden, "o" shown.
    std::string ShownOverlays() const
    {
        std::string shown;
        for (uint64_t i = 0; i < 8; ++i)
            shown += (*panel->overlays)[i]->get_gameObject()->get_activeSelf() ? "o" : "-";
        return shown;
    }

    api::TextAsset* font = nullptr;
    api::GameObject* panelObject = nullptr;
    Morrowcart::EquipmentPanel* panel = nullptr;
    Morrowcart::NamedFlagList* flags = nullptr;
};

TEST_F(EquipmentPanelTest, FourSetFlagsShowThreeAndLogOnceAndTheOverlaysShowTheVariantsFrame)
{
    // Made before Open, because the panel reports while it starts up.
    ReportCapture reports;
    reports.Ignore("cannot show its text: the scene has no UIManager", "the buttons' labels are the test's");
    // Five flags are set but there are three buttons: 0, 1 and 3 take them in list order, while 6
    // and 8 get none and together cause a single report.
    MakeList(9, {0, 1, 3, 6, 8});
    Store::StoreIntA = 3;
    Open();
    EXPECT_TRUE(reports.ExpectReports({std::string(Morrowcart::ShopTexts::kTooManyFlagsError)}));
    EXPECT_EQ(Buttons(), "F0+ F1+ F3+ ");
    EXPECT_FALSE(panel->detailPopup->get_activeSelf());
    // Positions 1 and 6 keep their animation's first frame; position 8 has no overlay.
    EXPECT_EQ(Overlays(), "30-3--0-");
    EXPECT_EQ(CurrentAnimationName(static_cast<SpriteUI::StateSprite*>(panel->vehicleSprite)), "3");
    EXPECT_TRUE(panel->variantObjectA->get_activeSelf());
    EXPECT_FALSE(panel->variantObjectB->get_activeSelf());

    // The detail follows the flag shown on the third button, F3, and not the third entry of the
    // list, which would be F2.
    panel->ShowThirdDetail();
    EXPECT_TRUE(panel->detailPopup->get_activeSelf());
    EXPECT_EQ(Text(panel->detailNameLabel->get_Text()), "F3");
    EXPECT_EQ(Text(panel->detailTextLabel->get_Text()), "About F3");
    // A name that is in no entry closes the popup, even though it was open for F3.
    panel->ShowDetail(S("Nothing"));
    EXPECT_FALSE(panel->detailPopup->get_activeSelf());
}

TEST_F(EquipmentPanelTest, TheVariantChoosesItsObjectAndAShortListShowsNoOverlayPastItsEnd)
{
    ReportCapture reports;
    reports.Ignore("cannot show its text: the scene has no UIManager", "the buttons' labels are the test's");
    // With three entries, overlays 3 to 7 have no flag behind them and must stay hidden without a
    // read past the list's end.
    MakeList(3, {2});
    const std::string free(Morrowcart::ShopTexts::kEmptyChoiceText);
    struct Case
    {
        int32_t variant;
        bool a;
        // The order matters: A goes on at 1, then 5 has to switch A off as well as B on. Variant 2
        // shows neither object.
        bool b;
    } cases[] = {{2, false, false}, {1, true, false}, {5, false, true}, {7, false, true}};
    Open();
    EXPECT_EQ(Overlays(), "--0-----");
    // The one set flag takes the first button wherever it stands in the list. The buttons left
    // over show the empty choice text and take no input.
    EXPECT_EQ(Buttons(), "F2+ " + free + "- " + free + "- ");
    for (const Case& c : cases)
    {
        Store::StoreIntA = c.variant;
        // Refresh picks up a changed variant while the panel is open, so it need not be closed and
        // opened again.
        panel->Refresh();
        EXPECT_EQ(panel->variantObjectA->get_activeSelf(), c.a) << c.variant;
        EXPECT_EQ(panel->variantObjectB->get_activeSelf(), c.b) << c.variant;
        EXPECT_EQ(ShownOverlays(), "--o-----") << c.variant;
    }
}

// Adds nothing to its base. It gives the tests of the smaller panels a suite name of their own.
class SmallPanelTest : public LifecycleTest
{
};

TEST_F(SmallPanelTest, AnAchievementShowsItsEntryAndAnEmptyExtraTextKeepsThePrefabsText)
{
    Awaken();
    api::TextAsset* font = NewTestFontAsset("Font");
    auto* list = NewComponent<Morrowcart::AvatarList>("Avatars");
    list->entries = Morrowcart::NewArray<Morrowcart::AvatarEntry*>(2);
    for (uint64_t i = 0; i < 2; ++i)
    {
        auto* entry = script_runtime::New<Morrowcart::AvatarEntry>();
        entry->title = S("Title " + std::to_string(i));
        entry->text = S("Text " + std::to_string(i));
        // The first entry has no extra text, so its copy must keep the prefab's "prefab"; the
        // second has its text put after the lead.
        entry->extraText = S(i == 0 ? "" : "a cart");
        entry->iconFrame = 2;
        entry->id = static_cast<int32_t>(i);
        (*list->entries)[i] = entry;
    }
    // The detail reaches the list through this static instance, so it is set before the first
    // Show.
    Morrowcart::AvatarList::Instance = list;
    api::GameObject* prefab = NewObject("Detail");
    prefab->SetActive(false);
    auto* view = prefab->AddComponent<Morrowcart::AchievementDetailView>();
    view->titleLabel = NewTestLabel("Title", font);
    view->textLabel = NewTestLabel("Text", font);
    view->extraLabel = NewTestLabel("Extra", font);
    for (SpriteUI::SpriteText* label : {view->titleLabel, view->textLabel, view->extraLabel})
        label->get_transform()->set_parent(prefab->get_transform());
    view->extraLabel->set_Text(S("prefab"));
    view->achievedMarker = NewObject("Marker");
    view->achievedMarker->get_transform()->set_parent(prefab->get_transform());
    // The marker is off in the prefab, so finding it on in a copy proves that showing the entry
    // switched it on.
    view->achievedMarker->SetActive(false);
    view->iconX = 12.0f;
    view->iconY = -8.0f;
    prefab->SetActive(true);
    auto* detail = NewComponent<Morrowcart::AchievementDetail>("Achievement");
    detail->detailPrefab = prefab;
    detail->iconPrefab = NewNamedAnimationSprite("Icon", {"Icons"}, 0.0f)->get_gameObject();
    detail->popupObject = NewObject("Popup");

    ReportCapture reports;
    reports.Ignore("which is not a Oxlen engine type", "the copies ask for mesh classes the test lacks");
    reports.Ignore("has no font texture in its material", "the copies' labels are in the test font");
    reports.Ignore("Achievement record failed", "the test's registry holds no achievements");
    for (int32_t index = 0; index < 2; ++index)
    {
        detail->entryIndex = index;
        detail->Show();
        auto* shownViews = static_cast<ScriptingArrayOf<Morrowcart::AchievementDetailView*>*>(
            api::Object::FindObjectsOfType(api::SystemTypeOf<Morrowcart::AchievementDetailView>()));
        Morrowcart::AchievementDetailView* shown = nullptr;
        // The search also finds the active prefab's own view, which is skipped. No frame runs
        // between the two passes, so the first copy may still turn up in the second; the title
        // tells the two apart.
        for (uint64_t i = 0; i < shownViews->length; ++i)
            if ((*shownViews)[i] != view &&
                Text((*shownViews)[i]->titleLabel->get_Text()) == "Title " + std::to_string(index))
                shown = (*shownViews)[i];
        ASSERT_NE(shown, nullptr) << index;
        EXPECT_EQ(Text(shown->textLabel->get_Text()), "Text " + std::to_string(index));
        EXPECT_EQ(Text(shown->extraLabel->get_Text()),
                  index == 0 ? std::string("prefab")
                             : std::string(Morrowcart::ShopTexts::kAchievementExtraLead) + "a cart");
        // The scripted back end reports every achievement complete.
        EXPECT_TRUE(shown->achievedMarker->get_activeSelf());
        // The icon is added after the children copied from the prefab, which makes it the copy's
        // last child.
        api::Transform* icon = shown->get_transform()->GetChild(shown->get_transform()->get_childCount() - 1);
        EXPECT_EQ(icon->get_position().x, 12.0f);
        EXPECT_EQ(icon->get_position().y, -8.0f);
        EXPECT_EQ(icon->get_position().z, -301.0f);
        // The icon's frame comes from the entry's iconFrame, its x and y from the view's iconX and
        // iconY.
        EXPECT_EQ(icon->GetComponent<SpriteUI::StateSprite>()->GetCurAnim()->get_CurrentFrame(), 2);
    }
    // One copy at a time, below the popup that the show opens and the close hides: shown twice, closed and
    // shown again leaves one.
    const auto copies = [&]
    {
        // A destroyed copy can still be found until the frame ends, so a frame is run before
        // counting.
        RunFrames(1);
        auto* views = static_cast<ScriptingArrayOf<Morrowcart::AchievementDetailView*>*>(
            api::Object::FindObjectsOfType(api::SystemTypeOf<Morrowcart::AchievementDetailView>()));
        int32_t count = 0;
        for (uint64_t i = 0; i < views->length; ++i)
        {
            // The prefab's own view is not a copy, and it does not stand below the popup either.
            if ((*views)[i] == view)
                continue;
            ++count;
            EXPECT_EQ((*views)[i]->get_transform()->get_parent(), detail->popupObject->get_transform());
        }
        return count;
    };
    // Show has been called twice without a Close between, so the second call must have removed the
    // first copy.
    EXPECT_EQ(copies(), 1);
    EXPECT_TRUE(detail->popupObject->get_activeSelf());
    detail->Close();
    EXPECT_FALSE(detail->popupObject->get_activeSelf());
    EXPECT_EQ(copies(), 0);
    // Opening again after a close must build a new copy, because the close left none to reuse.
    detail->Show();
    EXPECT_TRUE(detail->popupObject->get_activeSelf());
    EXPECT_EQ(copies(), 1);
}

TEST_F(SmallPanelTest, TheSettingPickerChecksTheCurrentLevelsButtonAndNoneForAnotherValue)
{
    // Levels 0 to 2 each have a button. Level 3 has none, so all three must then read false.
    for (int32_t level : {0, 1, 2, 3})
    {
        // The level is stored before the picker is activated, because the picker takes it over as
        // it starts. For the same reason each level gets a new picker.
        Store::ConsumptionLevel = level;
        api::GameObject* pickerObject = NewObject("Picker");
        pickerObject->SetActive(false);
        auto* picker = pickerObject->AddComponent<Morrowcart::SettingTwoPicker>();
        for (SpriteUI::UIRadioButton** button : {&picker->buttonZero, &picker->buttonOne, &picker->buttonTwo})
            *button = NewComponent<SpriteUI::UIRadioButton>("Radio");
        pickerObject->SetActive(true);
        RunFrames(1);
        EXPECT_EQ(picker->buttonZero->get_Value(), level == 0) << level;
        EXPECT_EQ(picker->buttonOne->get_Value(), level == 1) << level;
        EXPECT_EQ(picker->buttonTwo->get_Value(), level == 2) << level;
    }
}

TEST_F(SmallPanelTest, TheMidpointLabelStandsHalfwayBetweenItsHeights)
{
    auto* midpoint = NewComponent<Morrowcart::MidpointLabel>("Midpoint");
    midpoint->get_transform()->set_position({4.0f, 0.0f, -2.0f});
    midpoint->label = NewTestLabel("Label", NewTestFontAsset("Font"));
    midpoint->low = -30.0f;
    midpoint->high = 110.0f;
    midpoint->number = 42;
    // Place is called directly, so no frame is needed. The height is (-30 + 110) / 2 = 40; x and z
    // keep what was set above, and the old y of 0 plays no part.
    midpoint->Place();
    const api::Vector3 placed = midpoint->get_transform()->get_position();
    EXPECT_EQ(placed.x, 4.0f);
    EXPECT_EQ(placed.y, 40.0f);
    EXPECT_EQ(placed.z, -2.0f);
    EXPECT_EQ(Text(midpoint->label->get_Text()), "42" + std::string(Morrowcart::ShopTexts::kMidpointSuffix));
}
} // namespace
} // namespace lifecycle_test
