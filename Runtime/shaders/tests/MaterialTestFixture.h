#pragma once
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/runtime/VariantFailures.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/shaders/ProgramDeviceDouble.h"
#include "ShaderTestFixture.h"

#include <string>

// Shaders made from texts on a device that makes a program of every text, materials, and the script mapper in
// its slot.
class MaterialTest : public ShaderTest
{
protected:
    static constexpr char kPrograms[] =
        "Program \"vp\" { SubProgram { \"plain\" } } Program \"fp\" { SubProgram { \"plain\" } }";

    void SetUp() override
    {
        ShaderTest::SetUp();
        SetGfxDevice(&programs);
        programs.rendererKind = kRendererOpenGLES3;
        mapper = Produce<ScriptMapper>();
        SetManagerInSlot(kScriptMapperSlot, mapper);
    }
    void TearDown() override
    {
        SetManagerInSlot(kScriptMapperSlot, nullptr);
        ShaderTest::TearDown();
        SetGfxDevice(&device);
    }
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        ShaderTest::RegisterClasses();
        RegisterScriptMapperClass();
        RegisterMaterialClass();
    }

    // A shader of the name with the properties block and one sub-shader of one pass (extra pass text
    // allowed).
    Shader* MakeShader(const std::string& name, const std::string& properties,
                       const std::string& passBody = "", const std::string& subShaderTags = "")
    {
        Shader* shader = Produce<Shader>();
        shader->SetScript(("Shader \"" + name + "\" { Properties { " + properties + " } SubShader { " +
                           subShaderTags + " Pass { " + passBody + " " + kPrograms + " } } }")
                              .c_str(),
                          false);
        mapper->AddShader(shader, name.c_str());
        return shader;
    }

    static int32_t ID(const char* name) { return GetFastPropertyID(name); }

    Prismatica::ProgramDevice programs;
    ScriptMapper* mapper = nullptr;
};
