/*
 * Exercises the persistence store's files on a real file system: how a save text is encoded and
 * parsed, how the current or the previous file is chosen, and how a write turns the old current
 * file into the previous one. The tests plant complete, cut or altered texts under the two names,
 * call the store and then inspect both the files and its static state. Most identify a save by its
 * "count" value, read through the same selection and parse that the store uses. Later tests cover
 * the one-time load from older locations and a writer process killed in mid-save.
 */
#include "Platform/Foundation/FileStorage.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/StateTexts.h"
#include "support/GameFixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

namespace
{
using Persistence = Morrowcart::PersistenceStore;

// The paths are built anew from the store's state at each call, so they follow a test that
// initializes the store with another folder.
class SaveFileTest : public GameTest
{
protected:
    std::string CurrentPath() const
    {
        return Persistence::GetState().fileBase + std::string(Morrowcart::StateTexts::kCurrentSuffix);
    }
    std::string PreviousPath() const
    {
        return Persistence::GetState().fileBase + std::string(Morrowcart::StateTexts::kPreviousSuffix);
    }

    // Takes the date as an argument so that a test decides which save looks newer, whatever the
    // clock says. EncodeSaveText needs no qualifier because its argument type brings in the
    // namespace.
    static std::string SaveTextAt(std::string_view date, const Morrowcart::StoredValues& values)
    {
        return EncodeSaveText(values, date);
    }
    // The count identifies the save in later checks. The colon in the key and the semicolon and
    // percent sign in the text are there to test the escaping: for a count of 4, the key "name:4"
    // must give back "Ysolde;%c".
    static Morrowcart::StoredValues Values(int32_t count)
    {
        Morrowcart::StoredValues values;
        values.Set("count", count);
        values.Set("name:" + std::to_string(count), std::string("Ysolde;%c"));
        values.Set("share", 0.1f);
        return values;
    }
    // Whether the file the store selects is a complete save text with the expected count.
    std::optional<int32_t> SelectedCount() const
    {
        Persistence::SelectNewestFile();
        const std::string path = Persistence::GetFilePath(false);
        if (!std::filesystem::exists(path))
            return std::nullopt;
        Morrowcart::StoredValues read;
        std::string refusal;
        if (!ParseSaveText(ReadTextFile(path), path, Morrowcart::ParseReports::kSilent, read, refusal))
            return std::nullopt;
        const Morrowcart::StoredValue* count = read.Find("count");
        return count != nullptr ? std::optional<int32_t>(std::get<int32_t>(*count)) : std::nullopt;
    }
};

TEST_F(SaveFileTest, SelectNewestFileChoosesTheCompleteNewerFile)
{
    const std::string complete1 = SaveTextAt("2026-01-01 10.00.00", Values(1));
    const std::string complete2 = SaveTextAt("2026-01-02 10.00.00", Values(2));
    // Two bytes short, so the end of the text is damaged while its header and date are intact. Its
    // date is the newer one, so only the missing end can make it lose.
    const std::string incomplete = complete2.substr(0, complete2.size() - 2);
    const std::string badDate = SaveTextAt("yesterday", Values(3));
    struct Case
    {
        const char* name;
        std::optional<std::string> current;
        std::optional<std::string> previous;
        // Ties go to the current file: equal dates select it, and so do equal generations, even
        // when the previous file has the later date. It is also the answer when neither file
        // exists.
        bool useCurrent;
    } cases[] = {
        {"no file", std::nullopt, std::nullopt, true},
        {"only current", complete1, std::nullopt, true},
        {"newer complete previous", complete1, complete2, false},
        {"older complete previous", complete2, complete1, true},
        {"equal dates", complete1, complete1, true},
        {"incomplete previous", complete1, incomplete, true},
        {"incomplete current", incomplete, complete1, false},
        {"current without a save date", badDate, complete1, false},
        {"only previous", std::nullopt, complete1, false},
        // Generations order the files whatever their dates say; a file without one was written before any
        // file that has one.
        {"later generation, earlier date", Morrowcart::WithGeneration(complete1, 8),
         Morrowcart::WithGeneration(complete2, 7), true},
        {"earlier generation, later date", Morrowcart::WithGeneration(complete2, 7),
         Morrowcart::WithGeneration(complete1, 8), false},
        {"equal generations", Morrowcart::WithGeneration(complete1, 7),
         Morrowcart::WithGeneration(complete2, 7), true},
        {"a generation against none", Morrowcart::WithGeneration(complete1, 1), complete2, true},
        {"none against a generation", complete2, Morrowcart::WithGeneration(complete1, 1), false},
        {"a generation that is not a number", complete2,
         Morrowcart::WithGeneration(complete1, 1).replace(21, 1, "x"), true},
    };
    for (const Case& c : cases)
    {
        // Files from the case before would otherwise take part in this choice. Removing a path
        // that does not exist is no error.
        std::filesystem::remove(CurrentPath());
        std::filesystem::remove(PreviousPath());
        if (c.current)
            WriteTextFile(CurrentPath(), *c.current);
        if (c.previous)
            WriteTextFile(PreviousPath(), *c.previous);
        Persistence::SelectNewestFile();
        EXPECT_EQ(Persistence::GetState().useCurrentSuffix, c.useCurrent) << c.name;
        EXPECT_EQ(Persistence::GetFilePath(false), c.useCurrent ? CurrentPath() : PreviousPath()) << c.name;
    }
}

TEST_F(SaveFileTest, ASaveCutAtAnyByteIsRefusedAndThePreviousFileKept)
{
    const std::string previous = SaveTextAt("2026-01-01 10.00.00", Values(1));
    const std::string current = SaveTextAt("2026-01-02 10.00.00", Values(2));
    WriteTextFile(PreviousPath(), previous);
    // A value and a clean dirty flag set beforehand reveal a refused load that still touches the
    // store.
    Persistence::SetString("kept", "yes");
    Persistence::SetDirty(false);
    // Starts with an empty file and stops one byte short of the whole text, so each length tried
    // is an incomplete save. The current file has the later date, which means a cut that went
    // unnoticed would select it and give 2 instead of 1.
    for (size_t length = 0; length < current.size(); ++length)
    {
        WriteTextFile(CurrentPath(), current.substr(0, length));
        ASSERT_EQ(SelectedCount(), 1) << length;
        // Opened after the selection, so the one report counted below belongs to the load.
        ReportCapture reports;
        Persistence::LoadFromText(current.substr(0, length));
        ASSERT_TRUE(reports.ExpectReportCount(1)) << length;
        EXPECT_EQ(reports.ReadAllTexts()[0],
                  Persistence::GetFilePath(false) + std::string(Morrowcart::StateTexts::kIncompleteTextLog))
            << length;
        EXPECT_FALSE(Persistence::HasKey("count")) << length;
        EXPECT_EQ(Persistence::GetString("kept"), "yes");
        EXPECT_FALSE(Persistence::GetDirty());
    }
    EXPECT_EQ(ReadTextFile(PreviousPath()), previous);
}

TEST_F(SaveFileTest, FlippedBytesParseOrAreRefusedWhole)
{
    const std::string text = SaveTextAt("2026-01-02 10.00.00", Values(2));
    size_t refused = 0;
    for (size_t position = 0; position < text.size(); ++position)
    {
        // The first flip changes the lowest bit, the second sets or clears the high bit and so
        // leaves ASCII, and the third changes several bits at once. With the third, a colon
        // becomes a zero byte, since a value XORed with itself is 0.
        for (const char flip : {'\x01', '\x80', ':'})
        {
            std::string damaged = text;
            damaged[position] = static_cast<char>(damaged[position] ^ flip);
            Morrowcart::StoredValues before;
            // One value present before the parse: if the size is still 1 after a refusal, nothing
            // from the damaged text was added.
            before.Set("kept", int32_t{1});
            Morrowcart::StoredValues values = before;
            std::string refusal;
            ReportCapture reports;
            reports.Ignore(std::string(Morrowcart::StateTexts::kFieldCountLog1),
                           "damage may split or join records");
            reports.Ignore(std::string(Morrowcart::StateTexts::kUnknownTagLog),
                           "damage may change a type tag");
            // The file choice's check without building values agrees with the silent parse.
            Morrowcart::StoredValues scratch;
            std::string silentRefusal;
            // If the two disagreed, the store could choose a file that the load then refuses, or
            // pass over one that it could have read.
            EXPECT_EQ(
                Morrowcart::IsParsableSaveText(damaged),
                ParseSaveText(damaged, "damaged", Morrowcart::ParseReports::kSilent, scratch, silentRefusal))
                << position;
            // Damage inside a value can still leave a well-formed text, so a successful parse is
            // accepted here without looking at its values.
            if (!ParseSaveText(damaged, "damaged", Morrowcart::ParseReports::kWarn, values, refusal))
            {
                ++refused;
                EXPECT_EQ(values.Size(), 1u);
                EXPECT_FALSE(refusal.empty());
            }
        }
    }
    // Without a single refusal the checks inside the branch would not have run, and the test would
    // pass without showing anything.
    EXPECT_GT(refused, 0u);
}

TEST_F(SaveFileTest, WritesKeepTheCompleteFileAsThePreviousOneAndSetDamagedOnesAside)
{
    const std::string first = SaveTextAt("2026-01-01 10.00.00", Values(1));
    const std::string second = SaveTextAt("2026-01-02 10.00.00", Values(2));
    ASSERT_TRUE(Persistence::WriteSaveFile(first));
    // The store adds the generation itself, starting at 1 when there is no file to follow.
    EXPECT_EQ(ReadTextFile(CurrentPath()), Morrowcart::WithGeneration(first, 1));
    EXPECT_FALSE(std::filesystem::exists(PreviousPath()));
    ASSERT_TRUE(Persistence::WriteSaveFile(second));
    EXPECT_EQ(ReadTextFile(CurrentPath()), Morrowcart::WithGeneration(second, 2));
    EXPECT_EQ(ReadTextFile(PreviousPath()), Morrowcart::WithGeneration(first, 1));

    // A damaged current file is set aside; the previous file stays the last complete one, and the new save
    // follows it.
    WriteTextFile(CurrentPath(), second.substr(0, 20));
    ReportCapture reports;
    ASSERT_TRUE(Persistence::WriteSaveFile(first));
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.ReadAllTexts()[0], std::string(Morrowcart::StateTexts::kSetAsideLog1) + CurrentPath() +
                                             std::string(Morrowcart::StateTexts::kSetAsideLog2) +
                                             CurrentPath() + ".corrupt");
    EXPECT_EQ(ReadTextFile(CurrentPath() + ".corrupt"), second.substr(0, 20));
    EXPECT_EQ(ReadTextFile(PreviousPath()), Morrowcart::WithGeneration(first, 1));
    // The last complete file is the previous one with generation 1, so this save gets 1 + 1 = 2.
    // Moving the damaged file into the previous place would have lost that save.
    EXPECT_EQ(ReadTextFile(CurrentPath()), Morrowcart::WithGeneration(first, 2));
}

