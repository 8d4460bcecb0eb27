/*
 * Checks the device facts against the system calls they must agree with, and the vendor identifier
 * through both its getter and the store beneath it. The getter test reads the library folder's
 * file back, while the store tests work in folders of their own under HOME and so leave that file
 * alone. HOME must be set before they run, since those paths are built from it.
 */
#include "Platform/Device/ApplicationFolders.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/SystemFacts.h"
#include "Platform/Device/VendorIdentifierStore.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/utsname.h>
#include <unistd.h>

namespace
{
// XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX in upper-case hexadecimal, Y one of 8, 9, A, B.
bool IsUpperUuid(const std::string& text)
{
    // The length is tested first, so indexes 14 and 19 are in range when they are read. They are
    // the first digits of the third and fourth groups: 8 + 1 + 4 + 1 = 14 and 14 + 4 + 1 = 19.
    if (text.size() != 36 || text[14] != '4' || std::string("89AB").find(text[19]) == std::string::npos)
        return false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex =
            std::isdigit(static_cast<unsigned char>(text[i])) || (text[i] >= 'A' && text[i] <= 'F');
        // A dash is required at the four group boundaries and refused elsewhere; lower-case digits
        // fail because hex accepts only 0-9 and A-F.
        if (dash ? text[i] != '-' : !hex)
            return false;
    }
    return true;
}
} // namespace

TEST(DeviceFacts, SystemTextsAndCounts)
{
    utsname names;
    ASSERT_EQ(uname(&names), 0);
    EXPECT_STREQ(GetSystemName(), names.sysname);
    EXPECT_STREQ(GetSystemVersion(), names.release);
    // The zeroed array and the byte held back keep the name terminated even when it fills the
    // buffer.
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof(host) - 1), 0);
    EXPECT_STREQ(GetDeviceName(), host);

    EXPECT_EQ(GetProcessorCount(), sysconf(_SC_NPROCESSORS_ONLN));
    EXPECT_GT(GetProcessorCount(), 0);
    const uint64_t memory = SystemPhysicalMemoryBytes();
    // The page count is widened before the multiplication, so the product is computed in 64 bits.
    EXPECT_EQ(memory, static_cast<uint64_t>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE));
    EXPECT_GT(memory, 0u);
}

TEST(DeviceFacts, VendorIdentifierIsKeptInTheLibraryFolder)
{
    const std::string identifier = GetVendorIdentifier();
    EXPECT_TRUE(IsUpperUuid(identifier)) << identifier;
    EXPECT_STREQ(GetDeviceUniqueIdentifier(), identifier.c_str());

    std::ifstream stored(std::string(GetLibraryFolder()) + "/vendor-identifier");
    std::string line;
    ASSERT_TRUE(std::getline(stored, line));
    EXPECT_EQ(line, identifier);
}

TEST(DeviceFacts, StoredVendorIdentifierSurvivesAndBadOnesAreReplaced)
{
    const std::string folder = std::string(std::getenv("HOME")) + "/vendor-store";
    std::filesystem::create_directories(folder);
    const std::string first = LoadOrCreateVendorIdentifier(folder);
    EXPECT_TRUE(IsUpperUuid(first)) << first;
    // A second call has to find the stored text, for a newly made identifier would differ.
    EXPECT_EQ(LoadOrCreateVendorIdentifier(folder), first);

    // The temporary stream truncates the file and closes it at the end of the statement, so the
    // bad text is in place before the next call reads it.
    std::ofstream(folder + "/vendor-identifier") << "not an identifier\n";
    const std::string replaced = LoadOrCreateVendorIdentifier(folder);
    EXPECT_TRUE(IsUpperUuid(replaced));
    EXPECT_NE(replaced, first);
    EXPECT_EQ(LoadOrCreateVendorIdentifier(folder), replaced);

    const std::string unstored = LoadOrCreateVendorIdentifier("");
    EXPECT_TRUE(IsUpperUuid(unstored));
    EXPECT_NE(LoadOrCreateVendorIdentifier(""), unstored);
}

// The stored file is replaced by a rename, never rewritten in place: another name of the old file keeps the
// old text, the new file holds exactly the identifier line and no temporary file is left behind.
TEST(DeviceFacts, VendorIdentifierFileIsReplacedWhole)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(std::getenv("HOME")) / "vendor-replace";
    fs::create_directories(folder);
    std::ofstream(folder / "vendor-identifier") << "cut-off-identif";
    // Both names share one file: writing in place would change the text under old-name too, while
    // a rename only points vendor-identifier at another file.
    fs::create_hard_link(folder / "vendor-identifier", folder / "old-name");

    const std::string identifier = LoadOrCreateVendorIdentifier(folder.string());
    ASSERT_TRUE(IsUpperUuid(identifier)) << identifier;
    std::ifstream stored(folder / "vendor-identifier");
    // Reads the file to its end, so extra text after the line fails as well.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), {}), identifier + "\n");
    std::ifstream old(folder / "old-name");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "cut-off-identif");
    // The two entries are vendor-identifier and old-name; a leftover temporary file would make
    // three.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}
