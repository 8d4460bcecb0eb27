/*
 * Builds materials from shader text written on the spot, so that stencil code can be tested
 * against known properties. NewShaderMaterial makes an engine material and hands back its script
 * handle; Float goes the other way, through NativeMaterial, to read a value from the engine side.
 * Both need the shaders that SetUp starts.
 */
#pragma once
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "script_api/materials/Materials.h"
#include "support/GraphicFixture.h"
#include "ui_package/masks/StencilMaterial.h"

#include <string>

// The graphic fixture with the shaders started: materials of a shader with the stencil properties
// ("Stencilled") or with the properties given.
class StencilTest : public CanvasGraphicTest
{
protected:
    void SetUp() override
    {
        CanvasGraphicTest::SetUp();
        StartShaders();
    }
    void TearDown() override
    {
        // The base goes first here too, so its teardown still runs with the shaders started.
        CanvasGraphicTest::TearDown();
        StopShaders();
    }

    static OxlenEngine::Material* NewShaderMaterial(const char* name, const std::string& properties)
    {
        Shader* shader = Produce<Shader>();
        // The properties are pasted in unchanged, so they must already be valid property
        // declarations, separated by spaces.
        const std::string text = std::string("Shader \"") + name + "\" { Properties { " + properties +
                                 " } SubShader { Pass { Program \"vp\" { SubProgram { \"plain\" } } "
                                 "Program \"fp\" { SubProgram { \"plain\" } } } } }";
        // Must exist before SetScript, which is where the expected failure message is logged.
        ConsoleCapture programFailures;
        programFailures.Ignore("Failed to create a shader variant",
                               "the recording device makes no programs; the properties are what counts");
        // A failed parse marks the test as failed but doesn't stop it; the material is still
        // created.
        EXPECT_TRUE(shader->SetScript(EngineString(text.c_str()), false));
        ::Material* material = ::Material::CreateMaterial(shader, 0);
        material->SetName(name);
        return HandleOf<OxlenEngine::Material>(material);
    }
    // Each call makes a new shader and material with these defaults, so Float for "_StencilComp"
    // gives 8 until something changes it.
    static OxlenEngine::Material* Stencilled()
    {
        return NewShaderMaterial("Stencilled",
                                 "_StencilRef (\"I\", Float) = 0 _StencilOp (\"O\", Float) = 0 "
                                 "_StencilComp (\"C\", Float) = 8 _StencilReadMask (\"R\", Float) = 255 "
                                 "_StencilWriteMask (\"W\", Float) = 255 _ColorMask (\"M\", Float) = 15 "
                                 "_UseAlphaClip (\"A\", Float) = 0");
    }
    static float Float(OxlenEngine::Material* material, const char* property)
    {
        return NativeMaterial(material)->GetFloat(
            OxlenEngine::Shader::PropertyToID(script_runtime::NewStringFromUtf8(property)));
    }
    static ::Material* NativeMaterial(OxlenEngine::Material* material)
    {
        return static_cast<::Material*>(material->GetCachedPtr());
    }
    static int32_t Entries() { return UIPackage::StencilMaterial::Entries()->GetCount(); }
};
