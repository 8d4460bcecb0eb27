/*
 * Runs encounter scripts against an in-memory text database and checks what they do to the
 * screen's list, the static store and the scene hand-over. A test adds records with Records(),
 * starts a screen with Started(), picks options through ChooseOption() or Option<0>(), then reads
 * the result back from list items, the screen's event fields and Store. Store, SceneController,
 * TextDatabase and CategoryPicker hold their state in statics, so values have to be set before the
 * step that reads them, and objects placed in statics are released at the end. List changes need
 * frames to show, while script effects on the store are there as soon as the choice returns.
 */
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/content/ContentTexts.h"
#include "game/content/TextDatabase.h"
#include "game/flow/CategoryPicker.h"
#include "game/flow/EncounterScreen.h"
#include "game/flow/EncounterTexts.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/SceneController.h"
#include "game/screens/ScreenUtilities.h"
#include "game/services/StubPlatformService.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UIListItemContainer.h"
#include "sprite_ui/controls/UIScrollList.h"
#include "sprite_ui/input/UIManager.h"
#include "support/LoaderPrefab.h"
#include "support/ServicesFixture.h"
#include "support/SupplyCounters.h"
#include "support/TestFont.h"

#include <map>
#include <string>
#include <vector>

namespace
{
using Store = Morrowcart::GameStateStore;
namespace api = OxlenEngine;
namespace Words = Morrowcart::ContentTexts;

// One database record in literal form. Each option pairs a button label with the script run when
// it is chosen; the script is a std::string because tests build it at run time from Kind() names.
struct TestRecord
{
    const char* key;
    const char* text;
    std::vector<std::pair<const char*, std::string>> options;
};

// The warnings of building the screen's list in the test's image: its labels have no font texture and no
// kit manager, and the image has no mesh classes.
void IgnoreScreenBuildWarnings(ReportCapture& reports)
{
    // Each call pairs a fragment of a report's text with the reason it is expected here. A report
    // matching none of the three still reaches the test's own expectations, so a script error is
    // not swallowed.
    reports.Ignore("has no font texture in its material", "the test labels have no font texture");
    reports.Ignore("cannot show its text: the scene has no UIManager",
                   "the screen's scene has no kit manager");
    reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
}

// An encounter screen over a text database of the test's records, with a scroll list below it and list-item
// prefabs (header, body with a label, option with a button and its label, footer); five named members, every
// counter 0, a category picker of two entries and a saving store. The screen starts on the pending key.
class EncounterScreenTest : public ServicesTest
{
protected:
    // The empty builder adds nothing of its own to the script image.
    EncounterScreenTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        // The kit's buttons look up their observer by tag when they are disabled.
        TagManager* tags = Produce<TagManager>();
        tags->Reset();
        SetManagerInSlot(kTagManagerSlot, tags);
        auto* stub = script_runtime::New<Morrowcart::StubPlatformService>();
        Morrowcart::PlatformServices::service = AsPlatformService(stub);
        Morrowcart::SceneController::InitializeStatics();
        Morrowcart::EncounterScreen::InitializeStatics();
        InstallLoaderPrefab();
        ClearSupplyCounters();
        // Has to exist before the kit manager and the first Label() call below, since both take
        // this pointer as it stands.
        font = NewTestFontAsset("Font");
        {
            // The kit's manager, kept inactive, gives the option clones' buttons their text labels with its
            // font, which their fitters read.
            ReportCapture reports;
            // This capture lives just for the block, so the manager's start-up reports are settled
            // here and do not mix with those of the capture a test opens for itself.
            reports.IgnoreMode(kReportScriptWarning, "the kit's manager starts without cameras and physics");
            reports.IgnoreMode(kReportScriptLog, "the kit's manager starts without cameras and physics");
            SpriteUI::UIManager* manager = NewComponent<SpriteUI::UIManager>("UI");
            manager->defaultFont = font;
            manager->get_gameObject()->SetActive(false);
        }
        // Scripts address members by position in this array, counted from 0: "Member 1" means Ben
        // and "Member 2" means Cal. Index 0, Ada, is the one a random selection leaves out.
        Store::Members = Morrowcart::NewArray<Morrowcart::MemberRecord*>(5);
        const char* names[] = {"Ada", "Ben", "Cal", "Dot", "Eve"};
        for (uint64_t i = 0; i < 5; ++i)
        {
            (*Store::Members)[i] = Morrowcart::NewMemberRecord();
            (*Store::Members)[i]->Name = S(names[i]);
        }
        auto* picker = NewComponent<Morrowcart::CategoryPicker>("Picker");
        // An entry's position and its category differ by one: entries[0] is Lantern with category
        // 1, entries[1] is Compass with category 2. A script's "Pick 1" counts positions, so it
        // takes Compass, which then lands in Store::Pick2.
        picker->entries = Morrowcart::NewArray<Morrowcart::CategoryEntry*>(2);
        for (int32_t i = 0; i < 2; ++i)
        {
            auto* entry = script_runtime::New<Morrowcart::CategoryEntry>();
            entry->category = i + 1;
            entry->name = S(i == 0 ? "Lantern" : "Compass");
            (*picker->entries)[i] = entry;
        }
        Morrowcart::CategoryPicker::Instance = picker;

