#pragma once
#include "Platform/script_runtime/Bindings.h"
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/engine/ScriptEngineStartTest.h"
#include "Runtime/testsupport/script_api/ScriptApiBindings.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/startup/ScriptApiStartup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The script API's start and the engine started for each test as the player starts it
// (ScriptEngineStartTest): the binding list and the script API's image with the test's own images after it,
// the object model's classes with the script manager's and the fixture's further classes.
class ScriptApiTest : public ScriptEngineStartTest
{
protected:
    void SetUp() override
    {
        StartScriptApi();
        ScriptEngineStartTest::SetUp();
    }
    void TearDown() override
    {
        ScriptEngineStartTest::TearDown();
        StopScriptApi();
    }

    ScriptRuntimeContent ScriptContent() override
    {
        m_Images = {{OxlenEngine::kOxlenEngineImageName, &OxlenEngine::RegisterOxlenEngineImage}};
        for (const script_runtime::ImageDefinition& image : TestImages())
            m_Images.push_back(image);
        return ScriptRuntimeContent{kScriptApiBindings, m_Images.data(), m_Images.size()};
    }
    // The test's own script images, started after the script API's.
    virtual std::vector<script_runtime::ImageDefinition> TestImages() { return {}; }

    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        RegisterMonoManagerClass();
        RegisterFurtherClasses();
    }
    // Classes a fixture adds to the object model's and the script manager's before the records are built.
    virtual void RegisterFurtherClasses() {}

    static ScriptingClass* ApiClass(const char* namespaceName, const char* name)
    {
        return ScriptingClassFromName(script_runtime::FindImage(OxlenEngine::kOxlenEngineImageName),
                                      namespaceName, name);
    }

    // "Namespace.Class: message" of the script exception the call raises; empty when it raises none.
    static std::string RaisedBy(const std::function<void()>& call)
    {
        try
        {
            call();
        }
        catch (const script_runtime::ScriptExceptionCarrier& carrier)
        {
            auto* exception = static_cast<ScriptingException*>(carrier.GetException());
            ScriptingClass* exceptionClass = exception->GetClass();
            return exceptionClass->namespaceName + "." + exceptionClass->name + ": " +
                   script_runtime::StringToUtf8(exception->message);
        }
        return "";
    }

    static std::string Text(ScriptingString* text) { return script_runtime::StringToUtf8(text); }

    template <typename T> static ScriptingObject* Boxed(const T& value)
    {
        return script_runtime::BoxValue(value);
    }

private:
    std::vector<script_runtime::ImageDefinition> m_Images;
};
