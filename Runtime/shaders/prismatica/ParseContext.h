#pragma once
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/shaders/prismatica/ParseTree.h"
#include "Runtime/shaders/prismatica/Tokens.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class BaseAllocator;
class ShaderErrors;

namespace Prismatica
{

class Scanner;

// A property's four values in their stored order.
using PropertyValues = std::array<float, 4>;

// What one parse works on: the tree it fills, the scanner, the text arena, the message list, the renderer
// kind, the state stack and the pieces of the tree still open (the sub-shader's passes, the pass's texture
// stages and pending program sets, the grab pass, the texture stage, the program set and sub-program, the
// tag list, the channel bindings and the property attributes). The grammar's actions are its operations, in
// the order the text calls them. Whatever is still open when the parse stops is released with it.
class ParseContext
{
public:
    ParseContext(ParserShader& root, Scanner& scanner, BaseAllocator& texts, ShaderErrors& errors,
                 int32_t rendererKind);
    ~ParseContext();
    ParseContext(const ParseContext&) = delete;
    ParseContext& operator=(const ParseContext&) = delete;

    // The next token for the parser.
    int32_t NextToken(TokenValue& value);
    int32_t Line() const;
    // Adds "Parse error: " and the message at the current line.
    void ReportParseError(const char* message);

    // A token text copied out and handed back to the arena; the pointer is nulled, so that the parser's
    // clean-up does not hand it back again. ReleaseText only hands it back (a null text is left alone).
    EngineString TakeText(char*& text);
    void ReleaseText(char*& text);
    // The property id of a bracketed name; the text is handed back.
    int32_t InternName(char*& text);

    // The state stack: the parse entry pushes the root state before the parse and pops every state after.
    void PushState();
    void PopState();
    ParserShaderState& TopState() { return *m_States.back(); }
    size_t StateCount() const { return m_States.size(); }
    void PushRootState();

    // The shader level.
    void SetShaderName(char*& name);
    void BeginAttributes() { m_Attributes.clear(); }
    void AddAttribute(char*& attribute);
    // A property of a colour, vector, float or range type, its values in the stored order.
    void AddProperty(char*& name, char*& description, int32_t type, const PropertyValues& value);
    void AddTextureProperty(char*& name, char*& description, int32_t dimension, char*& defaultTexture);
    void FinishProperties();
    void WarnTexGen();
    void WarnTextureMatrix(char*& name);
    void SetFallback(char*& name);
    void SetFallbackOff() { m_Root.fallbackOff = true; }
    void AddDependency(char*& name, char*& shaderName);
    void SetCustomEditor(char*& name);

    // Sub-shaders and passes.
    void BeginSubShader();
    void EndSubShader();
    void BeginPass();
    void EndPass();
    void AddUsePass(char*& name);
    void BeginGrabPass();
    void SetGrabPassName(char*& name);
    void SetGrabPassTexture(char*& name);
    void MergeTagsIntoGrabPass();
    void EndGrabPass();

    // Tag lists and the state commands that need more than a field's assignment.
    void BeginTagList() { m_TagList.clear(); }
    void AddTag(char*& key, char*& value);
    void MergeTagsIntoState();
    void SetLod(float lod);
    void SetName(char*& name);
    void BeginChannelBindings() { m_Bindings.Clear(); }
    void AddChannelBinding(char*& sourceName, int32_t target);
    void EndChannelBindings();

    // Texture stages.
    void BeginTextureStage(char*& texture);
    ParserTextureStage& TextureStage() { return m_Stage; }
    void SetStageMatrix(char*& name);
    void EndTextureStage();
    void WarnRemovedCombiner(const char* form);

    // Program blocks.
    void BeginProgramSet();
    // A null platform text always keeps the sub-program.
    void BeginSubProgram(char*& platforms);
    void EndSubProgram();
    void EndProgramSet(char*& typeName);
    void SetProgramText(char*& text);
    void AddProgramBinding(char*& sourceName, int32_t target);
    void AddValueParam(int32_t type, float index, char*& name, float dimension);
    void AddMatrixParam(int32_t type, float index, char*& name, float rows);
    void AddTextureParam(float index, char*& name, int32_t dimension, float samplerIndex);
    // "SetTexture" [name] dim: index and sampler index are the count of texture parameters so far.
    void AddNumberedTextureParam(char*& name, int32_t dimension);
    void ClearKeywords();
    void AddKeyword(char*& keyword);
    void AddConstantBuffer(char*& name, float size);
    void AddConstantBufferBinding(char*& name, float index);
    void AddBufferParam(float index, char*& name);

private:
    void AddWarning(const char* message);
    void AddError(const char* message, int32_t line);
    // The parse tree's pass list while a sub-shader is open.
    void AppendPass(std::unique_ptr<ParserBasePass> pass);
    void ClearPendingPrograms();

    ParserShader& m_Root;
    Scanner& m_Scanner;
    BaseAllocator& m_Texts;
    ShaderErrors& m_Errors;
    int32_t m_RendererKind;

    std::deque<std::unique_ptr<ParserShaderState>> m_States;
    std::vector<ParserProperty> m_Properties;
    std::vector<EngineString> m_Attributes;
    std::vector<std::unique_ptr<ParserBasePass>> m_Passes;
    std::vector<ParserTextureStage> m_Stages;
    ParserProgramSlots m_PendingPrograms;
    std::unique_ptr<ParserGrabPass> m_GrabPass;
    ParserTextureStage m_Stage;
    ParserTags m_TagList;
    VertexInputMap m_Bindings;
    std::unique_ptr<ParserProgramSet> m_ProgramSet;
    // Null while the current sub-program is one this renderer drops.
    std::unique_ptr<ParserSubProgram> m_SubProgram;
};

} // namespace Prismatica
