// The Prismatica shader grammar (an LALR(1) grammar for bison). The actions build the parse tree through the
// parse's ParseContext; texts are handed back to the parse's arena once copied, and the clean-up after a
// failed parse hands back those still held on the parser's stack. The parser's stack starts with 200 entries
// and doubles up to 10000; past that the parse fails with "memory exhausted".
%require "3.2"
%expect 0
%define api.pure full
%define api.prefix {prismatica}
%parse-param {Prismatica::ParseContext& context}
%lex-param {Prismatica::ParseContext& context}

%code requires {
#include "Runtime/shaders/prismatica/StateValue.h"

#include <cstdint>

namespace Prismatica
{
class ParseContext;
}
}

%union {
    int32_t integer;
    float number;
    char* text;
    uint32_t code;
    Prismatica::StateValue stateValue;
    Prismatica::VectorVal vector;
}

%code {
#include "Runtime/foundation/math/FloatToInt.h"
#include "Runtime/shaders/prismatica/ParseContext.h"
#include "Runtime/shaders/prismatica/ShaderParser.h"

namespace
{
int prismaticalex(PRISMATICASTYPE* value, Prismatica::ParseContext& context);
void prismaticaerror(Prismatica::ParseContext& context, const char* message);

// The combiner code of "a op b" and the "*" forms; the scale is added by the caller.
uint32_t CombineCode(uint32_t first, uint32_t operation, uint32_t second)
{
    return Prismatica::MakeCombinerCode(0, first, operation, second);
}

uint32_t WithScale(uint32_t code, uint32_t scale)
{
    return code | (scale << 24);
}

Prismatica::PropertyValues ValuesOf(const Prismatica::VectorVal& literal)
{
    return {literal.components[0].value, literal.components[1].value, literal.components[2].value,
            literal.components[3].value};
}

Prismatica::VectorVal VectorOf(Prismatica::StateValue r, Prismatica::StateValue g, Prismatica::StateValue b,
                               Prismatica::StateValue a)
{
    return Prismatica::VectorVal{{r, g, b, a}, -1};
}

Prismatica::VectorVal VectorOfProperty(int32_t property)
{
    const Prismatica::StateValue none{0, -1};
    return Prismatica::VectorVal{{none, none, none, none}, property};
}
} // namespace
}

%destructor { context.ReleaseText($$); } <text>

