/*
 * Translates between the names shaders use for built-in matrices, vectors and textures and the
 * fixed indices engine code uses. BuildBuiltinValueNameTables fills one shared table set, where a
 * name's position in its list is its index. Lookups by name read derived tables that also hold
 * aliases, while the getters by index read the lists directly. Before the build and after
 * FreeBuiltinValueNameTables, lookups answer false and getters null. The vertex channel names, the
 * input map and the rectangle flip work without the tables.
 */
#include "Runtime/gfx_device/BuiltinShaderValues.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
using NameTable = std::vector<std::pair<std::string, int32_t>>;

struct NameTables
{
    // The four lists are the authority on indices: entry n names value n, so their order has to
    // agree with the kBuiltin constants and array sizes of the header.
    std::vector<std::string> perObjectMatrices;
    std::vector<std::string> frameMatrices;
    std::vector<std::string> vectors;
    std::vector<std::string> textures;
    // Sorted lookups: the names of each table, then their aliases.
    NameTable perObjectLookup;
    NameTable frameLookup;
    NameTable vectorLookup;
    NameTable textureLookup;
};

NameTables* s_Tables = nullptr;

// Numbers start at 0: a prefix of _ShadowOffsets with a count of 4 appends _ShadowOffsets0 to
// _ShadowOffsets3.
void AddNumbered(std::vector<std::string>& names, const char* prefix, int32_t count, const char* suffix = "")
{
    for (int32_t number = 0; number < count; ++number)
        names.push_back(prefix + std::to_string(number) + suffix);
}

// The order of the calls assigns the indices. Inserting, removing or moving a name shifts all that
// follow, which would break the kBuiltinVector constants and the numeric aliases. Even a name
// added at the end needs kBuiltinVectorCount raised, since that constant sizes the value array.
std::vector<std::string> VectorNames()
{
    std::vector<std::string> names;
    // Four blocks of eight: colours 0 to 7, positions 8 to 15, spot directions 16 to 23,
    // attenuations 24 to 31. The glstate_light aliases rely on these starts.
    AddNumbered(names, "oxlen_LightColor", 8);
    AddNumbered(names, "oxlen_LightPosition", 8);
    AddNumbered(names, "oxlen_SpotDirection", 8);
    AddNumbered(names, "oxlen_LightAtten", 8);
    // Indices 32 to 44, with _ProjectionParams on 38 as kBuiltinVectorProjectionParams requires.
    for (const char* name : {"oxlen_VertexLightParams", "glstate_lightmodel_ambient", "_WorldSpaceLightPos0",
                             "_LightColor0", "_WorldSpaceCameraPos", "oxlen_WorldTransformParams",
                             "_ProjectionParams", "_ScreenParams", "_ZBufferParams", "oxlen_OrthoParams",
                             "_LightPositionRange", "oxlen_Ambient", "oxlen_LightmapFade"})
        names.push_back(name);
    AddNumbered(names, "_ShadowOffsets", 4);
    for (const char* name :
         {"_LightShadowData", "oxlen_LightShadowBias", "_LightSplitsNear", "_LightSplitsFar"})
        names.push_back(name);
    // Indices 53 to 56, after 45 to 48 for the shadow offsets and 49 to 52 for the four names
    // above.
    AddNumbered(names, "oxlen_ShadowSplitSpheres", 4);
    // Runs from 57 to 88 and puts oxlen_LODFade on 60, the value of kBuiltinVectorLODFade.
    for (const char* name : {"oxlen_ShadowSplitSqRadii",
                             "oxlen_ShadowCascadeScales",
                             "oxlen_ShadowFadeCenterAndType",
                             "oxlen_LODFade",
                             "oxlen_LightmapST",
                             "oxlen_DynamicLightmapST",
                             "oxlen_SHAr",
                             "oxlen_SHAg",
                             "oxlen_SHAb",
                             "oxlen_SHBr",
                             "oxlen_SHBg",
                             "oxlen_SHBb",
                             "oxlen_SHC",
                             "_Time",
                             "_SinTime",
                             "_CosTime",
                             "_PiTime",
                             "oxlen_DeltaTime",
                             "oxlen_4LightPosX0",
                             "oxlen_4LightPosY0",
                             "oxlen_4LightPosZ0",
                             "oxlen_4LightAtten0",
                             "oxlen_FogStart",
                             "oxlen_FogEnd",
                             "oxlen_FogDensity",
                             "oxlen_FogColor",
                             "oxlen_FogParams",
                             "oxlen_ColorSpaceGrey",
                             "oxlen_ColorSpaceDouble",
                             "oxlen_ColorSpaceLuminance",
                             "oxlen_LightGammaCorrectionConsts",
                             "oxlen_NPOTScale"})
        names.push_back(name);
    // Must begin at 89, the value of kBuiltinVectorCameraWorldClipPlanes0; the six planes end at
    // 94.
    AddNumbered(names, "oxlen_CameraWorldClipPlanes", 6);
    for (const char* name : {"oxlen_AmbientSky", "oxlen_AmbientEquator", "oxlen_AmbientGround",
                             "oxlen_ColorSpaceDielectricSpec"})
        names.push_back(name);
    AddNumbered(names, "_PlanarReflection", 3);
    AddNumbered(names, "_PlanarReflectionTangent", 3);
    AddNumbered(names, "_PlanarReflectionBiTangent", 3);
    // Indices 108 to 115, four per cube: oxlen_SpecCube1_BoxMax is 108 + 4 + 1 = 113. That brings
    // the total to 116, kBuiltinVectorCount.
    for (int32_t cube = 0; cube < 2; ++cube)
        for (const char* part : {"_HDR", "_BoxMax", "_BoxMin", "_ProbePosition"})
            names.push_back("oxlen_SpecCube" + std::to_string(cube) + part);
    return names;
}

