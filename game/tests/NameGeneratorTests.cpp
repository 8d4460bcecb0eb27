/*
 * Tests a random name generator that picks a word, trims and capitalises it, adds one decoration
 * before or after it, and sometimes puts an extra prefix in front. The word list and the current
 * instance are static, so a test sets them up first, by waking a generator or by swapping in its
 * own words, and then draws. Randomness comes from one global state: seeding it again replays the
 * same draws, which lets some tests rebuild the exact expected text while others check membership
 * or frequencies.
 */
#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/content/ContentTexts.h"
#include "game/content/NameGenerator.h"
#include "game/content/NameWords.h"
#include "game/state/ScriptValues.h"
#include "script_api/random/Random.h"
#include "support/GameFixture.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
using Morrowcart::ContentTexts::kDecorations;
using OxlenEngine::Random;

// Copies the table entry into a std::string so that it can be joined to words with +.
std::string D(size_t index)
{
    return std::string(kDecorations[index]);
}

class NameGeneratorTest : public GameTest
{
protected:
    // Calls Awake by hand, which registers the object as the current instance and fills the shared
    // word list. A test that wants its own words must therefore call UseWords after this, not
    // before.
    static Morrowcart::NameGenerator* Awoken()
    {
        Morrowcart::NameGenerator* generator = script_runtime::New<Morrowcart::NameGenerator>();
        generator->Awake();
        return generator;
    }
    // Replaces the shared list with a new one. An empty vector leaves a list with no entries,
    // which makes the next GetRandomName rebuild the full list through the instance.
    static void UseWords(const std::vector<std::string>& words)
    {
        Morrowcart::NameGenerator::Words = script_runtime::New<ScriptingList<ScriptingString*>>();
        for (const std::string& word : words)
            Morrowcart::NameGenerator::Words->Add(S(word));
    }
    // Every name a pattern of the set can make of the capitalised word, with and without the extra prefix.
    static std::set<std::string> PossibleNames(const std::string& name, bool setA)
    {
        std::set<std::string> names;
        if (setA)
        {
            // Index 5 and indices 7 to 9 go before the word and the others after it, so set A has
            // ten decorations. Index 10 is in neither loop because it is the extra prefix added
            // below.
            for (size_t d : {0, 1, 2, 3, 4, 6})
                names.insert(name + D(d));
            for (size_t d : {5, 7, 8, 9})
                names.insert(D(d) + name);
        }
        else
        {
            // Set B uses the 25 decorations 11 to 35, and 18 is the only one placed in front.
            for (size_t d = 11; d <= 35; ++d)
                names.insert(d == 18 ? D(d) + name : name + D(d));
        }
        // Collected in a second set because inserting into names while looping over it could visit
        // the new entries and prefix them again.
        std::set<std::string> prefixed;
        for (const std::string& decorated : names)
            prefixed.insert(D(10) + decorated);
        names.merge(prefixed);
        return names;
    }
};

TEST_F(NameGeneratorTest, TheListIsBuiltWholeAndNeverShrinks)
{
    EXPECT_EQ(Morrowcart::NameGenerator::get_Instance(), nullptr);
    ASSERT_NE(Morrowcart::NameGenerator::Words, nullptr);
    EXPECT_EQ(Morrowcart::NameGenerator::Words->GetCount(), 0);

    Morrowcart::NameGenerator* generator = Awoken();
    EXPECT_EQ(Morrowcart::NameGenerator::get_Instance(), generator);
    ScriptingList<ScriptingString*>* first = Morrowcart::NameGenerator::Words;
    ASSERT_EQ(first->GetCount(), 2330);
    EXPECT_EQ(Text((*first)[0]), "Taesbrus");
    EXPECT_EQ(Text((*first)[2329]), "Kalaloux");

    // A rebuild assigns a new list object and leaves the old one untouched, so a pointer taken
    // earlier still sees its 2330 words.
    generator->BuildList();
    EXPECT_NE(Morrowcart::NameGenerator::Words, first);
    EXPECT_EQ(first->GetCount(), 2330);
    EXPECT_EQ(Morrowcart::NameGenerator::Words->GetCount(), 2330);

    // Waking a second generator takes over as the current instance.
    Morrowcart::NameGenerator* later = Awoken();
    EXPECT_EQ(Morrowcart::NameGenerator::get_Instance(), later);
    SeedGlobalRandomState(3);
    // Drawing must not use words up: after 2000 calls, alternating between the two sets, the count
    // is still 2330.
    for (int i = 0; i < 2000; ++i)
        Morrowcart::NameGenerator::GetRandomName(i % 2 == 0);
    EXPECT_EQ(Morrowcart::NameGenerator::Words->GetCount(), 2330);
}