        auto* databaseObject = script_runtime::New<api::GameObject>();
        databaseObject->ConstructWithName(S("Texts"));
        // Switched off before the database component is added and left off, so the fixture itself
        // sets Instance and supplies the record list below.
        databaseObject->SetActive(false);
        database = databaseObject->AddComponent<Morrowcart::TextDatabase>();
        Morrowcart::TextDatabase::Instance = database;
        // Starts empty; Records() appends to this same list, which the screens search by key.
        database->records = script_runtime::New<ScriptingList<Morrowcart::TextRecord*>>();

        header = Prefab("Header");
        body = Prefab("Body");
        // This label is what BodyText() reads back from the list's clone of the prefab.
        Label(body, "BodyText");
        footer = Prefab("Footer");
        option = Prefab("Option");
        // Below an inactive holder, as a scene keeps its prefabs: the option's fitter runs only in clones.
        auto* holder = script_runtime::New<api::GameObject>();
        holder->ConstructWithName(S("Prefabs"));
        holder->SetActive(false);
        // Parenting keeps the option object itself active while the holder makes it inactive in
        // the hierarchy, so a clone placed under an active list comes to life without being
        // switched on.
        option->get_transform()->set_parent(holder->get_transform());
        auto* buttonObject = script_runtime::New<api::GameObject>();
        buttonObject->ConstructWithName(S("Button"));
        buttonObject->get_transform()->set_parent(option->get_transform());
        auto* button = buttonObject->AddComponent<SpriteUI::UIButton>();
        // The label is both the button's textChild and a child object of it. The first lets the
        // button set the text; the second lets Below() find the label from the button to check its
        // colour.
        button->textChild = Label(buttonObject, "ButtonText");
        buttonObject->AddComponent<Morrowcart::LabelBoxFitter>();
    }
    void TearDown() override
    {
        // These statics outlive the test. They are cleared before the base fixture shuts down so
        // that the next test does not start with pointers to this one's objects.
        Morrowcart::TextDatabase::Instance = nullptr;
        Morrowcart::CategoryPicker::Instance = nullptr;
        ServicesTest::TearDown();
    }

