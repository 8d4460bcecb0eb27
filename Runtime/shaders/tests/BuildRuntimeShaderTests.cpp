/*
 * Turns short shader texts into runtime shaders and checks what the parse and the build leave
 * behind: default properties, passes, tags, messages and console lines. Each test calls Build,
 * which passes the fixture's resolver, tree and error list to ParseAndBuild and keeps a shader
 * that was made until TearDown. Where one shader refers to another by name, the test builds the
 * first, enters it in the resolver's table and then builds the second. The tree and the messages
 * describe the latest Build, so they must be checked before the next one.
 */
#include "PrismaticaParseFixture.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/shaders/prismatica/ShaderErrors.h"
#include "Runtime/shaders/prismatica/ShaderTagRegistry.h"
#include "Runtime/shaders/programs/Program.h"
#include "Runtime/shaders/properties/PropertySheet.h"
#include "Runtime/shaders/runtime/BuildRuntimeShader.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/ShaderReferences.h"
#include "Runtime/shaders/runtime/SubShader.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/shaders/ProgramDeviceDouble.h"
#include "ShaderTestFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Prismatica
{
namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A vertex and a fragment program every device of these tests makes.
constexpr char kPrograms[] =
    "Program \"vp\" { SubProgram { \"plain\" } } Program \"fp\" { SubProgram { \"plain\" } }";

// Shaders by name: those with a runtime form, and names of shaders that have none.
class TableResolver final : public ShaderNameResolver
{
public:
    // The result and the pointer together tell three cases apart: false for an unknown name, true
    // with a null runtime for a shader without a runtime form, and true with a pointer for a
    // usable one. The fallback test expects a different console line for each of the first two.
    bool FindShader(const EngineString& name, const RuntimeShader*& runtime) override
    {
        // Recorded before the lookup, so names that are not found are listed too.
        asked.push_back(name.c_str());
        runtime = nullptr;
        if (withoutRuntime.count(name.c_str()) != 0)
            return true;
        const auto found = shaders.find(name.c_str());
        if (found == shaders.end())
            return false;
        runtime = found->second;
        return true;
    }

    // The pointers are not owned here. The tests enter shaders returned by Build, which the
    // fixture's list keeps alive.
    std::map<std::string, const RuntimeShader*> shaders;
    std::set<std::string> withoutRuntime;
    std::vector<std::string> asked;
};

// Lets unique_ptr free a shader through OXLEN_DELETE with the kMemShader label instead of a plain
// delete.
struct RuntimeShaderDeleter
{
    void operator()(RuntimeShader* shader) const { OXLEN_DELETE(shader, kMemShader); }
};
using RuntimeShaderPtr = std::unique_ptr<RuntimeShader, RuntimeShaderDeleter>;

// The shaders started on a device that makes a program of every text.
class BuildRuntimeShaderTest : public ShaderTest
{
protected:
    void SetUp() override
    {
        ShaderTest::SetUp();
        SetGfxDevice(&programs);
        // The same renderer kind that Build passes to ParseAndBuild.
        programs.rendererKind = kRendererOpenGLES3;
    }
    void TearDown() override
    {
        // The shaders go first, while the device that made their programs is still the current
        // one.
        built.clear();
        SetGfxDevice(&device);
        // Undoes the capabilities a test switched on, such as hasDeferred, which would otherwise
        // carry over to the next test.
        ResetGfxCaps();
        ShaderTest::TearDown();
    }

    // Returns null when no shader could be built. A returned shader belongs to the fixture, so
    // callers must not delete it, and it stays valid through later calls until TearDown.
    RuntimeShader* Build(const std::string& text, const Object* owner = nullptr)
    {
        RuntimeShader* shader =
            ParseAndBuild(text.data(), text.size(), resolver, tree, errors, kRendererOpenGLES3, owner);
        if (shader != nullptr)
            built.emplace_back(shader);
        return shader;
    }

    std::vector<std::string> Messages() const { return ShaderMessages(errors); }

    ProgramDevice programs;
    TableResolver resolver;
    // Null after a text that could not be parsed to its end, but set when the parse gave a tree
    // and the build then failed.
    std::unique_ptr<ParserShader> tree;
    ShaderErrors errors;
    // Declared after the device, so even without TearDown the shaders would be destroyed before
    // it.
    std::vector<RuntimeShaderPtr> built;
};

TEST_F(BuildRuntimeShaderTest, DefaultsPassesAndNamesComeFromTheText)
{
    // Set before the build, since the text holds two grab passes that are expected among the three
    // passes below.
    GfxCaps& caps = GetGfxCaps();
    caps.hasRenderTextures = true;
    caps.maxColorAttachments = 1;
    caps.hasGrabPass = true;
    ConsoleCapture console;
    // The byte order mark is skipped.
    RuntimeShader* shader =
        Build(std::string("\xEF\xBB\xBF") +
              "Shader \"Test/Base\" {\n"
              "Properties { _Color (\"C\", Color) = (1, 0.5, 0, 1) _Gloss (\"G\", Range(0, 1)) = "
              "0.25 [Gamma] _Level (\"L\", Float) = 2 _MainTex (\"T\", 2D) = \"white\" {} }\n"
              "SubShader { LOD 200 Pass { Name \"Bar\" Lighting On " +
              kPrograms + " } GrabPass { \"_Scene\" } GrabPass { } }\n" +
              "CustomEditor \"Editor\" Dependency \"Key\" = \"Missing\" }");
    ASSERT_NE(shader, nullptr) << ::testing::PrintToString(Messages());
    // The resolver's table is empty here, so the dependency is not found. That costs a console
    // line but not the shader.
    EXPECT_EQ(console.All(), "Shader 'Test/Base': dependency 'Key' shader 'Missing' not found\n");
    EXPECT_EQ(shader->customEditorName, "Editor");
    EXPECT_EQ(tree->name, "Test/Base");

    const PropertySheet& sheet = *shader->defaultProperties;
    // Searches the range of one kind for the name and returns its flags. A missing property gives
    // -1, so it cannot pass for one with flags 0, which is what _Gloss is expected to have.
    const auto flagsOf = [&sheet](PropertyKind kind, const char* name)
    {
        for (int32_t index = sheet.RangeBegin(kind); index < sheet.RangeEnd(kind); ++index)
            if (sheet.GetName(index).index == GetFastPropertyID(name))
                return static_cast<int32_t>(sheet.GetFlags(index));
        return -1;
    };
    EXPECT_EQ(sheet.GetVectorAt(sheet.FindVector({GetFastPropertyID("_Color")})), Vector4f(1, 0.5f, 0, 1));
    EXPECT_EQ(sheet.GetFloatAt(sheet.FindFloat({GetFastPropertyID("_Gloss")})), 0.25f);
    // The colour has the gamma flag without asking for it, while of the two floats just the one
    // marked [Gamma] has it.
    EXPECT_EQ(flagsOf(kVectorProperty, "_Color"), kPropertyGamma);
    EXPECT_EQ(flagsOf(kFloatProperty, "_Level"), kPropertyGamma);
    EXPECT_EQ(flagsOf(kFloatProperty, "_Gloss"), 0);
    const TexEnv& texture = *sheet.GetTextureAt(sheet.FindTexture({GetFastPropertyID("_MainTex")})).texEnv;
    EXPECT_EQ(texture.defaultTexture, GetFastPropertyID("white"));
    EXPECT_EQ(texture.assignedDimension, 2);
    EXPECT_EQ(texture.expectedDimension, 2);

    ASSERT_EQ(shader->subShaders.size(), 1u);
    const SubShader& subShader = *shader->subShaders[0];
    EXPECT_EQ(subShader.lod, 200);
    ASSERT_EQ(subShader.PassCount(), 3);
    const Pass& pass = *subShader.GetPass(0);
    // The name is stored in upper case, which the UsePass test depends on.
    EXPECT_EQ(pass.name, "BAR");
    // Lighting On without a LightMode tag draws in the Vertex mode.
    EXPECT_EQ(pass.GetTag(kTagLightMode), kTagVertex);
    EXPECT_NE(pass.state.programs[kProgramVertex], nullptr);
    EXPECT_NE(pass.state.programs[kProgramFragment], nullptr);
    EXPECT_EQ(subShader.GetPass(1)->kind, kPassGrab);
    EXPECT_EQ(subShader.GetPass(1)->grabTextureName, GetFastPropertyID("_Scene"));
    // A GrabPass without a name has -1 in place of a name id.
    EXPECT_EQ(subShader.GetPass(2)->grabTextureName, -1);
}

TEST_F(BuildRuntimeShaderTest, ASubShaderOfDeferredPassesOnlyLeavesAShaderThatIsNotSupported)
{
    ConsoleCapture console;
    console.Ignore("All passes removed", "the sub-shader loses its only pass");
    console.Ignore("WARNING: Shader ", "the first part of that warning");
    // Serves merely as a non-null owner, which changes the wording of the warning.
    LoggingTexture* madeAtRunTime = MakeTexture();
    const std::string deferred =
        std::string("SubShader { Pass { Tags { \"LightMode\" = \"deferred\" } ") + kPrograms + " } }";
    struct Case
    {
        const char* fallback;
        const Object* owner;
        std::vector<std::string> messages;
    };
    // Every case ends without a shader; they differ in what is reported. An explicit Fallback Off
    // silences the warning that a missing fallback brings.
    const Case cases[] = {
        {"",
         nullptr,
         {"W -1 Shader is not supported on this GPU (none of subshaders/fallbacks are suitable)"}},
        {"",
         madeAtRunTime,
         {"W -1 Shader is not supported. Are you creating a fixed function shader using Material(string) "
          "constructor?"}},
        {"Fallback Off", nullptr, {}},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(Build("Shader \"S\" { " + deferred + " " + test.fallback + " }", test.owner), nullptr);
        EXPECT_NE(tree, nullptr);
        EXPECT_EQ(Messages(), test.messages) << test.fallback;
    }
    // The text is the one that failed above, so the capability alone decides whether the deferred
    // pass is kept.
    GetGfxCaps().hasDeferred = true;
    RuntimeShader* shader = Build("Shader \"S\" { " + deferred + " }");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->subShaders[0]->PassCount(), 1);
}

