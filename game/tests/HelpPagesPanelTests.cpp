/*
 * Checks which objects and which text the help panel shows for a page number, how its numbered
 * handlers map to pages, and how it reopens and closes. ShowPage either shows a page object or
 * fills the shared text page, and shownObject records which of them is up. Extra objects, once
 * shown, stay on when the page changes. Some texts are put together at the moment of showing, from
 * the run mode, the remote save service or the input hub, so the tests change these first and then
 * show the page again.
 */
#include "game/input/InputHub.h"
#include "game/input/InputTexts.h"
#include "game/screens/HelpPagesPanel.h"
#include "game/screens/MenuTexts.h"
#include "support/MenuPanelFixture.h"

#include <string>
#include <vector>

namespace lifecycle_test
{
namespace
{
using Store = Morrowcart::GameStateStore;
namespace HelpTexts = Morrowcart::MenuTexts;

// The help pages: the objects of pages 0, 1 and 9 with the extra objects of 0 and 1, and the text page with
// its label, all hidden; Init has run.
class HelpPagesPanelTest : public MenuPanelTest
{
protected:
    void SetUp() override
    {
        MenuPanelTest::SetUp();
        panel = NewObject("Help")->AddComponent<Morrowcart::HelpPagesPanel>();
        // The objects start hidden, so one found active later was switched on by the panel and not
        // by the fixture.
        for (api::GameObject** page : {&panel->pageObjectA, &panel->pageObjectB, &panel->pageObjectC,
                                       &panel->textPageObject, &panel->extraObjectA, &panel->extraObjectB})
        {
            *page = NewObject("Page");
            (*page)->SetActive(false);
        }
        panel->pageText = NewLabel();
        panel->Init();
    }

    // The page objects shown: A, B, C, the text page, extra A, extra B.
    std::vector<bool> Shown()
    {
        std::vector<bool> shown;
        for (api::GameObject* page : {panel->pageObjectA, panel->pageObjectB, panel->pageObjectC,
                                      panel->textPageObject, panel->extraObjectA, panel->extraObjectB})
            shown.push_back(page->get_activeSelf());
        return shown;
    }
    // The base class is named because this class's own Shown() hides the inherited one that takes
    // a label.
    std::string PageText() { return MenuPanelTest::Shown(panel->pageText); }

    Morrowcart::HelpPagesPanel* panel = nullptr;
};

TEST_F(HelpPagesPanelTest, PagesShowTheirObjectOrTheirTextAndAnUnknownPageKeepsTheText)
{
    // Init has already chosen page object A before any page is asked for.
    EXPECT_EQ(panel->shownObject, panel->pageObjectA);
    panel->ShowPage(0);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, true, false}));
    // A text page hides page 0's object but leaves its extra object.
    panel->ShowPage(4);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true, true, false}));
    EXPECT_EQ(PageText(), HelpTexts::kPage4);
    panel->ShowPage(1);
    // Extra A is still on from page 0, and page 1 adds extra B. The list therefore depends on the
    // pages shown before, and the order of the calls in this test matters.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false, true, true}));
    panel->ShowPage(2);
    EXPECT_EQ(PageText(), std::string(HelpTexts::kPage2a) + std::string(HelpTexts::kPage2b) +
                              std::string(HelpTexts::kPage2c));
    // No page has the number 25: the text page stays up with the three joined parts of page 2.
    panel->ShowPage(25);
    EXPECT_EQ(PageText(), std::string(HelpTexts::kPage2a) + std::string(HelpTexts::kPage2b) +
                              std::string(HelpTexts::kPage2c));
    EXPECT_TRUE(panel->textPageObject->get_activeSelf());
    panel->ShowPage(9);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false, true, true}));

    // Page 18 follows the endless flag as it is shown; page 19 adds its second text while remote saves are
    // on.
    Store::RunMode = true;
    panel->ShowPage(18);
    EXPECT_EQ(PageText(), HelpTexts::kEndlessPage);
    Store::RunMode = false;
    // The page must be shown again to pick up the changed flag, since its text is chosen inside
    // ShowPage.
    panel->ShowPage(18);
    EXPECT_EQ(PageText(), HelpTexts::kNormalPage);
    // Both parts are expected first, with the service still giving its initial answer; the refusal
    // that follows leaves only the first part.
    panel->ShowPage(19);
    EXPECT_EQ(PageText(), std::string(HelpTexts::kPage19) + std::string(HelpTexts::kPage19b));
    services_test::ScriptedService::remoteSaveAnswer = false;
    panel->ShowPage(19);
    EXPECT_EQ(PageText(), HelpTexts::kPage19);

    // Page 17 makes the input hub.
    Morrowcart::InputHub::InitializeStatics();
    {
        // The capture lives only in this block, so the reports of making the hub are ignored for
        // the one ShowPage call and not for the checks after it.
        ReportCapture reports;
        reports.Ignore(std::string(Morrowcart::InputTexts::kHubMadeOnDemand),
                       "the hub made on demand says so");
        reports.Ignore(std::string(Morrowcart::InputTexts::kBindJoystickPrefix),
                       "the hub binds its joysticks");
        reports.Ignore(std::string(Morrowcart::InputTexts::kNoJoystickProfile),
                       "the test has no joystick profiles");
        reports.Ignore(std::string(Morrowcart::InputTexts::kNoJoystickProfile),
                       "the test has no joystick profiles");
        panel->ShowPage(17);
    }
    // Showing the controls page was enough to bring the hub into being.
    EXPECT_NE(Morrowcart::InputHub::instance, nullptr);
    EXPECT_EQ(PageText(), std::string(HelpTexts::kControls) + std::string(HelpTexts::kControlsSuffix));
}

