#include "Platform/Foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace
{
class UserDefaultsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "oxlen-userdefaults-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Folder = pattern;
        m_File = (m_Folder / "config" / "oxlen3d" / "UserDefaults.txt").string();
    }
    void TearDown() override { fs::remove_all(m_Folder); }

    static std::string ReadText(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteText(const std::string& text)
    {
        fs::create_directories(fs::path(m_File).parent_path());
        std::ofstream(m_File, std::ios::binary) << text;
    }

    fs::path m_Folder;
    std::string m_File;
};

template <typename T> T Held(const std::optional<UserDefaultsValue>& value)
{
    EXPECT_TRUE(value.has_value());
    EXPECT_TRUE(value.has_value() && std::holds_alternative<T>(*value));
    return value.has_value() && std::holds_alternative<T>(*value) ? std::get<T>(*value) : T{};
}
} // namespace

TEST_F(UserDefaultsTest, ValuesKeepTheirTypesAcrossARestart)
{
    const std::string awkwardText = std::string("tab\there\nline \\ back\0nul \xF0\x9F\x98\x80", 30);
    {
        UserDefaults store(m_File);
        EXPECT_EQ(store.TakeLoadProblem(), "");
        store.SetValue("name", std::string("Morrowcart"));
        store.SetValue("awkward", awkwardText);
        store.SetValue("flag", true);
        store.SetValue("small", int8_t{-128});
        store.SetValue("byte", uint8_t{255});
        store.SetValue("short", int16_t{-32768});
        store.SetValue("ushort", uint16_t{65535});
        store.SetValue("int", int32_t{-7});
        store.SetValue("uint", uint32_t{4000000000u});
        store.SetValue("long", std::numeric_limits<int64_t>::min());
        store.SetValue("ulong", std::numeric_limits<uint64_t>::max());
        store.SetValue("float", 0.1f);
        store.SetValue("double", 0.1);
        store.SetValue("infinite", -std::numeric_limits<double>::infinity());
        store.SetValue(std::string("key\twith\nbreaks\0", 16), std::string("x"));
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
    EXPECT_EQ(Held<double>(store.ValueForKey("double")), 0.1);
    EXPECT_EQ(Held<double>(store.ValueForKey("infinite")), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(Held<std::string>(store.ValueForKey(std::string("key\twith\nbreaks\0", 16))), "x");
    EXPECT_FALSE(store.ValueForKey("absent").has_value());
}

TEST_F(UserDefaultsTest, OnlySynchronizedChangesPersistAndKeysNeverBecomePaths)
{
    {
        UserDefaults store(m_File);
        store.SetValue("../../escape", std::string("a"));
        store.SetValue("/etc/passwd", std::string("b"));
        store.SetValue("gone", std::string("c"));
        ASSERT_TRUE(store.Synchronize());
        store.RemoveValue("gone");
        store.SetValue("unsaved", true);
        ASSERT_TRUE(store.Synchronize());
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
    EXPECT_EQ(entries.size(), 3u); // config, config/oxlen3d, config/oxlen3d/UserDefaults.txt
    struct stat status;
    ASSERT_EQ(stat(fs::path(m_File).parent_path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(UserDefaultsTest, DamagedFileIsKeptAsideAndReported)
{
    const std::string damaged = "OxlenUserDefaults 1\nint32\tcount\tseven\n";
    WriteText(damaged);

    UserDefaults store(m_File);
    const std::string problem = store.TakeLoadProblem();
    EXPECT_NE(problem.find("could not be read (line 2: the value is not a valid int32)"), std::string::npos)
        << problem;
    EXPECT_NE(problem.find("it was kept as \"" + m_File + ".corrupt\""), std::string::npos) << problem;
    EXPECT_EQ(store.TakeLoadProblem(), "");
    EXPECT_EQ(ReadText(m_File + ".corrupt"), damaged);
    EXPECT_FALSE(fs::exists(m_File));

    store.SetValue("count", int32_t{7});
    ASSERT_TRUE(store.Synchronize());
    EXPECT_EQ(ReadText(m_File + ".corrupt"), damaged);
    EXPECT_EQ(Held<int32_t>(UserDefaults(m_File).ValueForKey("count")), 7);
}

TEST_F(UserDefaultsTest, FileThatCannotBeMovedAsideIsNeverOverwritten)
{
    WriteText("not a user defaults file\n");
    fs::create_directories(m_File + ".corrupt/occupied");

    UserDefaults store(m_File);
    EXPECT_NE(store.TakeLoadProblem().find("will not be overwritten"), std::string::npos);
    store.SetValue("key", true);
    EXPECT_FALSE(store.Synchronize());
    EXPECT_NE(store.LastError().find("is kept in place"), std::string::npos);
    EXPECT_EQ(ReadText(m_File), "not a user defaults file\n");
}

TEST_F(UserDefaultsTest, FailedWriteKeepsTheChangesUnsaved)
{
    fs::create_directories(m_Folder / "config");
    std::ofstream(m_Folder / "config" / "oxlen3d") << "a file where the folder should be";

    UserDefaults store(m_File);
    store.SetValue("key", std::string("value"));
    EXPECT_FALSE(store.Synchronize());
    EXPECT_NE(store.LastError().find("is not a folder"), std::string::npos) << store.LastError();

    fs::remove(m_Folder / "config" / "oxlen3d");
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
                    if (index % 50 == 0)
                        store.Synchronize();
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_TRUE(store.Synchronize());
    UserDefaults reread(m_File);
    EXPECT_EQ(Held<int32_t>(reread.ValueForKey("key3_199")), 199);
    EXPECT_EQ(Held<int32_t>(reread.ValueForKey("key0_0")), 0);
}

TEST(UserDefaultsFile, DamagedTextsAreRefusedWhole)
{
    struct Case
    {
        std::string text;
        std::string problem;
    };
    const Case cases[] = {
        {"", "it is empty"},
        {"SomethingElse 1\n", "it does not start with \"OxlenUserDefaults 1\""},
        {"OxlenUserDefaults 1\nbool\tflag\ttrue", "line 2 is cut off"},
        {"OxlenUserDefaults 1\nbool\tflag\n", "line 2: it does not hold a type, a key and a value"},
        {"OxlenUserDefaults 1\nbool\tflag\ttrue\textra\n",
         "line 2: it does not hold a type, a key and a value"},
        {"OxlenUserDefaults 1\nint128\tbig\t1\n", "line 2: unknown type \"int128\""},
        {"OxlenUserDefaults 1\nint8\tsmall\t128\n", "line 2: the value is not a valid int8"},
        {"OxlenUserDefaults 1\nuint32\tcount\t-1\n", "line 2: the value is not a valid uint32"},
        {"OxlenUserDefaults 1\nbool\tflag\tyes\n", "line 2: the value is not a valid bool"},
        {"OxlenUserDefaults 1\ndouble\tx\t1.5x\n", "line 2: the value is not a valid double"},
        {"OxlenUserDefaults 1\nstring\tname\tbad\\q\n", "line 2: the value is not a valid string"},
        {"OxlenUserDefaults 1\nstring\tna\\\tme\tx\n", "line 2: it does not hold a type, a key and a value"},
        {"OxlenUserDefaults 1\nstring\tk\\\tx\n", "line 2: the key holds a bad escape"},
        {"OxlenUserDefaults 1\nbool\ta\ttrue\nbool\ta\tfalse\n", "line 3: the key appears twice"},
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
    const std::string home = savedHome != nullptr ? savedHome : "";
    const std::string config = savedConfig != nullptr ? savedConfig : "";

    setenv("HOME", "/home/player", 1);
    setenv("XDG_CONFIG_HOME", "/srv/config", 1);
    EXPECT_EQ(UserDefaults::StandardFilePath(), "/srv/config/oxlen3d/UserDefaults.txt");
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    EXPECT_EQ(UserDefaults::StandardFilePath(), "/home/player/.config/oxlen3d/UserDefaults.txt");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(UserDefaults::StandardFilePath(), "/home/player/.config/oxlen3d/UserDefaults.txt");
    setenv("HOME", "", 1);
    EXPECT_EQ(UserDefaults::StandardFilePath(), "");

    UserDefaults nowhere("");
    nowhere.SetValue("key", true);
    EXPECT_FALSE(nowhere.Synchronize());
    EXPECT_NE(nowhere.LastError().find("no user config folder"), std::string::npos);

    savedHome != nullptr ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
    savedConfig != nullptr ? setenv("XDG_CONFIG_HOME", config.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
}
