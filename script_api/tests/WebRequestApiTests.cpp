/*
 * Covers URL escaping, the text encodings under it, and whole web requests made from script
 * objects. The escaping tests call static functions and compare text or bytes. The request test
 * sends real HTTP to a loopback server: a script WWW object starts a native request, Finish runs
 * the main loop until it is done, and the server's recorded exchanges show what was sent. Requests
 * must be finished before they are disposed of, since Finish reads the native pointer that Dispose
 * clears.
 */
#include "Classes/Networking/WWWConnection.h"
#include "Classes/Networking/WebRequestBridgeInstallation.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/script_runtime/TextEncodings.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/platform_ios/web/PlatformWebRequest.h"
#include "Runtime/serialization/web/WWW.h"
#include "Runtime/testsupport/platform_foundation/LoopbackHttpServer.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "script_api/web/WWW.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
namespace api = OxlenEngine;
using script_runtime::TextEncoding;

// The length is passed explicitly, so an unpaired surrogate reaches the script string unchanged
// and an empty text gives an empty string, not null.
ScriptingString* Utf16(std::u16string units)
{
    return script_runtime::AllocateString(units.data(), static_cast<int32_t>(units.size()));
}

// Bytes are widened to int so that a failed match prints numbers instead of characters.
std::vector<int> Bytes(ScriptingArrayOf<uint8_t>* array)
{
    return std::vector<int>(array->Elements(), array->Elements() + array->length);
}

class UrlEscapeTest : public ScriptApiTest
{
};

TEST_F(UrlEscapeTest, EscapedBytes)
{
    // A space becomes "+", so a literal "+" has to be escaped as "%2B". A character beyond ASCII
    // is escaped by its UTF-8 bytes, which is why one letter can give two escapes.
    const struct
    {
        std::u16string text;
        const char* escaped;
    } cases[] = {
        {u"a b", "a+b"},
        {u"\t", "%09"},
        {u"\x7F", "%7F"},
        {u"", ""},
        {u"\u00E9", "%C3%A9"},
        {u"&=?#%+/", "%26%3D%3F%23%25%2B%2F"},
        {u"AZaz09-._~", "AZaz09-._~"},
        {u"x:y@z", "x%3Ay%40z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(api::WWW::EscapeURL(Utf16(c.text))), c.escaped) << c.escaped;
    EXPECT_EQ(api::WWW::EscapeURL(nullptr), nullptr);
    // A null encoding gives null for a text with characters, but an empty text comes back empty:
    // the empty check must come before the check of the encoding.
    EXPECT_EQ(api::WWW::EscapeURLWithEncoding(Utf16(u"a"), nullptr), nullptr);
    EXPECT_EQ(Text(api::WWW::EscapeURLWithEncoding(Utf16(u""), nullptr)), "");
    // Through an ASCII encoding a character above 127 is "?", which is escaped in turn.
    EXPECT_EQ(Text(api::WWW::EscapeURLWithEncoding(Utf16(u"\u00E9"), TextEncoding::GetASCII())), "%3F");
}

TEST_F(UrlEscapeTest, TheTranscoderHelpers)
{
    auto* input = TextEncoding::GetASCII()->GetBytes(Utf16(u"a \x01"));
    auto* forbidden = TextEncoding::GetASCII()->GetBytes(Utf16(u"a"));
    // Three rules show in "=61_=01": "a" is escaped because it is in the forbidden list, the space
    // is replaced by the given "_", and the control byte 1 is escaped with two digits.
    EXPECT_EQ(Text(TextEncoding::GetASCII()->GetString(
                  api::UrlTranscoder::Encode(input, '=', '_', forbidden, true))),
              "=61_=01");
    EXPECT_THAT(Bytes(api::UrlTranscoder::Hex(0xAB, api::UrlTranscoder::lcHexChars)), ElementsAre('a', 'b'));
    EXPECT_THAT(Bytes(api::UrlTranscoder::Hex(0xAB, api::UrlTranscoder::ucHexChars)), ElementsAre('A', 'B'));
    EXPECT_TRUE(api::UrlTranscoder::ByteArrayContains(forbidden, 'a'));
    EXPECT_FALSE(api::UrlTranscoder::ByteArrayContains(forbidden, 'b'));
    const std::string nullReference = "System.NullReferenceException: ";
    EXPECT_EQ(RaisedBy([&] { api::UrlTranscoder::Encode(nullptr, '%', '+', forbidden, false); }),
              nullReference);
    EXPECT_EQ(RaisedBy([&] { api::UrlTranscoder::ByteArrayContains(nullptr, 1); }), nullReference);
    EXPECT_EQ(api::UrlTranscoder::qpEscapeChar, '=');
    EXPECT_EQ(api::UrlTranscoder::qpSpace, '_');
}

TEST_F(UrlEscapeTest, TheCoreLibrarysEncodings)
{
    TextEncoding* utf8 = TextEncoding::GetUTF8();
    TextEncoding* ascii = TextEncoding::GetASCII();
    EXPECT_EQ(utf8, TextEncoding::GetUTF8());
    EXPECT_EQ(ascii->GetCodePage(), 20127);
    EXPECT_EQ(utf8->GetCodePage(), 65001);
    EXPECT_EQ(ScriptingClassGetName(ascii->GetClass()), std::string("ASCIIEncoding"));
    EXPECT_EQ(api::WWW::get_DefaultEncoding(), ascii);
    // The second character is a surrogate pair in UTF-16 and must be joined into one four-byte
    // sequence, not encoded as two halves.
    EXPECT_THAT(Bytes(utf8->GetBytes(Utf16(u"\u00E9\U0001F600"))),
                ElementsAre(0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80));
    // An unpaired surrogate is replaced by U+FFFD, whose UTF-8 form is EF BF BD. It is built from
    // a number because a string literal cannot hold one.
    EXPECT_THAT(Bytes(utf8->GetBytes(Utf16(std::u16string(1, char16_t(0xD800))))),
                ElementsAre(0xEF, 0xBF, 0xBD));
    EXPECT_THAT(Bytes(ascii->GetBytes(Utf16(u"a\u00E9"))), ElementsAre('a', '?'));
    // The two-byte UTF-8 form of the accented letter is decoded as ASCII byte by byte, so one
    // letter gives two question marks.
    EXPECT_EQ(Text(ascii->GetString(utf8->GetBytes(Utf16(u"a\u00E9")))), "a??");
    EXPECT_EQ(Text(utf8->GetString(utf8->GetBytes(Utf16(u"a\u00E9")))), "a\xC3\xA9");
    EXPECT_EQ(RaisedBy([&] { utf8->GetBytes(nullptr); }), "System.ArgumentNullException: s");
}

HttpAnswer Serve(const std::string& body)
{
    HttpAnswer answer;
    answer.body = body;
    return answer;
}

// Script web requests through the app shell's connections against a loopback server.
class WebRequestApiTest : public ScriptApiTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the rest is set up on top of it. TearDown removes
        // the bridge before the file system and ends with the base, and the class registrations
        // are reset at both ends so that none carry over between tests.
        ScriptApiTest::SetUp();
        CreateFileSystem();
        RunLoop::Main().Reset();
        InstallWebRequestBridge();
        ResetWWWClassRegistrations();
    }
    void TearDown() override
    {
        UninstallWebRequestBridge();
        ResetWWWClassRegistrations();
        DestroyFileSystem();
        ScriptApiTest::TearDown();
    }

    static ScriptingArrayOf<ScriptingString*>* Strings(std::vector<const char*> texts)
    {
        auto* array = static_cast<ScriptingArrayOf<ScriptingString*>*>(
            script_runtime::AllocateArray(script_runtime::ClassOf<ScriptingString>(), texts.size()));
        // A null entry is stored as a null element, so a test can pass a missing string as well as
        // an empty one.
        for (size_t i = 0; i < texts.size(); ++i)
            (*array)[i] = texts[i] != nullptr ? ScriptingStringNew(texts[i]) : nullptr;
        return array;
    }

    // Runs the main loop until the script object's request is done.
    static void Finish(api::WWW& request)
    {
        // Must run before Dispose, which sets m_Ptr to null. A failed ASSERT here returns from
        // this helper alone; the calling test carries on.
        auto* native = static_cast<::WWW*>(request.m_Ptr);
        ASSERT_NE(native, nullptr);
        ASSERT_TRUE(RunMainLoopUntil([&] { return native->IsDone(); }));
    }
};