// Pairs each name with its position, then adds the aliases with the indices they already carry, so
// several names can share one index. Sorting moves the entries, which is why the index is stored
// beside the name.
NameTable SortedLookup(const std::vector<std::string>& names, NameTable aliases = {})
{
    NameTable table;
    for (size_t index = 0; index < names.size(); ++index)
        table.emplace_back(names[index], static_cast<int32_t>(index));
    table.insert(table.end(), aliases.begin(), aliases.end());
    std::sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return table;
}

// The member pointer chooses the table, so the four public lookups share this code. The index is
// written only on a match; after a miss the caller's variable keeps its old value.
bool Lookup(const NameTable NameTables::*table, const char* name, int32_t& index)
{
    if (s_Tables == nullptr || name == nullptr)
        return false;
    for (const auto& [entry, entryIndex] : s_Tables->*table)
        if (entry == name)
        {
            index = entryIndex;
            return true;
        }
    return false;
}

// Gives the name from the list, never an alias: frame matrix 5 comes back as _World2Shadow even
// when it was found as oxlen_World2Shadow0. The pointer refers to the table's own string and dies
// with FreeBuiltinValueNameTables. An index out of range gives null.
const char* NameAt(const std::vector<std::string> NameTables::*names, int32_t index)
{
    if (s_Tables == nullptr || index < 0 || static_cast<size_t>(index) >= (s_Tables->*names).size())
        return nullptr;
    return (s_Tables->*names)[static_cast<size_t>(index)].c_str();
}
} // namespace

BuiltinShaderValueBlock::BuiltinShaderValueBlock()
{
    // Light positions are vectors 8 to 15; each starts with an x of 1 until engine code sets it.
    for (int32_t light = 0; light < 8; ++light)
        vectors[kBuiltinVectorLightPosition0 + light].x = 1.0f;
}

void BuildBuiltinValueNameTables()
{
    // A repeated call keeps the existing tables, so name pointers already handed out stay valid.
    if (s_Tables != nullptr)
        return;
    s_Tables = new NameTables();
    // The position here is also the entry of BuiltinMatrixParamSlots::params that
    // SetBuiltinMatrixParamSlot fills, hence six names for six entries.
    s_Tables->perObjectMatrices = {
        "glstate_matrix_mvp", "glstate_matrix_modelview0",           "_Object2World",
        "_World2Object",      "glstate_matrix_transpose_modelview0", "glstate_matrix_invtrans_modelview0"};
    // glstate_matrix_projection has to stay at 1 for kBuiltinMatrixProjection, and the shadow
    // matrices at 5 to 8 for the aliases below.
    s_Tables->frameMatrices = {"oxlen_MatrixV",
                               "glstate_matrix_projection",
                               "oxlen_MatrixVP",
                               "_WorldToCamera",
                               "_CameraToWorld",
                               "_World2Shadow",
                               "_World2Shadow1",
                               "_World2Shadow2",
                               "_World2Shadow3",
                               "oxlen_LightmapMatrix",
                               "_Projector",
                               "_ProjectorDistance",
                               "_ProjectorClip",
                               "_GUIClipTextureMatrix",
                               "_LightMatrix0",
                               "oxlen_CameraProjection",
                               "oxlen_CameraInvProjection"};
    s_Tables->vectors = VectorNames();
    // The two spellings are separate values, not aliases: gray is 3 and grey is 4, each with its
    // own place in the block's textures.
    s_Tables->textures = {"white",
                          "black",
                          "red",
                          "gray",
                          "grey",
                          "grayscaleRamp",
                          "greyscaleRamp",
                          "bump",
                          "blackCube",
                          "lightmap",
                          "oxlen_Lightmap",
                          "oxlen_LightmapInd",
                          "oxlen_DynamicLightmap",
                          "oxlen_DynamicDirectionality",
                          "oxlen_DynamicNormal",
                          "_DitherMaskLOD",
                          "_DitherMaskLOD2D",
                          "oxlen_RandomRotation16",
                          "oxlen_NHxRoughness",
                          "oxlen_SpecCube0",
                          "oxlen_SpecCube1",
                          "_PlanarReflectionTex0",
                          "_PlanarReflectionTex1",
                          "_PlanarReflectionTex2"};

    // Both the unnumbered name and the one ending in 0 mean the first shadow matrix, index 5.
    NameTable frameAliases = {{"oxlen_World2Shadow", 5},
                              {"oxlen_World2Shadow0", 5},
                              {"oxlen_World2Shadow1", 6},
                              {"oxlen_World2Shadow2", 7},
                              {"oxlen_World2Shadow3", 8}};
    NameTable vectorAliases;
    // Only the first four of the eight lights have these aliases. For light 2 they give diffuse 2,
    // position 10, attenuation 26 and spot direction 18.
    for (int32_t light = 0; light < 4; ++light)
    {
        const std::string prefix = "glstate_light" + std::to_string(light);
        vectorAliases.emplace_back(prefix + "_diffuse", light);
        vectorAliases.emplace_back(prefix + "_position", 8 + light);
        vectorAliases.emplace_back(prefix + "_attenuation", 24 + light);
        vectorAliases.emplace_back(prefix + "_spotDirection", 16 + light);
    }
    s_Tables->perObjectLookup = SortedLookup(s_Tables->perObjectMatrices);
    s_Tables->frameLookup = SortedLookup(s_Tables->frameMatrices, std::move(frameAliases));
    s_Tables->vectorLookup = SortedLookup(s_Tables->vectors, std::move(vectorAliases));
    s_Tables->textureLookup = SortedLookup(s_Tables->textures);
}

