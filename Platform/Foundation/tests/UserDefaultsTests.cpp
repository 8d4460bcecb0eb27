/*
 * Checks the UserDefaults store, its JSON format and its standard path against real files, child
 * processes and threads. Most tests change values in memory with SetValue, write them with
 * Synchronize and then build another store on the same path, because only a fresh load shows what
 * reached the disk. Load trouble is read through TakeLoadProblem and failed saves through
 * LastError, while the files themselves are compared byte for byte to show whether they were
 * touched. The last tests need no fixture: they parse text directly or set environment variables.
 */
#include "Platform/Foundation/UserDefaults.h"
#include "Runtime/testsupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Gives each test its own temporary folder. The folders above m_File do not exist at first, so the
// first save has to create them unless the test did so.
class UserDefaultsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty folder would make m_File relative to the working directory. A fatal failure in
        // SetUp keeps the test body from running.
        ASSERT_FALSE(m_Temporary.Path().empty());
        m_Folder = m_Temporary.Path();
        m_File = (m_Folder / "config" / "oxlen3d" / "UserDefaults.json").string();
    }

    // A file that cannot be opened reads as an empty string, the same as an empty file. Binary
    // mode keeps the bytes exact for comparison.
    static std::string ReadText(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteText(const fs::path& path, const std::string& text)
    {
        fs::create_directories(path.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the next line of a test can already read the file.
        std::ofstream(path, std::ios::binary) << text;
    }
    // Lists the folder that holds the path, including the path's own name if it exists. Comparing
    // the whole set reveals leftover temporaries and unexpected copies. A missing folder makes the
    // iterator throw.
    std::set<std::string> NamesBeside(const fs::path& path) const
    {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(path.parent_path()))
            names.insert(entry.path().filename().string());
        return names;
    }
    // The store loads what the file already holds before adding the new keys, so successive calls
    // add up rather than replace each other.
    void StoreKeys(std::initializer_list<std::pair<const char*, UserDefaultsValue>> values)
    {
        UserDefaults store(m_File);
        for (const auto& [key, value] : values)
            store.SetValue(key, value);
        // A failed ASSERT_TRUE returns from this helper only; the calling test goes on.
        ASSERT_TRUE(store.Synchronize()) << store.LastError();
    }

    TemporaryFolder m_Temporary;
    fs::path m_Folder;
    std::string m_File;
};

// Checks both that a value is present and that it has exactly the type T: a stored double fails
// Held<float> even when the numbers are equal. On failure it returns T{} so that the test can
// continue, and the failed expectations tell that apart from a real 0 or false.
template <typename T> T Held(const std::optional<UserDefaultsValue>& value)
{
    EXPECT_TRUE(value.has_value());
    EXPECT_TRUE(value.has_value() && std::holds_alternative<T>(*value));
    return value.has_value() && std::holds_alternative<T>(*value) ? std::get<T>(*value) : T{};
}

