/*
 * Checks the reader of property lists on texts given in memory, then Bundle on real files in a
 * temporary folder. The parser tests cover the kinds of value that are kept, those left out, and
 * damaged texts, which must give no dictionary but a reason. The Bundle test goes through a
 * missing, a damaged and a good file in turn, where damage must end in an empty dictionary and a
 * report on standard error.
 */
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/InfoPlist.h"
#include "Runtime/testsupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

namespace fs = std::filesystem;

namespace
{
// Wraps the entries in the usual header and root elements. Callers pass the markup ready-made,
// since nothing is escaped here.
std::string Plist(const std::string& dictionary)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           dictionary + "</dict>\n</plist>\n";
}
} // namespace

TEST(InfoPlist, ReadsTheFourValueKindsAndLeavesOthersOut)
{
    std::string problem;
    const std::optional<PlistDictionary> info = ParseInfoPlist(
        Plist("  <key>UIStatusBarHidden</key><true/>\n"
              "  <key>Off</key><false />\n"
              "  <!-- a comment -->\n"
              "  <key>Oxlen_LoadingActivityIndicatorStyle</key><integer>-2</integer>\n"
              "  <key>UIStatusBarStyle</key><string>UIStatusBar&amp;Black &lt;Opaque&gt;</string>\n"
              "  "
              "<key>UISupportedInterfaceOrientations</key><array><string>UIInterfaceOrientationPortrait</"
              "string>"
              "<string>UIInterfaceOrientationLandscapeLeft</string></array>\n"
              "  <key>Empty</key><array/>\n"
              "  <key>Real</key><real>1.5</real>\n"
              "  <key>Nested</key><dict><key>a</key><true/></dict>\n"
              "  <key>Mixed</key><array><string>a</string><integer>1</integer></array>\n"
              "  <key>Widest</key><integer>-9223372036854775808</integer>\n"),
        problem);
    ASSERT_TRUE(info.has_value()) << problem;
    // Ten keys go in. Real, Nested and Mixed are left out without making the whole text fail,
    // which leaves seven; an array with one item that is not a string is dropped as a whole.
    EXPECT_EQ(info->size(), 7u);
    // The lowest 64-bit value has no positive counterpart in int64_t, so a reader that parsed the
    // digits first and then negated them would fail here.
    EXPECT_EQ(std::get<int64_t>(info->at("Widest")), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(std::get<bool>(info->at("UIStatusBarHidden")), true);
    EXPECT_EQ(std::get<bool>(info->at("Off")), false);
    EXPECT_EQ(std::get<int64_t>(info->at("Oxlen_LoadingActivityIndicatorStyle")), -2);
    EXPECT_EQ(std::get<std::string>(info->at("UIStatusBarStyle")), "UIStatusBar&Black <Opaque>");
    EXPECT_EQ(
        std::get<std::vector<std::string>>(info->at("UISupportedInterfaceOrientations")),
        (std::vector<std::string>{"UIInterfaceOrientationPortrait", "UIInterfaceOrientationLandscapeLeft"}));
    EXPECT_TRUE(std::get<std::vector<std::string>>(info->at("Empty")).empty());
}

TEST(InfoPlist, DamagedTextsAreRefusedWithAReason)
{
    // The cases cover texts that end too early, a key without a value, a value before its key,
    // tags that do not match, an unknown entity, a root that is not a dictionary, text after the
    // end, and integers that are malformed, empty or too large.
    const char* const damaged[] = {
        "",
        "<plist><dict><key>a</key><true/></dict>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><true/><key>a</key></dict></plist>",
        "<plist><dict><key>a</key><string>x</dict></plist>",
        "<plist><dict><key>a</key><string>&bogus;</string></dict></plist>",
        "<plist><array/></plist>",
        "<plist><dict/></plist> trailing",
        "<plist><dict><key>a",
        "<plist><dict><key>a</key><integer>12x</integer></dict></plist>",
        "<plist><dict><key>a</key><integer></integer></dict></plist>",
        "<plist><dict><key>a</key><integer>1e400</integer></dict></plist>",
        "<plist><dict><key>a</key><integer>9223372036854775808</integer></dict></plist>",
    };
    for (const char* text : damaged)
    {
        std::string problem;
        EXPECT_FALSE(ParseInfoPlist(text, problem).has_value()) << text;
        EXPECT_FALSE(problem.empty()) << text;
    }
    // A number that does not fit is refused, not cut or left out unseen.
    std::string overflow;
    // This is one below the lowest 64-bit value; the reason must name the key it belongs to.
    EXPECT_FALSE(ParseInfoPlist(Plist("<key>Count</key><integer>-9223372036854775809</integer>"), overflow));
    EXPECT_EQ(overflow, "the value of \"Count\" is not an integer of 64 bits");

    // Ten thousand open arrays must come back as a refusal. A reader that recursed without a limit
    // could run out of stack instead and end the whole test program.
    std::string deep = "<plist><dict><key>a</key>";
    for (int i = 0; i < 10000; ++i)
        deep += "<array>";
    std::string problem;
    EXPECT_FALSE(ParseInfoPlist(deep, problem).has_value());
}

TEST(Bundle, ADamagedInformationFileIsReportedAndReadAsEmpty)
{
    TemporaryFolder temporary;
    ASSERT_FALSE(temporary.Path().empty());
    const fs::path folder = temporary.Path();

    // A folder without an information file gives an empty dictionary.
    Bundle missing(folder.string());
    EXPECT_TRUE(missing.InfoDictionary().empty());

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next Bundle reads it.
    std::ofstream(folder / "Info.plist") << "<plist><dict><key>a</key>";
    // Constructed before the capture begins, so the report has to come from the InfoDictionary
    // call below to be seen.
    Bundle damaged(folder.string());
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(damaged.InfoDictionary().empty());
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("Info.plist is damaged"), std::string::npos) << report;

    std::ofstream(folder / "Info.plist")
        << Plist("<key>UILaunchStoryboardName</key><string>LaunchScreen-iPhone</string>");
    // A fresh Bundle is used for each state of the file, so the result does not depend on whether
    // an earlier object keeps what it read.
    Bundle good(folder.string());
    EXPECT_EQ(std::get<std::string>(good.InfoDictionary().at("UILaunchStoryboardName")),
              "LaunchScreen-iPhone");
    EXPECT_EQ(good.BundlePath(), folder.string());
}