TEST_F(SaveFileTest, ASaveMadeAfterTheClockWentBackIsTheOneSelected)
{
    // A save of the older layout, without a generation, is followed by the first save of this one.
    WriteTextFile(CurrentPath(), SaveTextAt("2026-10-25 02.50.00", Values(1)));
    // The zone is copied into a string when the lambda is created, before the first setenv,
    // because the pointer from getenv may not outlive a change. The optional keeps an unset
    // variable apart from an empty one, so that the restore can unset it again.
    const auto restoreZone =
        [zone = getenv("TZ") != nullptr ? std::optional<std::string>(getenv("TZ")) : std::nullopt]
    {
        if (zone)
            setenv("TZ", zone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    };
    // The store's own header dates: the device flies from fourteen hours east of UTC to twelve hours west of
    // it between two saves, so the second save's local date is a day earlier than the first's.
    setenv("TZ", "EAST-14", 1);
    // Makes the C library take up the changed variable, which a thread-safe local time conversion
    // need not do by itself.
    tzset();
    Persistence::SetInt("count", 2);
    const bool secondWritten = Persistence::WriteSaveFile(Persistence::Encode());
    setenv("TZ", "WEST+12", 1);
    tzset();
    Persistence::SetInt("count", 3);
    const bool thirdWritten = Persistence::WriteSaveFile(Persistence::Encode());
    // Runs before the assertion, because a failing ASSERT leaves the test at once and the changed
    // zone would stay in force for the tests after it.
    restoreZone();
    ASSERT_TRUE(secondWritten && thirdWritten);
    EXPECT_EQ(SelectedCount(), 3);

    // A daylight-saving fall-back: the clock shows 02.50 and then 02.10 of the same night.
    ASSERT_TRUE(Persistence::WriteSaveFile(SaveTextAt("2026-10-25 02.50.00", Values(4))));
    ASSERT_TRUE(Persistence::WriteSaveFile(SaveTextAt("2026-10-25 02.10.00", Values(5))));
    EXPECT_EQ(SelectedCount(), 5);
    // The file without a generation was followed by 1, and the saves with counts 3, 4 and 5 took
    // 2, 3 and 4.
    EXPECT_EQ(ReadTextFile(CurrentPath()),
              Morrowcart::WithGeneration(SaveTextAt("2026-10-25 02.10.00", Values(5)), 4));

    // A previous file of a later generation than the current one goes with this save, which follows the
    // current file.
    WriteTextFile(PreviousPath(),
                  Morrowcart::WithGeneration(SaveTextAt("2026-10-25 03.00.00", Values(6)), 90));
    // The current file moves into the previous place and replaces the one with generation 90. Had
    // that one stayed, its higher generation would win the next selection and this save would be
    // lost from view.
    ASSERT_TRUE(Persistence::WriteSaveFile(SaveTextAt("2026-10-25 02.20.00", Values(7))));
    EXPECT_EQ(SelectedCount(), 7);
}

TEST_F(SaveFileTest, ASaveTooLargeToReadIsRefusedAndTheLastCompleteSaveKept)
{
    const std::string first = SaveTextAt("2026-01-01 10.00.00", Values(1));
    ASSERT_TRUE(Persistence::WriteSaveFile(first));
    Morrowcart::StoredValues large = Values(2);
    // The note alone is as long as the limit, so the header and the other values push the text
    // over it.
    large.Set("notes", std::string(kStoredFileSizeLimit, 'x'));
    const std::string text = SaveTextAt("2026-01-02 10.00.00", large);
    ReportCapture reports;
    EXPECT_FALSE(Persistence::WriteSaveFile(text));
    ASSERT_TRUE(reports.ExpectReportCount(1));
    // The size reported is that of the text with its generation added, which is what would have
    // gone to disk, and not that of the text passed in.
    EXPECT_EQ(reports.ReadAllTexts()[0], std::string(Morrowcart::StateTexts::kTooLargeLog1) +
                                             std::to_string(Morrowcart::WithGeneration(text, 2).size()) +
                                             std::string(Morrowcart::StateTexts::kTooLargeLog2));
    EXPECT_EQ(ReadTextFile(CurrentPath()), Morrowcart::WithGeneration(first, 1));
    // The refusal comes before any file is moved. Otherwise the first save would already have
    // become the previous file.
    EXPECT_FALSE(std::filesystem::exists(PreviousPath()));
    EXPECT_EQ(SelectedCount(), 1);
}

TEST_F(SaveFileTest, APreviousPathThatIsNoRegularFileIsSetAsideAndThePreviousSaveKept)
{
    const std::string first = Morrowcart::WithGeneration(SaveTextAt("2026-01-01 10.00.00", Values(1)), 1);
    const std::string second = SaveTextAt("2026-01-02 10.00.00", Values(2));
    struct Case
    {
        const char* name;
        // Lays out the files before the save; the current file holds the first save.
        void (*layout)(const std::string& current, const std::string& previous, const std::string& first);
        std::string report;    // a fragment
        const char* keptAside; // what is found under the set-aside name; none when nothing was set aside
    } cases[] = {
        {"a folder at the previous path",
         [](const std::string& current, const std::string& previous, const std::string& text)
         {
             WriteTextFile(current, text);
             std::filesystem::create_directories(previous + "/inside");
         },
         std::string(Morrowcart::StateTexts::kPreviousSetAsideLog2), "/inside"},
        {"a link at the previous path to the current file",
         [](const std::string& current, const std::string& previous, const std::string& text)
         {
             WriteTextFile(current, text);
             std::filesystem::create_symlink(current, previous);
         },
         std::string(Morrowcart::StateTexts::kPreviousSetAsideLog2), ""},
        {"the current path a link to the previous file",
         [](const std::string& current, const std::string& previous, const std::string& text)
         {
             WriteTextFile(previous, text);
             std::filesystem::create_symlink(previous, current);
         },
         std::string(Morrowcart::StateTexts::kLinkedSaveLog3), nullptr},
        {"the current path a second name of the previous file",
         [](const std::string& current, const std::string& previous, const std::string& text)
         {
             WriteTextFile(previous, text);
             std::filesystem::create_hard_link(previous, current);
         },
         std::string(Morrowcart::StateTexts::kLinkedSaveLog3), nullptr},
    };
    for (const Case& c : cases)
    {
        // A case can leave a folder with contents behind, which a plain remove would not delete.
        // Links are removed themselves, without touching what they point to.
        for (const std::string& path : {CurrentPath(), PreviousPath(), PreviousPath() + ".corrupt"})
            std::filesystem::remove_all(path);
        c.layout(CurrentPath(), PreviousPath(), first);
        ReportCapture reports;
        ASSERT_TRUE(Persistence::WriteSaveFile(second)) << c.name;
        ASSERT_TRUE(reports.ExpectReportCount(1)) << c.name;
        EXPECT_NE(reports.ReadAllTexts()[0].find(c.report), std::string::npos) << c.name;
        // The save succeeds in all four cases, so the report is a warning and not an error.
        EXPECT_EQ(reports.Reports()[0].mode, static_cast<uint32_t>(kReportScriptWarning)) << c.name;
        // symlink_status looks at the name itself. A plain status would follow a link and accept
        // it as the regular file it points to.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(CurrentPath())))
            << c.name;
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(PreviousPath())))
            << c.name;
        EXPECT_EQ(ReadTextFile(PreviousPath()), first) << c.name;
        EXPECT_EQ(ReadTextFile(CurrentPath()), Morrowcart::WithGeneration(second, 2)) << c.name;
        EXPECT_EQ(SelectedCount(), 2) << c.name;
        // For the folder case this ends in ".corrupt/inside", which shows that the folder was
        // moved with its contents. Where nothing is set aside, the bare ".corrupt" name must not
        // exist.
        const std::string keptAside =
            PreviousPath() + ".corrupt" + (c.keptAside != nullptr ? c.keptAside : "");
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(keptAside)), c.keptAside != nullptr)
            << c.name;
    }
}

