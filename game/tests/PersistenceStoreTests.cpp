#include "Runtime/testsupport/ReportCapture.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/StateTexts.h"
#include "support/GameFixture.h"

namespace
{
using namespace Morrowcart;
namespace Texts = Morrowcart::StateTexts;
using Store = PersistenceStore;

class PersistenceStoreTest : public GameTest
{
protected:
    // The store's text with the header of the moment it was made.
    static std::string SaveText(const std::string& records)
    {
        return FormatHeaderDate(std::time(nullptr)) + records + std::string(Texts::kRecordSeparator) +
               std::string(Texts::kEndMarker);
    }
    static std::string Record(const std::string& key, const std::string& value, std::string_view tag)
    {
        return std::string(Texts::kRecordSeparator) + Escape(key) + std::string(Texts::kFieldSeparator) +
               Escape(value) + std::string(Texts::kFieldSeparator) + std::string(tag);
    }
    // Header and end marker each give one field-count warning.
    static void ExpectHeaderAndEndWarnings(ReportCapture& reports, size_t count)
    {
        ASSERT_TRUE(reports.ExpectReportCount(count));
        for (const ReportCapture::Report& report : reports.Reports())
            EXPECT_EQ(report.text,
                      std::string(Texts::kFieldCountLog1) + "1" + std::string(Texts::kFieldCountLog2));
    }
};

TEST_F(PersistenceStoreTest, SettersChangeDirtyOnlyForANewValueAndRefuseAnotherKind)
{
    struct Case
    {
        const char* name;
        std::function<void()> first;
        std::function<void()> again;
        std::function<void()> changed;
        std::function<void()> otherKind;
    } cases[] = {
        {"int", [] { Store::SetInt("k", 5); }, [] { Store::SetInt("k", 5); }, [] { Store::SetInt("k", 6); },
         [] { Store::SetFloat("k", 5.0f); }},
        {"float", [] { Store::SetFloat("k", 0.5f); }, [] { Store::SetFloat("k", 0.5f); },
         [] { Store::SetFloat("k", 0.25f); }, [] { Store::SetBool("k", true); }},
        {"bool", [] { Store::SetBool("k", true); }, [] { Store::SetBool("k", true); },
         [] { Store::SetBool("k", false); }, [] { Store::SetString("k", "True"); }},
        {"text", [] { Store::SetString("k", "a"); }, [] { Store::SetString("k", "a"); },
         [] { Store::SetString("k", "b"); }, [] { Store::SetInt("k", 1); }},
    };
    for (const Case& c : cases)
    {
        Store::DeleteAll();
        c.first();
        EXPECT_TRUE(Store::GetDirty()) << c.name;
        Store::SetDirty(false);
        c.again();
        EXPECT_FALSE(Store::GetDirty()) << c.name;
        const std::string before = Store::GetString("k").value_or("?");
        EXPECT_EQ(RaisedBy(c.otherKind), "System.InvalidCastException") << c.name;
        EXPECT_EQ(Store::GetString("k"), before) << c.name;
        EXPECT_FALSE(Store::GetDirty()) << c.name;
        c.changed();
        EXPECT_TRUE(Store::GetDirty()) << c.name;
    }
}

TEST_F(PersistenceStoreTest, GettersGiveDefaultsAndWrittenForms)
{
    EXPECT_EQ(Store::GetInt("missing"), 0);
    EXPECT_EQ(Store::GetFloat("missing"), 0.0f);
    EXPECT_FALSE(Store::GetBool("missing"));
    EXPECT_EQ(Store::GetString("missing"), std::nullopt);
    EXPECT_FALSE(Store::HasKey("missing"));
    EXPECT_FALSE(Store::GetDirty());

    EXPECT_EQ(Store::GetInt("five", 5), 5);
    EXPECT_TRUE(Store::GetDirty());
    EXPECT_EQ(Store::GetInt("five"), 5);
    Store::SetDirty(false);
    EXPECT_EQ(Store::GetInt("five", 7), 5);
    EXPECT_FALSE(Store::GetDirty());
    EXPECT_EQ(Store::GetString("text", std::string_view("d")), "d");
    EXPECT_EQ(Store::GetString("none", std::nullopt), "");
    EXPECT_TRUE(Store::HasKey("none"));
    EXPECT_EQ(Store::GetInt("none", 3), 3);

    Store::SetFloat("f", 0.1f);
    EXPECT_EQ(RaisedBy([] { Store::GetInt("f"); }), "System.InvalidCastException");
    EXPECT_EQ(Store::GetString("f"), "0.1");
    Store::SetBool("b", true);
    EXPECT_EQ(Store::GetString("b", std::string_view("x")), "True");
}

TEST_F(PersistenceStoreTest, DeletingMarksDirtyEvenForAMissingKey)
{
    Store::DeleteKey("missing");
    EXPECT_TRUE(Store::GetDirty());
    Store::SetInt("a", 1);
    Store::SetDirty(false);
    Store::DeleteAll();
    EXPECT_TRUE(Store::GetDirty());
    EXPECT_FALSE(Store::HasKey("a"));
    Store::SetInt("a", 1);
    Store::SetDirty(false);
    Store::ClearValues();
    EXPECT_FALSE(Store::HasKey("a"));
    EXPECT_FALSE(Store::GetDirty());
}

TEST_F(PersistenceStoreTest, EncodedValuesParseBackUnchanged)
{
    const std::string awkward[] = {"plain", "a:b", "c;d", "%c", "%s", "%p", ":;%:", "Ysolde ü", ""};
    int32_t number = 0;
    for (const std::string& text : awkward)
    {
        Store::SetString("key " + text, text);
        Store::SetInt("int " + text, --number);
    }
    Store::SetFloat("float", 0.1f);
    Store::SetFloat("big", 16777216.0f);
    Store::SetBool("bool", true);
    const std::string encoded = Store::Encode();
    EXPECT_EQ(Store::GetState().pendingText, encoded);

    Store::ClearValues();
    Store::SetDirty(false);
    ReportCapture reports;
    Store::LoadFromText(encoded);
    ExpectHeaderAndEndWarnings(reports, 2);
    number = 0;
    for (const std::string& text : awkward)
    {
        EXPECT_EQ(Store::GetString("key " + text), text);
        EXPECT_EQ(Store::GetInt("int " + text), --number) << text;
    }
    EXPECT_EQ(Store::GetFloat("float"), 0.1f);
    EXPECT_EQ(Store::GetFloat("big"), 16777220.0f);
    EXPECT_TRUE(Store::GetBool("bool"));
    EXPECT_FALSE(Store::GetDirty());
}

TEST_F(PersistenceStoreTest, TheSaveTextsEdgeCases)
{
    const std::string header = FormatHeaderDate(std::time(nullptr));
    const std::string end = std::string(Texts::kRecordSeparator) + std::string(Texts::kEndMarker);
    // An empty store: the header, the record separator and the end marker.
    const std::string empty = Store::Encode();
    EXPECT_TRUE(empty.ends_with(end));
    EXPECT_TRUE(ParseHeaderDate(empty.substr(0, empty.size() - end.size())).has_value());

    {
        // A later record of a key wins.
        ReportCapture reports;
        Store::LoadFromText(SaveText(Record("k", "1", Texts::kIntTag) + Record("k", "2", Texts::kIntTag)));
        ExpectHeaderAndEndWarnings(reports, 2);
        EXPECT_EQ(Store::GetInt("k"), 2);
    }
    {
        // A record of four fields is skipped with a warning naming 4.
        ReportCapture reports;
        Store::LoadFromText(SaveText(std::string(Texts::kRecordSeparator) + "a:1:System.Int32:x" +
                                     Record("b", "2", Texts::kIntTag)));
        ASSERT_TRUE(reports.ExpectReportCount(3));
        EXPECT_EQ(reports.Reports()[1].text,
                  std::string(Texts::kFieldCountLog1) + "4" + std::string(Texts::kFieldCountLog2));
        EXPECT_EQ(reports.Reports()[1].mode, static_cast<uint32_t>(kReportScriptWarning));
        EXPECT_FALSE(Store::HasKey("a"));
        EXPECT_EQ(Store::GetInt("b"), 2);
    }
    {
        // An unknown tag logs and leaves the key without value, which the store carries without failing.
        ReportCapture reports;
        Store::LoadFromText(SaveText(Record("odd", "5", "System.Int64")));
        ASSERT_TRUE(reports.ExpectReportCount(3));
        EXPECT_EQ(reports.Reports()[1].text, std::string(Texts::kUnknownTagLog) + "System.Int64");
        EXPECT_TRUE(Store::HasKey("odd"));
        EXPECT_EQ(Store::GetString("odd"), "");
        EXPECT_EQ(Store::GetInt("odd"), 0);
        EXPECT_EQ(Store::Encode().find("odd"), std::string::npos);
    }
}

TEST_F(PersistenceStoreTest, ARefusedTextLeavesEveryValueAsItWas)
{
    Store::SetInt("kept", 1);
    Store::SetDirty(false);
    const std::string good = Record("kept", "2", Texts::kIntTag);
    struct Case
    {
        std::string text;
        std::string refusal;
    } cases[] = {
        {SaveText(good).substr(0, SaveText(good).size() - 1),
         Store::GetFilePath(false) + std::string(Texts::kIncompleteTextLog)},
        {SaveText(good + Record("count", "x1", Texts::kIntTag)),
         Store::GetFilePath(false) + std::string(Texts::kBadValueLog1) + "count" +
             std::string(Texts::kBadValueLog2) + std::string(Texts::kIntTag)},
        {SaveText(good + Record("flag", "maybe", Texts::kBoolTag)),
         Store::GetFilePath(false) + std::string(Texts::kBadValueLog1) + "flag" +
             std::string(Texts::kBadValueLog2) + std::string(Texts::kBoolTag)},
    };
    for (const Case& c : cases)
    {
        ReportCapture reports;
        reports.Ignore("refused: ", "the refusal, read below");
        reports.Ignore("Save record skipped: it has", "the save text's header and end marker are no records");
        Store::LoadFromText(c.text);
        // The refusal comes last, after the header's field-count warning when records were read.
        ASSERT_FALSE(reports.Reports().empty()) << c.refusal;
        EXPECT_EQ(reports.Reports().back().text, c.refusal);
        EXPECT_EQ(reports.Reports().back().mode, static_cast<uint32_t>(kReportScriptError));
        EXPECT_EQ(Store::GetInt("kept"), 1);
        EXPECT_FALSE(Store::HasKey("count"));
        EXPECT_FALSE(Store::GetDirty());
    }
}

TEST_F(PersistenceStoreTest, DictionariesEncodeAndDecodeWithoutTouchingTheStore)
{
    StoredValues slot;
    slot.Set("name:1", std::string("Ysolde;"));
    slot.Set("count", int32_t{4});
    const std::string text = Store::EncodeDictionary(slot);
    EXPECT_FALSE(Store::GetDirty());
    EXPECT_EQ(Store::GetState().pendingText, "");

    StoredValues received;
    ReportCapture reports;
    Store::DecodeInto(text, received);
    Store::DecodeInto(std::nullopt, received);
    reports.ExpectNoReports();
    ASSERT_EQ(received.Size(), 2u);
    EXPECT_EQ(*received.Find("name:1"), StoredValue(std::string("Ysolde;")));
    EXPECT_EQ(*received.Find("count"), StoredValue(int32_t{4}));
}

TEST_F(PersistenceStoreTest, WithoutALifecycleObjectNothingIsHandedOverAndDirtyStays)
{
    Store::SetInt("a", 1);
    ReportCapture reports;
    Store::SyncRemote(true);
    Store::ResetAndSync();
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[0].text, Texts::kNoLifecycleLog);
    EXPECT_EQ(reports.Reports()[1].text, Texts::kNoLifecycleLog);
    EXPECT_TRUE(Store::GetDirty());
    EXPECT_EQ(Store::GetInt("a"), 1);
    EXPECT_EQ(Store::GetState().pendingText, "");
}