%token <text> TK_IDENTIFIER
%token <text> TK_STRING
%token <text> TK_BRACKET_NAME
%token <number> TK_NUMBER
%token <integer> TK_CULL_FACE
%token <integer> TK_BLEND_FACTOR
%token <integer> TK_BLEND_OP_VALUE
%token <integer> TK_COMPARE_FUNC
%token <integer> TK_STENCIL_OP
%token <integer> TK_COLOR_MASK_VALUE
%token <integer> TK_VERTEX_CHANNEL
%token <integer> TK_FOG_MODE
%token <integer> TK_COMBINER_SOURCE
%token <integer> TK_TEXTURE_DIMENSION
%token <integer> TK_TEX_GEN_MODE
%token <integer> TK_COLOR_MATERIAL_MODE
%token TK_SHADER "Shader"
%token TK_PROPERTIES "Properties"
%token TK_SUB_SHADER "SubShader"
%token TK_CATEGORY "Category"
%token TK_FALLBACK "Fallback"
%token TK_DEPENDENCY "Dependency"
%token TK_CUSTOM_EDITOR "CustomEditor"
%token TK_LOD "LOD"
%token TK_NAME "Name"
%token TK_TAGS "Tags"
%token TK_PASS "Pass"
%token TK_GRAB_PASS "GrabPass"
%token TK_USE_PASS "UsePass"
%token TK_PROGRAM "Program"
%token TK_SUB_PROGRAM "SubProgram"
%token TK_GPU_PROGRAM_ID "GpuProgramID"
%token TK_BIND "Bind"
%token TK_BIND_CHANNELS "BindChannels"
%token TK_RANGE "Range"
%token TK_COLOR "Color"
%token TK_LIGHTING "Lighting"
%token TK_SEPARATE_SPECULAR "SeparateSpecular"
%token TK_MATERIAL "Material"
%token TK_AMBIENT "Ambient"
%token TK_DIFFUSE "Diffuse"
%token TK_SPECULAR "Specular"
%token TK_EMISSION "Emission"
%token TK_SHININESS "Shininess"
%token TK_COLOR_MATERIAL "ColorMaterial"
%token TK_FOG "Fog"
%token TK_STENCIL "Stencil"
%token TK_ZWRITE "ZWrite"
%token TK_ZTEST "ZTest"
%token TK_ALPHA_TEST "AlphaTest"
%token TK_ALPHA_TO_MASK "AlphaToMask"
%token TK_CULL "Cull"
%token TK_OFFSET "Offset"
%token TK_BLEND "Blend"
%token TK_BLEND_OP "BlendOp"
%token TK_COLOR_MASK "ColorMask"
%token TK_SET_TEXTURE "SetTexture"
%token TK_ON "On"
%token TK_OFF "Off"
%token TK_FLOAT "Float"
%token TK_VECTOR "Vector"
%token TK_MATRIX "Matrix"
%token TK_MATRIX_HALF "MatrixHalf"
%token TK_KEYWORDS "Keywords"
%token TK_CONST_BUFFER "ConstBuffer"
%token TK_BIND_CB "BindCB"
%token TK_SET_BUFFER "SetBuffer"
%token TK_VECTOR_INT "VectorInt"
%token TK_SCALAR_INT "ScalarInt"
%token TK_VECTOR_BOOL "VectorBool"
%token TK_SCALAR_BOOL "ScalarBool"
%token TK_VECTOR_HALF "VectorHalf"
%token TK_SCALAR_HALF "ScalarHalf"
%token TK_VECTOR_SHORT "VectorShort"
%token TK_SCALAR_SHORT "ScalarShort"
%token TK_MODE "Mode"
%token TK_DENSITY "Density"
%token TK_REF "Ref"
%token TK_READ_MASK "ReadMask"
%token TK_WRITE_MASK "WriteMask"
%token TK_COMP "Comp"
%token TK_COMP_FRONT "CompFront"
%token TK_COMP_BACK "CompBack"
%token TK_STENCIL_PASS
%token TK_FAIL "Fail"
%token TK_ZFAIL "ZFail"
%token TK_PASS_FRONT "PassFront"
%token TK_FAIL_FRONT "FailFront"
%token TK_ZFAIL_FRONT "ZFailFront"
%token TK_PASS_BACK "PassBack"
%token TK_FAIL_BACK "FailBack"
%token TK_ZFAIL_BACK "ZFailBack"
%token TK_CONSTANT_COLOR "constantColor"
%token TK_COMBINE "combine"
%token TK_TEXTURE_ONE "One"
%token TK_QUAD "Quad"
%token TK_DOUBLE "Double"
%token TK_LERP "Lerp"
%token TK_DOT3 "Dot3"
%token TK_DOT3RGBA "Dot3rgba"
%token TK_LIGHTMAP_MODE "LightmapMode"
%token TK_TEX_GEN "TexGen"

%type <stateValue> float_ref factor_ref blend_op_ref compare_ref stencil_op_ref cull_ref mask_ref switch_ref
%type <integer> on_off source scale
%type <code> combine op
%type <vector> color_value vector_literal
%type <text> program_start

%%

shader
    : shader_start '{' properties shader_items '}'
    ;

shader_start
    : "Shader" TK_STRING { context.SetShaderName($2); }
    ;

properties
    : %empty { context.FinishProperties(); }
    | "Properties" '{' property_list '}' { context.FinishProperties(); }
    ;

property_list
    : %empty
    | property_list property
    ;

property
    : attributes TK_IDENTIFIER '(' TK_STRING ',' "Color" ')' '=' vector_literal
        { context.AddProperty($2, $4, Prismatica::kPropertyColor, ValuesOf($9)); }
    | attributes TK_IDENTIFIER '(' TK_STRING ',' "Vector" ')' '=' vector_literal
        { context.AddProperty($2, $4, Prismatica::kPropertyVector, ValuesOf($9)); }
    | attributes TK_IDENTIFIER '(' TK_STRING ',' "Float" ')' '=' vector_literal
        { context.AddProperty($2, $4, Prismatica::kPropertyVector, ValuesOf($9)); }
    | attributes TK_IDENTIFIER '(' TK_STRING ',' "Float" ')' '=' TK_NUMBER
        { context.AddProperty($2, $4, Prismatica::kPropertyFloat, {$9, 0, 0, 0}); }
    | attributes TK_IDENTIFIER '(' TK_STRING ',' "Range" '(' TK_NUMBER ',' TK_NUMBER ')' ')' '=' TK_NUMBER
        { context.AddProperty($2, $4, Prismatica::kPropertyRange, {$14, $8, $10, 0}); }
    | attributes TK_IDENTIFIER '(' TK_STRING ',' TK_TEXTURE_DIMENSION ')' '=' TK_STRING texture_block
        { context.AddTextureProperty($2, $4, $6, $9); }
    ;