    // Every prefab carries a UIListItemContainer, because Item() casts whatever the list returns
    // to that class.
    api::GameObject* Prefab(const char* name)
    {
        auto* object = script_runtime::New<api::GameObject>();
        object->ConstructWithName(S(name));
        object->AddComponent<SpriteUI::UIListItemContainer>();
        return object;
    }
    // Needs font to be set already. The label is made on its own object and then hung below the
    // parent, so a search of the parent's children finds it.
    SpriteUI::SpriteText* Label(api::GameObject* parent, const char* name)
    {
        SpriteUI::SpriteText* label = NewTestLabel(name, font);
        label->get_transform()->set_parent(parent->get_transform());
        return label;
    }
    // Appends records in the order given, which is the order the cycling test expects to see. An
    // option is split over two parallel lists: the label at index i of choices belongs to the
    // script at index i of outcomes, so both have to grow together.
    void Records(std::initializer_list<TestRecord> records)
    {
        for (const TestRecord& source : records)
        {
            auto* record = script_runtime::New<Morrowcart::TextRecord>();
            record->Construct();
            record->id = S(source.key);
            record->text = S(source.text);
            for (const auto& [label, script] : source.options)
            {
                record->choices->Add(S(label));
                record->outcomes->Add(Morrowcart::NewString(script));
            }
            database->records->Add(record);
        }
    }
    // A screen started on the record of the key (the pending key as it stands for none), after one frame.
    Morrowcart::EncounterScreen* Started(const char* key)
    {
        // Passing null keeps the key an earlier screen left behind, which is how the hand-over
        // test starts its second screen.
        if (key != nullptr)
            Morrowcart::SceneController::PendingEventKey = S(key);
        auto* screenObject = script_runtime::New<api::GameObject>();
        screenObject->ConstructWithName(S("Encounter"));
        // The screen stays inactive while its list child and the four prefabs are put in place,
        // and is switched on last. Activated earlier, it could begin its first frame with those
        // fields still null.
        screenObject->SetActive(false);
        auto* screen = screenObject->AddComponent<Morrowcart::EncounterScreen>();
        auto* listObject = script_runtime::New<api::GameObject>();
        listObject->ConstructWithName(S("List"));
        listObject->get_transform()->set_parent(screenObject->get_transform());
        listObject->AddComponent<SpriteUI::UIScrollList>();
        screen->headerPrefab = header;
        screen->bodyPrefab = body;
        screen->optionPrefab = option;
        screen->footerPrefab = footer;
        screenObject->SetActive(true);
        // The screen builds its list in its first frame; the options' fitters add them in the next.
        RunFrames(2);
        return screen;
    }
    // Items are numbered header 0, body 1, then the shown options, then the footer. The cast holds
    // because all the list's items are cloned from objects made by Prefab(). The index has to be
    // within the list.
    static api::GameObject* Item(Morrowcart::EncounterScreen* screen, int32_t index)
    {
        auto* item = reinterpret_cast<SpriteUI::UIListItemContainer*>(screen->list->GetItem(index));
        return item->get_gameObject();
    }
    // The first component of the class below the item, active or not (the list hides items out of view).
    template <typename T> static T* Below(api::GameObject* item)
    {
        // The argument true includes inactive objects. The result is null if the item has no such
        // component, and the callers here dereference it directly, so they ask just for items
        // known to hold one.
        ScriptingArrayOf<T*>* found = item->GetComponentsInChildren<T>(true);
        return found->length > 0 ? (*found)[0] : nullptr;
    }
    static std::string BodyText(Morrowcart::EncounterScreen* screen)
    {
        return Text(Below<SpriteUI::SpriteText>(Item(screen, 1))->get_Text());
    }
    // Counts shown options, not the record's options, since a hidden option takes no place in the
    // list. With both options shown, 1 leads to item 3; with the first one hidden, the second
    // would be found at 0.
    static SpriteUI::UIButton* OptionButton(Morrowcart::EncounterScreen* screen, int32_t shown)
    {
        return Below<SpriteUI::UIButton>(Item(screen, 2 + shown));
    }
    // Looks up the word that scripts use for a supply kind, searching the two parallel tables of
    // nine entries. Tests therefore follow the game's own wording: "Gain " + Kind(3) + " 4" raises
    // Supply3 by 4. A kind missing from the table gives an empty string, which would leave the
    // script one word short.
    static std::string Kind(int32_t kind)
    {
        for (size_t i = 0; i < 9; ++i)
            if (Words::kConditionSupplyKinds[i] == kind)
                return std::string(Words::kConditionSupplyNames[i]);
        return "";
    }

    api::TextAsset* font = nullptr;
    // The same object as TextDatabase::Instance, so records added through it are visible to the
    // screens at once.
    Morrowcart::TextDatabase* database = nullptr;
    api::GameObject* header = nullptr;
    api::GameObject* body = nullptr;
    api::GameObject* option = nullptr;
    api::GameObject* footer = nullptr;
};

