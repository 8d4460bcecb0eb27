/*
 * Starts a fresh script runtime around each test and stops it afterwards. SetUp registers the
 * bindings, lists the script API's image followed by those from TestImages, and starts the
 * services with that list. Derived fixtures add images by overriding TestImages, and tests use the
 * static helpers to find API classes, box values and read strings or exceptions.
 */
#pragma once
#include "Platform/script_runtime/Bindings.h"
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptRuntimeServices.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "artifacts/generated/common/runtime/RegisterAllBindings.h"
#include "script_api/OxlenEngineImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The generated bindings registered and the script runtime started with the script API's image, for each
// test.
class ScriptApiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterAllBindings();
        std::vector<script_runtime::ImageDefinition> images = {
            {OxlenEngine::kOxlenEngineImageName, &OxlenEngine::RegisterOxlenEngineImage}};
        for (const script_runtime::ImageDefinition& image : TestImages())
            images.push_back(image);
        StartScriptRuntimeServices("Test Domain", images.data(), images.size());
    }
    // The test's own script images, started after the script API's.
    virtual std::vector<script_runtime::ImageDefinition> TestImages() { return {}; }
    void TearDown() override
    {
        // The runtime stops before the table is cleared, the reverse of SetUp's order.
        StopScriptRuntimeServices();
        script_runtime::ClearBindingTable();
    }

    static ScriptingClass* ApiClass(const char* namespaceName, const char* name)
    {
        return ScriptingClassFromName(script_runtime::FindImage(OxlenEngine::kOxlenEngineImageName),
                                      namespaceName, name);
    }

    // "Namespace.Class: message" of the script exception the call raises; empty when it raises none.
    static std::string RaisedBy(const std::function<void()>& call)
    {
        // A NotSupportedException from System with the message "listener failed" gives
        // "System.NotSupportedException: listener failed". The separators make the text non-empty
        // even for an empty message, so "" can stand for no exception. C++ exceptions of other
        // types pass through to the caller.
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
};