attributes
    : %empty { context.BeginAttributes(); }
    | attributes TK_BRACKET_NAME { context.AddAttribute($2); }
    ;

texture_block
    : %empty
    | '{' texture_options '}'
    ;

texture_options
    : %empty
    | texture_options TK_TEXTURE_DIMENSION
    | texture_options "TexGen" TK_TEX_GEN_MODE { context.WarnTexGen(); }
    | texture_options "Matrix" TK_BRACKET_NAME { context.WarnTextureMatrix($3); }
    | texture_options "LightmapMode"
    ;

vector_literal
    : '(' TK_NUMBER ',' TK_NUMBER ',' TK_NUMBER ',' TK_NUMBER ')'
        { $$ = Prismatica::MakeVectorVal($2, $4, $6, $8); }
    | '(' TK_NUMBER ',' TK_NUMBER ',' TK_NUMBER ')'
        { $$ = Prismatica::MakeVectorVal($2, $4, $6, 1); }
    ;

shader_items
    : %empty
    | shader_items shader_item
    ;

shader_item
    : category
    | subshader
    | "Fallback" TK_STRING { context.SetFallback($2); }
    | "Fallback" TK_STRING ',' TK_NUMBER { context.SetFallback($2); }
    | "Fallback" TK_OFF { context.SetFallbackOff(); }
    | "Dependency" TK_STRING '=' TK_STRING { context.AddDependency($2, $4); }
    | "CustomEditor" TK_STRING { context.SetCustomEditor($2); }
    ;

category
    : category_start state_commands shader_items '}' { context.PopState(); }
    ;

category_start
    : "Category" '{' { context.PushState(); }
    ;

subshader
    : subshader_start pass_list '}' { context.EndSubShader(); }
    ;

subshader_start
    : "SubShader" '{' { context.BeginSubShader(); }
    ;

pass_list
    : state_commands pass
    | pass_list state_commands pass
    ;

pass
    : pass_start state_commands texture_stages '}' { context.EndPass(); }
    | grab_start grab_items '}' { context.EndGrabPass(); }
    | "UsePass" TK_STRING { context.AddUsePass($2); }
    ;

pass_start
    : "Pass" '{' { context.BeginPass(); }
    ;

grab_start
    : "GrabPass" '{' { context.BeginGrabPass(); }
    ;

grab_items
    : %empty
    | grab_items tags_start tag_list '}' { context.MergeTagsIntoGrabPass(); }
    | grab_items "Name" TK_STRING { context.SetGrabPassName($3); }
    | grab_items TK_STRING { context.SetGrabPassTexture($2); }
    ;

tags_start
    : "Tags" '{' { context.BeginTagList(); }
    ;

tag_list
    : %empty
    | tag_list TK_IDENTIFIER '=' TK_IDENTIFIER { context.AddTag($2, $4); }
    | tag_list TK_STRING '=' TK_STRING { context.AddTag($2, $4); }
    ;

state_commands
    : %empty
    | state_commands command
    ;