TEST_F(EncounterScreenTest, TheListHoldsHeaderBodyAndShownOptionsThenTheFooterOnce)
{
    // The second script opens with a condition on member 1, which decides whether the option is
    // shown; Leave is what it does when chosen.
    Records({{"a", "A path forks.", {{"Left", "Leave"}, {"Right", "Require Member 1 Leave"}}}});
    ReportCapture reports;
    reports.Ignore("cannot show its text: the scene has no UIManager",
                   "the controls' scene has no kit manager");
    reports.Ignore("has no font texture in its material", "the test labels have no font texture");
    reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
    Morrowcart::EncounterScreen* screen = Started("a");
    EXPECT_EQ(Morrowcart::EncounterScreen::get_Instance(), screen);
    // Header, body and two options make 4. The footer is not part of expectedItems, so the full
    // list holds 5.
    EXPECT_EQ(screen->expectedItems, 4);
    EXPECT_EQ(screen->list->get_Count(), 5);
    EXPECT_EQ(BodyText(screen), "A path forks.");
    SpriteUI::UIButton* right = OptionButton(screen, 1);
    EXPECT_EQ(Text(right->get_Text()), "Right");
    EXPECT_EQ(right->invokeTarget, screen);
    // The button calls the screen by method name, and the number in the name is the option's index
    // in the record: the second option gives Option1.
    EXPECT_EQ(Text(right->invokeMethod), "Option1");
    // More frames on a finished list; a footer added again on a later frame would raise the count
    // above 5.
    RunFrames(3);
    EXPECT_EQ(screen->list->get_Count(), 5);

    // With member 1 dead the second option is hidden.
    (*Store::Members)[1]->Status = Morrowcart::MemberRecord::kDead;
    Morrowcart::EncounterScreen* second = Started("a");
    // One option fewer than before: header, body and one option make 3, and the footer brings the
    // list to 4.
    EXPECT_EQ(second->expectedItems, 3);
    EXPECT_EQ(second->list->get_Count(), 4);
    reports.IgnoreMode(kReportScriptLog, "the encounter logs its script steps");

    // The end of a screen that is no longer the instance leaves the instance.
    EXPECT_EQ(Morrowcart::EncounterScreen::get_Instance(), second);
    // Called directly rather than by destroying the object, so the check covers just what
    // OnDestroy does to the instance. The first screen stopped being the instance when the second
    // one started.
    screen->OnDestroy();
    EXPECT_EQ(Morrowcart::EncounterScreen::get_Instance(), second);
    second->OnDestroy();
    EXPECT_EQ(Morrowcart::EncounterScreen::get_Instance(), nullptr);
}

TEST_F(EncounterScreenTest, AnOptionThePlayerCannotPayIsGreyAndDisabledAndChoosingItTakesTheCost)
{
    Records({{"a", "A toll bridge.", {{"Pay", "Cost " + Kind(2) + " -30"}}}});
    ReportCapture reports;
    reports.Ignore("cannot show its text: the scene has no UIManager",
                   "the controls' scene has no kit manager");
    reports.Ignore("has no font texture in its material", "the test labels have no font texture");
    reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
    // Set before the screen starts, because whether an option can be paid is judged while the list
    // is built. With 20 in store a cost of 30 is out of reach.
    Store::Supply2 = 20;
    Morrowcart::EncounterScreen* screen = Started("a");
    SpriteUI::UIButton* pay = OptionButton(screen, 0);
    EXPECT_FALSE(pay->get_InputEnabled());
    // The unpayable label's green channel is 145 of 255, about 0.569; the tolerance only absorbs
    // float rounding.
    EXPECT_NEAR(Below<SpriteUI::SpriteText>(pay->get_gameObject())->color.g, 145.0f / 255.0f, 1e-6f);

    Store::Supply2 = 30;
    // Rebuilding judges the option again against the new amount. 30 in store for a cost of 30 is
    // the boundary case and counts as payable.
    screen->BuildList();
    RunFrames(1);
    // The rebuilt list has new items, so the button is fetched again; the earlier pointer belongs
    // to an item of the old list.
    pay = OptionButton(screen, 0);
    EXPECT_TRUE(pay->get_InputEnabled());
    screen->Option<0>();
    // 30 - 30 leaves 0. The event keeps the amount with its sign, so a cost is remembered as -30
    // and not as 30.
    EXPECT_EQ(Store::Supply2, 0);
    EXPECT_EQ(screen->eventKind, 2);
    EXPECT_EQ(screen->eventAmount, -30);
    reports.IgnoreMode(kReportScriptLog, "the encounter logs its script steps");
}

TEST_F(EncounterScreenTest, ARangedGainDrawsEachAmountOfTheRangeAndKeepsItAsTheEvent)
{
    // Both ends of the range belong to it, so "2~5" can yield 2, 3, 4 or 5.
    Records({{"a", "Water!", {{"Fill", "Gain " + Kind(3) + " 2~5"}}}});
    ReportCapture reports;
    reports.Ignore("cannot show its text: the scene has no UIManager",
                   "the controls' scene has no kit manager");
    reports.Ignore("has no font texture in its material", "the test labels have no font texture");
    reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
    Morrowcart::EncounterScreen* screen = Started("a");
    // A fixed seed makes the 400 draws the same on each run, so the count limits below cannot fail
    // by chance.
    SeedGlobalRandomState(8);
    std::map<int32_t, int> drawn;
    for (int i = 0; i < 400; ++i)
    {
        // The supply adds up over the loop, so a single draw is seen as the difference between the
        // amounts before and after the choice.
        const int32_t before = Store::Supply3;
        screen->ChooseOption(0);
        const int32_t change = Store::Supply3 - before;
        ++drawn[change];
        EXPECT_EQ(screen->eventKind, 3);
        EXPECT_EQ(screen->eventAmount, change);
    }
    // Four distinct amounts, together with the bounds 2 and 5 below, mean that every value of the
    // range came up. An even spread gives about 100 of each in 400 draws, so more than 60 leaves
    // room for ordinary variation yet catches a strongly lopsided draw.
    ASSERT_EQ(drawn.size(), 4u);
    for (const auto& [change, count] : drawn)
    {
        EXPECT_GE(change, 2);
        EXPECT_LE(change, 5);
        EXPECT_GT(count, 60);
    }
    reports.IgnoreMode(kReportScriptLog, "the encounter logs its script steps");
}