TEST_F(SaveFileTest, WithoutADataFolderNoFileIsReadOrWritten)
{
    Persistence::InitializeStatics("");
    ReportCapture reports;
    EXPECT_FALSE(Persistence::WriteSaveFile(SaveTextAt("2026-01-01 10.00.00", Values(1))));
    Persistence::SelectNewestFile();
    Persistence::Load();
    // One message from each of the three calls: the write, the selection and the load.
    ASSERT_TRUE(reports.ExpectReportCount(3));
    for (const ReportCapture::Report& report : reports.Reports())
        EXPECT_EQ(report.text, Morrowcart::StateTexts::kNoDataFolderLog);
    EXPECT_FALSE(std::filesystem::exists(Persistence::GetFilePath(true)));
}

TEST_F(SaveFileTest, LoadReadsThePrimaryFileOnceAndMovesItToTheBackup)
{
    const std::string primary = Persistence::GetState().primaryPath;
    Morrowcart::StoredValues values = Values(4);
    // The run text sits under the prefix followed by a digit, unlike the old-format test further
    // down, which uses the bare prefixes as keys.
    values.Set(std::string(Morrowcart::StateTexts::kRunTextPrefix) + "0", std::string("run"));
    // The three leading bytes are the UTF-8 byte order mark, which the load has to skip before it
    // looks for the header.
    WriteTextFile(primary, "\xEF\xBB\xBF" + SaveTextAt("2026-01-01 10.00.00", values));
    {
        ReportCapture reports;
        Persistence::Load();
        // The legacy folder line, the loading line and three warnings make five.
        ASSERT_TRUE(reports.ExpectReportCount(5));
        EXPECT_EQ(reports.ReadAllTexts()[0], std::string(Morrowcart::StateTexts::kLegacyFolderLog) +
                                                 Persistence::GetState().legacyFolder);
        EXPECT_EQ(reports.ReadAllTexts()[1], std::string(Morrowcart::StateTexts::kLoadingFileLog) + primary);
        // Two headers and the end marker: three field-count warnings.
        for (size_t i = 2; i < 5; ++i)
            EXPECT_EQ(reports.Reports()[i].mode, static_cast<uint32_t>(kReportScriptWarning));
    }
    EXPECT_EQ(Persistence::GetInt("count"), 4);
    EXPECT_EQ(Persistence::GetString("name:4"), "Ysolde;%c");
    // Values that come from a file are no change that needs saving, so the flag stays clear.
    EXPECT_FALSE(Persistence::GetDirty());
    EXPECT_FALSE(Persistence::GetState().migrationPending);
    EXPECT_FALSE(std::filesystem::exists(primary));
    EXPECT_TRUE(std::filesystem::exists(Persistence::GetState().backupBase +
                                        std::string(Morrowcart::StateTexts::kLoadBackupSuffix)));

    // Once per process: a new primary file is not read.
    WriteTextFile(primary, SaveTextAt("2026-01-01 10.00.00", Values(5)));
    Persistence::Load();
    // The new file holds 5, so a count still at 4 shows that it was not read.
    EXPECT_EQ(Persistence::GetInt("count"), 4);
}

