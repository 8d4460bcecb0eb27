/*
 * Prepares the engine for tests of GUI skins and styles made from scripts. RegisterFurtherClasses
 * adds the behaviour and script classes to the base's, and SetUp wakes a script manager over the
 * API's image before a test calls NewSkin. NewSkin and NewStyle each allocate the script object
 * and then run its constructor explicitly.
 */
#pragma once
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "script_api/gui/GUISkin.h"
#include "script_api/gui/GUIStyle.h"
#include "support/EngineObjectFixture.h"

// Skins and styles from scripts: skins are scriptable objects of the engine, each over a new engine object.
class GUISkinObjectTest : public EngineObjectTest
{
protected:
    void RegisterFurtherClasses() override
    {
        EngineObjectTest::RegisterFurtherClasses();
        RegisterMonoBehaviourClass();
        RegisterMonoScriptClass();
    }
    void SetUp() override
    {
        EngineObjectTest::SetUp();
        MakeAwakeManager();
    }

    static OxlenEngine::GUISkin* NewSkin()
    {
        // Stays in scope until the function returns, so it covers the reports of both the
        // allocation and Construct, and none from the test after that.
        ReportCapture reports;
        reports.Ignore("must be instantiated using the ScriptableObject.CreateInstance method",
                       "a skin made with new, as a script may make one");
        reports.Ignore("custom styles are null",
                       "the engine object is enabled before the constructor gives them");
        auto* skin =
            static_cast<OxlenEngine::GUISkin*>(ScriptingObjectNew(ApiClass("OxlenEngine", "GUISkin")));
        skin->Construct();
        EXPECT_NE(skin->GetCachedPtr(), nullptr);
        return skin;
    }
    static OxlenEngine::GUIStyle* NewStyle()
    {
        auto* style =
            static_cast<OxlenEngine::GUIStyle*>(ScriptingObjectNew(ApiClass("OxlenEngine", "GUIStyle")));
        style->Construct();
        return style;
    }
};
