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

// The notes' lines, and the prose of the section "Calls left out until their class lands" (its table rows
// left out) joined into one line.
struct GameNotes
{
    std::vector<std::string> lines;
    std::string leftOutProse;
    bool hasLeftOutSection = false;
};

GameNotes ReadGameNotes()
{
    std::ifstream file(OXLEN_GAME_NOTES);
    GameNotes notes;
    bool inSection = false;
    for (std::string line; std::getline(file, line);)
    {
        notes.lines.push_back(line);
        if (line.starts_with("## "))
        {
            inSection = line == "## Calls left out until their class lands";
            notes.hasLeftOutSection = notes.hasLeftOutSection || inSection;
            continue;
        }
        if (inSection && !line.starts_with("|"))
            notes.leftOutProse += line + " ";
    }
    return notes;
}

// The operations the section names as built without a caller are listed with the sections that give their
// reasons: each such section is a heading of the notes and names the operation.
TEST(GameNotesTest, TheOperationsBuiltWithoutACallerNameSectionsOfTheNotesThatGiveTheirReasons)
{
    const GameNotes notes = ReadGameNotes();
    ASSERT_TRUE(notes.hasLeftOutSection) << OXLEN_GAME_NOTES;
    const std::string& prose = notes.leftOutProse;
    int named = 0;
    for (size_t at = prose.find("`"); at != std::string::npos; at = prose.find("`", at))
    {
        const size_t close = prose.find("`", at + 1);
        ASSERT_NE(close, std::string::npos) << prose;
        const std::string operation = prose.substr(at + 1, close - at - 1);
        at = close + 1;
        if (operation.find("::") == std::string::npos)
            continue;
        // Its reason's section follows it: ( ... , in "<heading>").
        const size_t lead = prose.find(", in \"", close);
        ASSERT_NE(lead, std::string::npos) << operation << " names no section";
        const size_t titleEnd = prose.find("\")", lead);
        ASSERT_NE(titleEnd, std::string::npos) << operation;
        const std::string heading = "## " + prose.substr(lead + 6, titleEnd - lead - 6);
        std::cout << operation << ": " << heading << "\n";
        bool inHeading = false;
        bool mentioned = false;
        bool found = false;
        for (const std::string& line : notes.lines)
        {
            if (line.starts_with("## "))
            {
                inHeading = line == heading;
                found = found || inHeading;
            }
            else if (inHeading && line.find(operation.substr(operation.rfind("::") + 2)) != std::string::npos)
                mentioned = true;
        }
        EXPECT_TRUE(found) << operation << ": no section " << heading;
        EXPECT_TRUE(mentioned) << operation << " is not named in " << heading;
        ++named;
    }
    std::cout << named << " operations without a caller\n";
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
