/*
 * Checks how a list of named switches is written to persistent text and read back. A test builds a
 * list, then saves, loads, searches or clears it and compares the flags, or the stored text, with
 * what is expected. In that text the name of each entry that is on is followed by a semicolon, in
 * list order. The list built last becomes the shared instance, so the order in which lists are
 * built matters. The last test goes through the state store, whose save, restore and new run are
 * never handed a list and still change the newest one.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/field/NamedToggleList.h"
#include "game/field/ToggleTexts.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "support/GameFixture.h"
#include "support/HandOffs.h"
#include "support/ToggleListFill.h"

#include <string>
#include <vector>

namespace
{
using Store = Morrowcart::GameStateStore;
using Persistence = Morrowcart::PersistenceStore;

class NamedToggleListTest : public GameTest
{
protected:
    static Morrowcart::NamedToggleList* NewList(std::initializer_list<std::pair<const char*, bool>> entries)
    {
        return FillToggleList(script_runtime::New<Morrowcart::NamedToggleList>(), entries);
    }
    // Reads the flags by position, not by name, so two entries of one name each keep their own
    // place in the result.
    static std::vector<bool> Flags(Morrowcart::NamedToggleList* list)
    {
        std::vector<bool> flags;
        for (uint64_t i = 0; i < list->entries->length; ++i)
            flags.push_back((*list->entries)[i]->on);
        return flags;
    }
    // The fallback text keeps a missing key apart from a stored empty text, which is what clearing
    // leaves behind.
    static std::string Stored()
    {
        return Persistence::GetString(std::string(Morrowcart::ToggleTexts::kStoreKey)).value_or("<none>");
    }
    static void StoreText(const std::string& text)
    {
        Persistence::SetString(std::string(Morrowcart::ToggleTexts::kStoreKey), text);
    }
};

TEST_F(NamedToggleListTest, TheOnEntriesAreStoredInOrderAndLoadingSwitchesThemOn)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
    Morrowcart::NamedToggleList* saved = NewList({{"A", true}, {"B", false}, {"C", true}});
    EXPECT_EQ(Morrowcart::NamedToggleList::get_Instance(), saved);
    saved->SaveOnEntries(false);
    // B is off and is left out, and the last name has its separator too, which the loader needs to
    // accept it.
    EXPECT_EQ(Stored(), "A;C;");
    // The argument decides the hand-off: false only stores, true stores and hands on. The count
    // runs on over the whole capture, so it is still 1 after the clearing below.
    EXPECT_EQ(HandOffs(reports), 0u);
    saved->SaveOnEntries(true);
    EXPECT_EQ(HandOffs(reports), 1u);

    // Loading only switches on: B, on in the scene, stays on.
    Morrowcart::NamedToggleList* loaded = NewList({{"A", false}, {"B", true}, {"C", false}});
    EXPECT_EQ(Morrowcart::NamedToggleList::get_Instance(), loaded);
    loaded->LoadOnEntries();
    EXPECT_EQ(Flags(loaded), (std::vector<bool>{true, true, true}));

    loaded->ClearAll();
    EXPECT_EQ(Flags(loaded), (std::vector<bool>{false, false, false}));
    // Clearing also overwrites the stored text, so a later load cannot bring the old names back.
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(HandOffs(reports), 1u);
    // Nothing on: the empty text, whose load changes nothing.
    Morrowcart::NamedToggleList* fresh = NewList({{"A", false}, {"B", true}});
    fresh->LoadOnEntries();
    EXPECT_EQ(Flags(fresh), (std::vector<bool>{false, true}));
}

TEST_F(NamedToggleListTest, TheFirstEntryOfANameIsFoundAndAnUnlistedNameIsTheNullReferenceError)
{
    Morrowcart::NamedToggleList* list = NewList({{"A", false}, {"B", true}, {"A", true}});
    EXPECT_EQ(list->Find(S("A")), (*list->entries)[0]);
    EXPECT_EQ(list->Find(S("Z")), nullptr);
    // The first A is off and the third entry, also A, is on; the answer comes from the first
    // match, hence false.
    EXPECT_FALSE(list->IsOn(S("A")));
    EXPECT_TRUE(list->IsOn(S("B")));
    // Find answers null for an unlisted name, but IsOn raises, so callers must ask only for listed
    // names.
    EXPECT_EQ(RaisedBy([&] { list->IsOn(S("Z")); }), "System.NullReferenceException");
    (*list->entries)[2]->on = false;
    // Both entries named A are off at this point, so the load shows which one it switches: the
    // first turns on and the last stays off.
    StoreText("A;");
    list->LoadOnEntries();
    EXPECT_EQ(Flags(list), (std::vector<bool>{true, true, false}));
}

TEST_F(NamedToggleListTest, ALoadPassesOverAStoredNameWithoutAnEntryWithOneWarning)
{
    struct Case
    {
        const char* stored;
        std::vector<bool> flags;
        std::vector<std::string> warned;
    };
    // Each separator ends one name, even an empty one. ";;B;" gives "", "" and "B", so two
    // warnings with an empty name come before B is switched on.
    const Case cases[] = {
        {"A;Z;C;", {true, false, true}, {"Z"}},
        // Text after the last separator is not a name.
        {"C;A", {false, false, true}, {}},
        {";;B;", {false, true, false}, {"", ""}},
        {"", {false, false, false}, {}},
        {"Ä;B;", {false, true, false}, {"Ä"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        // Loading never switches an entry off, so a list shared between the cases would carry
        // flags over from one to the next.
        Morrowcart::NamedToggleList* list = NewList({{"A", false}, {"B", false}, {"C", false}});
        StoreText(c.stored);
        ReportCapture reports;
        reports.Ignore("No toggle of the saved name: ", "the warnings, read below");
        list->LoadOnEntries();
        EXPECT_EQ(Flags(list), c.flags);
        std::vector<std::string> warned;
        for (const ReportCapture::Report& report : reports.Reports())
        {
            EXPECT_EQ(report.mode, static_cast<uint32_t>(kReportScriptWarning));
            // Cutting off the fixed opening leaves the name alone, which may be empty.
            warned.push_back(report.text.substr(Morrowcart::ToggleTexts::kUnknownNameWarning.size()));
        }
        EXPECT_EQ(warned, c.warned);
    }
}

TEST_F(NamedToggleListTest, SwitchedTogglesSurviveTheSaveAndRestoreAndANewRunClearsThem)
{
    // A new run writes these marks out as text, so the array is set before the first run starts.
    Store::UsedTextMarks = Morrowcart::NewArray<bool>(2);
    Store::NewRun(false);
    ReportCapture reports;
    reports.Ignore("RunSchedule1 refused: token 0 is not a valid System.Boolean",
                   "the refused scheduling text");
    reports.IgnoreMode(kReportScriptLog, "the save's and the restore's own lines");
    Morrowcart::NamedToggleList* list = NewList({{"Stormy", false}, {"Hardy", false}, {"ShortLegs", false}});
    list->Find(S("Hardy"))->on = true;
    list->Find(S("ShortLegs"))->on = true;
    list->SaveOnEntries(false);
    Store::Save(false, true);

    // The next scene's list restores them with the run.
    Morrowcart::NamedToggleList* next = NewList({{"Stormy", false}, {"Hardy", false}, {"ShortLegs", false}});
    // The restore comes after the second list is built, so the flags land in that list, whose
    // entries all began off.
    Store::Restore();
    EXPECT_EQ(Flags(next), (std::vector<bool>{false, true, true}));

    Store::NewRun(false);
    EXPECT_EQ(Flags(next), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Stored(), "");
    // A refused scheduling text still restores the toggles, a key of their own.
    next->Find(S("Stormy"))->on = true;
    next->SaveOnEntries(false);
    // Switched off again after the save, so a flag that is on below can only come from the load.
    next->Find(S("Stormy"))->on = false;
    // The first token before the bar is not a Boolean, which makes the load refuse this text with
    // the report ignored above.
    Persistence::SetString(Morrowcart::SlotKey(Morrowcart::StateTexts::kScheduleTextPrefix, Store::StoreIntD),
                           "maybe|");
    Store::LoadGroupA();
    EXPECT_EQ(Flags(next), (std::vector<bool>{true, false, false}));
    // Without the scheduling text nothing is restored.
    next->Find(S("Stormy"))->on = false;
    // The saved toggle text is left in place; the missing scheduling key alone keeps the load from
    // reaching it.
    Persistence::DeleteKey(
        Morrowcart::SlotKey(Morrowcart::StateTexts::kScheduleTextPrefix, Store::StoreIntD));
    Store::LoadGroupA();
    EXPECT_EQ(Flags(next), (std::vector<bool>{false, false, false}));
}
} // namespace
