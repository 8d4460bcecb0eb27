/*
 * Checks the event content tables against fixed totals, then checks that TextDatabase builds the
 * same content from them. The row table is flat: a snippet row opens an event's group, and the
 * record rows after it belong to that event. The choices lie in a second flat table with no link
 * back, so tests that pair the two walk the rows in order and move a cursor on by each record's
 * choiceCount. The plain tests read only the tables; the fixture tests awaken a database and
 * compare it entry by entry. New or removed content changes the totals here.
 */
#include "game/content/ContentTexts.h"
#include "game/content/EventContent.h"
#include "game/content/TextDatabase.h"
#include "game/flow/StateTextContent.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

// Counts single slot characters, so a text with two places for the stage text gives 2.
size_t Slots(std::string_view text)
{
    return static_cast<size_t>(std::count(text.begin(), text.end(), Morrowcart::ContentTexts::kStageSlot));
}

// A text that ends in its slot gives an empty tail. Callers make sure there is a slot first:
// without one rfind returns npos, the + 1 wraps to 0 and the whole text comes back.
std::string_view TailAfterSlot(std::string_view text)
{
    return text.substr(text.rfind(Morrowcart::ContentTexts::kStageSlot) + 1);
}

TEST(EventContentTest, SnippetsAndRecordsHaveTheirShape)
{
    const auto rows = Morrowcart::EventContentRows();
    // conditions, groupSizes and firstRecordOfEvent grow together, one entry per snippet row, so
    // index 0 in each belongs to event 1.
    std::vector<std::string_view> conditions;
    std::vector<size_t> groupSizes;
    std::vector<Morrowcart::ContentRow> records;
    std::vector<size_t> firstRecordOfEvent;
    for (const Morrowcart::ContentRow& row : rows)
    {
        if (row.kind == Morrowcart::kSnippetRow)
        {
            conditions.push_back(row.text);
            groupSizes.push_back(0);
            // The number of records so far is the index the group's first record will get: 0 for
            // event 1, then 8 for event 2 because event 1 has 8 records.
            firstRecordOfEvent.push_back(records.size());
            continue;
        }
        // back() on an empty vector is undefined, so a record ahead of the first snippet has to
        // stop the test.
        ASSERT_FALSE(conditions.empty()) << "records before the first snippet";
        ++groupSizes.back();
        records.push_back(row);
    }
    ASSERT_EQ(conditions.size(), 28u);
    ASSERT_EQ(records.size(), 342u);
    // The sizes add up to the 342 records, and the last group starts at 342 - 177 = 165.
    EXPECT_EQ(groupSizes, (std::vector<size_t>{8, 7, 7, 8, 7, 3, 8, 5, 5, 14, 12, 2, 5, 3,
                                               3, 4, 4, 8, 6, 6, 6, 6, 5, 13, 1,  6, 3, 177}));

    const std::set<size_t> partyEvents = {1, 3, 6, 7, 12, 28};
    // Events count from 1 and the lists from 0, hence the - 1 below. Six events have the party
    // keyword alone, events 4 and 5 have some other condition, and the remaining 20 have none.
    for (size_t event = 1; event <= 28; ++event)
    {
        const std::string_view condition = conditions[event - 1];
        if (partyEvents.contains(event))
            EXPECT_EQ(condition, Morrowcart::ContentTexts::kPartyKeyword) << event;
        else if (event == 4 || event == 5)
            EXPECT_TRUE(!condition.empty() && condition != Morrowcart::ContentTexts::kPartyKeyword) << event;
        else
            EXPECT_TRUE(condition.empty()) << event;
        // The event's first record is the first of its group and has the event's key.
        EXPECT_EQ(records[firstRecordOfEvent[event - 1]].key,
                  std::to_string(event) + std::string(Morrowcart::ContentTexts::kEntrySuffix));
    }

    std::map<std::string_view, std::vector<size_t>> rowsOfKey;
    for (size_t i = 0; i < records.size(); ++i)
        rowsOfKey[records[i].key].push_back(i);
    // 342 records under 341 keys means that one key is used twice; the loop below pins that pair
    // to records 250 and 300.
    EXPECT_EQ(rowsOfKey.size(), 341u);
    for (const auto& [key, at] : rowsOfKey)
    {
        EXPECT_FALSE(key.empty());
        EXPECT_EQ(Slots(key), 0u);
        if (at.size() > 1)
        {
            EXPECT_EQ(at, (std::vector<size_t>{250, 300})) << key;
        }
    }
}