TEST_F(EncounterScreenTest, AGainThenAJumpShowsTheGainInTheNewRecordAndRunsNothingAfterTheKey)
{
    // Jump takes "b" as its key and ends the script there. Had the words after the key run as
    // well, Supply3 would stand at 104 instead of 4.
    Records({{"a", "A cache.", {{"Dig", "Gain " + Kind(3) + " 4 Jump b Gain " + Kind(3) + " 100"}}},
             {"b", "You found {amount} {noun}, {member1}.", {{"Go", "Leave"}}}});
    ReportCapture reports;
    reports.Ignore("cannot show its text: the scene has no UIManager",
                   "the controls' scene has no kit manager");
    reports.Ignore("has no font texture in its material", "the test labels have no font texture");
    reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
    Morrowcart::EncounterScreen* screen = Started("a");
    screen->ChooseOption(0);
    // The new option joins in the first frame, after the screen's update; the footer follows in the next.
    RunFrames(1);
    // Header, body and the new record's one option. The footer is still absent, which is why the
    // total of 4 is checked a frame later.
    EXPECT_EQ(screen->list->get_Count(), 3);
    RunFrames(1);
    EXPECT_EQ(Text(screen->record->id), "b");
    EXPECT_EQ(Store::Supply3, 4);
    // The event set by the gain survives the jump and fills the new record's text: {amount} is 4,
    // {noun} is the unit noun for kind 3 and amount 4, and {member1} is the member at index 1,
    // Ben.
    EXPECT_EQ(BodyText(screen),
              "You found 4 " + Text(Morrowcart::OutcomeRoller::GetUnitNoun(3, 4)) + ", Ben.");
    EXPECT_EQ(screen->list->get_Count(), 4);
    reports.IgnoreMode(kReportScriptLog, "the encounter logs its script steps");
}

// The new record's list checks whether each option is shown and paid for, and its last option's words must
// not run as the rest of the jump's script.
TEST_F(EncounterScreenTest, AJumpToARecordWhoseLastOptionHasACostRunsNoneOfThatOptionsWords)
{
    Records(
        {{"a", "A fork.", {{"On", "Jump b"}}},
         {"b", "A toll.", {{"Turn", "Leave"}, {"Pay", "Gain " + Kind(3) + " 7 Cost " + Kind(2) + " -5"}}}});
    ReportCapture reports;
    Morrowcart::EncounterScreen* screen = Started("a");
    reports.IgnoreMode(kReportScriptLog, "the encounter logs its script steps");
    IgnoreScreenBuildWarnings(reports);
    // Enough to cover the cost of 5, so checking the Pay option meets a payable cost. If its words
    // ran during the check, the store would show 15 here and 7 in Supply3.
    Store::Supply2 = 20;
    screen->ChooseOption(0);
    // Gives the new record's list time to be built, since its options are checked as part of that.
    RunFrames(2);
    EXPECT_EQ(Text(screen->record->id), "b");
    EXPECT_EQ(Store::Supply2, 20);
    EXPECT_EQ(Store::Supply3, 0);
    // Anything beyond the log lines and build warnings ignored above fails the test, including an
    // error from words wrongly read as script.
    reports.ExpectNoReports();
}