// Takes every file descriptor the process may still open, under a lowered limit, while it lives.
class AllFileDescriptorsTaken
{
public:
    AllFileDescriptorsTaken()
    {
        getrlimit(RLIMIT_NOFILE, &m_Limit);
        rlimit lowered = m_Limit;
        // Only the soft limit is lowered, and never raised if it is already under 256. That keeps
        // the loop below short and lets the destructor restore the old limit without privileges.
        lowered.rlim_cur = std::min<rlim_t>(m_Limit.rlim_cur, 256);
        setrlimit(RLIMIT_NOFILE, &lowered);
        // Opens until the system refuses. From then on anything that needs a new descriptor in
        // this process fails with "Too many open files".
        for (int file; (file = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            m_Taken.push_back(file);
    }
    ~AllFileDescriptorsTaken()
    {
        for (int file : m_Taken)
            close(file);
        setrlimit(RLIMIT_NOFILE, &m_Limit);
    }

private:
    rlimit m_Limit;
    std::vector<int> m_Taken;
};
} // namespace

TEST_F(UserDefaultsTest, ValuesKeepTheirTypesAcrossARestart)
{
    using namespace std::string_literals;
    // The s suffix builds the string from the literal's full length, so the zero byte in the
    // middle is kept. Converting from a plain char pointer would cut the text there.
    const std::string awkwardText = "tab\there\nline \\ \"quoted\"\0nul \xF0\x9F\x98\x80"s;
    const std::string awkwardKey = "key\twith\nbreaks\0"s;
    {
        UserDefaults store(m_File);
        // A file that does not exist yet is a normal start and not a load problem.
        EXPECT_EQ(store.TakeLoadProblem(), "");
        store.SetValue("name", std::string("Morrowcart"));
        store.SetValue("awkward", awkwardText);
        store.SetValue("flag", true);
        // The braces pick the exact integer type of the stored value. Most of these numbers sit at
        // the end of their type's range, so a wrong width or sign on the way through the file
        // would change them.
        store.SetValue("small", int8_t{-128});
        store.SetValue("byte", uint8_t{255});
        store.SetValue("short", int16_t{-32768});
        store.SetValue("ushort", uint16_t{65535});
        store.SetValue("int", int32_t{-7});
        store.SetValue("uint", uint32_t{4000000000u});
        store.SetValue("long", std::numeric_limits<int64_t>::min());
        store.SetValue("ulong", std::numeric_limits<uint64_t>::max());
        store.SetValue("float", 0.1f);
        store.SetValue("wholeFloat", 2.0f);
        store.SetValue("tinyFloat", std::numeric_limits<float>::denorm_min());
        store.SetValue("largestFloat", -std::numeric_limits<float>::max());
        store.SetValue("largestDouble", std::numeric_limits<double>::max());
        store.SetValue("double", 0.1);
        store.SetValue("wholeDouble", 3.0);
        // JSON has no number for infinity or NaN, so these need another spelling in the file;
        // ReadsStoredFiles shows infinity as the string "inf".
        store.SetValue("infinite", -std::numeric_limits<double>::infinity());
        store.SetValue("notANumber", std::numeric_limits<float>::quiet_NaN());
        store.SetValue(awkwardKey, std::string("x"));
        ASSERT_TRUE(store.Synchronize()) << store.LastError();
    }

    UserDefaults store(m_File);
    EXPECT_EQ(store.TakeLoadProblem(), "");
    EXPECT_EQ(Held<std::string>(store.ValueForKey("name")), "Morrowcart");
    EXPECT_EQ(Held<std::string>(store.ValueForKey("awkward")), awkwardText);
    EXPECT_TRUE(Held<bool>(store.ValueForKey("flag")));
    EXPECT_EQ(Held<int8_t>(store.ValueForKey("small")), -128);
    EXPECT_EQ(Held<uint8_t>(store.ValueForKey("byte")), 255);
    EXPECT_EQ(Held<int16_t>(store.ValueForKey("short")), -32768);
    EXPECT_EQ(Held<uint16_t>(store.ValueForKey("ushort")), 65535);
    EXPECT_EQ(Held<int32_t>(store.ValueForKey("int")), -7);
    EXPECT_EQ(Held<uint32_t>(store.ValueForKey("uint")), 4000000000u);
    EXPECT_EQ(Held<int64_t>(store.ValueForKey("long")), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Held<uint64_t>(store.ValueForKey("ulong")), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(Held<float>(store.ValueForKey("float")), 0.1f);
    EXPECT_EQ(Held<float>(store.ValueForKey("wholeFloat")), 2.0f);
    EXPECT_EQ(Held<float>(store.ValueForKey("tinyFloat")), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(Held<float>(store.ValueForKey("largestFloat")), -std::numeric_limits<float>::max());
    EXPECT_EQ(Held<double>(store.ValueForKey("largestDouble")), std::numeric_limits<double>::max());
    EXPECT_EQ(Held<double>(store.ValueForKey("double")), 0.1);
    EXPECT_EQ(Held<double>(store.ValueForKey("wholeDouble")), 3.0);
    EXPECT_EQ(Held<double>(store.ValueForKey("infinite")), -std::numeric_limits<double>::infinity());
    // NaN compares unequal to itself, so an equality check could never pass here.
    EXPECT_TRUE(std::isnan(Held<float>(store.ValueForKey("notANumber"))));
    EXPECT_EQ(Held<std::string>(store.ValueForKey(awkwardKey)), "x");
    EXPECT_FALSE(store.ValueForKey("absent").has_value());
}

TEST_F(UserDefaultsTest, TextsThatAreNotUtf8AreRefused)
{
    UserDefaults store(m_File);
    // The byte FF never occurs in UTF-8. Keys are checked as strictly as values.
    EXPECT_FALSE(store.SetValue("bad\xFF", true));
    EXPECT_NE(store.LastError().find("must be valid UTF-8"), std::string::npos) << store.LastError();
    // C0 AF spends two bytes on a character that fits in one, ED A0 80 encodes half of a surrogate
    // pair, and F0 9F 98 lacks the fourth byte that its first one announces. The complete
    // four-byte form is accepted just after.
    EXPECT_FALSE(store.SetValue("overlong", std::string("\xC0\xAF")));
    EXPECT_FALSE(store.SetValue("surrogate", std::string("\xED\xA0\x80")));
    EXPECT_FALSE(store.SetValue("cut", std::string("\xF0\x9F\x98")));
    EXPECT_TRUE(store.SetValue("good", std::string("\xF0\x9F\x98\x80")));
    ASSERT_TRUE(store.Synchronize()) << store.LastError();

    UserDefaults reread(m_File);
    EXPECT_EQ(reread.TakeLoadProblem(), "");
    // A refused SetValue must leave nothing behind, so the save after it writes only the good key.
    for (const char* key : {"bad\xFF", "overlong", "surrogate", "cut"})
        EXPECT_FALSE(reread.ValueForKey(key).has_value()) << key;
    EXPECT_EQ(Held<std::string>(reread.ValueForKey("good")), "\xF0\x9F\x98\x80");
}

TEST_F(UserDefaultsTest, OnlySynchronizedChangesPersistAndKeysNeverBecomePaths)
{
    {
        UserDefaults store(m_File);
        // Keys that look like paths have to end up as plain text inside the one file. The folder
        // listing further down shows that they created nothing elsewhere.
        store.SetValue("../../escape", std::string("a"));
        store.SetValue("/etc/passwd", std::string("b"));
        store.SetValue("gone", std::string("c"));
        ASSERT_TRUE(store.Synchronize());
        store.RemoveValue("gone");
        store.SetValue("unsaved", true);
        ASSERT_TRUE(store.Synchronize());
        // This change comes after the last Synchronize, and the store then goes out of scope. Its
        // absence on reload shows that destruction does not save.
        store.SetValue("never saved", true);
    }
    UserDefaults store(m_File);
    EXPECT_EQ(Held<std::string>(store.ValueForKey("../../escape")), "a");
    EXPECT_EQ(Held<std::string>(store.ValueForKey("/etc/passwd")), "b");
    EXPECT_FALSE(store.ValueForKey("gone").has_value());
    EXPECT_TRUE(store.ValueForKey("unsaved").has_value());
    EXPECT_FALSE(store.ValueForKey("never saved").has_value());

    // One file, no temporary left behind, nothing written outside the store's folder.
    std::vector<fs::path> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_Folder))
        entries.push_back(entry.path());
    EXPECT_EQ(entries.size(), 3u); // config, config/oxlen3d, config/oxlen3d/UserDefaults.json
    // The struct keyword is required because the function stat has the same name and would hide
    // the type.
    struct stat status;
    ASSERT_EQ(stat(fs::path(m_File).parent_path().c_str(), &status), 0);
    // The store created this folder itself, and only the owner may enter or list it. The mask
    // drops the file type bits from the mode.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(UserDefaultsTest, DamagedFilesAreKeptAsideWithoutReplacingEarlierCopies)
{
    // The first text is well-formed JSON with one value of the wrong type; the second breaks off
    // in the middle of a word. Both kinds of damage must lead to the same handling.
    const std::string firstDamage =
        "{\"format\": \"OxlenUserDefaults\", \"version\": 1, \"values\": {\"count\": "
        "{\"type\": \"int32\", \"value\": \"seven\"}}}";
    const std::string secondDamage = "{\"format\": \"OxlenUserDefaults\", \"version\": 1, \"valu";
    WriteText(m_File, firstDamage);
    {
        UserDefaults store(m_File);
        const std::string problem = store.TakeLoadProblem();
        EXPECT_NE(problem.find("is damaged (the value of \"count\" is not a valid int32); it was kept as \"" +
                               m_File + ".corrupt\" and the preferences start empty"),
                  std::string::npos)
            << problem;
        // Taking the problem clears it, so it is reported once.
        EXPECT_EQ(store.TakeLoadProblem(), "");
        // The damaged file was moved and not copied, which leaves the original name free for the
        // next save.
        EXPECT_FALSE(fs::exists(m_File));
        store.SetValue("count", int32_t{7});
        ASSERT_TRUE(store.Synchronize()) << store.LastError();
    }
    EXPECT_EQ(Held<int32_t>(UserDefaults(m_File).ValueForKey("count")), 7);

    // The name ending in .corrupt is still taken by the first damaged file, so this one must go to
    // .corrupt.1 and leave the earlier copy unchanged.
    WriteText(m_File, secondDamage);
    UserDefaults store(m_File);
    EXPECT_NE(store.TakeLoadProblem().find("it was kept as \"" + m_File + ".corrupt.1\""), std::string::npos);
    EXPECT_EQ(ReadText(m_File + ".corrupt"), firstDamage);
    EXPECT_EQ(ReadText(m_File + ".corrupt.1"), secondDamage);
}

TEST_F(UserDefaultsTest, CutFlippedAndOverflowingFilesAreRefusedKeptAsideAndTheStoreStartsEmpty)
{
    StoreKeys({{"name", std::string("Ysolde")}, {"volume", 0.5}});
    const std::string stored = ReadText(m_File);
    std::string flipped = stored;
    // Flipping the top bit turns the opening quote from 0x22 into 0xA2, a byte that cannot start a
    // UTF-8 character.
    flipped[stored.find("\"format\"")] ^= 0x80;
    std::string overflowing = stored;
    // 1e400 is correct JSON syntax but lies beyond the largest double, about 1.8e308, so it earns
    // its own message instead of the one for invalid JSON.
    overflowing.replace(stored.find("0.5"), 3, "1e400");
    struct Case
    {
        std::string text;
        std::string problem;
    };
    const Case cases[] = {
        {stored.substr(0, stored.size() / 2), "it is not valid JSON"},
        {flipped, "it is not valid JSON"},
        {overflowing, "it holds a number too large for a double"},
    };
    for (const Case& c : cases)
    {
        // Removes the copy kept by the previous case as well. Otherwise the second case would be
        // moved to .corrupt.1 and the expected message would not match.
        fs::remove_all(fs::path(m_File).parent_path());
        WriteText(m_File, c.text);
        UserDefaults store(m_File);
        const std::string problem = store.TakeLoadProblem();
        EXPECT_NE(problem.find("is damaged (" + c.problem), std::string::npos) << problem;
        EXPECT_NE(problem.find("it was kept as \"" + m_File + ".corrupt\" and the preferences start empty"),
                  std::string::npos)
            << problem;
        EXPECT_FALSE(store.ValueForKey("name").has_value());
        store.SetValue("name", std::string("Ilse"));
        ASSERT_TRUE(store.Synchronize()) << store.LastError();
        // Saving new values must not touch the copy that was kept aside.
        EXPECT_EQ(ReadText(m_File + ".corrupt"), c.text);
        EXPECT_EQ(Held<std::string>(UserDefaults(m_File).ValueForKey("name")), "Ilse");
    }
}

TEST_F(UserDefaultsTest, DamagedFileThatCannotBeMovedAsideIsNeverOverwritten)
{
    WriteText(m_File, "not a user defaults file\n");
    WriteText(m_File + ".corrupt", "an older copy");
    // Together with the bare .corrupt this takes 100 names, .corrupt.1 to .corrupt.99 being the
    // numbered ones. The store then has no name left to move the damaged file to.
    for (int copy = 1; copy < 100; ++copy)
        WriteText(m_File + ".corrupt." + std::to_string(copy), "an older copy");

    UserDefaults store(m_File);
    const std::string problem = store.TakeLoadProblem();
    EXPECT_NE(problem.find("could not be moved aside"), std::string::npos) << problem;
    store.SetValue("key", true);
    EXPECT_FALSE(store.Synchronize());
    // The save is refused for the same reason as the load, so the unreadable content is not
    // replaced by the new value.
    EXPECT_EQ(store.LastError(), problem);
    EXPECT_EQ(ReadText(m_File), "not a user defaults file\n");
    EXPECT_EQ(ReadText(m_File + ".corrupt.99"), "an older copy");

    // Once a copy's name is free again, the next save moves the file there and writes.
    fs::remove(m_File + ".corrupt.42");
    ASSERT_TRUE(store.Synchronize()) << store.LastError();
    EXPECT_EQ(ReadText(m_File + ".corrupt.42"), "not a user defaults file\n");
    // The move that succeeded during the save produces a new problem text, so the caller still
    // learns where the old file went.
    EXPECT_NE(store.TakeLoadProblem().find("it was kept as"), std::string::npos);
    EXPECT_TRUE(Held<bool>(UserDefaults(m_File).ValueForKey("key")));
}

TEST_F(UserDefaultsTest, FileThatCannotBeReadNowIsLeftAloneAndSavingWaitsForALoad)
{
    StoreKeys({{"kept", int32_t{1}}, {"dropped", std::string("x")}});
    const std::string stored = ReadText(m_File);

    // Held by pointer so that the store can be built while no descriptor is free and still outlive
    // that scope. The descriptors must be released before the checks below, which open files and
    // folders themselves.
    std::unique_ptr<UserDefaults> store;
    {
        AllFileDescriptorsTaken full;
        store = std::make_unique<UserDefaults>(m_File);
    }
    const std::string problem = store->TakeLoadProblem();
    EXPECT_NE(problem.find("could not be read (Too many open files); it was left as it is"),
              std::string::npos)
        << problem;
    // A read failure says nothing about the content, so no .corrupt copy may appear, unlike with a
    // damaged file.
    EXPECT_EQ(NamesBeside(m_File), std::set<std::string>{"UserDefaults.json"});
    EXPECT_EQ(ReadText(m_File), stored);

    store->SetValue("added", true);
    // The store has not read the file yet and does not hold this key. It must still remember the
    // removal and apply it once the stored values arrive.
    store->RemoveValue("dropped");
    {
        AllFileDescriptorsTaken full;
        // Saving now would replace stored values that the store has never seen, so it is refused
        // until a load succeeds.
        EXPECT_FALSE(store->Synchronize());
    }
    EXPECT_NE(store->LastError().find("could not be read"), std::string::npos) << store->LastError();
    EXPECT_EQ(ReadText(m_File), stored);

    // The next load succeeds: the stored values join the changes made meanwhile.
    ASSERT_TRUE(store->Synchronize()) << store->LastError();
    // The value from the file also becomes visible in the store that first failed to load it, not
    // only in a fresh one.
    EXPECT_EQ(Held<int32_t>(store->ValueForKey("kept")), 1);
    UserDefaults reread(m_File);
    EXPECT_EQ(Held<int32_t>(reread.ValueForKey("kept")), 1);
    EXPECT_TRUE(Held<bool>(reread.ValueForKey("added")));
    EXPECT_FALSE(reread.ValueForKey("dropped").has_value());
}

namespace
{
// Runs in a child process with an alarm, so a store that blocks on the path ends the child, not the run.
[[noreturn]] void ExpectRefusedWithoutBlocking(const std::string& file)
{
    // SIGALRM ends the child by default, which does not count as exit code 0, so a blocked store
    // fails the test after ten seconds.
    alarm(10);
    UserDefaults store(file);
    const std::string problem = store.TakeLoadProblem();
    store.SetValue("key", true);
    const bool refused = !store.Synchronize() && store.LastError() == problem;
    const bool reported =
        problem.find("could not be read (it is not a regular file); it was left as it is") !=
        std::string::npos;
    // The test framework captures the child's standard error and shows it when the expectation
    // fails, which makes the actual message visible.
    std::fprintf(stderr, "%s\n", problem.c_str());
    // Ends the child without running exit handlers or static destructors, which were set up for
    // the parent process.
    std::_Exit(refused && reported ? 0 : 1);
}
} // namespace

TEST_F(UserDefaultsTest, PathThatIsNotARegularFileIsLeftAloneWithoutBlocking)
{
    fs::create_directories(fs::path(m_File).parent_path());
    // A plain open of a FIFO for reading waits until some process opens it for writing, and here
    // none does.
    ASSERT_EQ(mkfifo(m_File.c_str(), 0600), 0);
    EXPECT_EXIT(ExpectRefusedWithoutBlocking(m_File), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::is_fifo(m_File));

    fs::remove(m_File);
    // A folder, even a filled one, could be renamed like a file. Finding "inside" at its old place
    // shows that it was not moved aside as damaged.
    fs::create_directories(fs::path(m_File) / "inside");
    EXPECT_EXIT(ExpectRefusedWithoutBlocking(m_File), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::is_directory(fs::path(m_File) / "inside"));
    EXPECT_EQ(NamesBeside(m_File), std::set<std::string>{"UserDefaults.json"});
}

TEST_F(UserDefaultsTest, SymbolicLinkIsReadAndWrittenThrough)
{
    const fs::path dotfiles = m_Folder / "dotfiles";
    fs::create_directories(dotfiles);
    fs::create_directories(fs::path(m_File).parent_path());
    // Relative, through a second link, and naming no file until the first save.
    fs::create_symlink("../../dotfiles/link", m_File);
    // A relative target is resolved from the folder of its own link: ../../dotfiles/link counts
    // from config/oxlen3d, and prefs.json from dotfiles. Resolving both from one folder would miss
    // the file.
    fs::create_symlink("prefs.json", dotfiles / "link");

    StoreKeys({{"first", int32_t{1}}});
    // Builds a new store, which must read the first key through both links in order to keep it.
    StoreKeys({{"second", int32_t{2}}});

    EXPECT_TRUE(fs::is_symlink(m_File));
    EXPECT_TRUE(fs::is_symlink(dotfiles / "link"));
    // symlink_status does not follow links, so this shows that prefs.json is itself a regular
    // file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dotfiles / "prefs.json")));
    EXPECT_EQ(NamesBeside(m_File), std::set<std::string>{"UserDefaults.json"});
    EXPECT_EQ(NamesBeside(dotfiles / "prefs.json"), (std::set<std::string>{"link", "prefs.json"}));
    UserDefaults reread(m_File);
    EXPECT_EQ(Held<int32_t>(reread.ValueForKey("first")), 1);
    EXPECT_EQ(Held<int32_t>(reread.ValueForKey("second")), 2);

    fs::remove(dotfiles / "link");
    // Now the two links point at each other, so opening the path can never reach a file. That is a
    // read failure and not damage, and the links stay as they are.
    fs::create_symlink("../config/oxlen3d/UserDefaults.json", dotfiles / "link");
    UserDefaults looped(m_File);
    EXPECT_NE(looped.TakeLoadProblem().find("symbolic links); it was left as it is"), std::string::npos);
}

TEST_F(UserDefaultsTest, TemporariesOfKilledSavesAreRemovedButNotOnesBeingWritten)
{
    StoreKeys({{"start", true}});
    // One mebibyte makes a save long enough for a kill to land in the middle of it.
    const std::string bulk(1 << 20, 'b');
    // The wait before the kill goes from 5 to 61 ms in steps of 8 ms, starting over after eight
    // rounds.
    for (int round = 0; round < 20; ++round)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // The child saves in an endless loop and never returns to the test framework. Only
            // SIGKILL ends it, which leaves it no chance to tidy up its temporary.
            UserDefaults store(m_File);
            for (int save = 0;; ++save)
            {
                store.SetValue("bulk", bulk + std::to_string(save));
                store.Synchronize();
            }
        }
        // A save takes some milliseconds here; the kills land at different points of it.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 8 * (round % 8)));
        kill(child, SIGKILL);
        // Waits until the child is really gone, so that its locks are released before the next
        // round or the final load looks at the folder.
        waitpid(child, nullptr, 0);
    }
    // A live writer in the middle of its save holds its temporary locked.
    const std::string beingWritten = m_File + ".saving-Ab12Cd";
    WriteText(beingWritten, "half");
    const int writer = open(beingWritten.c_str(), O_RDONLY | O_CLOEXEC);
    // An flock lock belongs to the open file and not to the process, so the store sees this one as
    // foreign although both live in the same process. A read-only descriptor is enough to take it.
    ASSERT_EQ(flock(writer, LOCK_EX), 0);
    // Two near misses of the temporary's name: one ends in seven characters instead of six, the
    // other belongs to a different file. A looser match would delete them.
    const std::set<std::string> others = {"UserDefaults.json.saving-toolong", "Other.json.saving-Ef34Gh"};
    for (const std::string& other : others)
        WriteText(fs::path(m_File).parent_path() / other, "not ours");