command
    : "LOD" TK_NUMBER { context.SetLod($2); }
    | "Name" TK_STRING { context.SetName($2); }
    | tags_start tag_list '}' { context.MergeTagsIntoState(); }
    | bindings_start bind_list '}' { context.EndChannelBindings(); }
    | "Material" '{' material_items '}'
    | "Fog" '{' fog_items '}'
    | "Stencil" '{' stencil_items '}'
    | "Color" color_value { context.TopState().state.color = $2; }
    | "Lighting" on_off { context.TopState().state.lighting = $2 != 0; }
    | "SeparateSpecular" on_off { context.TopState().state.separateSpecular = $2 != 0; }
    | "AlphaToMask" switch_ref { context.TopState().state.alphaToMask = $2; }
    | "ZTest" compare_ref { context.TopState().state.zTest = $2; }
    | "ZTest" TK_ON { context.TopState().state.zTest = Prismatica::MakeStateValue(4); }
    | "ZTest" TK_OFF { context.TopState().state.zTest = Prismatica::MakeStateValue(0); }
    | "ZWrite" switch_ref { context.TopState().state.zWrite = $2; }
    | "ColorMaterial" TK_COLOR_MATERIAL_MODE { context.TopState().state.colorMaterial = $2; }
    | "ColorMask" mask_ref { context.TopState().state.colorMask = $2; }
    | "AlphaTest" compare_ref float_ref
        {
            context.TopState().state.alphaTestFunc = TruncateFloatToInt($2.value);
            context.TopState().state.alphaTestRef = $3;
        }
    | "AlphaTest" TK_ON float_ref
        {
            context.TopState().state.alphaTestFunc = 4;
            context.TopState().state.alphaTestRef = $3;
        }
    | "AlphaTest" TK_OFF { context.TopState().state.alphaTestFunc = 0; }
    | "Cull" cull_ref { context.TopState().state.cull = $2; }
    | "Cull" TK_OFF { context.TopState().state.cull = Prismatica::MakeStateValue(0); }
    | "Blend" factor_ref factor_ref ',' factor_ref factor_ref
        {
            Prismatica::ParserRenderState& state = context.TopState().state;
            state.srcBlend = $2;
            state.dstBlend = $3;
            state.srcBlendAlpha = $5;
            state.dstBlendAlpha = $6;
        }
    | "Blend" factor_ref factor_ref
        {
            Prismatica::ParserRenderState& state = context.TopState().state;
            state.srcBlend = $2;
            state.dstBlend = $3;
            state.srcBlendAlpha = $2;
            state.dstBlendAlpha = $3;
        }
    | "Blend" TK_OFF
        {
            Prismatica::ParserRenderState& state = context.TopState().state;
            state.srcBlend = Prismatica::MakeStateValue(1);
            state.dstBlend = Prismatica::MakeStateValue(0);
            state.srcBlendAlpha = Prismatica::MakeStateValue(1);
            state.dstBlendAlpha = Prismatica::MakeStateValue(0);
        }
    | "BlendOp" blend_op_ref ',' blend_op_ref
        {
            context.TopState().state.blendOp = $2;
            context.TopState().state.blendOpAlpha = $4;
        }
    | "BlendOp" blend_op_ref
        {
            context.TopState().state.blendOp = $2;
            context.TopState().state.blendOpAlpha = $2;
        }
    | "Offset" float_ref ',' float_ref
        {
            context.TopState().state.offsetFactor = $2;
            context.TopState().state.offsetUnits = $4;
        }
    | "GpuProgramID" TK_NUMBER { context.TopState().state.gpuProgramID = TruncateFloatToInt($2); }
    | program_start program_set '}' { context.EndProgramSet($1); }
    ;

bindings_start
    : "BindChannels" '{' { context.BeginChannelBindings(); }
    ;

bind_list
    : bind_item
    | bind_list bind_item
    ;

bind_item
    : "Bind" TK_STRING ',' TK_VERTEX_CHANNEL { context.AddChannelBinding($2, $4); }
    ;

material_items
    : %empty
    | material_items "Ambient" color_value { context.TopState().state.ambient = $3; }
    | material_items "Diffuse" color_value { context.TopState().state.diffuse = $3; }
    | material_items "Specular" color_value { context.TopState().state.specular = $3; }
    | material_items "Emission" color_value { context.TopState().state.emission = $3; }
    | material_items "Shininess" float_ref { context.TopState().state.shininess = $3; }
    ;

fog_items
    : %empty
    | fog_items "Color" color_value { context.TopState().state.fogColor = $3; }
    | fog_items "Mode" TK_FOG_MODE { context.TopState().state.fogMode = $3; }
    | fog_items "Density" float_ref { context.TopState().state.fogDensity = $3; }
    | fog_items "Range" float_ref ',' float_ref
        {
            context.TopState().state.fogStart = $3;
            context.TopState().state.fogEnd = $5;
        }
    ;

stencil_items
    : %empty
    | stencil_items "Ref" float_ref { context.TopState().state.stencilRef = $3; }
    | stencil_items "ReadMask" float_ref { context.TopState().state.stencilReadMask = $3; }
    | stencil_items "WriteMask" float_ref { context.TopState().state.stencilWriteMask = $3; }
    | stencil_items "Comp" compare_ref { context.TopState().state.stencilComp = $3; }
    | stencil_items "CompFront" compare_ref { context.TopState().state.stencilCompFront = $3; }
    | stencil_items "CompBack" compare_ref { context.TopState().state.stencilCompBack = $3; }
    | stencil_items TK_STENCIL_PASS stencil_op_ref { context.TopState().state.stencilPass = $3; }
    | stencil_items "Fail" stencil_op_ref { context.TopState().state.stencilFail = $3; }
    | stencil_items "ZFail" stencil_op_ref { context.TopState().state.stencilZFail = $3; }
    | stencil_items "PassFront" stencil_op_ref { context.TopState().state.stencilPassFront = $3; }
    | stencil_items "FailFront" stencil_op_ref { context.TopState().state.stencilFailFront = $3; }
    | stencil_items "ZFailFront" stencil_op_ref { context.TopState().state.stencilZFailFront = $3; }
    | stencil_items "PassBack" stencil_op_ref { context.TopState().state.stencilPassBack = $3; }
    | stencil_items "FailBack" stencil_op_ref { context.TopState().state.stencilFailBack = $3; }
    | stencil_items "ZFailBack" stencil_op_ref { context.TopState().state.stencilZFailBack = $3; }
    ;