TEST_F(EncounterScreenTest, AContinueHandsTheEventStateToTheNextScreenWhichStartsOnItsKey)
{
    // Unlike Jump, Continue does not end the script at its key: "Scene Camp" after it still runs
    // and produces the outcome record checked below. Continue stores the event for a later screen
    // instead of changing the record of this one.
    Records({{"a",
              "Riders.",
              {{"Follow", "Select Member 2 Pick 1 Gain " + Kind(3) + " 3 Continue b Scene Camp"}}},
             {"b", "{member} holds {amount}.", {{"Go", "Leave"}}}});
    ReportCapture reports;
    reports.Ignore("cannot show its text: the scene has no UIManager",
                   "the controls' scene has no kit manager");
    reports.Ignore("has no font texture in its material", "the test labels have no font texture");
    reports.Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
    Morrowcart::EncounterScreen* screen = Started("a");
    screen->ChooseOption(0);
    EXPECT_EQ(Text(Morrowcart::SceneController::PendingEventKey), "b");
    // The kind comes from Kind(3) and the amount from the number after it; they just happen to be
    // equal here.
    EXPECT_EQ(Morrowcart::SceneController::PendingKind, 3);
    EXPECT_EQ(Morrowcart::SceneController::PendingAmount, 3);
    EXPECT_EQ(Morrowcart::SceneController::PendingMember, (*Store::Members)[2]);
    EXPECT_EQ(Morrowcart::SceneController::PendingPick, (*Morrowcart::CategoryPicker::Instance->entries)[1]);
    // The picked entry has category 2, so it is stored in the second pick as well as being handed
    // over.
    EXPECT_EQ(Store::Pick2, (*Morrowcart::CategoryPicker::Instance->entries)[1]);
    ASSERT_NE(Store::OutcomeRecord, nullptr);
    EXPECT_EQ(Store::OutcomeRecord->Kind, 2);

    // Starts from the pending key and event alone, as the first screen left them.
    Morrowcart::EncounterScreen* next = Started(nullptr);
    EXPECT_EQ(Text(next->record->id), "b");
    EXPECT_EQ(next->eventKind, 3);
    EXPECT_EQ(next->eventAmount, 3);
    EXPECT_EQ(next->eventMember, (*Store::Members)[2]);
    EXPECT_EQ(next->eventPick, (*Morrowcart::CategoryPicker::Instance->entries)[1]);
    EXPECT_EQ(BodyText(next), "Cal holds 3.");
    // Starting the next screen consumes the hand-over: key, kind and member are back to empty, so
    // a later screen does not take up the same event again.
    EXPECT_EQ(Text(Morrowcart::SceneController::PendingEventKey), "");
    EXPECT_EQ(Morrowcart::SceneController::PendingKind, 0);
    EXPECT_EQ(Morrowcart::SceneController::PendingMember, nullptr);
    reports.IgnoreMode(kReportScriptLog, "the encounter logs its script steps");
}

TEST_F(EncounterScreenTest, AmountAndNounWithoutAnEventShowTheOldAmountBesideTheRolledKindsNoun)
{
    Records({{"a", "Quiet.", {}}});
    ReportCapture reports;
    reports.Ignore("has no font texture in its material", "the test labels have no font texture");
    Morrowcart::EncounterScreen* screen = Started("a");
    SeedGlobalRandomState(2);
    // Only the amount is set. Expanding the text then has to find a kind for {noun}, and it stores
    // the rolled kind in eventKind, where the following lines read it.
    screen->eventAmount = 7;
    const std::string text = Text(screen->ExpandText(S("{amount} {noun} {weather} {weather}")));
    ASSERT_NE(screen->eventKind, 0);
    // The weather word is drawn at random, so just the start of the text is compared. Its length
    // is 2 for "7 " plus the length of the noun; the 2 holds for a one-digit amount.
    EXPECT_EQ(text.substr(0, 2 + Text(Morrowcart::OutcomeRoller::GetUnitNoun(
                                          screen->eventKind, static_cast<float>(screen->eventAmount)))
                                     .size()),
              "7 " + Text(Morrowcart::OutcomeRoller::GetUnitNoun(screen->eventKind,
                                                                 static_cast<float>(screen->eventAmount))));
    // One word drawn per text: both places show the same.
    const size_t last = text.rfind(' ');
    // The last two words are cut out at the last two spaces: one between them and one after. This
    // relies on the weather text being a single word.
    const size_t before = text.rfind(' ', last - 1);
    EXPECT_EQ(text.substr(before + 1, last - before - 1), text.substr(last + 1));
    reports.IgnoreMode(kReportScriptLog, "the encounter logs its script steps");
}

