/*
 * Converts UTF-8 text to script strings and back, and checks that nothing is lost around the size
 * of the conversion's stack buffer and that length counts UTF-16 units, not bytes.
 */
#include "Platform/script_runtime/Strings.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace script_runtime;

namespace
{
using StringTest = ScriptRuntimeTest;

TEST_F(StringTest, TextsOfEveryLengthConvertWhole)
{
    // ASCII and two-byte characters, short of the stack buffer's 256 units, at it and past it.
    const std::string texts[] = {"",
                                 "a",
                                 std::string(255, 'x'),
                                 std::string(256, 'y'),
                                 std::string(257, 'z'),
                                 std::string(1000, 'w'),
                                 std::string(300, 'a') + "\xC3\xA9\xC3\xA9" + "end"};
    for (const std::string& text : texts)
    {
        // Passes the length explicitly; the calls after the loop use the overload that takes a
        // terminated text.
        const ScriptingString* converted = NewStringFromUtf8(text.data(), text.size());
        ASSERT_NE(converted, nullptr) << text.size();
        EXPECT_EQ(StringToUtf8(converted), text) << text.size();
    }
    EXPECT_EQ(NewStringFromUtf8(std::string(300, 'q').c_str())->length, 300);
    // Five bytes but three characters: each two-byte sequence becomes a single unit.
    EXPECT_EQ(NewStringFromUtf8("\xC3\xA9t\xC3\xA9")->length, 3);
}
} // namespace