texture_stages
    : %empty
    | texture_stages stage
    ;

stage
    : stage_start { context.EndTextureStage(); }
    | stage_start '{' stage_commands '}' { context.EndTextureStage(); }
    ;

stage_start
    : "SetTexture" TK_BRACKET_NAME { context.BeginTextureStage($2); }
    ;

stage_commands
    : %empty
    | stage_commands "constantColor" color_value
        {
            Prismatica::ParserTextureStage& stage = context.TextureStage();
            for (int32_t i = 0; i < 4; ++i)
                stage.constantColor[i] = $3.components[i];
            stage.constantColorProperty = $3.property;
            stage.hasConstantColor = true;
        }
    | stage_commands "combine" combine
        {
            context.TextureStage().colorCombiner = $3;
            context.TextureStage().alphaCombiner = $3;
        }
    | stage_commands "combine" combine ',' combine
        {
            context.TextureStage().colorCombiner = $3;
            context.TextureStage().alphaCombiner = $5 | 0x40004u;
        }
    | stage_commands "Matrix" TK_BRACKET_NAME { context.SetStageMatrix($3); }
    ;

combine
    : source scale { $$ = WithScale(CombineCode($1, 0, 0), $2); }
    | source op source scale { $$ = WithScale(CombineCode($1, $2, $3), $4); }
    | source '*' source scale { $$ = WithScale(CombineCode($1, 1, $3), $4); }
    | source '*' source '+' source scale { $$ = WithScale(CombineCode($1, 0xA0 + $3, $5), $6); }
    | source '*' source '+' '-' source scale
        {
            context.WarnRemovedCombiner("*+-");
            $$ = WithScale(CombineCode($1, 0xA0 + $3, $6), $7);
        }
    | source '*' source '-' source scale
        {
            context.WarnRemovedCombiner("*-");
            $$ = WithScale(CombineCode($1, 0xA0 + $3, $5), $6);
        }
    ;

source
    : TK_COMBINER_SOURCE { $$ = $1; }
    | "One" '-' TK_COMBINER_SOURCE { $$ = $3 + 8; }
    ;

op
    : '+' { $$ = 2; }
    | '+' '-' { context.WarnRemovedCombiner("+-"); $$ = 2; }
    | '-' { $$ = 4; }
    | "Dot3" { context.WarnRemovedCombiner("dot3"); $$ = 2; }
    | "Dot3rgba" { context.WarnRemovedCombiner("dot3rgba"); $$ = 2; }
    | "Lerp" '(' TK_COMBINER_SOURCE ')' { $$ = 0x80 + $3; }
    ;

scale
    : %empty { $$ = 1; }
    | "Double" { $$ = 2; }
    | "Quad" { $$ = 4; }
    ;

program_start
    : "Program" TK_STRING '{' { context.BeginProgramSet(); $$ = $2; }
    ;

program_set
    : %empty
    | program_set subprogram_start program_items '}' { context.EndSubProgram(); }
    ;

subprogram_start
    : "SubProgram" TK_STRING '{' { context.BeginSubProgram($2); }
    | "SubProgram" '{' { char* unnamed = nullptr; context.BeginSubProgram(unnamed); }
    ;

program_items
    : %empty
    | program_items program_item
    ;