    UserDefaults loaded(m_File);
    // However a kill fell, UserDefaults.json itself must be whole. Loading alone is enough to
    // clear the leftovers, as no save comes before the comparison.
    EXPECT_EQ(loaded.TakeLoadProblem(), "");
    std::set<std::string> expected = others;
    expected.insert({"UserDefaults.json", "UserDefaults.json.saving-Ab12Cd"});
    EXPECT_EQ(NamesBeside(m_File), expected);

    // Its writer gone, the next save removes it.
    close(writer);
    loaded.SetValue("start", false);
    ASSERT_TRUE(loaded.Synchronize()) << loaded.LastError();
    expected.erase("UserDefaults.json.saving-Ab12Cd");
    EXPECT_EQ(NamesBeside(m_File), expected);
}

TEST_F(UserDefaultsTest, FailedWriteKeepsTheChangesUnsaved)
{
    fs::create_directories(m_Folder / "config");
    // With a regular file in the place of the folder, neither the load nor the save can reach the
    // path.
    std::ofstream(m_Folder / "config" / "oxlen3d") << "a file where the folder should be";

    UserDefaults store(m_File);
    store.SetValue("key", std::string("value"));
    EXPECT_FALSE(store.Synchronize());
    EXPECT_NE(store.LastError().find("is not a folder"), std::string::npos) << store.LastError();

    fs::remove(m_Folder / "config" / "oxlen3d");
    // The value is not set again: the failed save kept it pending, and this one writes it.
    EXPECT_TRUE(store.Synchronize());
    EXPECT_EQ(Held<std::string>(UserDefaults(m_File).ValueForKey("key")), "value");
}

