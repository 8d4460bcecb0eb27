#pragma once
#include "game/state/StoredValues.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The game's keyed value store: ints, floats, bools and texts under text keys, turned into one save text and
// back, read from the save file in the persistent data folder and handed over to be written. All state is
// static and lives for the whole process; everything runs on the main thread.
class PersistenceStore
{
public:
    // The store's static state, in declaration order.
    struct State
    {
        StoredValues values;
        bool dirty = false;
        std::string pendingText;
        std::string loadedText;
        std::string fileBase;
        std::string backupBase;
        std::string primaryPath;
        std::string legacyFolder;
        bool useCurrentSuffix = true;
        std::array<std::optional<std::string>, 8> keptTexts;
        bool migrationPending = false;
        bool loadedOnce = false;
        // The persistent data path the paths above were made from; empty when the platform has none.
        std::string dataPath;
    };

    // The static initialisation: every field to its initial value, the paths made from the data path. It runs
    // on the store's first use with the application's persistent data path.
    static void InitializeStatics(std::string_view persistentDataPath);
    static const State& GetState() { return Statics(); }

    // Setters: a stored value of another kind raises System.InvalidCastException and nothing changes; an
    // equal value (floats compared numerically) changes nothing, Dirty included.
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetBool(std::string_view key, bool value);
    static void SetString(std::string_view key, std::string_view value);

    // Getters: a stored value of another kind raises System.InvalidCastException. Without a default a missing
    // key gives 0, 0.0 or false; with one the default is stored (Dirty set) and returned.
    static int32_t GetInt(std::string_view key);
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    static float GetFloat(std::string_view key);
    static float GetFloat(std::string_view key, float defaultValue);
    static bool GetBool(std::string_view key);
    static bool GetBool(std::string_view key, bool defaultValue);
    // The written form of the stored value of any kind; the default (none stores a key without value) when
    // missing.
    static std::string GetString(std::string_view key, std::optional<std::string_view> defaultValue);
    // The written form of the stored value; none when the key is missing.
    static std::optional<std::string> GetString(std::string_view key);

    static bool HasKey(std::string_view key);
    // Removes the key; Dirty is set even when it was missing.
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool GetDirty() { return Statics().dirty; }
    static void SetDirty(bool dirty) { Statics().dirty = dirty; }
    // Empties the values and the loaded text; Dirty is untouched.
    static void ClearValues();

    // Reads the save file once per process: the primary file, else the legacy one; a refused text leaves the
    // values and the file as they were.
    static void Load();
    // The loaded text becomes the text (none: nothing to parse), then ParseText.
    static void LoadFromText(std::optional<std::string_view> text);
    // Parses the loaded text into the values; a refused text is reported and changes nothing.
    static void ParseText();
    static std::string Encode();
    static std::string EncodeDictionary(const StoredValues& values);
    // Parses a received save text into the dictionary; a refused text is reported and adds nothing.
    static void DecodeInto(std::optional<std::string_view> text, StoredValues& values);

    // The current file when UseCurrentSuffix or forceCurrent, else the previous one.
    static std::string GetFilePath(bool forceCurrent);
    // Chooses the file the platform load reads: the current one unless the previous one is complete and
    // either newer or the only complete one. A file that does not parse counts as incomplete.
    static void SelectNewestFile();
    // Writes the save text as the current file in one step; the complete file it replaces becomes the
    // previous file, a damaged one is set aside. False, reported, when nothing was written.
    static bool WriteSaveFile(std::string_view text);

    // Hands the encoded store over to the life-cycle object's save when it is dirty (nothing during a
    // scripted run where saving is allowed); Dirty is cleared with the hand-off. Without the object its
    // getter logs and nothing is handed over.
    static void SyncRemote(bool alsoReport);
    static void OnSaved();
    // Logs the failure; the store is marked dirty again so that the next hand-off carries the lost text.
    static void OnSaveFailed(std::string_view message);
    static void ResetAndSync();

    // Logs whether an old save waits for migration and, when one does, starts it once.
    static void CheckMigration();
    // Step 2 of the migration: the kept run written under the first slot without a run text, unless the kept
    // second run text is of the run mode or a slot already holds the kept run.
    static void OnMigrationReloaded();
    // Step 1 of the migration: the run restored and the kept progress merged into the current one, saved;
    // the store emptied for the next reload.
    static void OnMigrationLoaded();
    // Step 1's merge: the kept tracker list, achievement progress and phrase marks merged into the current
    // ones, by element maxima, and written.
    static void MergeKeptProgress();
    // Step 3 of the migration: the progress marks read back.
    static void OnMigrationDone();
    // Old achievement fractions scaled to counts by the achievements' targets, which the life-cycle object
    // holds; without it the text stays as it is.
    static std::optional<std::string> ScaleProgressList(std::optional<std::string_view> text);
    static constexpr size_t kAchievementCount = 28;
    // The scaling by the given targets: 28 texts joined by ";", each the piece's fraction times the target
    // truncated toward zero (a piece that does not parse counts 0), the placeholder where the text has no
    // piece.
    static std::string ScaleProgressList(std::string_view text,
                                         const std::array<int32_t, kAchievementCount>& targets);

    // The element-wise maximum of two number lists split at the separator (an empty separator: characters);
    // the placeholder where neither element is a number; values in the float form of the save. Two lists of
    // none give an empty text.
    static std::string MergeMaxLists(std::optional<std::string_view> a, std::optional<std::string_view> b,
                                     std::string_view separator);
    // The characters of the text, each a text of its own.
    static std::vector<std::string> SplitChars(std::string_view text);

private:
    // The life-cycle object's fetch of the remote copy, then the store's method of the name; without the
    // object its getter logs and nothing follows.
    static void ReloadThen(std::string_view storeMethod);
    // The state, initialised first when it has not been.
    static State& Statics();

    static State s_State;
    static bool s_Initialized;
};

// The script class PersistenceStore of the game's image.
void RegisterPersistenceStore(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
