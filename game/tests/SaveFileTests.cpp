#include "Runtime/testsupport/ReportCapture.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/StateTexts.h"
#include "support/GameFixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

namespace
{
using Persistence = Morrowcart::PersistenceStore;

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

    static std::string SaveTextAt(std::string_view date, const Morrowcart::StoredValues& values)
    {
        return EncodeSaveText(values, date);
    }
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
    const std::string incomplete = complete2.substr(0, complete2.size() - 2);
    const std::string badDate = SaveTextAt("yesterday", Values(3));
    struct Case
    {
        const char* name;
        std::optional<std::string> current;
        std::optional<std::string> previous;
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
    };
    for (const Case& c : cases)
    {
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
    Persistence::SetString("kept", "yes");
    Persistence::SetDirty(false);
    for (size_t length = 0; length < current.size(); ++length)
    {
        WriteTextFile(CurrentPath(), current.substr(0, length));
        ASSERT_EQ(SelectedCount(), 1) << length;
        ReportCapture reports;
        Persistence::LoadFromText(current.substr(0, length));
        ASSERT_EQ(reports.Reports().size(), 1u) << length;
        EXPECT_EQ(reports.Reports()[0].text,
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
        for (const char flip : {'\x01', '\x80', ':'})
        {
            std::string damaged = text;
            damaged[position] = static_cast<char>(damaged[position] ^ flip);
            Morrowcart::StoredValues before;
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
            EXPECT_EQ(
                Morrowcart::IsParsableSaveText(damaged),
                ParseSaveText(damaged, "damaged", Morrowcart::ParseReports::kSilent, scratch, silentRefusal))
                << position;
            if (!ParseSaveText(damaged, "damaged", Morrowcart::ParseReports::kWarn, values, refusal))
            {
                ++refused;
                EXPECT_EQ(values.Size(), 1u);
                EXPECT_FALSE(refusal.empty());
            }
        }
    }
    EXPECT_GT(refused, 0u);
}

TEST_F(SaveFileTest, WritesKeepTheCompleteFileAsThePreviousOneAndSetDamagedOnesAside)
{
    const std::string first = SaveTextAt("2026-01-01 10.00.00", Values(1));
    const std::string second = SaveTextAt("2026-01-02 10.00.00", Values(2));
    ASSERT_TRUE(Persistence::WriteSaveFile(first));
    EXPECT_EQ(ReadTextFile(CurrentPath()), first);
    EXPECT_FALSE(std::filesystem::exists(PreviousPath()));
    ASSERT_TRUE(Persistence::WriteSaveFile(second));
    EXPECT_EQ(ReadTextFile(CurrentPath()), second);
    EXPECT_EQ(ReadTextFile(PreviousPath()), first);

    // A damaged current file is set aside; the previous file stays the last complete one.
    WriteTextFile(CurrentPath(), second.substr(0, 20));
    ReportCapture reports;
    ASSERT_TRUE(Persistence::WriteSaveFile(first));
    ASSERT_EQ(reports.Reports().size(), 1u);
    EXPECT_EQ(reports.Reports()[0].text, std::string(Morrowcart::StateTexts::kSetAsideLog1) + CurrentPath() +
                                             std::string(Morrowcart::StateTexts::kSetAsideLog2) +
                                             CurrentPath() + ".corrupt");
    EXPECT_EQ(ReadTextFile(CurrentPath() + ".corrupt"), second.substr(0, 20));
    EXPECT_EQ(ReadTextFile(PreviousPath()), first);
    EXPECT_EQ(ReadTextFile(CurrentPath()), first);
}

TEST_F(SaveFileTest, WithoutADataFolderNoFileIsReadOrWritten)
{
    Persistence::InitializeStatics("");
    ReportCapture reports;
    EXPECT_FALSE(Persistence::WriteSaveFile(SaveTextAt("2026-01-01 10.00.00", Values(1))));
    Persistence::SelectNewestFile();
    Persistence::Load();
    ASSERT_EQ(reports.Reports().size(), 3u);
    for (const ReportCapture::Report& report : reports.Reports())
        EXPECT_EQ(report.text, Morrowcart::StateTexts::kNoDataFolderLog);
    EXPECT_FALSE(std::filesystem::exists(Persistence::GetFilePath(true)));
}

TEST_F(SaveFileTest, LoadReadsThePrimaryFileOnceAndMovesItToTheBackup)
{
    const std::string primary = Persistence::GetState().primaryPath;
    Morrowcart::StoredValues values = Values(4);
    values.Set(std::string(Morrowcart::StateTexts::kRunTextPrefix) + "0", std::string("run"));
    WriteTextFile(primary, "\xEF\xBB\xBF" + SaveTextAt("2026-01-01 10.00.00", values));
    {
        ReportCapture reports;
        Persistence::Load();
        ASSERT_EQ(reports.Reports().size(), 5u);
        EXPECT_EQ(reports.Reports()[0].text, std::string(Morrowcart::StateTexts::kLegacyFolderLog) +
                                                 Persistence::GetState().legacyFolder);
        EXPECT_EQ(reports.Reports()[1].text, std::string(Morrowcart::StateTexts::kLoadingFileLog) + primary);
        // Two headers and the end marker: three field-count warnings.
        for (size_t i = 2; i < 5; ++i)
            EXPECT_EQ(reports.Reports()[i].mode, static_cast<uint32_t>(kReportScriptWarning));
    }
    EXPECT_EQ(Persistence::GetInt("count"), 4);
    EXPECT_EQ(Persistence::GetString("name:4"), "Ysolde;%c");
    EXPECT_FALSE(Persistence::GetDirty());
    EXPECT_FALSE(Persistence::GetState().migrationPending);
    EXPECT_FALSE(std::filesystem::exists(primary));
    EXPECT_TRUE(std::filesystem::exists(Persistence::GetState().backupBase +
                                        std::string(Morrowcart::StateTexts::kLoadBackupSuffix)));

    // Once per process: a new primary file is not read.
    WriteTextFile(primary, SaveTextAt("2026-01-01 10.00.00", Values(5)));
    Persistence::Load();
    EXPECT_EQ(Persistence::GetInt("count"), 4);
}

TEST_F(SaveFileTest, ARefusedPrimaryFileStaysWhereItIsAndChangesNothing)
{
    const std::string primary = Persistence::GetState().primaryPath;
    const std::string text = SaveTextAt("2026-01-01 10.00.00", Values(4));
    const std::string damaged = text.substr(0, text.size() - 1);
    WriteTextFile(primary, damaged);
    Persistence::SetInt("count", 9);
    ReportCapture reports;
    Persistence::Load();
    ASSERT_EQ(reports.Reports().size(), 3u);
    EXPECT_EQ(reports.Reports()[2].text, primary + std::string(Morrowcart::StateTexts::kIncompleteTextLog));
    EXPECT_EQ(Persistence::GetInt("count"), 9);
    EXPECT_EQ(ReadTextFile(primary), damaged);
}

TEST_F(SaveFileTest, NoFileLeavesTheStoreEmpty)
{
    ReportCapture reports;
    Persistence::Load();
    Persistence::Load();
    ASSERT_EQ(reports.Reports().size(), 2u);
    EXPECT_EQ(reports.Reports()[1].text, Morrowcart::StateTexts::kNoSaveFileLog);
    EXPECT_EQ(Persistence::GetState().values.Size(), 0u);
    EXPECT_FALSE(Persistence::GetState().migrationPending);
}

TEST_F(SaveFileTest, AnOldFormatFileFillsTheKeptTextsAndEmptiesTheStore)
{
    // The data folder of the older layout: ".../Documents" became ".../Library/Morrowcart/morrowcart".
    const std::string documents = DataFolder().Join("Documents");
    std::filesystem::create_directories(documents);
    Persistence::InitializeStatics(documents);
    const std::string legacyBase = DataFolder().Join("Library/Morrowcart/morrowcart");
    std::filesystem::create_directories(DataFolder().Join("Library/Morrowcart"));
    Morrowcart::StoredValues old;
    const std::string_view keys[] = {
        Morrowcart::StateTexts::kRunTextPrefix,    Morrowcart::StateTexts::kScheduleTextPrefix,
        Morrowcart::StateTexts::kSlotTextAPrefix,  Morrowcart::StateTexts::kSlotTextBPrefix,
        Morrowcart::StateTexts::kTradeStatePrefix, Morrowcart::StateTexts::kAchievementProgressKey,
        Morrowcart::StateTexts::kPhraseMarksKey};
    for (size_t i = 0; i < std::size(keys); ++i)
        old.Set(keys[i], "kept " + std::to_string(i));
    old.Set("Members", int32_t{5});
    WriteTextFile(legacyBase + std::string(Morrowcart::StateTexts::kPreviousSuffix),
                  SaveTextAt("2020-01-01 10.00.00", old));
    // The companion of the legacy file holds an old run, so it is backed up as well.
    const std::string companion = legacyBase + std::string(Morrowcart::StateTexts::kCurrentSuffix);
    WriteTextFile(companion, SaveTextAt("2020-01-01 10.00.00", old));

    ReportCapture reports;
    Persistence::Load();
    EXPECT_EQ(reports.Reports().back().text, Morrowcart::StateTexts::kOldFormatLog);
    EXPECT_EQ(Persistence::GetState().legacyFolder, legacyBase);
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(Persistence::GetState().keptTexts[i], "kept " + std::to_string(i));
    EXPECT_EQ(Persistence::GetState().keptTexts[7], std::nullopt);
    EXPECT_EQ(Persistence::GetState().values.Size(), 0u);
    EXPECT_EQ(Persistence::GetState().loadedText, "");
    EXPECT_TRUE(Persistence::GetState().migrationPending);
    EXPECT_FALSE(std::filesystem::exists(companion));
    EXPECT_TRUE(std::filesystem::exists(Persistence::GetState().backupBase +
                                        std::string(Morrowcart::StateTexts::kCompanionBackupSuffix)));
}

TEST_F(SaveFileTest, AWriterKilledAtAnyMomentLeavesACompleteFile)
{
    ASSERT_TRUE(Persistence::WriteSaveFile(SaveTextAt("2026-01-01 10.00.00", Values(0))));
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delay(0, 15000);
    for (int round = 0; round < 50; ++round)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            for (int32_t count = 1;; ++count)
                Persistence::WriteSaveFile(
                    SaveTextAt(Morrowcart::FormatHeaderDate(std::time(nullptr)), Values(count)));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(SelectedCount().has_value()) << "round " << round;
    }
}
} // namespace