TEST_F(SaveFileTest, ARefusedPrimaryFileStaysWhereItIsAndChangesNothing)
{
    const std::string primary = Persistence::GetState().primaryPath;
    const std::string text = SaveTextAt("2026-01-01 10.00.00", Values(4));
    // One missing byte at the end is enough to make the text incomplete.
    const std::string damaged = text.substr(0, text.size() - 1);
    WriteTextFile(primary, damaged);
    // Differs from the 4 in the file, so a partial load would be noticed.
    Persistence::SetInt("count", 9);
    ReportCapture reports;
    Persistence::Load();
    ASSERT_TRUE(reports.ExpectReportCount(3));
    EXPECT_EQ(reports.ReadAllTexts()[2], primary + std::string(Morrowcart::StateTexts::kIncompleteTextLog));
    EXPECT_EQ(Persistence::GetInt("count"), 9);
    // Unlike an accepted file, which moves to the backup, a refused one stays in place byte for
    // byte.
    EXPECT_EQ(ReadTextFile(primary), damaged);
}

TEST_F(SaveFileTest, NoFileLeavesTheStoreEmpty)
{
    ReportCapture reports;
    Persistence::Load();
    Persistence::Load();
    // Both reports come from the first call, and the second adds none.
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.ReadAllTexts()[1], Morrowcart::StateTexts::kNoSaveFileLog);
    EXPECT_EQ(Persistence::GetState().values.Size(), 0u);
    EXPECT_FALSE(Persistence::GetState().migrationPending);
}

