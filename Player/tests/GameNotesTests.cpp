#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{
// A row of the game notes' table of calls left out: the call and its reason.
struct LeftOutCall
{
    std::string call;
    std::string reason;
};

// The rows of the table under "Calls left out until their class lands" (its header and rule skipped).
std::vector<LeftOutCall> CallsLeftOut()
{
    std::ifstream notes(OXLEN_GAME_NOTES);
    std::vector<LeftOutCall> rows;
    bool inSection = false;
    for (std::string line; std::getline(notes, line);)
    {
        if (line.starts_with("## "))
            inSection = line == "## Calls left out until their class lands";
        if (!inSection || !line.starts_with("| `"))
            continue;
        const size_t split = line.find(" | ", 2);
        const size_t end = line.rfind(" |");
        if (split == std::string::npos || end <= split)
        {
            rows.push_back({line, ""});
            continue;
        }
        rows.push_back({line.substr(2, split - 2), line.substr(split + 3, end - split - 3)});
    }
    return rows;
}

// The notes' table holds no call that waits for a class: each row left is an operation that nothing in play
// calls, and its reason says so. The rows are listed with their reasons.
TEST(GameNotesTest, TheCallsLeftOutTableHoldsOnlyOperationsWithoutACallerEachWithItsReason)
{
    std::ifstream notes(OXLEN_GAME_NOTES);
    ASSERT_TRUE(notes.good()) << OXLEN_GAME_NOTES;
    for (const LeftOutCall& row : CallsLeftOut())
    {
        std::cout << row.call << ": " << row.reason << "\n";
        EXPECT_TRUE(row.call.starts_with("`") && row.call.ends_with("`")) << row.call;
        EXPECT_TRUE(row.reason.starts_with("no caller is given")) << row.call << ": " << row.reason;
    }
}
} // namespace
