/*
 * Runs the static property store against a file in the test's data folder, and checks the two
 * codecs on tables held in memory. The store's state is static, so the fixture resets it around
 * each test. Resetting it again in mid-test and adding a source for the same path stands in for a
 * relaunch: what is then read can come only from the file.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/services/AnalyticsPropertyStore.h"
#include "game/services/PropertyCodecs.h"
#include "support/ServicesFixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using PropertyStore = Morrowcart::AnalyticsPropertyStore;

// An empty registration step for the base fixture: these tests add no script classes to the image.
void RegisterNoPropertyClasses(script_runtime::ImageBuilder&) {}

// The store over the test's data folder, as a new process sets it up.
class AnalyticsPropertyStoreTest : public ServicesTest
{
protected:
    AnalyticsPropertyStoreTest() : ServicesTest(&RegisterNoPropertyClasses) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        reports.emplace();
        reports->IgnoreMode(kReportScriptLog, "the store names its file");
        reports->Ignore("Property pair skipped: []", "a missing file reads as one empty piece");
        reports->Ignore("Property value kept as text", "file times and empty facts read back as texts");
        UseDataFolder();
    }
    // A new process's store, its file in the test's data folder.
    void UseDataFolder()
    {
        // The reset comes before the source is added, so the store starts with this test's file as
        // its source.
        PropertyStore::InitializeStatics();
        // The list owns the source and the source owns its codec, both through unique pointers.
        PropertyStore::sources.push_back(std::make_unique<Morrowcart::FilePropertySource>(
            std::make_unique<Morrowcart::QuotedPropertyCodec>(), FilePath()));
    }
    std::string FilePath() const { return DataFolder().Path() + "/analytics_properties.txt"; }
    void TearDown() override
    {
        // Undoes the set-up in reverse: the store first, then the capture, then the base fixture.
        PropertyStore::InitializeStatics();
        reports.reset();
        ServicesTest::TearDown();
    }

    std::string FileText() const
    {
        // Binary mode keeps the bytes as written. A file that can't be opened gives an empty text,
        // not an error.
        std::ifstream file(FilePath(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    // Optional, so that the capture begins after the base set-up and ends before the base
    // tear-down.
    std::optional<ReportCapture> reports;
};

TEST_F(AnalyticsPropertyStoreTest, AFirstLaunchWritesTheDeviceFactsInsideTheDataFolder)
{
    int defaultsCreated = 0;
    // Set after the fixture's reset and before the first use of the store, which is what creates
    // the defaults.
    PropertyStore::onDefaultsCreated = [&] { ++defaultsCreated; };
    PropertyStore::SetClientText("client 7");
    EXPECT_EQ(PropertyStore::GetTable().size(), 12u);
    EXPECT_EQ(defaultsCreated, 1);
    const std::filesystem::path path = FilePath();
    std::vector<std::string> warnings;
    // A codec of the test's own reads the file, so the check doesn't lean on the store's memory.
    const Morrowcart::PropertyTable saved = Morrowcart::QuotedPropertyCodec().Parse(FileText(), warnings);
    ASSERT_EQ(saved.size(), 12u);
    EXPECT_EQ(saved[0].first, "first_launch_time");
    EXPECT_EQ(saved[1].second, Morrowcart::PropertyValue(std::string("client 7")));
    EXPECT_EQ(saved[7].first, "cpu_count");
    // Index 1 is the int32_t alternative, which the std::get further down needs.
    ASSERT_EQ(saved[7].second.index(), 1u);
    EXPECT_EQ(saved[11].first, "last_client");

    // Loaded again: no defaults; a change makes every later save write.
    UseDataFolder();
    // Set anew after the reset: if defaults were created a second time, the count would go to 2.
    PropertyStore::onDefaultsCreated = [&] { ++defaultsCreated; };
    EXPECT_EQ(PropertyStore::GetInt("cpu_count"), std::get<int32_t>(saved[7].second));
    EXPECT_EQ(defaultsCreated, 1);
    EXPECT_EQ(PropertyStore::GetInt("missing"), -1);
    EXPECT_EQ(PropertyStore::GetOrAddInt("launches", 3), 3);
    EXPECT_TRUE(PropertyStore::Contains("launches"));
    PropertyStore::Save();
    // With the file gone, only a real write can bring it back, though nothing changed since the
    // save before.
    std::filesystem::remove(path);
    PropertyStore::Save();
    EXPECT_TRUE(std::filesystem::exists(path));
    // The value was added as the integer 3. Reading it as a bool raises an exception and doesn't
    // convert it.
    EXPECT_EQ(RaisedBy([] { PropertyStore::GetBool("launches"); }), "System.InvalidCastException");
}

TEST_F(AnalyticsPropertyStoreTest, QuotedValuesReadBackByTheirForm)
{
    const Morrowcart::QuotedPropertyCodec codec;
    const Morrowcart::PropertyTable table = {
        {"flag", true},         {"name", std::string("Device, Model: A")}, {"ratio", 1.5f}, {"whole", 2.0f},
        {"count", int32_t{42}}, {"key,with:separators", std::string("7")}};
    const std::string text = codec.Serialize(table);
    EXPECT_NE(text.find("\"flag\":true"), std::string::npos) << text;
    // Texts are written in lower case with a backslash before commas and colons, so "Device,
    // Model: A" comes back as "device, model: a".
    EXPECT_NE(text.find("\"device\\, model\\: a\""), std::string::npos) << text;
    std::vector<std::string> warnings;
    const Morrowcart::PropertyTable read = codec.Parse(text, warnings);
    EXPECT_THAT(warnings, ::testing::IsEmpty());
    ASSERT_EQ(read.size(), 6u);
    EXPECT_EQ(read[0].second, Morrowcart::PropertyValue(true));
    EXPECT_EQ(read[1].second, Morrowcart::PropertyValue(std::string("device, model: a")));
    EXPECT_EQ(read[2].second, Morrowcart::PropertyValue(1.5f));
    // A float only with the marker: 2 reads back as an integer.
    EXPECT_EQ(read[3].second, Morrowcart::PropertyValue(int32_t{2}));
    EXPECT_EQ(read[4].second, Morrowcart::PropertyValue(int32_t{42}));
    EXPECT_EQ(read[5].first, "key,with:separators");
    // This form stores no type: the text "7" looks like an integer and is read as one.
    EXPECT_EQ(read[5].second, Morrowcart::PropertyValue(int32_t{7}));

    // A duplicate key is skipped with a warning; the first pair stays.
    warnings.clear();
    const Morrowcart::PropertyTable duplicate = codec.Parse("{\"a\":1,\"a\":2,broken}", warnings);
    ASSERT_EQ(duplicate.size(), 1u);
    EXPECT_EQ(duplicate[0].second, Morrowcart::PropertyValue(int32_t{1}));
    // One warning is for the second "a", the other for "broken", which is no key and value pair.
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(AnalyticsPropertyStoreTest, TypedValuesKeepTheirTypes)
{
    const Morrowcart::TypedPropertyCodec codec;
    // One value of each type; 0.25 is exact in binary, so the whole tables can be compared for
    // equality.
    const Morrowcart::PropertyTable table = {
        {"t", std::string("a|b")}, {"i", int32_t{-3}}, {"b", false}, {"f", 0.25f}};
    std::vector<std::string> warnings;
    EXPECT_EQ(codec.Parse(codec.Serialize(table), warnings), table);
    EXPECT_THAT(warnings, ::testing::IsEmpty());
    std::vector<std::string> errors;
    // An empty integer reads as 0 without an error, while "x" gives no value.
    EXPECT_EQ(Morrowcart::ParseTypedValue("System.Int32", "", errors), Morrowcart::PropertyValue(int32_t{0}));
    EXPECT_FALSE(Morrowcart::ParseTypedValue("System.Int32", "x", errors).has_value());
    EXPECT_FALSE(Morrowcart::ParseTypedValue("System.Double", "1", errors).has_value());
    // The two errors come from "x" and from System.Double, a type name that is refused even with
    // the well-formed text "1".
    EXPECT_EQ(errors.size(), 2u);
}
} // namespace