TEST_F(SaveFileTest, AnOldFormatFileFillsTheKeptTextsAndEmptiesTheStore)
{
    // The data folder of the older layout: ".../Documents" became ".../Library/Morrowcart/morrowcart".
    const std::string documents = DataFolder().Join("Documents");
    std::filesystem::create_directories(documents);
    // Derives the store's paths again from this folder, so it must come before the load.
    Persistence::InitializeStatics(documents);
    const std::string legacyBase = DataFolder().Join("Library/Morrowcart/morrowcart");
    std::filesystem::create_directories(DataFolder().Join("Library/Morrowcart"));
    Morrowcart::StoredValues old;
    // The order matters: the text of the key at index i is expected in keptTexts[i]. The eighth
    // slot, index 7, has no key in this file and must stay empty.
    const std::string_view keys[] = {
        Morrowcart::StateTexts::kRunTextPrefix,    Morrowcart::StateTexts::kScheduleTextPrefix,
        Morrowcart::StateTexts::kSlotTextAPrefix,  Morrowcart::StateTexts::kSlotTextBPrefix,
        Morrowcart::StateTexts::kTradeStatePrefix, Morrowcart::StateTexts::kAchievementProgressKey,
        Morrowcart::StateTexts::kPhraseMarksKey};
    for (size_t i = 0; i < std::size(keys); ++i)
        old.Set(keys[i], "kept " + std::to_string(i));
    // Not one of the kept keys, so after the load it is found neither among the kept texts nor in
    // the emptied store.
    old.Set("Members", int32_t{5});
    WriteTextFile(legacyBase + std::string(Morrowcart::StateTexts::kPreviousSuffix),
                  SaveTextAt("2020-01-01 10.00.00", old));
    // The companion of the legacy file holds an old run, so it is backed up as well.
    const std::string companion = legacyBase + std::string(Morrowcart::StateTexts::kCurrentSuffix);
    WriteTextFile(companion, SaveTextAt("2020-01-01 10.00.00", old));

    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
    reports.Ignore("Save record skipped: it has", "the save text's header and end marker are no records");
    Persistence::Load();
    // Further reports may come before this one, so its position is checked from the end.
    EXPECT_EQ(reports.ReadAllTexts().back(), Morrowcart::StateTexts::kOldFormatLog);
    EXPECT_EQ(Persistence::GetState().legacyFolder, legacyBase);
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(Persistence::GetState().keptTexts[i], "kept " + std::to_string(i));
    EXPECT_EQ(Persistence::GetState().keptTexts[7], std::nullopt);
    EXPECT_EQ(Persistence::GetState().values.Size(), 0u);
    EXPECT_EQ(Persistence::GetState().loadedText, "");
    // Set here but clear after an ordinary primary load: the texts have been put aside and have
    // yet to be carried over.
    EXPECT_TRUE(Persistence::GetState().migrationPending);
    EXPECT_FALSE(std::filesystem::exists(companion));
    EXPECT_TRUE(std::filesystem::exists(Persistence::GetState().backupBase +
                                        std::string(Morrowcart::StateTexts::kCompanionBackupSuffix)));
}