TEST_F(HelpPagesPanelTest, TheHandlersShowTheirPagesInListOrderAndReopenReturnsToTheLastPageObject)
{
    // What a page shows: its object, and the text when it is the text page.
    auto look = [&] {
        return panel->shownObject == panel->textPageObject ? PageText()
                                                           : Text(panel->shownObject->get_name());
    };
    // The fixture gave all page objects the same name; different ones let the lambda tell A, B and
    // C apart.
    panel->pageObjectA->set_name(S("A"));
    panel->pageObjectB->set_name(S("B"));
    panel->pageObjectC->set_name(S("C"));
    // The index is the handler's number and the value its page. The two differ at four places:
    // handler 12 shows page 13 and handler 13 page 12, handler 18 shows page 20 and handler 20
    // page 18.
    const int32_t pages[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 12, 14, 15, 16, 17, 20, 19, 18};
    // Held for the rest of the test, because the loop reaches page 17, which makes the hub.
    ReportCapture reports;
    reports.Ignore(std::string(Morrowcart::InputTexts::kHubMadeOnDemand), "the hub made on demand says so");
    reports.Ignore(std::string(Morrowcart::InputTexts::kBindJoystickPrefix), "the hub binds its joysticks");
    reports.Ignore(std::string(Morrowcart::InputTexts::kNoJoystickProfile),
                   "the test has no joystick profiles");
    for (int32_t handler = 0; handler < 21; ++handler)
    {
        panel->ShowPage(pages[handler]);
        const std::string expected = look();
        // Moves to a page that looks different, so a handler that did nothing would fail the
        // comparison. Handler 0 needs page 1 for this, as page 0 is its own.
        panel->ShowPage(handler == 0 ? 1 : 0);
        ASSERT_TRUE(CallByName(panel, "PageHandler" + std::to_string(handler))) << handler;
        EXPECT_EQ(look(), expected) << handler;
    }
    // The list ends at handler 20. A missing name gives false, which is what makes the assertion
    // in the loop mean that the handler exists.
    EXPECT_FALSE(CallByName(panel, "PageHandler21"));

    panel->ShowPage(9);
    panel->ShowPage(5);
    // Page 5 is a text page, and Reopen passes over it to the last page that had an object of its
    // own: C after page 9, and B after page 1 below.
    panel->Reopen();
    EXPECT_EQ(panel->shownObject, panel->pageObjectC);
    panel->ShowPage(1);
    panel->ShowPage(5);
    panel->Reopen();
    EXPECT_EQ(panel->shownObject, panel->pageObjectB);
    EXPECT_TRUE(panel->pageObjectB->get_activeSelf());
    EXPECT_FALSE(panel->textPageObject->get_activeSelf());

    // Close hides the help and shows the in-game menu.
    controller->menuPanel6 = panel->get_gameObject();
    controller->pauseMenuRoot = NewObject("Pause");
    // Hidden first, so that finding it active at the end proves that Close showed it.
    controller->pauseMenuRoot->SetActive(false);
    // Close is static and gets no panel, so the test has put the panel and the pause menu into the
    // controller's fields beforehand.
    Morrowcart::HelpPagesPanel::Close();
    EXPECT_FALSE(panel->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(controller->pauseMenuRoot->get_activeSelf());
}
} // namespace
} // namespace lifecycle_test
