/*
 * Builds a GUI skin in code and appends its objects to a list of file objects keyed by path ID.
 * The tables at the top drive the work: one gives the flat placeholder textures, the other ties
 * style slots to those textures by path ID. AddBuiltinSkin puts the textures into the list first,
 * because the styles look their backgrounds up there, then creates the script and the skin
 * behaviour and fills the behaviour's script instance. Without an initialised script runtime it
 * stops after the textures. GUIValueTypesWriteScope is separate: it brackets work that needs the
 * GUI value types registered.
 */
#include "tools/datafolder/BuiltinSkin.h"

#include "Platform/script_runtime/Runtime.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/Mono/serialization/ScriptEngineValueTypes.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/imgui/GUIScriptValueTypes.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/textures/Texture2D.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/gui/GUISkin.h"
#include "script_api/gui/GUIStyle.h"
#include "script_api/text/Font.h"
#include "tools/datafolder/CodeTexture.h"

namespace
{
constexpr int64_t kSkinPathID = 11000;
constexpr int64_t kSkinScriptPathID = 12001;
constexpr int64_t kBuiltinFontPathID = 10102;
constexpr int32_t kTextureSide = 16;
// Covers the dark edge pixel and one pixel of fill on each side, which leaves a 12 x 12 middle of
// plain fill to stretch.
constexpr int32_t kTextureBorder = 2;

// A placeholder texture: its path ID, its name and its inner colour.
struct SkinTexture
{
    int64_t pathID;
    const char* name;
    ColorRGBA32 fill;
};
// The path IDs here are the keys kSkinSlots refers to, so renumbering an entry means changing the
// slots that use it too.
constexpr SkinTexture kSkinTextures[] = {
    {11001, "box", {64, 64, 64, 200}},
    {11002, "button active", {40, 40, 40, 255}},
    {11003, "button hover", {110, 110, 110, 255}},
    {11004, "button on hover", {90, 110, 140, 255}},
    {11005, "button on", {70, 90, 120, 255}},
    {11006, "button", {80, 80, 80, 255}},
    {11007, "horizontal scrollbar thumb", {120, 120, 120, 255}},
    {11008, "horizontal scrollbar", {50, 50, 50, 255}},
    {11009, "horizontalslider", {50, 50, 50, 255}},
    {11010, "slider thumb active", {160, 160, 160, 255}},
    {11011, "slider thumb", {130, 130, 130, 255}},
    {11012, "slidert humb hover", {150, 150, 150, 255}},
    {11013, "toggle active", {40, 40, 40, 255}},
    {11014, "toggle hover", {110, 110, 110, 255}},
    {11015, "toggle on hover", {90, 110, 140, 255}},
    {11016, "toggle on", {70, 90, 120, 255}},
    {11017, "toggle on active", {50, 70, 100, 255}},
    {11018, "toggle", {80, 80, 80, 255}},
    {11019, "vertical scrollbar thumb", {120, 120, 120, 255}},
    {11020, "vertical scrollbar", {50, 50, 50, 255}},
    {11021, "verticalslider", {50, 50, 50, 255}},
    {11022, "window on", {70, 70, 70, 240}},
    {11023, "window", {60, 60, 60, 240}},
    {11024, "textfield", {30, 30, 30, 255}},
    {11025, "textfield on", {30, 40, 60, 255}},
    {11026, "textfield hover", {45, 45, 45, 255}},
};

// The state backgrounds of one slot by path ID (0: none): normal, hover, active, focused, on normal, on
// hover, on active, on focused.
struct SkinSlot
{
    int32_t slot;
    int64_t backgrounds[8];
};
// The slots in GUISkin's order: box 0, button 1, toggle 2, label 3, text field 4, text area 5, window 6,
// horizontal slider 7 and thumb 8, vertical slider 9 and thumb 10, horizontal scroll bar 11 and thumb 12,
// vertical scroll bar 15 and thumb 16.
constexpr SkinSlot kSkinSlots[] = {
    {0, {11001}},
    {1, {11006, 11003, 11002, 0, 11005, 11004, 11002, 0}},
    {2, {11018, 11014, 11013, 0, 11016, 11015, 11017, 0}},
    {3, {}},
    {4, {11024, 11026, 0, 11025, 11025, 0, 0, 0}},
    {5, {11024, 11026, 0, 11025, 11025, 0, 0, 0}},
    {6, {11023, 0, 0, 0, 11022}},
    {7, {11009}},
    {8, {11011, 11012, 11010}},
    {9, {11021}},
    {10, {11011, 11012, 11010}},
    {11, {11008}},
    {12, {11007}},
    {15, {11020}},
    {16, {11019}},
};

// Halves the colour channels by integer division and keeps alpha, so the border is as translucent
// as the fill: {64, 64, 64, 200} gives {32, 32, 32, 200}, and a channel of 45 gives 22.
ColorRGBA32 Darker(ColorRGBA32 color)
{
    return ColorRGBA32(color.r / 2, color.g / 2, color.b / 2, color.a);
}

Texture2D* MakeSkinTexture(const SkinTexture& entry)
{
    return MakeCodeTexture(entry.name, kTextureSide,
                           [&entry](int32_t x, int32_t y)
                           {
                               // Pixel coordinates run from 0 to 15, so the outermost ring is
                               // where x or y is 0 or 15.
                               const bool edge =
                                   x == 0 || y == 0 || x == kTextureSide - 1 || y == kTextureSide - 1;
                               return edge ? Darker(entry.fill) : entry.fill;
                           });
}

// Maps a state index to the style's field. The order must match SkinSlot::backgrounds, and the
// index must be 0 to 7, as it is not checked here.
GUIStyleState& StateOf(::GUIStyle& style, int32_t state)
{
    GUIStyleState* const states[] = {&style.m_Normal,   &style.m_Hover,    &style.m_Active,
                                     &style.m_Focused,  &style.m_OnNormal, &style.m_OnHover,
                                     &style.m_OnActive, &style.m_OnFocused};
    return *states[state];
}

// A script style of the slot's backgrounds, white text, a nine-slice border, margins and padding.
OxlenEngine::GUIStyle* MakeSlotStyle(const SkinSlot& entry, const FileObjects& objects)
{
    auto* style = script_runtime::New<OxlenEngine::GUIStyle>();
    style->Construct();
    // The script object holds its native style through m_Ptr, so the writes below go straight to
    // the native record; Construct has to run before it is read.
    auto& record = *reinterpret_cast<::GUIStyle*>(style->m_Ptr);
    for (int32_t state = 0; state < 8; ++state)
    {
        GUIStyleState& target = StateOf(record, state);
        target.m_TextColor = ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
        // An ID of 0 leaves the background as Construct set it, while the text colour is still
        // written. Entries left out of a shorter list in kSkinSlots are zero too: slot 6 gets
        // 11023 for normal, 11022 for on normal and no other background.
        if (entry.backgrounds[state] != 0)
            target.m_Background =
                static_cast<const Texture2D*>(FindFileObject(objects, entry.backgrounds[state]));
    }
    record.m_Border = RectOffset{kTextureBorder, kTextureBorder, kTextureBorder, kTextureBorder};
    record.m_Margin = RectOffset{4, 4, 4, 4};
    record.m_Padding = RectOffset{6, 6, 3, 3};
    return style;
}

// Expects the font and the textures to be in the list already, since both are found by path ID.
void FillSkin(OxlenEngine::GUISkin& skin, const FileObjects& objects)
{
    skin.m_Font = static_cast<OxlenEngine::Font*>(
        GetOrCreateScriptingWrapper(FindFileObject(objects, kBuiltinFontPathID)));
    for (const SkinSlot& entry : kSkinSlots)
        skin.Slot(entry.slot) = MakeSlotStyle(entry, objects);
    // Runs after the table's loop, so it reaches just the slots still null, such as 13 and 14,
    // which kSkinSlots omits. They get the same text colour, border, margins and padding, with no
    // backgrounds.
    for (int32_t slot = 0; slot < OxlenEngine::GUISkin::kSlotCount; ++slot)
        if (skin.Slot(slot) == nullptr)
            skin.Slot(slot) = MakeSlotStyle(SkinSlot{slot, {}}, objects);
}
} // namespace