TEST_F(NameGeneratorTest, TheWordsAreDistinctAndCoincideOnlyWhereListed)
{
    const auto words = Morrowcart::NameWords();
    ASSERT_EQ(words.size(), 2330u);
    EXPECT_EQ(std::set<std::string_view>(words.begin(), words.end()).size(), 2330u);

    // Entry numbers count from 1.
    const std::map<size_t, std::string_view> decorations = {{995, kDecorations[11]},
                                                            {1859, kDecorations[15]},
                                                            {2128, kDecorations[23]},
                                                            {2139, kDecorations[27]},
                                                            {2298, kDecorations[30]}};
    const std::map<size_t, std::string_view> otherTexts = {
        {12, Morrowcart::LookupTexts::kOutcomeNames[6]},   {55, Morrowcart::LookupTexts::kOutcomeNames[23]},
        {158, Morrowcart::LookupTexts::kOutcomeNames[26]}, {436, Morrowcart::LookupTexts::kOutcomeNames[27]},
        {750, Morrowcart::LookupTexts::kOutcomeNames[10]}, {767, Morrowcart::LookupTexts::kOutcomeNames[25]},
        {999, Morrowcart::LookupTexts::kOutcomeNames[21]}, {1809, Morrowcart::LookupTexts::kOutcomeNames[16]},
        {1874, Morrowcart::LookupTexts::kOutcomeNames[5]}, {2311, Morrowcart::LookupTexts::kOutcomeNames[7]}};
    // Gathers every text a word is compared with. The supply names and the closing text are
    // included although no expected entry comes from them, so an unlisted match there fails too.
    std::set<std::string_view> used(std::begin(kDecorations), std::end(kDecorations));
    used.insert(std::begin(Morrowcart::LookupTexts::kOutcomeNames),
                std::end(Morrowcart::LookupTexts::kOutcomeNames));
    used.insert(std::begin(Morrowcart::LookupTexts::kSupplyNames),
                std::end(Morrowcart::LookupTexts::kSupplyNames));
    used.insert(Morrowcart::ContentTexts::kClosingText);
    std::map<size_t, std::string_view> found;
    // Sweeps the whole list instead of checking only the listed entries, so both a lost
    // coincidence and a new one make the maps differ. Entry 995, for example, is words[994].
    for (size_t entry = 1; entry <= words.size(); ++entry)
        if (used.contains(words[entry - 1]))
            found.emplace(entry, words[entry - 1]);
    std::map<size_t, std::string_view> expected = decorations;
    expected.insert(otherTexts.begin(), otherTexts.end());
    EXPECT_EQ(found, expected);
}

TEST_F(NameGeneratorTest, NamesAreTrimmedAndCapitalised)
{
    struct Case
    {
        const char* word;
        const char* name;
    };
    // The accented and Greek initials take two bytes in UTF-8, so capitalising must work on
    // characters, not bytes. Trimming covers tabs and the no-break space U+00A0 as well as plain
    // spaces, and a word of blanks leaves just the decoration.
    const Case cases[] = {{" ada ", "Ada"},       {"éclair", "Éclair"}, {"x", "X"}, {"McKay", "McKay"},
                          {"\tåsa\u00A0", "Åsa"}, {"ωmega", "Ωmega"},   {"   ", ""}};
    SeedGlobalRandomState(11);
    for (const Case& c : cases)
    {
        UseWords({c.word});
        // No generator is woken here, because a list that has words is used without an instance.
        // Which pattern comes up is random, so each result is only checked against the possible
        // names.
        for (bool setA : {true, false})
            for (int i = 0; i < 20; ++i)
                EXPECT_TRUE(PossibleNames(c.name, setA)
                                .contains(Text(Morrowcart::NameGenerator::GetRandomName(setA))))
                    << c.word;
    }
}

TEST_F(NameGeneratorTest, AnEmptyListIsRebuiltThroughTheInstance)
{
    // The list is empty and no instance exists to rebuild it, which raises the script error. A
    // null list behaves the same way below.
    EXPECT_EQ(RaisedBy([] { Morrowcart::NameGenerator::GetRandomName(true); }),
              "System.NullReferenceException");
    Morrowcart::NameGenerator::Words = nullptr;
    EXPECT_EQ(RaisedBy([] { Morrowcart::NameGenerator::GetRandomName(false); }),
              "System.NullReferenceException");

    // With an instance present, both an empty and a null list are refilled to 2330 words in the
    // course of the call.
    Awoken();
    UseWords({});
    Morrowcart::NameGenerator::GetRandomName(true);
    EXPECT_EQ(Morrowcart::NameGenerator::Words->GetCount(), 2330);
    Morrowcart::NameGenerator::Words = nullptr;
    Morrowcart::NameGenerator::GetRandomName(false);
    ASSERT_NE(Morrowcart::NameGenerator::Words, nullptr);
    EXPECT_EQ(Morrowcart::NameGenerator::Words->GetCount(), 2330);

    // A missing word is the null-reference error, not a crash.
    Morrowcart::NameGenerator::Words = script_runtime::New<ScriptingList<ScriptingString*>>();
    Morrowcart::NameGenerator::Words->Add(nullptr);
    EXPECT_EQ(RaisedBy([] { Morrowcart::NameGenerator::GetRandomName(true); }),
              "System.NullReferenceException");
}

