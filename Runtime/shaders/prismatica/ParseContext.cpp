/*
 * Builds a ParserShader tree from the parser's actions, one small step per construct. Text
 * arguments arrive by reference and are copied or interned, then freed and nulled. Render state,
 * tags, name and LOD live on a stack: entering a subshader or pass pushes a copy of the top, and
 * leaving one reads the result and pops it. Passes, stages, programs and properties gather in
 * pending members until an End or Finish step moves them to their parent, so Begin and End calls
 * must pair up and the root state must be pushed first.
 */
#include "Runtime/shaders/prismatica/ParseContext.h"

#include "Runtime/foundation/math/FloatToInt.h"
#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/strings/StringComparison.h"
#include "Runtime/shaders/prismatica/ChannelBindings.h"
#include "Runtime/shaders/prismatica/ParseError.h"
#include "Runtime/shaders/prismatica/ParseShaderText.h"
#include "Runtime/shaders/prismatica/Scanner.h"
#include "Runtime/shaders/prismatica/ShaderErrors.h"
#include "Runtime/shaders/prismatica/ShaderTagRegistry.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/ShaderKeywordRegistry.h"

#include <utility>

namespace Prismatica
{
namespace
{
void UpperCaseAscii(EngineString& text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
}

// Inserts each tag the target lacks: a tag set on an enclosing level keeps its value.
void MergeTags(const ParserTags& list, ParserTags& target)
{
    for (const auto& [key, value] : list)
        target.emplace(key, value);
}

struct PropertyFlagName
{
    const char* name;
    uint32_t flag;
};

// Names are compared without regard to case, and two may share a flag, as "Gamma" and "sRGB" do. A
// flag must not be 0, since AddProperty takes 0 to mean an unknown name.
constexpr PropertyFlagName kPropertyFlagNames[] = {
    {"HideInInspector", kPropertyHideInInspector},
    {"PerRendererData", kPropertyPerRendererData},
    {"NoScaleOffset", kPropertyNoScaleOffset},
    {"Normal", kPropertyNormal},
    {"HDR", kPropertyHDR},
    {"Gamma", kPropertyGammaSpace},
    {"sRGB", kPropertyGammaSpace},
};
} // namespace

ParseContext::ParseContext(ParserShader& root, Scanner& scanner, BaseAllocator& texts, ShaderErrors& errors,
                           int32_t rendererKind)
    : m_Root(root), m_Scanner(scanner), m_Texts(texts), m_Errors(errors), m_RendererKind(rendererKind)
{
}

ParseContext::~ParseContext() = default;

int32_t ParseContext::NextToken(TokenValue& value)
{
    const int32_t kind = m_Scanner.Next();
    value = m_Scanner.Value();
    return kind;
}

int32_t ParseContext::Line() const
{
    return m_Scanner.Line();
}

void ParseContext::ReportParseError(const char* message)
{
    AddParseError(m_Errors, message, Line());
}

void ParseContext::AddWarning(const char* message)
{
    m_Errors.Add(message, Line(), true, false);
}

void ParseContext::AddError(const char* message, int32_t line)
{
    m_Errors.Add(message, line, false, false);
}

// A null text gives an empty string. The copy is made before the memory goes back, and the
// caller's pointer ends up null, so a second call yields an empty string, not a double free.
EngineString ParseContext::TakeText(char*& text)
{
    EngineString copy = text != nullptr ? text : "";
    ReleaseText(text);
    return copy;
}

void ParseContext::ReleaseText(char*& text)
{
    if (text != nullptr)
        m_Texts.Deallocate(text);
    text = nullptr;
}

int32_t ParseContext::InternName(char*& text)
{
    const int32_t id = GetFastPropertyID(text);
    ReleaseText(text);
    return id;
}

void ParseContext::PushRootState()
{
    auto root = std::make_unique<ParserShaderState>();
    root->state = MakeRootRenderState();
    m_States.push_back(std::move(root));
}

// The new level is a full copy, so it inherits tags, LOD and render state, and changes to it leave
// the enclosing level untouched.
void ParseContext::PushState()
{
    m_States.push_back(std::make_unique<ParserShaderState>(TopState()));
}

void ParseContext::PopState()
{
    m_States.pop_back();
}

void ParseContext::SetShaderName(char*& name)
{
    m_Root.name = TakeText(name);
    CurrentShaderName() = m_Root.name;
}

// Attributes wait here for the property that follows them; AddProperty consumes the list.
void ParseContext::AddAttribute(char*& attribute)
{
    m_Attributes.push_back(TakeText(attribute));
}

// Sorts the waiting attributes: a known one becomes a flag bit and any other is kept as text, in
// order. With "HDR" and "Foo" waiting, the property gets kPropertyHDR in flags and "Foo" in
// attributes.
void ParseContext::AddProperty(char*& name, char*& description, int32_t type, const PropertyValues& value)
{
    ParserProperty property;
    property.name = TakeText(name);
    property.description = TakeText(description);
    for (EngineString& attribute : m_Attributes)
    {
        uint32_t flag = 0;
        for (const PropertyFlagName& known : kPropertyFlagNames)
            if (CompareIgnoreCase(attribute.c_str(), known.name) == 0)
                flag = known.flag;
        if (flag != 0)
            property.flags |= flag;
        else
            property.attributes.push_back(std::move(attribute));
    }
    // Without this the attributes would also reach the next property, some of them as moved-from
    // strings.
    m_Attributes.clear();
    property.type = type;
    for (int32_t i = 0; i < 4; ++i)
        property.value[i] = value[i];
    m_Properties.push_back(std::move(property));
}

void ParseContext::AddTextureProperty(char*& name, char*& description, int32_t dimension,
                                      char*& defaultTexture)
{
    AddProperty(name, description, kPropertyTexture, {0, 0, 0, 0});
    // AddProperty appends to m_Properties, so back() is the property just added and can receive
    // the texture fields.
    m_Properties.back().defaultTexture = TakeText(defaultTexture);
    m_Properties.back().dimension = dimension;
}

void ParseContext::FinishProperties()
{
    m_Root.properties = std::move(m_Properties);
    m_Properties.clear();
}

void ParseContext::WarnTexGen()
{
    AddWarning("Fixed function TexGen used; it doesn't do anything now");
}

void ParseContext::WarnTextureMatrix(char*& name)
{
    const EngineString message =
        "Fixed function texture matrix '" + TakeText(name) + "' used; they don't do anything now";
    AddWarning(message.c_str());
}

void ParseContext::SetFallback(char*& name)
{
    m_Root.fallback = TakeText(name);
}

void ParseContext::AddDependency(char*& name, char*& shaderName)
{
    EngineString first = TakeText(name);
    m_Root.dependencies.emplace_back(std::move(first), TakeText(shaderName));
}

void ParseContext::SetCustomEditor(char*& name)
{
    m_Root.customEditor = TakeText(name);
}

void ParseContext::BeginSubShader()
{
    PushState();
    m_Passes.clear();
}

void ParseContext::EndSubShader()
{
    auto subShader = std::make_unique<ParserSubShader>();
    subShader->passes = std::move(m_Passes);
    m_Passes.clear();
    // Tags and LOD are read before PopState, which destroys the level that holds them.
    subShader->tags = TopState().tags;
    subShader->lod = TopState().lod;
    PopState();
    m_Root.subShaders.push_back(std::move(subShader));
}

void ParseContext::AppendPass(std::unique_ptr<ParserBasePass> pass)
{
    m_Passes.push_back(std::move(pass));
}

void ParseContext::ClearPendingPrograms()
{
    for (std::unique_ptr<ParserProgramSet>& slot : m_PendingPrograms)
        slot.reset();
}

// Clears programs and stages so that a pass can't pick up any left from before it.
void ParseContext::BeginPass()
{
    PushState();
    ClearPendingPrograms();
    m_Stages.clear();
}

void ParseContext::EndPass()
{
    auto pass = std::make_unique<ParserPass>();
    // This refers into the state stack, so everything needed from it is copied before PopState.
    const ParserShaderState& top = TopState();
    pass->name = top.name;
    pass->state = top.state;
    pass->tags = top.tags;
    pass->lod = top.lod;
    pass->stages = std::move(m_Stages);
    m_Stages.clear();
    // Slot 0 stays null, because EndProgramSet turns type 0 away. Moving leaves each pending slot
    // null for the next pass.
    for (int32_t type = 0; type < kProgramTypeCount; ++type)
        pass->programs[type] = std::move(m_PendingPrograms[type]);
    PopState();
    AppendPass(std::move(pass));
}

void ParseContext::AddUsePass(char*& name)
{
    auto pass = std::make_unique<ParserUsePass>();
    pass->name = TakeText(name);
    AppendPass(std::move(pass));
}

void ParseContext::BeginGrabPass()
{
    m_GrabPass = std::make_unique<ParserGrabPass>();
}

// Writes through m_GrabPass, so BeginGrabPass must come first; EndGrabPass moves the object away
// and leaves the pointer null.
void ParseContext::SetGrabPassName(char*& name)
{
    m_GrabPass->name = TakeText(name);
    UpperCaseAscii(m_GrabPass->name);
}

void ParseContext::SetGrabPassTexture(char*& name)
{
    m_GrabPass->textureName = TakeText(name);
}

void ParseContext::MergeTagsIntoGrabPass()
{
    MergeTags(m_TagList, m_GrabPass->tags);
}

void ParseContext::EndGrabPass()
{
    AppendPass(std::move(m_GrabPass));
}

// Within one list a repeated key takes its last value, the opposite of MergeTags: a key set to A
// and then B leaves B in m_TagList.
void ParseContext::AddTag(char*& key, char*& value)
{
    const int32_t keyID = GetShaderTagID(key);
    const int32_t valueID = GetShaderTagID(value);
    ReleaseText(key);
    ReleaseText(value);
    m_TagList.insert_or_assign(keyID, valueID);
}

// The state began as a copy of the enclosing level, so a key already set there wins over the one
// in this list.
void ParseContext::MergeTagsIntoState()
{
    MergeTags(m_TagList, TopState().tags);
}

void ParseContext::SetLod(float lod)
{
    TopState().lod = TruncateFloatToInt(lod);
}

// Stored in upper case, so "Forward" and "FORWARD" give the same pass name.
void ParseContext::SetName(char*& name)
{
    TopState().name = TakeText(name);
    UpperCaseAscii(TopState().name);
}

// Collects one pair into m_Bindings; the render state isn't touched until EndChannelBindings. A
// pair that fails the check is reported and dropped: source 3 with target 1 gives "Invalid channel
// binding (3 to 1)".
void ParseContext::AddChannelBinding(char*& sourceName, int32_t target)
{
    const int32_t source = VertexChannelFromName(sourceName);
    ReleaseText(sourceName);
    if (!IsValidChannelBinding(source, target))
    {
        const EngineString message = "Invalid channel binding (" +
                                     EngineString(std::to_string(source).c_str()) + " to " +
                                     EngineString(std::to_string(target).c_str()) + ")";
        AddError(message.c_str(), 0);
        return;
    }
    m_Bindings.Set(source, target);
}

void ParseContext::EndChannelBindings()
{
    VertexInputMap& channels = TopState().state.channels;
    // -1 marks an input with no collected binding; skipping it keeps the channel inherited from
    // the enclosing state.
    for (int32_t target = 0; target < VertexInputMap::kInputCount; ++target)
        if (m_Bindings.channels[target] != -1)
            channels.Set(m_Bindings.channels[target], target);
}

// A fresh stage drops the settings of the previous one, such as usesLightmapMatrix, before the new
// texture name is interned.
void ParseContext::BeginTextureStage(char*& texture)
{
    m_Stage = ParserTextureStage();
    m_Stage.texture = InternName(texture);
}

void ParseContext::SetStageMatrix(char*& name)
{
    if (std::string_view(name) == "oxlen_LightmapMatrix")
    {
        m_Stage.usesLightmapMatrix = true;
        ReleaseText(name);
        return;
    }
    WarnTextureMatrix(name);
}

void ParseContext::EndTextureStage()
{
    m_Stages.push_back(m_Stage);
}

void ParseContext::WarnRemovedCombiner(const char* form)
{
    const EngineString message =
        EngineString("Support for SetTexture combiner ") + form + " has been removed";
    AddWarning(message.c_str());
}

void ParseContext::BeginProgramSet()
{
    m_ProgramSet = std::make_unique<ParserProgramSet>();
}

// A null m_SubProgram marks a subprogram skipped for this renderer kind. Its contents can still
// arrive, and the steps below then free their text and store nothing.
void ParseContext::BeginSubProgram(char*& platforms)
{
    const bool skip = SkipSubProgram(m_RendererKind, platforms);
    ReleaseText(platforms);
    m_SubProgram = skip ? nullptr : std::make_unique<ParserSubProgram>();
}

void ParseContext::EndSubProgram()
{
    if (m_SubProgram != nullptr)
        m_ProgramSet->subPrograms.push_back(std::move(m_SubProgram));
    m_SubProgram.reset();
}

// Turns the finished set into the pending program of its type. The set is moved to a local first,
// so the early return destroys it and m_ProgramSet is null either way.
void ParseContext::EndProgramSet(char*& typeName)
{
    const EngineString name = TakeText(typeName);
    std::unique_ptr<ParserProgramSet> set = std::move(m_ProgramSet);
    const int32_t type = ProgramTypeFromName(name.c_str());
    if (type == 0)
    {
        AddError("Shader program had errors", Line());
        return;
    }
    // A repeated type is reported, and the later set then replaces the earlier one.
    if (m_PendingPrograms[type] != nullptr)
    {
        const EngineString message = "Shader program of type '" + name + "' already exists";
        AddError(message.c_str(), Line());
    }
    m_PendingPrograms[type] = std::move(set);
}

void ParseContext::SetProgramText(char*& text)
{
    if (m_SubProgram == nullptr)
        return ReleaseText(text);
    m_SubProgram->text = TakeText(text);
}

void ParseContext::AddProgramBinding(char*& sourceName, int32_t target)
{
    const int32_t source = VertexChannelFromName(sourceName);
    ReleaseText(sourceName);
    if (m_SubProgram != nullptr)
        m_SubProgram->channels.Set(source, target);
}

void ParseContext::AddValueParam(int32_t type, float index, char*& name, float dimension)
{
    if (m_SubProgram == nullptr)
        return ReleaseText(name);
    m_SubProgram->ValueParamsTarget().push_back(
        ParserValueParam{TakeText(name), type, TruncateFloatToInt(index), TruncateFloatToInt(dimension)});
}

void ParseContext::AddMatrixParam(int32_t type, float index, char*& name, float rows)
{
    if (m_SubProgram == nullptr)
        return ReleaseText(name);
    m_SubProgram->MatrixParamsTarget().push_back(
        ParserMatrixParam{TakeText(name), type, TruncateFloatToInt(index), TruncateFloatToInt(rows)});
}

void ParseContext::AddTextureParam(float index, char*& name, int32_t dimension, float samplerIndex)
{
    if (m_SubProgram == nullptr)
        return ReleaseText(name);
    m_SubProgram->textureParams.push_back(ParserTextureParam{TakeText(name), TruncateFloatToInt(index),
                                                             TruncateFloatToInt(samplerIndex), dimension});
}

void ParseContext::AddNumberedTextureParam(char*& name, int32_t dimension)
{
    if (m_SubProgram == nullptr)
        return ReleaseText(name);
    // The size before the append serves as both texture and sampler index, so the third texture
    // gets 2 and 2.
    const auto count = static_cast<int32_t>(m_SubProgram->textureParams.size());
    m_SubProgram->textureParams.push_back(ParserTextureParam{TakeText(name), count, count, dimension});
}

void ParseContext::ClearKeywords()
{
    if (m_SubProgram != nullptr)
        m_SubProgram->keywords = ShaderKeywordSet();
}

void ParseContext::AddKeyword(char*& keyword)
{
    // A skipped subprogram's keywords aren't registered from here. The name has to be used before
    // it is freed below.
    if (m_SubProgram != nullptr)
        m_SubProgram->keywords.Enable(GetOrCreateShaderKeyword(keyword));
    ReleaseText(keyword);
}

void ParseContext::AddConstantBuffer(char*& name, float size)
{
    if (m_SubProgram == nullptr)
        return ReleaseText(name);
    // The two empty braces start the buffer's middle members empty; the size comes last.
    m_SubProgram->constantBuffers.push_back(
        ParserConstantBuffer{TakeText(name), {}, {}, TruncateFloatToInt(size)});
}

void ParseContext::AddConstantBufferBinding(char*& name, float index)
{
    if (m_SubProgram == nullptr)
        return ReleaseText(name);
    m_SubProgram->constantBufferBindings.push_back(
        ParserBufferParam{TakeText(name), TruncateFloatToInt(index)});
}

void ParseContext::AddBufferParam(float index, char*& name)
{
    if (m_SubProgram == nullptr)
        return ReleaseText(name);
    m_SubProgram->bufferParams.push_back(ParserBufferParam{TakeText(name), TruncateFloatToInt(index)});
}

} // namespace Prismatica
