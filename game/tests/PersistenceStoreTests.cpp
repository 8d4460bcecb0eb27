/*
 * Exercises the static PersistenceStore: typed values under string keys, a dirty flag, and a text
 * form that Encode writes and LoadFromText reads. The store is shared static state, so the cases
 * lower the flag with SetDirty and empty the values with DeleteAll or ClearValues before the step
 * they check. Texts to load come from Encode or are put together by hand from a dated header,
 * records and an end marker, and the reports raised while loading are captured and compared. The
 * closing test needs no game fixture, because it covers list helpers that work on their arguments
 * alone: merging two lists by maximum and splitting text into characters.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/StateTexts.h"
#include "support/GameFixture.h"

namespace
{
using Persistence = Morrowcart::PersistenceStore;

class PersistenceStoreTest : public GameTest
{
protected:
    // The store's text with the header of the moment it was made.
    static std::string SaveText(const std::string& records)
    {
        // The header has no separator before it, each record brings its own leading one, and one
        // more stands before the end marker. With no records this gives header, separator, end
        // marker, the same shape Encode gives for an empty store.
        return Morrowcart::FormatHeaderDate(std::time(nullptr)) + records +
               std::string(Morrowcart::StateTexts::kRecordSeparator) +
               std::string(Morrowcart::StateTexts::kEndMarker);
    }
    static std::string Record(const std::string& key, const std::string& value, std::string_view tag)
    {
        // Key and value go through Escape so that separators inside them do not split the record.
        // The tag is written as given, which lets a test pass one the store does not know.
        return std::string(Morrowcart::StateTexts::kRecordSeparator) + Morrowcart::Escape(key) +
               std::string(Morrowcart::StateTexts::kFieldSeparator) + Morrowcart::Escape(value) +
               std::string(Morrowcart::StateTexts::kFieldSeparator) + std::string(tag);
    }
    // Header and end marker each give one field-count warning.
    static void ExpectHeaderAndEndWarnings(ReportCapture& reports, size_t count)
    {
        // ASSERT_TRUE returns from this helper alone, so after a wrong count the calling test
        // still runs on. Both warnings name 1 because neither the header nor the end marker splits
        // into more than one field.
        ASSERT_TRUE(reports.ExpectReportCount(count));
        for (const ReportCapture::Report& report : reports.Reports())
            EXPECT_EQ(report.text, std::string(Morrowcart::StateTexts::kFieldCountLog1) + "1" +
                                       std::string(Morrowcart::StateTexts::kFieldCountLog2));
    }
};

TEST_F(PersistenceStoreTest, SettersChangeDirtyOnlyForANewValueAndRefuseAnotherKind)
{
    // One row for each kind of value. All four steps of a row use the key k, so each acts on what
    // the step before it left there.
    struct Case
    {
        const char* name;
        std::function<void()> first;
        std::function<void()> again;
        std::function<void()> changed;
        std::function<void()> otherKind;
    } cases[] = {
        {"int", [] { Persistence::SetInt("k", 5); }, [] { Persistence::SetInt("k", 5); },
         [] { Persistence::SetInt("k", 6); }, [] { Persistence::SetFloat("k", 5.0f); }},
        {"float", [] { Persistence::SetFloat("k", 0.5f); }, [] { Persistence::SetFloat("k", 0.5f); },
         [] { Persistence::SetFloat("k", 0.25f); }, [] { Persistence::SetBool("k", true); }},
        {"bool", [] { Persistence::SetBool("k", true); }, [] { Persistence::SetBool("k", true); },
         [] { Persistence::SetBool("k", false); }, [] { Persistence::SetString("k", "True"); }},
        {"text", [] { Persistence::SetString("k", "a"); }, [] { Persistence::SetString("k", "a"); },
         [] { Persistence::SetString("k", "b"); }, [] { Persistence::SetInt("k", 1); }},
    };
    for (const Case& c : cases)
    {
        // A stored value fixes the kind of its key until it is removed. Without this the float row
        // would find the int 6 of the row before, and its first() would raise the cast exception.
        Persistence::DeleteAll();
        c.first();
        EXPECT_TRUE(Persistence::GetDirty()) << c.name;
        // The flag has to be down here, or the check after again() could not tell an unchanged
        // value from a new one.
        Persistence::SetDirty(false);
        c.again();
        EXPECT_FALSE(Persistence::GetDirty()) << c.name;
        // GetString gives the written form of every kind, "True" for the bool row for instance, so
        // one comparison before and after serves all rows. It returns an optional, and "?" would
        // show that the key is absent.
        const std::string before = Persistence::GetString("k").value_or("?");
        // The kind decides, not the written form: the bool row is refused the string "True"
        // although its own value reads the same. The refusal must come before any change, so value
        // and flag are compared again after it.
        EXPECT_EQ(RaisedBy(c.otherKind), "System.InvalidCastException") << c.name;
        EXPECT_EQ(Persistence::GetString("k"), before) << c.name;
        EXPECT_FALSE(Persistence::GetDirty()) << c.name;
        c.changed();
        EXPECT_TRUE(Persistence::GetDirty()) << c.name;
    }
}

TEST_F(PersistenceStoreTest, GettersGiveDefaultsAndWrittenForms)
{
    // Reads without a default do not create the key: after these calls "missing" is still absent
    // and the store still clean. The numbers fall back to 0, the bool to false and the text to no
    // value at all.
    EXPECT_EQ(Persistence::GetInt("missing"), 0);
    EXPECT_EQ(Persistence::GetFloat("missing"), 0.0f);
    EXPECT_FALSE(Persistence::GetBool("missing"));
    EXPECT_EQ(Persistence::GetString("missing"), std::nullopt);
    EXPECT_FALSE(Persistence::HasKey("missing"));
    EXPECT_FALSE(Persistence::GetDirty());

    // A read with a default does write: the missing key is stored with that default and the flag
    // goes up. Once the key exists the default is ignored, so asking again with 7 gives 5 and
    // leaves the flag down.
    EXPECT_EQ(Persistence::GetInt("five", 5), 5);
    EXPECT_TRUE(Persistence::GetDirty());
    EXPECT_EQ(Persistence::GetInt("five"), 5);
    Persistence::SetDirty(false);
    EXPECT_EQ(Persistence::GetInt("five", 7), 5);
    EXPECT_FALSE(Persistence::GetDirty());
    EXPECT_EQ(Persistence::GetString("text", std::string_view("d")), "d");
    // A default of no text still creates the key, but without a value. It reads as an empty text,
    // and an int read gets its own default of 3 instead of the cast exception that the stored
    // float causes below.
    EXPECT_EQ(Persistence::GetString("none", std::nullopt), "");
    EXPECT_TRUE(Persistence::HasKey("none"));
    EXPECT_EQ(Persistence::GetInt("none", 3), 3);

    Persistence::SetFloat("f", 0.1f);
    EXPECT_EQ(RaisedBy([] { Persistence::GetInt("f"); }), "System.InvalidCastException");
    EXPECT_EQ(Persistence::GetString("f"), "0.1");
    Persistence::SetBool("b", true);
    EXPECT_EQ(Persistence::GetString("b", std::string_view("x")), "True");
}

TEST_F(PersistenceStoreTest, DeletingMarksDirtyEvenForAMissingKey)
{
    // The flag goes up although nothing was removed, so a dirty store does not prove that a value
    // changed.
    Persistence::DeleteKey("missing");
    EXPECT_TRUE(Persistence::GetDirty());
    Persistence::SetInt("a", 1);
    Persistence::SetDirty(false);
    Persistence::DeleteAll();
    EXPECT_TRUE(Persistence::GetDirty());
    EXPECT_FALSE(Persistence::HasKey("a"));
    Persistence::SetInt("a", 1);
    Persistence::SetDirty(false);
    // ClearValues empties the store as DeleteAll does but leaves the flag down, so the emptied
    // state does not count as a change to save.
    Persistence::ClearValues();
    EXPECT_FALSE(Persistence::HasKey("a"));
    EXPECT_FALSE(Persistence::GetDirty());
}

TEST_F(PersistenceStoreTest, EncodedValuesParseBackUnchanged)
{
    // Each text is used inside a key and as a value, so both fields of a record must survive
    // escaping. A bare colon would split a record into more fields, and texts with a percent sign
    // must not be taken for escapes when read back. The empty text must return as a value and not
    // as a missing key.
    const std::string awkward[] = {"plain", "a:b", "c;d", "%c", "%s", "%p", ":;%:", "Ysolde ü", ""};
    int32_t number = 0;
    for (const std::string& text : awkward)
    {
        Persistence::SetString("key " + text, text);
        // The nine texts get -1 to -9. The loop after loading starts again from 0 and walks the
        // list in the same order, so it expects the same numbers.
        Persistence::SetInt("int " + text, --number);
    }
    Persistence::SetFloat("float", 0.1f);
    Persistence::SetFloat("big", 16777216.0f);
    Persistence::SetBool("bool", true);
    const std::string encoded = Persistence::Encode();
    // Encode also leaves its result in the state's pendingText; encoding a separate dictionary
    // does not.
    EXPECT_EQ(Persistence::GetState().pendingText, encoded);

    // With the values gone, whatever is read below can have come only from the text. The flag is
    // lowered to show at the end that loading does not raise it.
    Persistence::ClearValues();
    Persistence::SetDirty(false);
    ReportCapture reports;
    Persistence::LoadFromText(encoded);
    ExpectHeaderAndEndWarnings(reports, 2);
    number = 0;
    for (const std::string& text : awkward)
    {
        EXPECT_EQ(Persistence::GetString("key " + text), text);
        EXPECT_EQ(Persistence::GetInt("int " + text), --number) << text;
    }
    EXPECT_EQ(Persistence::GetFloat("float"), 0.1f);
    // Floats are written with seven significant digits. 16777216 is rounded to 1.677722 times ten
    // to the seventh and comes back as 16777220, while 0.1 needs fewer digits and returns exactly.
    EXPECT_EQ(Persistence::GetFloat("big"), 16777220.0f);
    EXPECT_TRUE(Persistence::GetBool("bool"));
    EXPECT_FALSE(Persistence::GetDirty());
}

TEST_F(PersistenceStoreTest, TheSaveTextsEdgeCases)
{
    const std::string header = Morrowcart::FormatHeaderDate(std::time(nullptr));
    const std::string end = std::string(Morrowcart::StateTexts::kRecordSeparator) +
                            std::string(Morrowcart::StateTexts::kEndMarker);
    // An empty store: the header, the record separator and the end marker.
    const std::string empty = Persistence::Encode();
    // Cutting the known ending off leaves the header alone, and that must parse as a date by
    // itself.
    EXPECT_TRUE(empty.ends_with(end));
    EXPECT_TRUE(Morrowcart::ParseHeaderDate(empty.substr(0, empty.size() - end.size())).has_value());

    {
        // A later record of a key wins.
        ReportCapture reports;
        Persistence::LoadFromText(SaveText(Record("k", "1", Morrowcart::StateTexts::kIntTag) +
                                           Record("k", "2", Morrowcart::StateTexts::kIntTag)));
        // The count stays at the two usual warnings, so a repeated key is replaced without a
        // report.
        ExpectHeaderAndEndWarnings(reports, 2);
        EXPECT_EQ(Persistence::GetInt("k"), 2);
    }
    {
        // A record of four fields is skipped with a warning naming 4.
        ReportCapture reports;
        // Typed out by hand because Record writes three fields. The good record after it shows
        // that reading goes on behind a skipped one.
        Persistence::LoadFromText(SaveText(std::string(Morrowcart::StateTexts::kRecordSeparator) +
                                           "a:1:System.Int32:x" +
                                           Record("b", "2", Morrowcart::StateTexts::kIntTag)));
        ASSERT_TRUE(reports.ExpectReportCount(3));
        // Reports come in text order: the header's warning at 0, the odd record's at 1, the end
        // marker's at 2.
        EXPECT_EQ(reports.Reports()[1].text, std::string(Morrowcart::StateTexts::kFieldCountLog1) + "4" +
                                                 std::string(Morrowcart::StateTexts::kFieldCountLog2));
        EXPECT_EQ(reports.Reports()[1].mode, static_cast<uint32_t>(kReportScriptWarning));
        EXPECT_FALSE(Persistence::HasKey("a"));
        EXPECT_EQ(Persistence::GetInt("b"), 2);
    }
    {
        // An unknown tag logs and leaves the key without value, which the store carries without failing.
        ReportCapture reports;
        Persistence::LoadFromText(SaveText(Record("odd", "5", "System.Int64")));
        ASSERT_TRUE(reports.ExpectReportCount(3));
        EXPECT_EQ(reports.Reports()[1].text,
                  std::string(Morrowcart::StateTexts::kUnknownTagLog) + "System.Int64");
        EXPECT_TRUE(Persistence::HasKey("odd"));
        EXPECT_EQ(Persistence::GetString("odd"), "");
        EXPECT_EQ(Persistence::GetInt("odd"), 0);
        // A key without a value is left out of the encoded text, so loading that text would not
        // bring the key back.
        EXPECT_EQ(Persistence::Encode().find("odd"), std::string::npos);
    }
}

TEST_F(PersistenceStoreTest, ARefusedTextLeavesEveryValueAsItWas)
{
    Persistence::SetInt("kept", 1);
    Persistence::SetDirty(false);
    // This record would turn kept from 1 into 2. Reading 1 after each refusal shows that no record
    // is applied until the whole text has been accepted.
    const std::string good = Record("kept", "2", Morrowcart::StateTexts::kIntTag);
    // The first text lacks the last character of its end marker and counts as incomplete. The
    // other two are whole but hold a value their tag cannot read, x1 as an int and maybe as a
    // bool, and their refusal names key and tag. The bad record follows the good one, so a reader
    // that stored values as it went would be caught.
    struct Case
    {
        std::string text;
        std::string refusal;
    } cases[] = {
        {SaveText(good).substr(0, SaveText(good).size() - 1),
         Persistence::GetFilePath(false) + std::string(Morrowcart::StateTexts::kIncompleteTextLog)},
        {SaveText(good + Record("count", "x1", Morrowcart::StateTexts::kIntTag)),
         Persistence::GetFilePath(false) + std::string(Morrowcart::StateTexts::kBadValueLog1) + "count" +
             std::string(Morrowcart::StateTexts::kBadValueLog2) +
             std::string(Morrowcart::StateTexts::kIntTag)},
        {SaveText(good + Record("flag", "maybe", Morrowcart::StateTexts::kBoolTag)),
         Persistence::GetFilePath(false) + std::string(Morrowcart::StateTexts::kBadValueLog1) + "flag" +
             std::string(Morrowcart::StateTexts::kBadValueLog2) +
             std::string(Morrowcart::StateTexts::kBoolTag)},
    };
    for (const Case& c : cases)
    {
        ReportCapture reports;
        // An ignored report still appears in Reports(), which is where the refusal is read from
        // below.
        reports.Ignore("refused: ", "the refusal, read below");
        reports.Ignore("Save record skipped: it has", "the save text's header and end marker are no records");
        Persistence::LoadFromText(c.text);
        // The refusal comes last, after the header's field-count warning when records were read.
        ASSERT_FALSE(reports.Reports().empty()) << c.refusal;
        EXPECT_EQ(reports.Reports().back().text, c.refusal);
        EXPECT_EQ(reports.Reports().back().mode, static_cast<uint32_t>(kReportScriptError));
        EXPECT_EQ(Persistence::GetInt("kept"), 1);
        EXPECT_FALSE(Persistence::HasKey("count"));
        EXPECT_FALSE(Persistence::GetDirty());
    }
}

TEST_F(PersistenceStoreTest, DictionariesEncodeAndDecodeWithoutTouchingTheStore)
{
    Morrowcart::StoredValues slot;
    // The colon in the key and the semicolon in the value check that a dictionary is escaped in
    // the same way as the store.
    slot.Set("name:1", std::string("Ysolde;"));
    slot.Set("count", int32_t{4});
    const std::string text = Persistence::EncodeDictionary(slot);
    EXPECT_FALSE(Persistence::GetDirty());
    EXPECT_EQ(Persistence::GetState().pendingText, "");

    Morrowcart::StoredValues received;
    ReportCapture reports;
    Persistence::DecodeInto(text, received);
    // Decoding no text adds nothing, removes nothing and reports nothing, so the two entries of
    // the first call remain.
    Persistence::DecodeInto(std::nullopt, received);
    // A dictionary's text causes no field-count warnings, unlike a whole save text with its header
    // and end marker.
    reports.ExpectNoReports();
    ASSERT_EQ(received.Size(), 2u);
    EXPECT_EQ(*received.Find("name:1"), Morrowcart::StoredValue(std::string("Ysolde;")));
    EXPECT_EQ(*received.Find("count"), Morrowcart::StoredValue(int32_t{4}));
}

TEST_F(PersistenceStoreTest, WithoutALifecycleObjectNothingIsHandedOverAndDirtyStays)
{
    Persistence::SetInt("a", 1);
    ReportCapture reports;
    // Both calls log and stop before they change anything. ResetAndSync in particular must keep
    // the value of a, and the empty pendingText shows that nothing was encoded for a handover.
    Persistence::SyncRemote(true);
    Persistence::ResetAndSync();
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[0].text, Morrowcart::StateTexts::kNoLifecycleLog);
    EXPECT_EQ(reports.Reports()[1].text, Morrowcart::StateTexts::kNoLifecycleLog);
    EXPECT_TRUE(Persistence::GetDirty());
    EXPECT_EQ(Persistence::GetInt("a"), 1);
    EXPECT_EQ(Persistence::GetState().pendingText, "");
}

TEST_F(PersistenceStoreTest, AFailedSaveMarksTheStoreDirtyAgain)
{
    ReportCapture reports;
    Persistence::OnSaved();
    EXPECT_FALSE(Persistence::GetDirty());
    // The flag goes up again because values that did not reach the disk still count as unsaved.
    Persistence::OnSaveFailed("disk full");
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, std::string(Morrowcart::StateTexts::kSaveFailedLog) + "disk full");
    EXPECT_EQ(reports.Reports()[0].mode, static_cast<uint32_t>(kReportScriptError));
    EXPECT_TRUE(Persistence::GetDirty());
}
} // namespace

namespace
{
TEST(ProgressListsTest, MergeMaxListsTakesTheLargerElement)
{
    using Morrowcart::PersistenceStore;
    // Elements are compared as numbers and written anew, so 2.50 becomes 2.5 and 1.23456789
    // becomes 1.234568. An empty separator makes each character an element: 0101 and 0011 give
    // 0111. The shorter list counts as 0 past its end, so 1,5,2 with 3,4 gives 3,5,2. Elements
    // that are empty or not numeric also count as 0, which turns ;x into 0;0, while two absent
    // lists give an empty text.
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
    // The split goes by character and not by byte: ü takes two bytes in UTF-8 but comes out as one
    // element.
    EXPECT_EQ(PersistenceStore::SplitChars("aü1"), (std::vector<std::string>{"a", "ü", "1"}));
}
} // namespace
