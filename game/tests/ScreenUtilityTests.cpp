/*
 * Runs small screen components against a real kit manager: information pages, focus handling, a
 * label box fitter, a billboard and a diagnostic overlay. Tests mostly call Start and Update by
 * hand, so each step happens at a known point and the effect is read from transforms, labels and
 * sizes straight afterwards. The base fixture supplies the tag manager, the font and the manager
 * that holds the keyboard focus; derived fixtures add a button box or a camera and scene
 * controller. Static scene state and the tag manager slot are shared with the engine, so the
 * fixtures set them up and clear what they installed.
 */
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/sprite_ui/EngineCameras.h"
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
        // Lives until SetUp returns, so the tolerated warnings and logs are limited to the making
        // of the manager. A test that expects further reports declares a capture of its own.
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptWarning, "the kit's manager starts without cameras and physics");
        reports.IgnoreMode(kReportScriptLog, "the kit's manager starts without cameras and physics");
        manager = NewComponent<SpriteUI::UIManager>("UI");
        manager->defaultFont = font;
        manager->get_gameObject()->SetActive(false);
    }

    void TearDown() override
    {
        // The base is torn down first: a button disabled during that step would still look up its
        // observer by tag and needs the tag manager in its slot.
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
    // The single entry lists the page's own panel object, which lets the switcher accept that
    // object as its current panel when a handler shows it.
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
        // A button calls its target by method name, so the target and the name are both needed.
        // Button 2, for instance, gets the handler prefix followed by 2.
        EXPECT_EQ((*pages->buttons)[i]->invokeTarget, pages);
        EXPECT_EQ(Text((*pages->buttons)[i]->invokeMethod),
                  std::string(UtilityTexts::kInfoHandlerPrefix) + std::to_string(i));
    }
    // Seven entries give the indices 0 to 6, although there are just three buttons. Column 0 of
    // the text table holds the title and column 1 the body.
    ASSERT_EQ(pages->entries->GetCount(), 7);
    EXPECT_EQ(Text((*pages->entries)[6]->title), UtilityTexts::kInfoEntries[6][0]);

    pages->SelectHandler<2>();
    EXPECT_EQ(pages->switcher->currentPanel, panel);
    EXPECT_EQ(Text(pages->bodyText->get_Text()), UtilityTexts::kInfoEntries[2][1]);
    // Index 7 is the first one past the last entry. The handler exists and can be called, but the
    // body must keep the text of entry 2.
    pages->SelectHandler<7>();
    EXPECT_EQ(Text(pages->bodyText->get_Text()), UtilityTexts::kInfoEntries[2][1]);
}

TEST_F(ScreenUtilityTest, TheFieldTakesTheFocusAtItsStartAndTheLiftRisesOnlyWhileAControlHasIt)
{
    Morrowcart::SceneController::ScreenExtent = api::Vector2{1024.0f, 768.0f};
    auto* lift = NewComponent<Morrowcart::FocusLift>("Lifted");
    // Placed before Start, so that -200 is the height the lift keeps without a focus and returns
    // to afterwards.
    lift->get_transform()->set_position(api::Vector3{10.0f, -200.0f, 5.0f});
    lift->Start();
    lift->Update();
    EXPECT_EQ(lift->get_transform()->get_position().y, -200.0f);

    auto* field = NewComponent<SpriteUI::UITextField>("Field");
    // The component sits on the field's own object and no frame runs here, so its Start is called
    // by hand to hand the focus to that field.
    field->get_gameObject()->AddComponent<Morrowcart::FocusOnStart>()->Start();
    EXPECT_EQ(manager->get_FocusObject(), field->AsUIObject());
    lift->Update();
    const api::Vector3 lifted = lift->get_transform()->get_position();
    EXPECT_EQ(lifted.x, 10.0f);
    // Half of the screen height set above: 768 / 2 = 384. Only y changes; x and z stay at 10 and
    // 5.
    EXPECT_EQ(lifted.y, 384.0f);
    EXPECT_EQ(lifted.z, 5.0f);

    // Dropping the focus must bring the old height back, which shows that the lift remembered it
    // and did not just add an amount.
    manager->set_FocusObject(nullptr);
    lift->Update();
    EXPECT_EQ(lift->get_transform()->get_position().y, -200.0f);
}