// The draws of one call in the rules' order, replayed from the same seed.
TEST_F(NameGeneratorTest, TheDrawsPerCallArePinned)
{
    Awoken();
    const auto words = Morrowcart::NameWords();
    for (uint64_t seed : {1u, 2u, 77u, 1234u})
        for (bool setA : {true, false})
        {
            SeedGlobalRandomState(seed);
            const std::string name = Text(Morrowcart::NameGenerator::GetRandomName(setA));
            // One more draw after the call marks where the generator left the random state. The
            // replay must reach the same value, which shows that it made the same number of draws.
            const int32_t after = Random::RandomRangeInt(0, 1000000);

            SeedGlobalRandomState(seed);
            // The upper bound is exclusive, so the index runs from 0 to 2329. The word must be
            // drawn before the pattern, or every later value shifts.
            std::string word(words[static_cast<size_t>(Random::RandomRangeInt(0, 2330))]);
            // Changes a single byte, which is enough only when the drawn word starts with an ASCII
            // letter. Keep that in mind when adding seeds.
            word[0] = static_cast<char>(std::toupper(word[0]));
            std::string expected;
            if (setA)
            {
                // Pattern 7 makes a further draw to choose among decorations 7, 8 and 9; the other
                // patterns draw nothing more.
                const int32_t pattern = Random::RandomRangeInt(0, 8);
                expected = pattern == 5   ? D(5) + word
                           : pattern == 7 ? D(7 + static_cast<size_t>(Random::RandomRangeInt(0, 3))) + word
                                          : word + D(static_cast<size_t>(pattern));
            }
            else
            {
                // Patterns run from 1 to 25 and map to decorations 11 to 35, so pattern 8 is
                // decoration 18, the one placed in front.
                const int32_t pattern = Random::RandomRangeInt(1, 26);
                expected = pattern == 8 ? D(18) + word : word + D(static_cast<size_t>(10 + pattern));
            }
            // This draw happens on every call, whether or not the prefix is added: a chance of 10%
            // for set A and 1% for set B.
            if (Random::get_value() < (setA ? 0.1f : 0.01f))
                expected = D(10) + expected;
            EXPECT_EQ(name, expected) << seed;
            EXPECT_EQ(Random::RandomRangeInt(0, 1000000), after) << seed;
        }
}

TEST_F(NameGeneratorTest, PatternsComeEvenly)
{
    UseWords({"ada"});
    SeedGlobalRandomState(20261217);
    constexpr int kCalls = 100000;
    // The names of the calls without the extra prefix, counted, and the number of prefixed ones.
    auto tally = [](bool setA, int& prefixed)
    {
        std::map<std::string, int> names;
        prefixed = 0;
        for (int i = 0; i < kCalls; ++i)
        {
            std::string name = Text(Morrowcart::NameGenerator::GetRandomName(setA));
            // Stripping the prefix counts a name under its plain form, so the shares below do not
            // depend on how often the prefix appears.
            if (name.starts_with(D(10)))
            {
                ++prefixed;
                name.erase(0, D(10).size());
            }
            ++names[name];
        }
        return names;
    };

    int prefixedA = 0;
    std::map<std::string, int> setA = tally(true, prefixedA);
    // Each of the eight patterns should get about 12500 of the 100000 calls. Decorations 7 to 9
    // share one pattern, so each expects about 4166.
    for (size_t d : {0, 1, 2, 3, 4, 6})
        EXPECT_NEAR(setA["Ada" + D(d)], kCalls / 8, 600) << d;
    EXPECT_NEAR(setA[D(5) + "Ada"], kCalls / 8, 600);
    for (size_t d : {7, 8, 9})
        EXPECT_NEAR(setA[D(d) + "Ada"], kCalls / 24, 400) << d;
    // Indexing the map above adds a missing name with count 0, which fails its own check. With all
    // ten names present, a size of 10 means that nothing else was produced.
    EXPECT_EQ(setA.size(), 10u);
    EXPECT_NEAR(prefixedA, kCalls / 10, 600);

    int prefixedB = 0;
    const std::map<std::string, int> setB = tally(false, prefixedB);
    // Here the 25 patterns are equally likely, about 4000 calls each, with about 1000 prefixed
    // names overall.
    EXPECT_EQ(setB.size(), 25u);
    for (const auto& [name, count] : setB)
        EXPECT_NEAR(count, kCalls / 25, 500) << name;
    EXPECT_NEAR(prefixedB, kCalls / 100, 200);
}

TEST_F(NameGeneratorTest, SampleNamesAreOneLogLine)
{
    Awoken();
    SeedGlobalRandomState(5);
    std::string expected;
    for (int i = 0; i < 11; ++i)
    {
        if (i > 0)
            expected += Morrowcart::ContentTexts::kSampleSeparator;
        // The value that picks the set is drawn before the name's own draws, since the argument is
        // evaluated first. Eleven names are joined with separators only between them.
        expected += Text(Morrowcart::NameGenerator::GetRandomName(Random::get_value() > 0.5f));
    }
    // Seeding again makes LogSampleNames repeat the draws just used for the expected text.
    SeedGlobalRandomState(5);
    ReportCapture reports;
    Morrowcart::NameGenerator::get_Instance()->LogSampleNames();
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, expected);
    EXPECT_EQ(reports.Reports()[0].mode, static_cast<uint32_t>(kReportScriptLog));
}
} // namespace