void FreeBuiltinValueNameTables()
{
    delete s_Tables;
    // Lets a second free do nothing and a later build start afresh.
    s_Tables = nullptr;
}

bool LookupBuiltinMatrixName(const char* name, int32_t& index)
{
    return Lookup(&NameTables::perObjectLookup, name, index);
}

bool LookupBuiltinFrameMatrixName(const char* name, int32_t& index)
{
    return Lookup(&NameTables::frameLookup, name, index);
}

bool LookupBuiltinVectorName(const char* name, int32_t& index)
{
    return Lookup(&NameTables::vectorLookup, name, index);
}

bool LookupBuiltinTextureName(const char* name, int32_t& index)
{
    return Lookup(&NameTables::textureLookup, name, index);
}

const char* GetBuiltinPerObjectMatrixName(int32_t index)
{
    return NameAt(&NameTables::perObjectMatrices, index);
}

const char* GetBuiltinFrameMatrixName(int32_t index)
{
    return NameAt(&NameTables::frameMatrices, index);
}

const char* GetBuiltinVectorName(int32_t index)
{
    return NameAt(&NameTables::vectors, index);
}

const char* GetBuiltinTextureName(int32_t index)
{
    return NameAt(&NameTables::textures, index);
}

bool SetBuiltinMatrixParamSlot(BuiltinMatrixParamSlots& slots, const char* name, int32_t location,
                               uint16_t rowCount, uint16_t columnCount, int32_t constantBuffer)
{
    int32_t index = 0;
    // Only per-object names match, so a frame matrix such as oxlen_MatrixV answers false. A match
    // yields 0 to 5, which fits params; setting the same name again replaces its entry.
    if (!LookupBuiltinMatrixName(name, index))
        return false;
    slots.params[index] = {location, rowCount, columnCount, constantBuffer};
    return true;
}

int32_t VertexChannelFromName(const char* name)
{
    // The position is the channel number, and whole names must match: texcoord1 gives 4, but
    // TEXCOORD0 gives -1 because the first set carries no number.
    static constexpr const char* kNames[kVertexChannelCount] = {
        "VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TEXCOORD2", "TEXCOORD3", "TANGENT"};
    if (name == nullptr)
        return -1;
    std::string upper(name);
    // Raises only a to z by hand, so the result does not depend on the C locale.
    for (char& character : upper)
        if (character >= 'a' && character <= 'z')
            character = static_cast<char>(character - 'a' + 'A');
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel)
        if (upper == kNames[channel])
            return channel;
    return -1;
}

void VertexInputMap::Clear()
{
    inputMask = 0;
    channelMask = 0;
    // An unfed input needs -1, as 0 is a real channel (VERTEX).
    std::fill(std::begin(channels), std::end(channels), static_cast<int8_t>(-1));
}

void VertexInputMap::Set(int32_t channel, int32_t input)
{
    // The range test also keeps the shift below 28 bits. An input outside it records no feed, yet
    // the channel is still marked as used below.
    if (input != -1 && input >= 0 && input < kInputCount)
    {
        channels[input] = static_cast<int8_t>(channel);
        inputMask |= 1u << input;
    }
    if (channel >= 0 && channel < 32)
        channelMask |= 1u << channel;
}

void FlipRectY(RectInt& rect, int32_t targetHeight)
{
    // With a target of 100, y 10 and height 30 become y 60 and height 30. A rectangle reaching
    // past the top is cut there: y 80 and height 40 become y 0 and height 20.
    const int32_t flippedY = std::max(0, targetHeight - rect.y - rect.height);
    // Needs the old y, so it must come before y is replaced.
    rect.height = std::max(0, (targetHeight - rect.y) - flippedY);
    rect.y = flippedY;
}