program_item
    : TK_STRING { context.SetProgramText($1); }
    | "Bind" TK_STRING TK_VERTEX_CHANNEL { context.AddProgramBinding($2, $3); }
    | "Float" TK_NUMBER TK_BRACKET_NAME { context.AddValueParam(Prismatica::kParameterFloat, $2, $3, 1); }
    | "Vector" TK_NUMBER TK_BRACKET_NAME { context.AddValueParam(Prismatica::kParameterFloat, $2, $3, 4); }
    | "Vector" TK_NUMBER TK_BRACKET_NAME TK_NUMBER
        { context.AddValueParam(Prismatica::kParameterFloat, $2, $3, $4); }
    | "ScalarInt" TK_NUMBER TK_BRACKET_NAME { context.AddValueParam(Prismatica::kParameterInt, $2, $3, 1); }
    | "ScalarBool" TK_NUMBER TK_BRACKET_NAME { context.AddValueParam(Prismatica::kParameterBool, $2, $3, 1); }
    | "ScalarHalf" TK_NUMBER TK_BRACKET_NAME { context.AddValueParam(Prismatica::kParameterHalf, $2, $3, 1); }
    | "ScalarShort" TK_NUMBER TK_BRACKET_NAME { context.AddValueParam(Prismatica::kParameterShort, $2, $3, 1); }
    | "VectorInt" TK_NUMBER TK_BRACKET_NAME TK_NUMBER
        { context.AddValueParam(Prismatica::kParameterInt, $2, $3, $4); }
    | "VectorBool" TK_NUMBER TK_BRACKET_NAME TK_NUMBER
        { context.AddValueParam(Prismatica::kParameterBool, $2, $3, $4); }
    | "VectorHalf" TK_NUMBER TK_BRACKET_NAME TK_NUMBER
        { context.AddValueParam(Prismatica::kParameterHalf, $2, $3, $4); }
    | "VectorShort" TK_NUMBER TK_BRACKET_NAME TK_NUMBER
        { context.AddValueParam(Prismatica::kParameterShort, $2, $3, $4); }
    | "Matrix" TK_NUMBER TK_BRACKET_NAME { context.AddMatrixParam(Prismatica::kParameterFloat, $2, $3, 4); }
    | "Matrix" TK_NUMBER TK_BRACKET_NAME TK_NUMBER
        { context.AddMatrixParam(Prismatica::kParameterFloat, $2, $3, $4); }
    | "MatrixHalf" TK_NUMBER TK_BRACKET_NAME { context.AddMatrixParam(Prismatica::kParameterHalf, $2, $3, 4); }
    | "MatrixHalf" TK_NUMBER TK_BRACKET_NAME TK_NUMBER
        { context.AddMatrixParam(Prismatica::kParameterHalf, $2, $3, $4); }
    | "SetTexture" TK_NUMBER TK_BRACKET_NAME TK_TEXTURE_DIMENSION TK_NUMBER
        { context.AddTextureParam($2, $3, $4, $5); }
    | "SetTexture" TK_NUMBER TK_BRACKET_NAME TK_TEXTURE_DIMENSION { context.AddTextureParam($2, $3, $4, $2); }
    | "SetTexture" TK_BRACKET_NAME TK_TEXTURE_DIMENSION { context.AddNumberedTextureParam($2, $3); }
    | keywords_start keyword_list '}'
    | "ConstBuffer" TK_STRING TK_NUMBER { context.AddConstantBuffer($2, $3); }
    | "BindCB" TK_STRING TK_NUMBER { context.AddConstantBufferBinding($2, $3); }
    | "SetBuffer" TK_NUMBER TK_BRACKET_NAME { context.AddBufferParam($2, $3); }
    ;

keywords_start
    : "Keywords" '{' { context.ClearKeywords(); }
    ;

keyword_list
    : %empty
    | keyword_list TK_STRING { context.AddKeyword($2); }
    ;

float_ref
    : TK_NUMBER { $$ = Prismatica::MakeStateValue($1); }
    | TK_BRACKET_NAME { $$ = Prismatica::StateValue{0, context.InternName($1)}; }
    ;

factor_ref
    : TK_BLEND_FACTOR { $$ = Prismatica::MakeStateValue(static_cast<float>($1)); }
    | TK_BRACKET_NAME { $$ = Prismatica::StateValue{0, context.InternName($1)}; }
    ;

blend_op_ref
    : TK_BLEND_OP_VALUE { $$ = Prismatica::MakeStateValue(static_cast<float>($1)); }
    | TK_BRACKET_NAME { $$ = Prismatica::StateValue{0, context.InternName($1)}; }
    ;

compare_ref
    : TK_COMPARE_FUNC { $$ = Prismatica::MakeStateValue(static_cast<float>($1)); }
    | TK_BRACKET_NAME { $$ = Prismatica::StateValue{0, context.InternName($1)}; }
    ;

stencil_op_ref
    : TK_STENCIL_OP { $$ = Prismatica::MakeStateValue(static_cast<float>($1)); }
    | TK_BRACKET_NAME { $$ = Prismatica::StateValue{0, context.InternName($1)}; }
    ;