TEST_F(WebRequestApiTest, HeadersBodyAndVersion)
{
    LoopbackHttpServer server([](const HttpExchange&) { return Serve("ok"); });
    const std::string url = server.Url("/r");
    auto* get = script_runtime::New<api::WWW>();
    get->Construct(ScriptingStringNew(url.c_str()));
    Finish(*get);
    get->Dispose();
    EXPECT_EQ(get->m_Ptr, nullptr);
    // The second Dispose meets a null m_Ptr and has to do nothing.
    get->Dispose();

    auto* paired = script_runtime::New<api::WWW>();
    // The list is read as name and value pairs: "A" is set to 1, then replaced by 2, and "Lone"
    // has no value and is dropped. Null data makes the request a GET.
    paired->InitWWW(ScriptingStringNew(url.c_str()), nullptr, Strings({"A", "1", "A", "2", "Lone"}));
    Finish(*paired);
    paired->Finalize();

    const uint8_t body[] = {'x', 'y'};
    auto* post = script_runtime::New<api::WWW>();
    auto* data = static_cast<ScriptingArrayOf<uint8_t>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<uint8_t>(), sizeof(body)));
    std::memcpy(data->Elements(), body, sizeof(body));
    // Passing data turns the request into a POST, even with an empty header list.
    post->InitWWW(ScriptingStringNew(url.c_str()), data, Strings({}));
    Finish(*post);
    post->Dispose();
    // Two requests were released by Dispose and one by Finalize; a count of zero shows that both
    // ways free the native request.
    EXPECT_EQ(LiveWebRequestCount(), 0u);

    // Each request was finished before the next began, so the exchanges are in the order in which
    // the requests were made.
    const std::vector<HttpExchange> exchanges = server.Exchanges();
    ASSERT_EQ(exchanges.size(), 3u);
    EXPECT_EQ(exchanges[0].method, "GET");
    EXPECT_EQ(exchanges[1].method, "GET");
    // The recorded header names are looked up in lower case, although the script passed "A" and
    // "Lone".
    EXPECT_EQ(exchanges[1].headers.at("a"), "2");
    EXPECT_EQ(exchanges[1].headers.count("lone"), 0u);
    EXPECT_EQ(exchanges[2].method, "POST");
    EXPECT_EQ(exchanges[2].body, "xy");
    for (const HttpExchange& exchange : exchanges)
        EXPECT_EQ(exchange.headers.at("x-oxlen-version"), "5.2.1p3");
}
} // namespace
