#pragma once
#include "Platform/script_runtime/Registration.h"
#include "Player/registration/RegisterAllBindings.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/engine/ScriptEngineStartTest.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/startup/ScriptApiStartup.h"
#include "sprite_ui/SpriteUIImage.h"

#include <gtest/gtest.h>

#include <vector>

// The engine's script side started as the player starts it, with the script API's image, the kit's image and
// the test's own image after them.
class KitScriptTest : public ScriptEngineStartTest
{
protected:
    explicit KitScriptTest(script_runtime::ImageRegistration registerTestImage = nullptr)
        : m_RegisterTestImage(registerTestImage)
    {
    }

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
        m_Images = {{OxlenEngine::kOxlenEngineImageName, &OxlenEngine::RegisterOxlenEngineImage},
                    {SpriteUI::kSpriteUIImageName, &SpriteUI::RegisterSpriteUIImage}};
        if (m_RegisterTestImage != nullptr)
            m_Images.push_back({"KitTests.dll", m_RegisterTestImage});
        return ScriptRuntimeContent{&RegisterAllBindings, m_Images.data(), m_Images.size()};
    }

    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        RegisterMonoManagerClass();
    }

    static ScriptingClass* KitClass(const char* name)
    {
        return script_runtime::FindImage(SpriteUI::kSpriteUIImageName)->FindClass("", name);
    }

private:
    script_runtime::ImageRegistration m_RegisterTestImage;
    std::vector<script_runtime::ImageDefinition> m_Images;
};