void AddBuiltinSkin(FileObjects& builtinResources)
{
    // A texture that could not be made is left out of the list, and the loop goes on with the
    // next.
    for (const SkinTexture& entry : kSkinTextures)
        if (Texture2D* texture = MakeSkinTexture(entry))
            builtinResources.emplace_back(entry.pathID, texture);
    // The skin's script resolves only in the engine's image, which the running script runtime holds.
    if (!script_runtime::IsInitialized())
        return;
    auto* script = static_cast<MonoScript*>(
        ProduceObject(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The script is given its class and woken before the behaviour is pointed at it by instance
    // ID.
    script->Init("", "GUISkin", "OxlenEngine", OxlenEngine::kOxlenEngineImageName, false);
    script->AwakeFromLoad(kAwakePlain);
    auto* skin = static_cast<MonoBehaviour*>(
        ProduceObject(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    skin->SetScript(script->GetInstanceID());
    skin->SetName("GameSkin");
    // With no script instance the fields stay unfilled, but the script and the skin are still
    // added to the list.
    if (auto* instance = static_cast<OxlenEngine::GUISkin*>(skin->GetInstance()))
        FillSkin(*instance, builtinResources);
    builtinResources.emplace_back(kSkinScriptPathID, script);
    builtinResources.emplace_back(kSkinPathID, skin);
}

// Remembers whether the slot was empty on entry, so that the destructor removes the types just
// when this scope installed them. If another owner had filled the slot, the scope changes nothing
// at either end.
GUIValueTypesWriteScope::GUIValueTypesWriteScope()
    : m_Installed(ServiceSlot<const ScriptEngineValueTypes>::Get() == nullptr)
{
    if (m_Installed)
        InstallGUIScriptValueTypes();
}

GUIValueTypesWriteScope::~GUIValueTypesWriteScope()
{
    if (m_Installed)
        RemoveGUIScriptValueTypes();
}
