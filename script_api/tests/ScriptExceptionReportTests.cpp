/*
 * Runs script behaviours for one frame and reads the console to see how escaping exceptions and
 * log lines are reported. The behaviours live in a small Game image that the fixture registers,
 * and RunFrame is what calls their Update. Tests create the ConsoleCapture after adding the
 * behaviour and before the frame, so it holds the output of that frame.
 */
#include "Platform/script_runtime/Exceptions.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "script_api/debug/Debug.h"
#include "script_api/debug/OxlenException.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/ScriptBehaviourFixture.h"

#include <string>

namespace
{
namespace api = OxlenEngine;

// Asks its transform, which has no children, for its fourth child.
struct ChildReader : api::MonoBehaviour
{
    void Update() { get_transform()->GetChild(3); }
};

// Catches the engine's exception and raises one of its own around it.
struct Rethrower : api::MonoBehaviour
{
    void Update()
    {
        try
        {
            get_transform()->GetChild(0);
        }
        catch (const script_runtime::ScriptExceptionCarrier& carrier)
        {
            ScriptingClass* wrapperClass =
                ScriptingClassFromName(ScriptingGetCorlib(), "System", "Exception");
            auto* wrapper = static_cast<ScriptingException*>(ScriptingObjectNew(wrapperClass));
            // Attaching the caught exception as the inner one is what lets the report show its
            // message and method ahead of the wrapper's.
            wrapper->ConstructWithInner(ScriptingStringNew("while reading"),
                                        static_cast<ScriptingException*>(carrier.GetException()));
            // Raised inside the catch block, so the wrapper is what leaves Update and the first
            // exception lives on only as its inner one.
            script_runtime::Raise(wrapper);
        }
    }
};

struct Chatter : api::MonoBehaviour
{
    void Update() { api::Debug::Log(ScriptingStringNew("chatting")); }
};

void RegisterThrowingGame(script_runtime::ImageBuilder& image)
{
    // The names given here are the ones a report prints, as in "Game.ChildReader:Update()", so
    // renaming one means changing the expected texts too.
    image.Class<ChildReader, api::MonoBehaviour>("Game", "ChildReader")
        .Method<&ChildReader::Update>("Update");
    image.Class<Rethrower, api::MonoBehaviour>("Game", "Rethrower").Method<&Rethrower::Update>("Update");
    image.Class<Chatter, api::MonoBehaviour>("Game", "Chatter").Method<&Chatter::Update>("Update");
}

class ScriptExceptionReportTest : public ScriptBehaviourTest
{
protected:
    ScriptExceptionReportTest() : ScriptBehaviourTest(&RegisterThrowingGame) {}

    // Starts with a space and a line break, so it belongs directly after the text of a report,
    // with no separator in between.
    static constexpr const char* kFileLine = " \n(Filename: currently not available on zentra Line: -1)";
};

TEST_F(ScriptExceptionReportTest, AnExceptionEscapingUpdateIsReportedWithItsClassMessageAndMethod)
{
    AddBehaviour<ChildReader>("ChildReader");
    ConsoleCapture console;
    RunFrame();
    // Looks for the report anywhere in the output, so other lines may stand around it; the whole
    // output is printed on failure.
    EXPECT_TRUE(console.Contains(std::string("OxlenException: Transform child out of bounds\n"
                                             "Game.ChildReader:Update()\n\n") +
                                 kFileLine))
        << console.All();
}

TEST_F(ScriptExceptionReportTest, AWrappedExceptionIsReportedByItsInnerMessageThenTheRethrowLine)
{
    AddBehaviour<Rethrower>("Rethrower");
    ConsoleCapture console;
    RunFrame();
    // The inner exception comes first with its own method line, then the wrapper as "Rethrow as"
    // with its class and message. Both method lines name Update, where the two were raised.
    EXPECT_TRUE(console.Contains(std::string("OxlenException: Transform child out of bounds\n"
                                             "Game.Rethrower:Update()\n\n"
                                             "Rethrow as Exception: while reading\n"
                                             "Game.Rethrower:Update()\n\n") +
                                 kFileLine))
        << console.All();
}

TEST_F(ScriptExceptionReportTest, ALogFromUpdateShowsTheMethodUnderTheMessage)
{
    AddBehaviour<Chatter>("Chatter");
    ConsoleCapture console;
    RunFrame();
    // One line break stands between the method line and the file line here, where the exception
    // reports have two.
    EXPECT_TRUE(console.Contains("chatting\nGame.Chatter:Update()\n \n(Filename:")) << console.All();
}
} // namespace