TEST(EventContentTest, ChoicesHaveTheirCounts)
{
    // Keyed by the number of choices. The expected counts agree with both totals: 189 + 85 + 47 +
    // 8 + 12 + 1 = 342 records, and 189 + 170 + 141 + 32 + 60 + 7 = 599 choices. A record with no
    // choices would add a key 0 and fail.
    std::map<int32_t, int> recordsByChoices;
    int total = 0;
    for (const Morrowcart::ContentRow& row : Morrowcart::EventContentRows())
        if (row.kind == Morrowcart::kRecordRow)
        {
            ++recordsByChoices[row.choiceCount];
            total += row.choiceCount;
        }
    EXPECT_EQ(recordsByChoices,
              (std::map<int32_t, int>{{1, 189}, {2, 85}, {3, 47}, {4, 8}, {5, 12}, {7, 1}}));
    EXPECT_EQ(total, 599);

    const auto choices = Morrowcart::EventContentChoices();
    ASSERT_EQ(choices.size(), 599u);
    int closingCaptions = 0;
    int closingOutcomes = 0;
    for (const Morrowcart::ContentChoice& choice : choices)
    {
        closingCaptions += choice.caption == Morrowcart::ContentTexts::kClosingText ? 1 : 0;
        closingOutcomes += choice.outcome == Morrowcart::ContentTexts::kClosingText ? 1 : 0;
        // Outcomes are scripts, not shown text: they must be present, and they hold no slot
        // because the stage text goes only into bodies and captions.
        EXPECT_FALSE(choice.outcome.empty());
        EXPECT_EQ(Slots(choice.outcome), 0u) << choice.outcome;
    }
    EXPECT_EQ(closingCaptions, 185);
    EXPECT_EQ(closingOutcomes, 141);

    int closingOnly = 0;
    // Index of the current record's first choice in the flat choice table.
    size_t next = 0;
    for (const Morrowcart::ContentRow& row : Morrowcart::EventContentRows())
    {
        if (row.kind != Morrowcart::kRecordRow)
            continue;
        if (row.choiceCount == 1 && choices[next].caption == Morrowcart::ContentTexts::kClosingText &&
            choices[next].outcome == Morrowcart::ContentTexts::kClosingText)
            ++closingOnly;
        // Moves on for every record, counted or not; otherwise all later records would be paired
        // with the wrong choices. A record with 3 choices met at next = 5 leaves it at 8.
        next += static_cast<size_t>(row.choiceCount);
    }
    EXPECT_EQ(closingOnly, 129);
}

TEST(EventContentTest, JoinedTextsHaveTheirForms)
{
    // Maps each tail to the number of one-slot bodies that end in it.
    std::map<std::string_view, int> bodyTails;
    int twoSlotBodies = 0;
    int slots = 0;
    for (const Morrowcart::ContentRow& row : Morrowcart::EventContentRows())
    {
        if (row.kind == Morrowcart::kSnippetRow)
        {
            EXPECT_EQ(Slots(row.text), 0u);
            continue;
        }
        slots += static_cast<int>(Slots(row.text));
        if (Slots(row.text) == 1)
        {
            // A body needs some lead before its slot, so it may not open with the stage text.
            EXPECT_NE(row.text.front(), Morrowcart::ContentTexts::kStageSlot) << row.text;
            ++bodyTails[TailAfterSlot(row.text)];
        }
        else if (Slots(row.text) == 2)
            ++twoSlotBodies;
        else
            EXPECT_EQ(Slots(row.text), 0u) << row.text;
    }
    // 43 bodies lead + stage + tail: 18 with one shared tail, 25 with tails of their own.
    std::map<int, int> tailUses;
    for (const auto& [tail, uses] : bodyTails)
    {
        EXPECT_FALSE(tail.empty());
        // Turns the map round, from a number of uses to how many tails have it: a tail used by 18
        // bodies adds one to the entry for 18.
        ++tailUses[uses];
    }
    EXPECT_EQ(tailUses, (std::map<int, int>{{1, 25}, {18, 1}}));
    EXPECT_EQ(twoSlotBodies, 1);

    int leadStageCaptions = 0;
    int leadStageTailCaptions = 0;
    for (const Morrowcart::ContentChoice& choice : Morrowcart::EventContentChoices())
    {
        slots += static_cast<int>(Slots(choice.caption));
        if (Slots(choice.caption) == 0)
            continue;
        // With exactly one slot, the tail alone tells the two caption forms apart: empty for lead
        // + stage, otherwise lead + stage + tail.
        ASSERT_EQ(Slots(choice.caption), 1u) << choice.caption;
        (TailAfterSlot(choice.caption).empty() ? leadStageCaptions : leadStageTailCaptions)++;
    }
    EXPECT_EQ(leadStageCaptions, 8);
    EXPECT_EQ(leadStageTailCaptions, 1);
    // 43 from the one-slot bodies, 2 from the two-slot body and 8 + 1 from the captions.
    EXPECT_EQ(slots, 54);
}

