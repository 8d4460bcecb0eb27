#pragma once
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/MonoManagerFixture.h"

// The engine fixture with an awake script manager over the test "OxlenEngine.dll" and "TestScripts.dll":
// common classes resolved (the reports of the entries the test images lack are swallowed) and the
// class-ID table built.
class ScriptEngineTest : public MonoManagerTest
{
protected:
    void SetUp() override
    {
        MonoManagerTest::SetUp();
        ConsoleCapture quiet;
        m_Manager = MakeAwakeManager({"OxlenEngine.dll", "TestScripts.dll"});
    }

    MonoManager* m_Manager = nullptr;
};