TEST_F(UserDefaultsTest, ConcurrentWritersAndSynchronize)
{
    UserDefaults store(m_File);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread)
        threads.emplace_back(
            [&store, thread]
            {
                for (int index = 0; index < 200; ++index)
                {
                    store.SetValue("key" + std::to_string(thread) + "_" + std::to_string(index),
                                   int32_t{index});
                    // True at 0, 50, 100 and 150, so each thread saves four times while the others
                    // are still adding keys.
                    if (index % 50 == 0)
                        store.Synchronize();
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    // Keys set after a thread's last save, such as key3_199, may reach the disk only through this
    // one.
    ASSERT_TRUE(store.Synchronize());
    UserDefaults reread(m_File);
    EXPECT_EQ(Held<int32_t>(reread.ValueForKey("key3_199")), 199);
    EXPECT_EQ(Held<int32_t>(reread.ValueForKey("key0_0")), 0);
}

TEST(UserDefaultsFile, ReadsStoredFiles)
{
    const std::string text = R"({
  "format": "OxlenUserDefaults",
  "version": 1,
  "values": {
    "OxlenGraphicsQuality": {"type": "int32", "value": 3},
    "PlayerName": {"type": "string", "value": "Ysolde \u00e9\ud83d\ude00"},
    "StatsDone": {"type": "string", "value": "yes"},
    "Music": {"type": "bool", "value": false},
    "Seed": {"type": "uint64", "value": 18446744073709551615},
    "Volume": {"type": "float", "value": 1},
    "Far": {"type": "double", "value": "inf"}
  }
})";
    UserDefaultsMap values;
    std::string problem;
    ASSERT_TRUE(ParseUserDefaults(text, values, problem)) << problem;
    const UserDefaultsMap expected = {
        {"OxlenGraphicsQuality", int32_t{3}},
        {"PlayerName", std::string("Ysolde \xC3\xA9\xF0\x9F\x98\x80")},
        {"StatsDone", std::string("yes")},
        {"Music", false},
        {"Seed", std::numeric_limits<uint64_t>::max()},
        {"Volume", 1.0f},
        {"Far", std::numeric_limits<double>::infinity()},
    };
    // The comparison covers the held types as well as the values, so an int32 read as an int64
    // would fail.
    EXPECT_EQ(values, expected);
    // The first 50 characters are exactly the opening brace and the two lines after it.
    EXPECT_EQ(SerializeUserDefaults(values).substr(0, 50),
              "{\n  \"format\": \"OxlenUserDefaults\",\n  \"version\": 1,");
}

