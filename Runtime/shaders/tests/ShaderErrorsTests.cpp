/*
 * Checks how a collection of shader errors orders, merges and clears its entries. Each test fills
 * a fresh ShaderErrors through Add and compares the whole content, flattened by EntriesOf into
 * comparable tuples, with a literal list. The position in that list is part of the check, so a
 * changed sort order fails as well as a lost entry.
 */
#include "Runtime/shaders/prismatica/ShaderErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{

using Entry = std::tuple<bool, int32_t, std::string>; // warning, line, message

std::vector<Entry> EntriesOf(const ShaderErrors& errors)
{
    std::vector<Entry> entries;
    for (const ShaderError& error : errors.All())
    {
        EXPECT_EQ(error.code, -1);
        EXPECT_TRUE(error.secondText.empty() && error.thirdText.empty());
        entries.emplace_back(error.warning, error.line, std::string(error.message.c_str()));
    }
    return entries;
}

TEST(ShaderErrorsTest, ErrorsComeFirstThenByLineAndMessageAndEqualEntriesAreOne)
{
    ShaderErrors errors;
    errors.Add("warned", 1, true, false);
    errors.Add("b", 5, false, false);
    errors.Add("a", 5, false, false);
    errors.Add("z", 2, false, false);
    // Differs from the entry above in the keep mark alone, so the two are merged. The next one
    // differs in being a warning and stays as an entry of its own, which makes five entries out of
    // six calls.
    errors.Add("a", 5, false, true);
    errors.Add("a", 5, true, false);

    const std::vector<Entry> expected = {
        {false, 2, "z"}, {false, 5, "a"}, {false, 5, "b"}, {true, 1, "warned"}, {true, 5, "a"}};
    EXPECT_EQ(EntriesOf(errors), expected);
    EXPECT_TRUE(errors.HasErrors());
}

TEST(ShaderErrorsTest, ClearKeepsOnlyTheEntriesMarkedToBeKept)
{
    ShaderErrors errors;
    errors.Add("kept warning", 3, true, true);
    errors.Add("dropped error", 1, false, false);
    errors.Add("kept error", 7, false, true);
    errors.Add("dropped warning", 2, true, false);

    errors.Clear();

    const std::vector<Entry> expected = {{false, 7, "kept error"}, {true, 3, "kept warning"}};
    EXPECT_EQ(EntriesOf(errors), expected);
}

TEST(ShaderErrorsTest, WarningsAloneAreNoErrors)
{
    ShaderErrors errors;
    EXPECT_FALSE(errors.HasErrors());
    errors.Add("look here", 4, true, false);
    EXPECT_FALSE(errors.HasErrors());
    errors.Add("broken", 9, false, false);
    EXPECT_TRUE(errors.HasErrors());
}

} // namespace