TEST_F(ScreenUtilityTest, TheFitterAddsItsParentToTheListOnce)
{
    auto* list = NewComponent<SpriteUI::UIScrollList>("List");
    api::GameObject* row = NewObject("Row");
    // The list takes item containers, so the row needs one. The fitter sits on the button and has
    // to find this container on the parent.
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
    // Two updates, because the fitter may add the row in one of them and must not add it again in
    // the next. The count of 1 below would be 2 otherwise.
    fitter->Update();
    fitter->Update();
    ASSERT_EQ(list->get_Count(), 1);
    EXPECT_EQ(reinterpret_cast<SpriteUI::UIListItemContainer*>(list->GetItem(0))->get_gameObject(), row);
}

TEST_F(ScreenUtilityTest, TheBillboardFacesTheWayItsTargetFacesTurnedByItsOffsetAnewEachFrame)
{
    api::Transform* target = NewObject("Target")->get_transform();
    target->set_eulerAngles(api::Vector3{30.0f, 90.0f, 0.0f});
    api::Transform* expected = NewObject("Expected")->get_transform();
    // The offset has just a z part, so the target's rotation turned by it can be written as plain
    // angles: (30, 90, 0) with (0, 0, 15) gives (30, 90, 15).
    expected->set_eulerAngles(api::Vector3{30.0f, 90.0f, 15.0f});
    auto* billboard = NewComponent<Morrowcart::FacingBillboard>("Billboard");
    billboard->target = target;
    billboard->eulerOffset = api::Vector3{0.0f, 0.0f, 15.0f};
    // An unrelated starting rotation. It must be overwritten, not added to.
    billboard->get_transform()->set_eulerAngles(api::Vector3{5.0f, 5.0f, 5.0f});
    // The second frame catches an offset that piles up: the roll would then be 30 degrees instead
    // of 15.
    for (int frame = 0; frame < 2; ++frame)
    {
        billboard->Update();
        const api::Vector3 forward = billboard->get_transform()->get_forward();
        // Both axes are compared because a roll about the forward axis leaves forward unchanged;
        // the 15 degrees show up in the up vector alone.
        const api::Vector3 up = billboard->get_transform()->get_up();
        EXPECT_NEAR(forward.x, expected->get_forward().x, 1e-5f) << "frame " << frame;
        EXPECT_NEAR(forward.y, expected->get_forward().y, 1e-5f) << "frame " << frame;
        EXPECT_NEAR(forward.z, expected->get_forward().z, 1e-5f) << "frame " << frame;
        EXPECT_NEAR(up.x, expected->get_up().x, 1e-5f) << "frame " << frame;
        EXPECT_NEAR(up.y, expected->get_up().y, 1e-5f) << "frame " << frame;
        EXPECT_NEAR(up.z, expected->get_up().z, 1e-5f) << "frame " << frame;
    }
}

// A button of a 10 × 10 box whose text spans 100 × 40, under a parent, fitted by a label box fitter.
class LabelBoxFitterTest : public ScreenUtilityTest
{
protected:
    void SetUp() override
    {
        ScreenUtilityTest::SetUp();
        parent = NewObject("Row");
        box = NewComponent<SpriteUI::UIButton>("Box");
        box->get_transform()->set_parent(parent->get_transform());
        box->width = 10.0f;
        box->height = 10.0f;
        box->textChild = NewTestLabel("Text", font);
        // The two corners give the text its size: 100 - 0 wide and 40 - 0 high. Setting them
        // directly keeps the expected sizes independent of the test font.
        box->textChild->topLeft = api::Vector3{0.0f, 40.0f, 0.0f};
        box->textChild->bottomRight = api::Vector3{100.0f, 0.0f, 0.0f};
        fitter = box->get_gameObject()->AddComponent<Morrowcart::LabelBoxFitter>();
        // Start runs here but Update is left to the tests, because the fitter does its work once
        // and the caps and fixed sides must be set before that.
        fitter->Start();
    }
    static api::Component* Cap(const char* name) { return NewObject(name)->get_transform(); }

    api::GameObject* parent = nullptr;
    SpriteUI::UIButton* box = nullptr;
    Morrowcart::LabelBoxFitter* fitter = nullptr;
};

