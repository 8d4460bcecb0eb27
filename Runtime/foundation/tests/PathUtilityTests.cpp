#include "Runtime/foundation/files/FolderHelpers.h"
#include "Runtime/foundation/files/PathUtilities.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
struct PathCase
{
    const char* input;
    const char* expected;
};

struct PairCase
{
    const char* a;
    const char* b;
    const char* expected;
};
} // namespace

TEST(PathUtilities, JoinPathPutsOneSlashAtTheSeam)
{
    const PairCase cases[] = {
        {"a", "b", "a/b"},    {"a/", "b", "a/b"},    {"a", "/b", "a/b"},   {"a/", "/b", "a/b"},
        {"a//", "b", "a//b"}, {"/", "/x", "/x"},     {"a", "", "a"},       {"", "b", "b"},
        {"", "", ""},         {"a/", "//b", "a//b"}, {"docs", "", "docs"},
    };
    for (const PairCase& c : cases)
        EXPECT_EQ(JoinPath(c.a, c.b), c.expected) << c.a << " + " << c.b;
}

TEST(PathUtilities, ExtensionsLookOnlyAtTheLastComponent)
{
    EXPECT_EQ(AddPathExtension("a", "bak"), "a.bak");
    EXPECT_EQ(AddPathExtension("a", ""), "a");

    const PathCase extensions[] = {
        {"a.tar.gz", "gz"}, {"dir.old/file", ""}, {"file", ""}, {"dir/.hidden", "hidden"}, {"a.", ""},
    };
    for (const PathCase& c : extensions)
        EXPECT_EQ(GetPathExtension(c.input), c.expected) << c.input;

    const PathCase removed[] = {
        {"a.tar.gz", "a.tar"},
        {"dir/.hidden", "dir/"},
        {"dir.old/file", "dir.old/file"},
        {"plain", "plain"},
    };
    for (const PathCase& c : removed)
        EXPECT_EQ(RemovePathExtension(c.input), c.expected) << c.input;
}

TEST(PathUtilities, ParentAndLastComponent)
{
    const PathCase parents[] = {
        {"a/b/c", "a/b"}, {"a/b/", "a"}, {"a//b", "a"}, {"/a", "/"},    {"a", ""},
        {"/", ""},        {"//a", "/"},  {"", ""},      {"a/b//", "a"},
    };
    for (const PathCase& c : parents)
        EXPECT_EQ(ParentPath(c.input), c.expected) << c.input;

    EXPECT_EQ(LastPathComponent("a/b/c"), "c");
    EXPECT_EQ(LastPathComponent("name"), "name");
    EXPECT_EQ(LastPathComponent("a/"), "");
}

TEST(PathUtilities, SplitStripAndBackslashes)
{
    const char* text = "/a//b/";
    EXPECT_EQ(SplitPathComponents(text, std::strlen(text), '/'), (std::vector<EngineString>{"a", "b"}));
    EXPECT_TRUE(SplitPathComponents("///", 3, '/').empty());
    // The length bounds the walk, not the terminator.
    EXPECT_EQ(SplitPathComponents("x;y;z", 3, ';'), (std::vector<EngineString>{"x", "y"}));

    const PathCase stripped[] = {{"/x", "x"}, {"//x", "//x"}, {"/", "/"}, {"x", "x"}, {"", ""}};
    for (const PathCase& c : stripped)
        EXPECT_EQ(StripLeadingSlash(c.input), c.expected) << c.input;

    char windows[] = "C:\\dir\\file";
    ReplaceBackslashes(windows);
    EXPECT_STREQ(windows, "C:/dir/file");
}

TEST(PathUtilities, SkipPathComponentsStopsAfterTheCountedSlash)
{
    EXPECT_EQ(SkipPathComponents("a/b/c/d", 0, 2), 4u);
    EXPECT_EQ(SkipPathComponents("a/b", 0, 5), 2u);
    EXPECT_EQ(SkipPathComponents("abc", 1, 1), 1u);
    EXPECT_EQ(SkipPathComponents("a/b", 0, 0), 0u);
    EXPECT_EQ(SkipPathComponents("ab/", 0, 1), 3u);
}

TEST(PathUtilities, RemoveVolumePrefix)
{
    const PathCase cases[] = {
        {"//?/C:/dir/f", "/dir/f"},
        {"//?/UNC/srv/share/dir", "/dir"},
        {"\\\\?\\UNC\\srv\\share\\dir", "/dir"},
        {"//./pipe/x", "/x"},
        {"//srv/share/dir", "/dir"},
        {"C:/x", "/x"},
        {"mem:/a", "/a"},
        {"/plain/path", "/plain/path"},
        {"//?/", ""},
        {"//", ""},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(RemoveVolumePrefix(c.input), c.expected) << c.input;
}

TEST(PathUtilities, NormalizePath)
{
    struct Case
    {
        const char* input;
        int flags;
        const char* expected;
    };
    const Case cases[] = {
        {"/a/./b/../c/", 0, "/a/c/"},
        {"a/../../b", 0, "../b"},
        {"../../b", 0, "b"},
        {"/", 0, ""},
        {"", 0, ""},
        {"/../a/b", kNormalizePathRelative, "a/b"},
        {"/../a/b", 0, "/../a/b"},
        {"C:\\dir\\..\\x", 0, "/x"},
        {"a////b", 0, "a/b"},
        {"a/b/..", 0, "a"},
        {"./.", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizePath(c.input, c.flags), c.expected) << c.input << " flags " << c.flags;
}

TEST(PathUtilities, SkipPathPrefix)
{
    struct Case
    {
        const char* path;
        const char* prefix;
        bool anchored;
        const char* rest;
    };
    const Case cases[] = {
        {"/var/app/Data//file", "/var/app/Data", true, "file"},
        {"/var/app/Data//file", "/other", true, "var/app/Data//file"},
        {"x/var/app/Data/file", "/var/app/Data", true, "x/var/app/Data/file"},
        {"x/var/app/Data/file", "/var/app/Data", false, "file"},
        {"mem://a/b", "mem:", false, "a/b"},
        {"//lead", "", true, "lead"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(SkipPathPrefix(c.path, c.prefix, std::strlen(c.prefix), c.anchored), c.rest) << c.path;
}