// Every supply an outcome script gains or costs, and every supply a condition asks for, is named by one of
// the kind words: any other word would make the script's change fall on a supply drawn at random.
TEST(EventContentTest, ScriptsNameTheirSuppliesByTheKindWords)
{
    using Morrowcart::ContentTexts::kConditionSupplyNames;
    const auto isKindWord = [](std::string_view word)
    {
        return std::find(std::begin(kConditionSupplyNames), std::end(kConditionSupplyNames), word) !=
               std::end(kConditionSupplyNames);
    };
    const auto wordsOf = [](std::string_view text, char separator)
    {
        std::vector<std::string_view> words;
        // Using <= lets a trailing separator yield a last empty word, and an empty text yield one
        // empty word. The result is therefore never empty, and the i + 1 < words.size() loops
        // below are well defined.
        for (size_t start = 0; start <= text.size();)
        {
            const size_t end = std::min(text.find(separator, start), text.size());
            words.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return words;
    };
    int named = 0;
    for (const Morrowcart::ContentChoice& choice : Morrowcart::EventContentChoices())
    {
        const std::vector<std::string_view> words = wordsOf(choice.outcome, ' ');
        for (size_t i = 0; i + 1 < words.size(); ++i)
            if (words[i] == Morrowcart::ContentTexts::kWordGain ||
                words[i] == Morrowcart::ContentTexts::kWordCost)
            {
                EXPECT_TRUE(isKindWord(words[i + 1])) << choice.outcome;
                ++named;
            }
    }
    for (const Morrowcart::ContentRow& row : Morrowcart::EventContentRows())
    {
        const std::vector<std::string_view> words =
            wordsOf(row.text, Morrowcart::ContentTexts::kConditionSeparator);
        // The kind test sits in the loop condition, so the text of a record, which is prose, is
        // split but never searched for the keyword.
        for (size_t i = 0; row.kind == Morrowcart::kSnippetRow && i + 1 < words.size(); ++i)
            if (words[i] == Morrowcart::ContentTexts::kSupplyKeyword)
            {
                EXPECT_TRUE(isKindWord(words[i + 1])) << row.text;
                ++named;
            }
    }
    // Without a lower bound the test would pass with nothing checked if the keywords stopped
    // matching the scripts.
    EXPECT_GT(named, 200);
}

// An encounter disables each option the party cannot afford and has no other way out, so every record with
// options offers one that costs nothing and needs no member: a party without the supplies would otherwise be
// held there for good.
TEST(EventContentTest, EveryRecordOffersAFreeWayOn)
{
    const auto choices = Morrowcart::EventContentChoices();
    // The outcome and the searched words are both padded with spaces, so only whole words match,
    // the first and last included; a longer word that merely contains the cost word does not
    // count.
    const auto free = [](std::string_view outcome)
    {
        const std::string words = " " + std::string(outcome) + " ";
        return words.find(" " + std::string(Morrowcart::ContentTexts::kWordCost) + " ") ==
                   std::string::npos &&
               words.find(" " + std::string(Morrowcart::ContentTexts::kWordRequire) + " ") ==
                   std::string::npos;
    };
    size_t next = 0;
    for (const Morrowcart::ContentRow& row : Morrowcart::EventContentRows())
    {
        if (row.kind != Morrowcart::kRecordRow)
            continue;
        const auto own = choices.subspan(next, static_cast<size_t>(row.choiceCount));
        next += own.size();
        // A record without choices passes, as it has no options to be held by.
        const bool offersOne = own.empty() || std::any_of(own.begin(), own.end(),
                                                          [&](const Morrowcart::ContentChoice& choice)
                                                          { return free(choice.outcome); });
        EXPECT_TRUE(offersOne) << row.key;
    }
    // The choice counts must use up the choice table exactly, or the spans above belonged to other
    // records.
    EXPECT_EQ(next, choices.size());
}

// Gives each test a database built on demand, so that state such as the stage index can be set
// before Awake reads it.
class TextContentTest : public GameTest
{
protected:
    static Morrowcart::TextDatabase* Awoken()
    {
        Morrowcart::TextDatabase* database = script_runtime::New<Morrowcart::TextDatabase>();
        database->Awake();
        return database;
    }
    // The content's text with each slot replaced by the word.
    static std::string WithStage(std::string_view text, const std::string& word)
    {
        std::string joined;
        for (char c : text)
            joined += c == Morrowcart::ContentTexts::kStageSlot ? word : std::string(1, c);
        return joined;
    }
};

TEST_F(TextContentTest, FillBuildsTheContentInTableOrder)
{
    const std::string stageWord(Morrowcart::StateTextContent::kTexts[0]);
    EXPECT_EQ(Morrowcart::TextDatabase::get_Instance(), nullptr);
    Morrowcart::TextDatabase* database = Awoken();
    EXPECT_EQ(Morrowcart::TextDatabase::get_Instance(), database);
    ASSERT_EQ(database->snippets->GetCount(), 28);
    ASSERT_EQ(database->records->GetCount(), 342);
    EXPECT_EQ(database->tokens->GetCount(), 0);

    // Three cursors, one for each built list and one for the flat choices; each moves only when
    // its own kind of entry has been compared.
    int snippet = 0;
    int record = 0;
    size_t choice = 0;
    const auto choices = Morrowcart::EventContentChoices();
    for (const Morrowcart::ContentRow& row : Morrowcart::EventContentRows())
    {
        if (row.kind == Morrowcart::kSnippetRow)
        {
            // An empty condition in the table becomes a null string in the snippet, not an empty
            // one.
            ScriptingString* condition = (*database->snippets)[snippet++]->condition;
            if (row.text.empty())
                EXPECT_EQ(condition, nullptr);
            else
                EXPECT_EQ(Text(condition), row.text);
            continue;
        }
        Morrowcart::TextRecord* built = (*database->records)[record++];
        EXPECT_EQ(Text(built->id), row.key);
        EXPECT_EQ(Text(built->text), WithStage(row.text, stageWord));
        // These stop the test on a wrong length before the loop indexes either list up to
        // choiceCount.
        ASSERT_EQ(built->choices->GetCount(), row.choiceCount);
        ASSERT_EQ(built->outcomes->GetCount(), row.choiceCount);
        for (int32_t k = 0; k < row.choiceCount; ++k, ++choice)
        {
            EXPECT_EQ(Text((*built->choices)[k]), WithStage(choices[choice].caption, stageWord));
            // Outcomes are compared as they stand, without WithStage.
            EXPECT_EQ(Text((*built->outcomes)[k]), choices[choice].outcome);
        }
    }
}

TEST_F(TextContentTest, StageWordsAreTakenWhenTheDatabaseAwakes)
{
    // 54 stage-word slots, two of them in one text.
    int slots = 0;
    int twiceInOneText = 0;
    auto count = [&](std::string_view text)
    {
        const auto inText = static_cast<int>(Slots(text));
        slots += inText;
        // Counts texts, not slots: the one body with two slots adds 2 to slots but 1 here.
        twiceInOneText += inText == 2 ? 1 : 0;
    };
    const auto choices = Morrowcart::EventContentChoices();
    size_t choice = 0;
    for (const Morrowcart::ContentRow& row : Morrowcart::EventContentRows())
        if (row.kind == Morrowcart::kRecordRow)
        {
            count(row.text);
            for (int32_t k = 0; k < row.choiceCount; ++k)
                count(choices[choice++].caption);
        }
    EXPECT_EQ(slots, 54);
    EXPECT_EQ(twiceInOneText, 1);

    // Each slot takes the stage text of the stage index at the awakening (the default text for an index
    // outside 0 to 5).
    for (int32_t stage : {0, 1, 2, 3, 4, 5, 9})
    {
        // The index has to be set before the database awakes, since the texts are joined then. A
        // new database is built for each stage for the same reason.
        Morrowcart::GameStateStore::set_StageIndex(stage);
        Morrowcart::TextDatabase* database = Awoken();
        // Index 9 is out of range and takes entry 6, the default; 0 to 5 take the entry of the
        // same number.
        const std::string word(
            Morrowcart::StateTextContent::kTexts[stage == 9 ? 6 : static_cast<size_t>(stage)]);
        int record = 0;
        // The choice cursor is shared with the count above and has to start again for each stage.
        choice = 0;
        for (const Morrowcart::ContentRow& row : Morrowcart::EventContentRows())
        {
            if (row.kind != Morrowcart::kRecordRow)
                continue;
            Morrowcart::TextRecord* built = (*database->records)[record++];
            EXPECT_EQ(Text(built->text), WithStage(row.text, word)) << stage;
            for (int32_t k = 0; k < row.choiceCount; ++k, ++choice)
                EXPECT_EQ(Text((*built->choices)[k]), WithStage(choices[choice].caption, word)) << stage;
        }
    }
}
} // namespace
