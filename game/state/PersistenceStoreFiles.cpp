// The save file side of the persistence store: the one-time load, the choice between the current and the
// previous file, and the atomic write.
#include "Platform/Foundation/FileStorage.h"
#include "game/state/PersistenceStore.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptLog.h"
#include "game/state/StateTexts.h"

#include <ctime>
#include <filesystem>
#include <limits>

namespace Morrowcart
{

namespace
{
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool FileExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The whole file as text, without a byte-order mark; nothing (reported when it exists) when it cannot be
// read.
std::optional<std::string> ReadSaveFile(const std::string& path, bool reportFailure)
{
    std::string contents;
    std::string error;
    const StoredFileRead read = ReadStoredFile(path, contents, error);
    if (read != StoredFileRead::kRead)
    {
        if (reportFailure && read != StoredFileRead::kMissing)
            LogErrorLine(std::string(StateTexts::kUnreadableFileLog) + path + ": " + error);
        return std::nullopt;
    }
    if (std::string_view(contents).starts_with(kByteOrderMark))
        contents.erase(0, kByteOrderMark.size());
    return contents;
}

// The order of a save text that parses whole and carries a save header; nothing otherwise.
std::optional<SaveOrder> CompleteSaveOrder(std::string_view text)
{
    if (!IsParsableSaveText(text))
        return std::nullopt;
    return ParseSaveHeader(text.substr(0, text.find(StateTexts::kRecordSeparator)));
}

// The order of the complete save file at the path; nothing when it is missing, unreadable or incomplete.
std::optional<SaveOrder> CompleteSaveOrderOfFile(const std::string& path)
{
    if (!FileExists(path))
        return std::nullopt;
    const std::optional<std::string> text = ReadSaveFile(path, false);
    return text ? CompleteSaveOrder(*text) : std::nullopt;
}

// The generation of the save written after the save of the order; a file without one counts as 0.
uint64_t NextGeneration(const std::optional<SaveOrder>& order)
{
    const uint64_t generation = order && order->generation ? *order->generation : 0;
    return generation == std::numeric_limits<uint64_t>::max() ? generation : generation + 1;
}

// Clears the previous path for the complete current file: a path there that is not a regular file (a folder,
// a link) is set aside, and a current name that is only another name of the previous file is dropped, the
// previous save staying where it is. Then the current file is renamed to the previous path. False, reported,
// when the current file could not become the previous one; nothing is written then.
bool KeepAsPrevious(const std::string& currentPath, const std::string& previousPath)
{
    std::error_code error;
    const std::filesystem::file_status previous = std::filesystem::symlink_status(previousPath, error);
    if (std::filesystem::exists(previous) && !std::filesystem::is_regular_file(previous))
    {
        std::string keptAs;
        std::string reason;
        if (!SetFileAside(previousPath, keptAs, reason))
        {
            LogErrorLine(std::string(StateTexts::kPreviousSetAsideLog1) + previousPath +
                         std::string(StateTexts::kPreviousNotSetAsideLog) + reason);
            return false;
        }
        LogWarningLine(std::string(StateTexts::kPreviousSetAsideLog1) + previousPath +
                       std::string(StateTexts::kPreviousSetAsideLog2) + keptAs);
    }
    else if (std::filesystem::exists(previous) &&
             std::filesystem::equivalent(currentPath, previousPath, error))
    {
        LogWarningLine(std::string(StateTexts::kLinkedSaveLog1) + currentPath +
                       std::string(StateTexts::kLinkedSaveLog2) + previousPath +
                       std::string(StateTexts::kLinkedSaveLog3));
        if (std::filesystem::remove(currentPath, error))
            return true;
        LogErrorLine(std::string(StateTexts::kKeepPreviousFailedLog1) + currentPath +
                     std::string(StateTexts::kKeepPreviousFailedLog2) + error.message());
        return false;
    }
    std::filesystem::rename(currentPath, previousPath, error);
    if (!error)
        return true;
    LogErrorLine(std::string(StateTexts::kKeepPreviousFailedLog1) + currentPath +
                 std::string(StateTexts::kKeepPreviousFailedLog2) + error.message());
    return false;
}

// Moves the file to the backup path, replacing an earlier backup; failures are ignored.
void MoveToBackup(const std::string& path, const std::string& backupPath)
{
    std::error_code error;
    std::filesystem::remove(backupPath, error);
    std::filesystem::rename(path, backupPath, error);
}

std::string FileTextReplaced(std::string text, std::string_view from, std::string_view to)
{
    for (size_t found = text.find(from); found != std::string::npos;
         found = text.find(from, found + to.size()))
        text.replace(found, from.size(), to);
    return text;
}

std::string LegacyFolderOf(const std::string& dataPath)
{
    std::string folder =
        FileTextReplaced(dataPath, StateTexts::kLegacyFolderFrom, StateTexts::kLegacyFolderTo);
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + std::string(StateTexts::kLegacySubPath);
}

void BackUpCompanion(const std::string& chosenPath, const std::string& backupBase)
{
    if (!chosenPath.ends_with(StateTexts::kPreviousSuffix))
        return;
    const std::string companion =
        FileTextReplaced(chosenPath, StateTexts::kPreviousSuffix, StateTexts::kCurrentSuffix);
    if (!FileExists(companion))
        return;
    const std::optional<std::string> text = ReadSaveFile(companion, false);
    if (!text)
        return;
    const auto holds = [&](std::string_view marker) { return text->find(marker) != std::string::npos; };
    if ((holds(StateTexts::kCompanionMarker1) || holds(StateTexts::kCompanionMarker2)) &&
        !holds(StateTexts::kCompanionMarker3) && !holds(StateTexts::kCompanionMarker4))
        MoveToBackup(companion, backupBase + std::string(StateTexts::kCompanionBackupSuffix));
}

bool HasDataFolder(const PersistenceStore::State& state)
{
    if (!state.dataPath.empty())
        return true;
    LogErrorLine(StateTexts::kNoDataFolderLog);
    return false;
}
} // namespace

void PersistenceStore::Load()
{
    if (Statics().loadedOnce)
        return;
    Statics().loadedOnce = true;
    if (!HasDataFolder(Statics()))
        return;
    Statics().legacyFolder = LegacyFolderOf(Statics().dataPath);
    LogLine(std::string(StateTexts::kLegacyFolderLog) + Statics().legacyFolder);

    std::string chosenPath = Statics().primaryPath;
    if (!FileExists(chosenPath))
        chosenPath = Statics().legacyFolder + std::string(StateTexts::kPreviousSuffix);
    if (!FileExists(chosenPath))
    {
        LogLine(StateTexts::kNoSaveFileLog);
        return;
    }
    LogLine(std::string(StateTexts::kLoadingFileLog) + chosenPath);
    const std::optional<std::string> fileText = ReadSaveFile(chosenPath, true);
    if (!fileText)
        return;

    // The whole text is checked before anything moves: a refused file stays where it is and the values stay
    // as they were.
    const std::string loadedText =
        FormatHeaderDate(std::time(nullptr)) + std::string(StateTexts::kRecordSeparator) + *fileText;
    StoredValues parsed;
    std::string refusal;
    if (!ParseSaveText(loadedText, chosenPath, ParseReports::kWarn, parsed, refusal))
    {
        LogErrorLine(refusal);
        return;
    }
    Statics().loadedText = loadedText;
    MoveToBackup(chosenPath, Statics().backupBase + std::string(StateTexts::kLoadBackupSuffix));
    BackUpCompanion(chosenPath, Statics().backupBase);
    for (const StoredValues::Entry& entry : parsed)
        Statics().values.Set(entry.key, entry.value);

    if (HasKey(std::string(StateTexts::kRunTextPrefix) + "0"))
        return;
    const std::string_view keptKeys[8] = {StateTexts::kRunTextPrefix,    StateTexts::kScheduleTextPrefix,
                                          StateTexts::kSlotTextAPrefix,  StateTexts::kSlotTextBPrefix,
                                          StateTexts::kTradeStatePrefix, StateTexts::kAchievementProgressKey,
                                          StateTexts::kPhraseMarksKey,   StateTexts::kLegacyTrackerListKey};
    for (size_t i = 0; i < Statics().keptTexts.size(); ++i)
        Statics().keptTexts[i] = GetString(keptKeys[i]);
    Statics().values.Clear();
    Statics().loadedText.clear();
    Statics().migrationPending = true;
    LogLine(StateTexts::kOldFormatLog);
}

std::string PersistenceStore::GetFilePath(bool forceCurrent)
{
    const bool current = Statics().useCurrentSuffix || forceCurrent;
    return Statics().fileBase +
           std::string(current ? StateTexts::kCurrentSuffix : StateTexts::kPreviousSuffix);
}

void PersistenceStore::SelectNewestFile()
{
    if (!HasDataFolder(Statics()))
        return;
    struct Candidate
    {
        bool exists = false;
        std::optional<SaveOrder> order; // set when the file is complete
    };
    const auto examine = [](const std::string& path)
    {
        Candidate candidate;
        candidate.exists = FileExists(path);
        if (!candidate.exists)
            return candidate;
        Statics().loadedText = ReadSaveFile(path, true).value_or(std::string());
        candidate.order = CompleteSaveOrder(Statics().loadedText);
        return candidate;
    };
    Statics().useCurrentSuffix = true;
    Candidate current = examine(GetFilePath(false));
    Statics().useCurrentSuffix = false;
    const Candidate previous = examine(GetFilePath(false));
    if (previous.exists && !previous.order)
        current.order.reset();

    Statics().useCurrentSuffix = true;
    const bool previousComplete = previous.exists && previous.order.has_value();
    const bool currentComplete = current.exists && current.order.has_value();
    if (previousComplete && (!currentComplete || IsLaterSave(*previous.order, *current.order)))
        Statics().useCurrentSuffix = false;
}

bool PersistenceStore::WriteSaveFile(std::string_view text)
{
    if (!HasDataFolder(Statics()))
        return false;
    const std::string currentPath = GetFilePath(true);
    const std::string previousPath = Statics().fileBase + std::string(StateTexts::kPreviousSuffix);
    // The save follows the file that stays beside it: the complete current file, which becomes the previous
    // one, or else the previous file.
    const std::optional<SaveOrder> currentOrder = CompleteSaveOrderOfFile(currentPath);
    const std::optional<SaveOrder> followed =
        currentOrder ? currentOrder : CompleteSaveOrderOfFile(previousPath);
    const std::string stamped = WithGeneration(text, NextGeneration(followed));
    // The reader refuses a larger file; the files stay as they are.
    if (stamped.size() > kStoredFileSizeLimit)
    {
        LogErrorLine(std::string(StateTexts::kTooLargeLog1) + std::to_string(stamped.size()) +
                     std::string(StateTexts::kTooLargeLog2));
        return false;
    }
    if (currentOrder)
    {
        if (!KeepAsPrevious(currentPath, previousPath))
            return false;
    }
    else if (FileExists(currentPath))
    {
        std::string keptAs;
        std::string error;
        if (SetFileAside(currentPath, keptAs, error))
            LogWarningLine(std::string(StateTexts::kSetAsideLog1) + currentPath +
                           std::string(StateTexts::kSetAsideLog2) + keptAs);
    }
    std::string error;
    if (!ReplaceFile(currentPath, stamped, error))
    {
        LogErrorLine(std::string(StateTexts::kWriteFailedLog) + error);
        return false;
    }
    return true;
}
} // namespace Morrowcart