TEST_F(BuildRuntimeShaderTest, UsePassSplitsAtTheLastSlashAndMatchesUpperCasedNames)
{
    const RuntimeShader* foo =
        Build(std::string("Shader \"Hidden/Foo\" { SubShader { Pass { Name \"Bar\" ") + kPrograms + " } } }");
    ASSERT_NE(foo, nullptr);
    resolver.shaders["Hidden/Foo"] = foo;
    Pass* bar = foo->subShaders[0]->GetPass(0);
    struct Case
    {
        const char* text;
        bool kept;
        std::vector<std::string> messages;
    };
    // The first text splits into shader Hidden/Foo and pass BAR. The second finds the shader but
    // no pass, because the requested name is not upper-cased. An unknown shader or pass adds no
    // message, whereas a text with no slash, or with nothing before it, is an error.
    const Case cases[] = {
        {"Hidden/Foo/BAR", true, {}},
        {"Hidden/Foo/bar", false, {}},
        {"Hidden/Other/BAR", false, {}},
        {"NoSlash", false, {"E -1 UsePass: unable to separate shader/passname part in 'NoSlash'"}},
        {"/BAR", false, {"E -1 UsePass: unable to separate shader/passname part in '/BAR'"}},
    };
    for (const Case& test : cases)
    {
        resolver.asked.clear();
        // The second sub-shader stays, so that the shader is built either way.
        const RuntimeShader* shader = Build(std::string("Shader \"S\" { SubShader { UsePass \"") + test.text +
                                            "\" } SubShader { Pass { " + kPrograms + " } } }");
        ASSERT_NE(shader, nullptr) << test.text;
        EXPECT_EQ(Messages(), test.messages) << test.text;
        // A sub-shader whose only pass is not found is dropped, which leaves one instead of two.
        ASSERT_EQ(shader->subShaders.size(), test.kept ? 2u : 1u) << test.text;
        if (test.kept)
        {
            EXPECT_EQ(resolver.asked, std::vector<std::string>{"Hidden/Foo"});
            // The pass is shared by pointer rather than copied, hence the reference count checked
            // at the end.
            EXPECT_EQ(shader->subShaders[0]->GetPass(0), bar);
        }
    }
    // Foo's sub-shader and the one shader that used the pass.
    EXPECT_EQ(bar->referenceCount, 2);
}