TEST_F(EncounterScreenTest, ABadMemberIndexOrAnUnknownWordLogsOneErrorAndStopsTheScript)
{
    // The scripts put a gain where it shows how far each run got. One fails before its gain, Two
    // fails between two gains, and Three fails at the jump with a gain after it.
    Records({{"a",
              "Trouble.",
              {{"One", "Member 7 Kill Gain " + Kind(3) + " 5"},
               {"Two", "Gain " + Kind(3) + " 5 Dance Gain " + Kind(3) + " 5"},
               {"Three", "Jump nowhere Gain " + Kind(3) + " 5"}}}});
    ReportCapture reports;
    Morrowcart::EncounterScreen* screen = Started("a");
    reports.IgnoreMode(kReportScriptLog, "the encounter logs its script steps");
    IgnoreScreenBuildWarnings(reports);
    screen->ChooseOption(0);
    // Index 7 is outside the five members, so the script stops before Kill and Gain: nothing is
    // added and, as the loop below checks, nobody is dead.
    EXPECT_EQ(Store::Supply3, 0);
    reports.ExpectTexts(testing::ElementsAre(std::string(Morrowcart::EncounterTexts::kBadMemberError) + "7"));
    for (uint64_t i = 0; i < 5; ++i)
        EXPECT_NE((*Store::Members)[i]->Status, Morrowcart::MemberRecord::kDead);

    screen->ChooseOption(1);
    // The gain before the unknown word has taken effect and is not undone; the one after it would
    // have made 10.
    EXPECT_EQ(Store::Supply3, 5);
    // Just the new error is listed, so the check above has already used up the one for the member
    // index.
    reports.ExpectTexts(
        testing::ElementsAre(std::string(Morrowcart::EncounterTexts::kUnknownWordError) + "Dance"));

    screen->ChooseOption(2);
    // Still 5 from the previous choice: a jump to a key without a record also ends the script.
    EXPECT_EQ(Store::Supply3, 5);
    reports.ExpectTexts(
        testing::ElementsAre(std::string(Morrowcart::EncounterTexts::kUnknownKeyError) + "nowhere"));
}

TEST_F(EncounterScreenTest, EachSceneWordEndsTheRunWithItsOutcomeAndAnUnknownOneIsSkipped)
{
    const struct
    {
        // The expected Kind, IntB, IntC and FloatF of the outcome record, one row for each entry
        // of kSceneWords in the same order. The first two rows share kind 0 and differ in their
        // integers, so the kind alone would not tell them apart.
        int32_t kind;
        int32_t intB;
        int32_t intC;
        float floatF;
    } outcomes[12] = {{0, 16, 4, 40}, {0, 18, 0, 40}, {3, 0, 0, 40},  {10, 0, 0, 40},
                      {11, 4, 0, 0},  {4, 12, 4, 60}, {5, 20, 0, 40}, {6, 12, 4, 60},
                      {7, 30, 0, 0},  {8, 12, 0, 0},  {9, 15, 0, 0},  {2, 0, 0, 40}};
    Records({{"a", "Choices.", {}}});
    ReportCapture reports;
    Morrowcart::EncounterScreen* screen = Started("a");
    // The loop edits the record the screen is showing. ChooseOption(0) then runs whatever script
    // stands first in outcomes, without the list being rebuilt and although the record has no
    // labels in choices.
    Morrowcart::TextRecord* record = screen->record;
    for (size_t i = 0; i < 12; ++i)
    {
        record->outcomes->Clear();
        record->outcomes->Add(Morrowcart::NewString("Scene " + std::string(Words::kSceneWords[i])));
        // Cleared before each choice so that the previous word's outcome cannot stand in for a
        // missing one; the ASSERT below then also guards the reads through the pointer.
        Store::OutcomeRecord = nullptr;
        screen->ChooseOption(0);
        ASSERT_NE(Store::OutcomeRecord, nullptr) << i;
        EXPECT_EQ(Store::OutcomeRecord->Kind, outcomes[i].kind) << i;
        EXPECT_EQ(Store::OutcomeRecord->IntB, outcomes[i].intB) << i;
        EXPECT_EQ(Store::OutcomeRecord->IntC, outcomes[i].intC) << i;
        EXPECT_EQ(Store::OutcomeRecord->FloatF, outcomes[i].floatF) << i;
    }
    record->outcomes->Clear();
    // An unknown scene name is reported but does not stop the script, unlike an unknown command
    // word: the gain after it still runs and leaves 2.
    record->outcomes->Add(Morrowcart::NewString("Scene Nowhere Gain " + Kind(3) + " 2"));
    Store::OutcomeRecord = nullptr;
    reports.IgnoreMode(kReportScriptLog, "the encounter logs its script steps");
    IgnoreScreenBuildWarnings(reports);
    screen->ChooseOption(0);
    EXPECT_EQ(Store::OutcomeRecord, nullptr);
    EXPECT_EQ(Store::Supply3, 2);
    reports.ExpectTexts(testing::ElementsAre(std::string(Morrowcart::EncounterTexts::kUnknownSceneError) +
                                             "Nowhere" +
                                             std::string(Morrowcart::EncounterTexts::kUnknownNameEnd)));
}

