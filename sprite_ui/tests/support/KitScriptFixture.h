#pragma once
#include "Platform/script_runtime/Registration.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "sprite_ui/SpriteUIImage.h"

#include <vector>

// The engine's script side started as the player starts it (ScriptApiTest), with the kit's image after the
// script API's and the test's own image after the kit's.
class KitScriptTest : public ScriptApiTest
{
protected:
    explicit KitScriptTest(script_runtime::ImageRegistration registerTestImage = nullptr)
        : m_RegisterTestImage(registerTestImage)
    {
    }

    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        std::vector<script_runtime::ImageDefinition> images = {
            {SpriteUI::kSpriteUIImageName, &SpriteUI::RegisterSpriteUIImage}};
        if (m_RegisterTestImage != nullptr)
            images.push_back({"KitTests.dll", m_RegisterTestImage});
        return images;
    }

    static ScriptingClass* KitClass(const char* name)
    {
        return script_runtime::FindImage(SpriteUI::kSpriteUIImageName)->FindClass("", name);
    }

private:
    script_runtime::ImageRegistration m_RegisterTestImage;
};