TEST_F(LabelBoxFitterTest, OneCapCountsAsNoneAndTheFixedSidesStay)
{
    fitter->capA = Cap("Cap A");
    fitter->fixedHeight = true;
    fitter->Update();
    // The text is 100 wide and the fitter adds 30, giving 130. The height keeps its 10 because it
    // is fixed, and the lone cap adds no space.
    EXPECT_FLOAT_EQ(box->width, 130.0f);
    EXPECT_FLOAT_EQ(box->height, 10.0f);
    EXPECT_TRUE(fitter->done);
    // A wider text after the fitting is done. A second fitting would give 300 + 30 = 330, so the
    // unchanged 130 shows that the fitter has stopped.
    box->textChild->bottomRight = api::Vector3{300.0f, 0.0f, 0.0f};
    fitter->Update();
    EXPECT_FLOAT_EQ(box->width, 130.0f);
}

TEST_F(LabelBoxFitterTest, BothCapsSizeTheBoxAndSitAtItsBottom)
{
    fitter->capA = Cap("Cap A");
    fitter->capB = Cap("Cap B");
    fitter->Update();
    EXPECT_FLOAT_EQ(box->width, 130.0f);
    // The sum is 40 of text, the same 30 that is added to the width, and 90 of cap space: 160. The
    // text moves up by half the cap space, which is 45.
    EXPECT_FLOAT_EQ(box->height, 160.0f);
    EXPECT_FLOAT_EQ(box->textChild->get_transform()->get_position().y, 45.0f);
    // The box is at y 0: its bottom at -80, the caps half the cap space above it.
    EXPECT_FLOAT_EQ(fitter->capA->get_transform()->get_position().y, -35.0f);
    EXPECT_FLOAT_EQ(fitter->capB->get_transform()->get_position().y, -35.0f);
}

// The diagnostic overlay, on a closed label object, beside a scene controller with a real main camera.
class ScreenInfoOverlayTest : public ScreenUtilityTest
{
protected:
    void RegisterClasses() override
    {
        // The camera classes are registered along with the base's own, since the set-up below
        // makes a real camera from them.
        ScreenUtilityTest::RegisterClasses();
        RegisterEngineCameraClasses();
    }
    void SetUp() override
    {
        ScreenUtilityTest::SetUp();
        cameras.Start();
        auto* controller = script_runtime::New<Morrowcart::SceneController>();
        controller->mainCamera = cameras.NewCamera("Camera", Vector3f(0.0f, 0.0f, -10.0f));
        // The overlay finds its camera through this static instance, so it has to be in place
        // before the overlay runs. TearDown clears it to keep the controller from reaching a later
        // test.
        Morrowcart::SceneController::Instance = controller;
    }
    void TearDown() override
    {
        Morrowcart::SceneController::Instance = nullptr;
        ScreenUtilityTest::TearDown();
    }

    EngineCameras cameras;
};

TEST_F(ScreenInfoOverlayTest, TheHistogramGainsNineDrawsAFrameAndTheLabelListsEveryBucket)
{
    SpriteUI::SpriteText* label = NewTestLabel("Overlay", font);
    auto* overlay = label->get_gameObject()->AddComponent<Morrowcart::ScreenInfoOverlay>();
    overlay->Awake();
    overlay->Start();
    EXPECT_EQ(overlay->label, label);
    constexpr int kFrames = 7;
    // Which buckets grow is left open; the test relies on the sum alone. Nine draws in each of 7
    // frames must add up to 63 over the ten buckets.
    for (int frame = 0; frame < kFrames; ++frame)
        overlay->Update();
    int32_t sum = 0;
    for (uint64_t i = 0; i < overlay->histogram->length; ++i)
        sum += (*overlay->histogram)[i];
    EXPECT_EQ(overlay->histogram->length, 10u);
    EXPECT_EQ(sum, 9 * kFrames);
    const std::string text = Text(label->get_Text());
    // A reverse search limited to position 0 is a starts-with test: the label must open with the
    // base text, and the bucket list follows it.
    EXPECT_EQ(text.rfind(Text(overlay->baseText), 0), 0u);
    // Looks for the last of the ten buckets, number 9, so a list that ends too early fails.
    EXPECT_NE(text.find("9" + std::string(UtilityTexts::kBucketSeparator)), std::string::npos);
}
} // namespace