TEST(UserDefaultsFile, DamagedFilesAreRefusedWhole)
{
    // Holds one good entry and leaves the object open for each case to finish. A refused file must
    // drop that entry too, so the map has to be empty afterwards.
    const std::string head =
        R"({"format": "OxlenUserDefaults", "version": 1, "values": {"good": {"type": "bool", "value": true}, )";
    struct Case
    {
        std::string text;
        std::string problem;
    };
    // Byte positions count from 1: head is 98 bytes long, so ending there is reported at 99, and a
    // bad byte after one more quote at 100. A number that fits a double but not its type, such as
    // 1e39 for a float, blames the value; one beyond every double blames the file, even where the
    // version stands. 3.4028236e38 lies just above the largest float.
    const Case cases[] = {
        {"", "it is not valid JSON: the error is at byte 1"},
        {"OxlenUserDefaults 1\nbool\tflag\ttrue\n", "it is not valid JSON: the error is at byte 1"},
        {head, "it is not valid JSON: the error is at byte 99"},
        {"[1, 2]", "it is not a user defaults file"},
        {R"({"format": "Other", "version": 1, "values": {}})", "it is not a user defaults file"},
        {R"({"format": "OxlenUserDefaults", "version": 2, "values": {}})", "its version is not 1"},
        {R"({"format": "OxlenUserDefaults", "version": 1})", "it holds no \"values\" object"},
        {head + R"("a": 5}})", "the value of \"a\" is not an object with a \"type\" and a \"value\""},
        {head + R"("a": {"type": "int32"}}})",
         "the value of \"a\" is not an object with a \"type\" and a \"value\""},
        {head + R"("a": {"type": "int128", "value": 1}}})",
         "the value of \"a\" has the unknown type \"int128\""},
        {head + R"("a\tb": {"type": "int8", "value": 128}}})", "the value of \"a\\tb\" is not a valid int8"},
        {head + R"("a": {"type": "uint32", "value": -1}}})", "the value of \"a\" is not a valid uint32"},
        {head + R"("a": {"type": "int32", "value": 1.5}}})", "the value of \"a\" is not a valid int32"},
        {head + R"("a": {"type": "bool", "value": "yes"}}})", "the value of \"a\" is not a valid bool"},
        {head + R"("a": {"type": "float", "value": 1e39}}})", "the value of \"a\" is not a valid float"},
        {head + R"("a": {"type": "double", "value": "infinity"}}})",
         "the value of \"a\" is not a valid double"},
        {head + R"("a": {"type": "string", "value": 5}}})", "the value of \"a\" is not a valid string"},
        {head + "\"\xFF\": {\"type\": \"bool\", \"value\": true}}}",
         "it is not valid JSON: the error is at byte 100"},
        {head + R"("a": {"type": "double", "value": 1e400}}})", "it holds a number too large for a double"},
        {head + R"("a": {"type": "float", "value": -1e446744073709551615}}})",
         "it holds a number too large for a double"},
        {R"({"format": "OxlenUserDefaults", "version": 1e309, "values": {}})",
         "it holds a number too large for a double"},
        {head + R"("a": {"type": "float", "value": 3.4028236e38}}})",
         "the value of \"a\" is not a valid float"},
    };
    for (const Case& c : cases)
    {
        UserDefaultsMap values;
        std::string problem;
        EXPECT_FALSE(ParseUserDefaults(c.text, values, problem)) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
        EXPECT_TRUE(values.empty()) << c.text;
    }
}

