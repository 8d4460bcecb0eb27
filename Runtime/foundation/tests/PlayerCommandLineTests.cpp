#include "Runtime/foundation/commandline/PlayerCommandLine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace
{
// Keeps the argument texts alive for as long as the command line refers to them.
class CommandLineTest : public ::testing::Test
{
protected:
    void Setup(std::initializer_list<const char*> arguments)
    {
        m_Arguments.assign(arguments);
        SetupCommandLine(static_cast<int>(m_Arguments.size()), m_Arguments.data());
    }
    void TearDown() override { SetupCommandLine(0, nullptr); }

    static std::vector<std::string> Values(const char* name)
    {
        std::vector<std::string> values;
        for (const EngineString& value : GetValuesForCommandLineArgument(name))
            values.emplace_back(value.c_str());
        return values;
    }

private:
    std::vector<const char*> m_Arguments;
};
} // namespace

TEST_F(CommandLineTest, OptionsMatchWholeArgumentsIgnoringCase)
{
    struct Case
    {
        const char* argument;
        bool batchMode;
    };
    const Case cases[] = {
        {"-batchmode", true},    {"-BatchMode", true}, {"--batchmode", false},
        {"-batchmode=1", false}, {"batchmode", false}, {"-batch", false},
    };
    for (const Case& c : cases)
    {
        Setup({"/app/Morrowcart", c.argument});
        EXPECT_EQ(HasCommandLineArgument("batchmode"), c.batchMode) << c.argument;
        EXPECT_EQ(IsInteractiveSession(), !c.batchMode) << c.argument;
    }
}

TEST_F(CommandLineTest, StartupFlagsIncludingTheProgramPath)
{
    Setup({"-automated"});
    EXPECT_FALSE(IsInteractiveSession()) << "the first argument is searched too";
    EXPECT_FALSE(ShouldRunUnitTests());

    Setup({"/app/Morrowcart", "-RUNUNITTESTS", "-no-extensions"});
    EXPECT_TRUE(ShouldRunUnitTests());
    EXPECT_TRUE(IsInteractiveSession());
    EXPECT_TRUE(HasCommandLineArgument("no-extensions"));
    EXPECT_FALSE(HasCommandLineArgument("force-clamped"));
}

TEST_F(CommandLineTest, ValuesRunUpToTheNextOption)
{
    Setup({"/app/Morrowcart", "-fmoddebuglevel", "3", "-other", "x", "y"});
    EXPECT_EQ(Values("fmoddebuglevel"), (std::vector<std::string>{"3"}));
    EXPECT_EQ(GetValueForCommandLineArgument("fmoddebuglevel"), "3");
    EXPECT_EQ(Values("other"), (std::vector<std::string>{"x", "y"}));

    Setup({"/app/Morrowcart", "-fmoddebuglevel", "-other"});
    EXPECT_TRUE(Values("fmoddebuglevel").empty());
    EXPECT_EQ(GetValueForCommandLineArgument("fmoddebuglevel"), "");

    Setup({"/app/Morrowcart", "-a", "1", "-a", "2"});
    EXPECT_EQ(Values("a"), (std::vector<std::string>{"1"})) << "the first match counts";
}

TEST_F(CommandLineTest, WithoutArgumentsEveryQuestionIsFalseOrEmpty)
{
    Setup({});
    EXPECT_FALSE(HasCommandLineArgument("batchmode"));
    EXPECT_TRUE(Values("fmoddebuglevel").empty());
    EXPECT_EQ(GetValueForCommandLineArgument("fmoddebuglevel"), "");
    EXPECT_TRUE(IsInteractiveSession());
    EXPECT_FALSE(ShouldRunUnitTests());

    SetupCommandLine(3, nullptr);
    EXPECT_FALSE(HasCommandLineArgument(""));
}
