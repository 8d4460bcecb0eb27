#pragma once
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/startup/StartupCallbacks.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/shaders/prismatica/ParseShaderText.h"
#include "Runtime/shaders/prismatica/ShaderErrors.h"
#include "Runtime/shaders/startup/ShadersStartup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The messages of a parse or build as "E|W line text".
inline std::vector<std::string> ShaderMessages(const ShaderErrors& errors)
{
    std::vector<std::string> texts;
    for (const ShaderError& error : errors.All())
        texts.push_back(std::string(error.warning ? "W " : "E ") + std::to_string(error.line) + " " +
                        error.message.c_str());
    return texts;
}

// Parses shader texts with the shaders started; the messages of the last parse are kept.
class PrismaticaParseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RunStartupCallbacks();
        ClearLogMessagesOnce();
        StartShaders();
    }
    void TearDown() override
    {
        StopShaders();
        ClearLogMessagesOnce();
    }

    std::unique_ptr<Prismatica::ParserShader> Parse(const std::string& text,
                                                    int32_t rendererKind = kRendererNull)
    {
        errors = ShaderErrors();
        return Prismatica::ParseShaderText(text.data(), text.size(), rendererKind, errors);
    }

    // A shader named "S" whose only sub-shader holds the text.
    std::unique_ptr<Prismatica::ParserShader> ParseSubShader(const std::string& body,
                                                             int32_t rendererKind = kRendererNull)
    {
        return Parse("Shader \"S\" { SubShader { " + body + " } }", rendererKind);
    }

    std::vector<std::string> Messages() const { return ShaderMessages(errors); }

    ShaderErrors errors;
};