TEST(UserDefaultsPath, FollowsTheConfigFolderVariables)
{
    const char* savedHome = std::getenv("HOME");
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    // Copied before the first setenv, which may invalidate the text that getenv points to. After
    // that the two pointers are only compared with null.
    const std::string home = savedHome != nullptr ? savedHome : "";
    const std::string config = savedConfig != nullptr ? savedConfig : "";

    setenv("HOME", "/home/player", 1);
    setenv("XDG_CONFIG_HOME", "/srv/config", 1);
    EXPECT_EQ(UserDefaults::StandardFilePath(), "/srv/config/oxlen3d/UserDefaults.json");
    // A relative folder is ignored as if the variable were unset, so the path falls back to
    // .config under HOME.
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    EXPECT_EQ(UserDefaults::StandardFilePath(), "/home/player/.config/oxlen3d/UserDefaults.json");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(UserDefaults::StandardFilePath(), "/home/player/.config/oxlen3d/UserDefaults.json");
    setenv("HOME", "", 1);
    EXPECT_EQ(UserDefaults::StandardFilePath(), "");

    UserDefaults nowhere("");
    nowhere.SetValue("key", true);
    EXPECT_FALSE(nowhere.Synchronize());
    EXPECT_NE(nowhere.LastError().find("no user config folder"), std::string::npos);

    // A variable that was unset is unset again rather than left empty, so later tests in this
    // process see the old environment. The checks above do not return on failure, so this is
    // always reached.
    savedHome != nullptr ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
    savedConfig != nullptr ? setenv("XDG_CONFIG_HOME", config.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
}