cull_ref
    : TK_CULL_FACE { $$ = Prismatica::MakeStateValue(static_cast<float>($1)); }
    | TK_BRACKET_NAME { $$ = Prismatica::StateValue{0, context.InternName($1)}; }
    ;

mask_ref
    : TK_COLOR_MASK_VALUE { $$ = Prismatica::MakeStateValue(static_cast<float>($1)); }
    | TK_BRACKET_NAME { $$ = Prismatica::StateValue{0, context.InternName($1)}; }
    | TK_OFF { $$ = Prismatica::MakeStateValue(0); }
    ;

switch_ref
    : on_off { $$ = Prismatica::MakeStateValue(static_cast<float>($1)); }
    | TK_BRACKET_NAME { $$ = Prismatica::StateValue{0, context.InternName($1)}; }
    ;

on_off
    : TK_ON { $$ = 1; }
    | TK_OFF { $$ = 0; }
    ;

color_value
    : '(' float_ref ',' float_ref ',' float_ref ',' float_ref ')' { $$ = VectorOf($2, $4, $6, $8); }
    | '(' float_ref ',' float_ref ',' float_ref ')' { $$ = VectorOf($2, $4, $6, Prismatica::MakeStateValue(1)); }
    | TK_BRACKET_NAME { $$ = VectorOfProperty(context.InternName($1)); }
    ;

%%