TEST_F(EncounterScreenTest, MemberConditionFlagAndPickCommandsChangeTheStore)
{
    // "Member All" applies the health change to everyone, and "Member 3" then makes a single
    // member the event member for Ail. "Condition Health" acts on the store's Condition, not on a
    // member, so the health of member 3 stays at 90 like the others.
    Records({{"a",
              "A long night.",
              {{"Rest", "Member All Health -10 Member 3 Ail Condition Health -30 Flag Hungry Pick Random"},
               {"Watch", "Member Random Kill Select Member Random"},
               {"Odd", "Flag Lucky Condition Health 5"}}}});
    ReportCapture reports;
    Store::Condition = 100;
    Morrowcart::EncounterScreen* screen = Started("a");
    screen->ChooseOption(0);
    for (uint64_t i = 0; i < 5; ++i)
        EXPECT_EQ((*Store::Members)[i]->Health, 90) << i;
    Morrowcart::MemberRecord* ailing = (*Store::Members)[3];
    EXPECT_EQ(screen->eventMember, ailing);
    EXPECT_EQ(ailing->Status, 1);
    EXPECT_EQ(Text(ailing->ConditionText), Words::kAilmentText);
    EXPECT_EQ(ailing->ConditionCountdown, 6);
    // 100 - 30 leaves 70, and the signed change becomes the event amount, replacing any earlier
    // one.
    EXPECT_EQ(Store::Condition, 70);
    EXPECT_EQ(screen->eventAmount, -30);
    EXPECT_TRUE(Store::ExtraConsumption);
    ASSERT_NE(screen->eventPick, nullptr);
    // Which of the two entries was drawn is left open; the check is that the store files it under
    // its own category.
    EXPECT_EQ(Store::GetPick(screen->eventPick->category), screen->eventPick);

    // The random selector kills the event member; a new selection draws a living companion.
    screen->ChooseOption(1);
    EXPECT_EQ(ailing->Status, Morrowcart::MemberRecord::kDead);
    EXPECT_NE(screen->eventMember, ailing);
    // With member 3 dead and member 0 left out, the draw is among 1, 2 and 4. Both inequalities
    // hold for any of them, so no seed is needed.
    EXPECT_NE(screen->eventMember, (*Store::Members)[0]);

    // An unknown flag name is logged and skipped.
    Store::ExtraConsumption = false;
    reports.IgnoreMode(kReportScriptLog, "the encounter logs its script steps");
    IgnoreScreenBuildWarnings(reports);
    screen->ChooseOption(2);
    EXPECT_FALSE(Store::ExtraConsumption);
    // 70 from the first choice plus 5: the script goes on after the flag it does not know.
    EXPECT_EQ(Store::Condition, 75);
    reports.ExpectTexts(testing::ElementsAre(std::string(Morrowcart::EncounterTexts::kUnknownFlagError) +
                                             "Lucky" +
                                             std::string(Morrowcart::EncounterTexts::kUnknownNameEnd)));
}

TEST_F(EncounterScreenTest, CyclingShowsEveryRecordInOrderForThreeFramesEach)
{
    Records({{"a", "First.", {}}, {"b", "Second.", {}}, {"c", "Third.", {}}});
    ReportCapture reports;
    reports.Ignore("has no font texture in its material", "the test labels have no font texture");
    // Starts on the last record, so the expected sequence also shows that cycling begins at the
    // first record and not at the current one.
    Morrowcart::EncounterScreen* screen = Started("c");
    screen->CycleAllRecords();
    std::vector<std::string> shown;
    for (int frame = 0; frame < 9; ++frame)
    {
        // Read before the frame runs, so the first sample already expects "a" straight after the
        // call. Nine samples cover three records at three frames each; a change one frame early or
        // late would shift the sequence.
        shown.push_back(Text(screen->record->id));
        RunFrames(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "a", "a", "b", "b", "b", "c", "c", "c"}));
    reports.IgnoreMode(kReportScriptLog, "the encounter logs its script steps");
}
} // namespace