TEST_F(PersistenceStoreTest, AFailedSaveMarksTheStoreDirtyAgain)
{
    ReportCapture reports;
    Store::OnSaved();
    EXPECT_FALSE(Store::GetDirty());
    Store::OnSaveFailed("disk full");
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, std::string(Texts::kSaveFailedLog) + "disk full");
    EXPECT_EQ(reports.Reports()[0].mode, static_cast<uint32_t>(kReportScriptError));
    EXPECT_TRUE(Store::GetDirty());
}
} // namespace

namespace
{
TEST(ProgressListsTest, MergeMaxListsTakesTheLargerElement)
{
    using Morrowcart::PersistenceStore;
    struct Case
    {
        std::optional<std::string_view> a;
        std::optional<std::string_view> b;
        std::string_view separator;
        const char* merged;
    } cases[] = {
        {"0101", "0011", "", "0111"},
        {"1,5,2", "3,4", ",", "3,5,2"},
        {std::nullopt, std::nullopt, ";", ""},
        {"2.50", "1", ";", "2.5"},
        {";x", ";", ";", "0;0"},
        {"1.23456789", std::nullopt, ";", "1.234568"},
        {"", "7", ";", "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PersistenceStore::MergeMaxLists(c.a, c.b, c.separator), c.merged) << c.merged;
    EXPECT_EQ(PersistenceStore::SplitChars("aü1"), (std::vector<std::string>{"a", "ü", "1"}));
}
} // namespace