namespace
{
// The scanner's kinds above the single characters follow in the order declared above, from TK_IDENTIFIER.
static_assert(TK_IDENTIFIER == Prismatica::kTokenIdentifier - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_STRING == Prismatica::kTokenString - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_BRACKET_NAME == Prismatica::kTokenBracketName - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_NUMBER == Prismatica::kTokenNumber - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_CULL_FACE == Prismatica::kTokenCullFace - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_BLEND_FACTOR == Prismatica::kTokenBlendFactor - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_BLEND_OP_VALUE == Prismatica::kTokenBlendOpValue - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_COMPARE_FUNC == Prismatica::kTokenCompareFunc - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_STENCIL_OP == Prismatica::kTokenStencilOp - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_COLOR_MASK_VALUE == Prismatica::kTokenColorMaskValue - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_VERTEX_CHANNEL == Prismatica::kTokenVertexChannel - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_FOG_MODE == Prismatica::kTokenFogMode - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_COMBINER_SOURCE == Prismatica::kTokenCombinerSource - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_TEXTURE_DIMENSION == Prismatica::kTokenTextureDimension - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_TEX_GEN_MODE == Prismatica::kTokenTexGenMode - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_COLOR_MATERIAL_MODE == Prismatica::kTokenColorMaterialMode - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_SHADER == Prismatica::kTokenShader - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_PROPERTIES == Prismatica::kTokenProperties - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_SUB_SHADER == Prismatica::kTokenSubShader - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_CATEGORY == Prismatica::kTokenCategory - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_FALLBACK == Prismatica::kTokenFallback - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_DEPENDENCY == Prismatica::kTokenDependency - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_CUSTOM_EDITOR == Prismatica::kTokenCustomEditor - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_LOD == Prismatica::kTokenLOD - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_NAME == Prismatica::kTokenName - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_TAGS == Prismatica::kTokenTags - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_PASS == Prismatica::kTokenPass - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_GRAB_PASS == Prismatica::kTokenGrabPass - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_USE_PASS == Prismatica::kTokenUsePass - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_PROGRAM == Prismatica::kTokenProgram - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_SUB_PROGRAM == Prismatica::kTokenSubProgram - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_GPU_PROGRAM_ID == Prismatica::kTokenGpuProgramID - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_BIND == Prismatica::kTokenBind - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_BIND_CHANNELS == Prismatica::kTokenBindChannels - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_RANGE == Prismatica::kTokenRange - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_COLOR == Prismatica::kTokenColor - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_LIGHTING == Prismatica::kTokenLighting - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_SEPARATE_SPECULAR == Prismatica::kTokenSeparateSpecular - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_MATERIAL == Prismatica::kTokenMaterial - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_AMBIENT == Prismatica::kTokenAmbient - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_DIFFUSE == Prismatica::kTokenDiffuse - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_SPECULAR == Prismatica::kTokenSpecular - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_EMISSION == Prismatica::kTokenEmission - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_SHININESS == Prismatica::kTokenShininess - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_COLOR_MATERIAL == Prismatica::kTokenColorMaterial - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_FOG == Prismatica::kTokenFog - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_STENCIL == Prismatica::kTokenStencil - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_ZWRITE == Prismatica::kTokenZWrite - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_ZTEST == Prismatica::kTokenZTest - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_ALPHA_TEST == Prismatica::kTokenAlphaTest - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_ALPHA_TO_MASK == Prismatica::kTokenAlphaToMask - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_CULL == Prismatica::kTokenCull - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_OFFSET == Prismatica::kTokenOffset - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_BLEND == Prismatica::kTokenBlend - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_BLEND_OP == Prismatica::kTokenBlendOp - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_COLOR_MASK == Prismatica::kTokenColorMask - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_SET_TEXTURE == Prismatica::kTokenSetTexture - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_ON == Prismatica::kTokenOn - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_OFF == Prismatica::kTokenOff - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_FLOAT == Prismatica::kTokenFloat - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_VECTOR == Prismatica::kTokenVector - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_MATRIX == Prismatica::kTokenMatrix - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_MATRIX_HALF == Prismatica::kTokenMatrixHalf - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_KEYWORDS == Prismatica::kTokenKeywords - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_CONST_BUFFER == Prismatica::kTokenConstBuffer - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_BIND_CB == Prismatica::kTokenBindCB - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_SET_BUFFER == Prismatica::kTokenSetBuffer - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_VECTOR_INT == Prismatica::kTokenVectorInt - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_SCALAR_INT == Prismatica::kTokenScalarInt - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_VECTOR_BOOL == Prismatica::kTokenVectorBool - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_SCALAR_BOOL == Prismatica::kTokenScalarBool - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_VECTOR_HALF == Prismatica::kTokenVectorHalf - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_SCALAR_HALF == Prismatica::kTokenScalarHalf - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_VECTOR_SHORT == Prismatica::kTokenVectorShort - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_SCALAR_SHORT == Prismatica::kTokenScalarShort - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_MODE == Prismatica::kTokenMode - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_DENSITY == Prismatica::kTokenDensity - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_REF == Prismatica::kTokenRef - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_READ_MASK == Prismatica::kTokenReadMask - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_WRITE_MASK == Prismatica::kTokenWriteMask - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_COMP == Prismatica::kTokenComp - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_COMP_FRONT == Prismatica::kTokenCompFront - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_COMP_BACK == Prismatica::kTokenCompBack - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_STENCIL_PASS == Prismatica::kTokenStencilPass - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_FAIL == Prismatica::kTokenFail - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_ZFAIL == Prismatica::kTokenZFail - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_PASS_FRONT == Prismatica::kTokenPassFront - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_FAIL_FRONT == Prismatica::kTokenFailFront - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_ZFAIL_FRONT == Prismatica::kTokenZFailFront - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_PASS_BACK == Prismatica::kTokenPassBack - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_FAIL_BACK == Prismatica::kTokenFailBack - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_ZFAIL_BACK == Prismatica::kTokenZFailBack - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_CONSTANT_COLOR == Prismatica::kTokenConstantColor - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_COMBINE == Prismatica::kTokenCombine - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_TEXTURE_ONE == Prismatica::kTokenTextureOne - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_QUAD == Prismatica::kTokenQuad - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_DOUBLE == Prismatica::kTokenDouble - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_LERP == Prismatica::kTokenLerp - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_DOT3 == Prismatica::kTokenDot3 - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_DOT3RGBA == Prismatica::kTokenDot3rgba - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_LIGHTMAP_MODE == Prismatica::kTokenLightmapMode - Prismatica::kTokenIdentifier + TK_IDENTIFIER);
static_assert(TK_TEX_GEN == Prismatica::kTokenTexGen - Prismatica::kTokenIdentifier + TK_IDENTIFIER);

int prismaticalex(PRISMATICASTYPE* value, Prismatica::ParseContext& context)
{
    Prismatica::TokenValue token;
    const int32_t kind = context.NextToken(token);
    if (kind < Prismatica::kTokenIdentifier)
        return kind;
    switch (kind)
    {
    case Prismatica::kTokenIdentifier:
    case Prismatica::kTokenString:
    case Prismatica::kTokenBracketName:
        value->text = token.text;
        break;
    case Prismatica::kTokenNumber:
        value->number = token.number;
        break;
    default:
        value->integer = token.integer;
        break;
    }
    return kind - Prismatica::kTokenIdentifier + TK_IDENTIFIER;
}

void prismaticaerror(Prismatica::ParseContext& context, const char* message)
{
    context.ReportParseError(message);
}
} // namespace

namespace Prismatica
{

int32_t RunShaderParser(ParseContext& context)
{
    return prismaticaparse(context);
}

} // namespace Prismatica