TEST_F(BuildRuntimeShaderTest, AFallbackAppendsCopiesOfTheFallbacksSubShaders)
{
    const RuntimeShader* base =
        Build(std::string("Shader \"Base\" { SubShader { Tags { \"Queue\" = \"Overlay\" } "
                          "LOD 300 Pass { ") +
              kPrograms + " } } }");
    ASSERT_NE(base, nullptr);
    resolver.shaders["Base"] = base;
    resolver.withoutRuntime.insert("Broken");
    const std::string own = std::string("SubShader { Pass { ") + kPrograms + " } }";

    ConsoleCapture console;
    RuntimeShader* shader = Build("Shader \"S\" { " + own + " Fallback \"Base\" }");
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(shader->subShaders.size(), 2u);
    const SubShader& copy = *shader->subShaders[1];
    // The sub-shader is a new object, but its pass is the very one the base shader holds.
    EXPECT_EQ(copy.GetPass(0), base->subShaders[0]->GetPass(0));
    EXPECT_EQ(copy.lod, 300);
    shader->ChooseSubShaders();
    EXPECT_EQ(shader->GetSubShaderQueue(1), 4000);

    struct Case
    {
        const char* fallback;
        std::vector<std::string> messages;
        const char* console;
    };
    // A failed fallback still leaves the shader with its own sub-shader. Naming itself is reported
    // in the error list, the other two on the console.
    const Case cases[] = {
        {"S", {"W 0 can't fallback to the same shader name 'S'"}, ""},
        {"Missing", {}, "Shader 'S': fallback shader 'Missing' not found\n"},
        {"Broken", {}, "Shader 'S': failed to set fallback shader 'Broken'\n"},
    };
    for (const Case& test : cases)
    {
        // The capture spans all cases, so earlier lines must go before the exact comparison.
        console.Clear();
        shader = Build("Shader \"S\" { " + own + " Fallback \"" + test.fallback + "\" }");
        ASSERT_NE(shader, nullptr);
        EXPECT_EQ(shader->subShaders.size(), 1u) << test.fallback;
        EXPECT_EQ(Messages(), test.messages) << test.fallback;
        EXPECT_EQ(console.All(), test.console) << test.fallback;
    }
}

TEST_F(BuildRuntimeShaderTest, ParseErrorsStopTheBuildAndKeepTheTree)
{
    // An unknown program kind is recorded as an error, yet the tree remains.
    EXPECT_EQ(Build("Shader \"S\" { SubShader { Pass { Program \"zz\" { } } } }"), nullptr);
    EXPECT_NE(tree, nullptr);
    EXPECT_TRUE(errors.HasErrors());
    // The text ends before its closing brace, and the tree of the build before is not left in
    // place.
    EXPECT_EQ(Build("Shader \"S\" {"), nullptr);
    EXPECT_EQ(tree, nullptr);
}

} // namespace
} // namespace Prismatica