TEST_F(SaveFileTest, AWriterKilledAtAnyMomentLeavesACompleteFile)
{
    // Gives the first round a complete file to fall back on, even if the child is killed before it
    // writes anything.
    ASSERT_TRUE(Persistence::WriteSaveFile(SaveTextAt("2026-01-01 10.00.00", Values(0))));
    // The fixed seed repeats the same delays on each run, though where a kill lands in the writing
    // still depends on scheduling. The delays reach up to 15 milliseconds.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delay(0, 15000);
    for (int round = 0; round < 50; ++round)
    {
        const pid_t child = fork();
        // A failed fork returns -1, and kill with -1 would signal every process this user may
        // signal, so the test has to stop here.
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // The loop has no exit, so the child can't return into the test framework and run the
            // remaining tests a second time. Its changes to the store's memory stay in its own
            // process, and the parent sees only the files.
            for (int32_t count = 1;; ++count)
                Persistence::WriteSaveFile(
                    SaveTextAt(Morrowcart::FormatHeaderDate(std::time(nullptr)), Values(count)));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        // SIGKILL can't be caught, so the child gets no chance to finish or tidy up a write.
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that no write is still under way during the
        // check, and collects it so that the rounds leave no zombies.
        waitpid(child, &status, 0);
        // Which save survives depends on timing, so the test asks only that there is a complete
        // one. The files are not reset between rounds, so the next child starts from whatever this
        // kill left behind.
        ASSERT_TRUE(SelectedCount().has_value()) << "round " << round;
    }
}
} // namespace
