#pragma once
#include "Runtime/Mono/serialization/ScriptEngineValueRoutines.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"

#include <cstdint>

// Test records in the place of the engine value types of the libraries above the script runtime
// (ScriptEngineValueTypes.h), stored under the same type names: four edges ("RectOffset"), and a style
// ("GUIStyle") with a name, eight states of a texture reference and a colour, edges, a font reference and
// plain values with alignment between them. The field fixture installs their rows.
namespace engine_value_records
{
struct TextureClass
{
    static constexpr const char* kClassName = "Texture2D";
    static constexpr int32_t kClassID = ClassID::Texture2D;
};
struct FontClass
{
    static constexpr const char* kClassName = "Font";
    static constexpr int32_t kClassID = ClassID::Font;
};

struct Edges
{
    int32_t m_Left = 0;
    int32_t m_Right = 0;
    int32_t m_Top = 0;
    int32_t m_Bottom = 0;

    constexpr bool operator==(const Edges&) const = default;
    static const char* GetTypeString() { return "RectOffset"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Left, "m_Left");
        transfer.Transfer(m_Right, "m_Right");
        transfer.Transfer(m_Top, "m_Top");
        transfer.Transfer(m_Bottom, "m_Bottom");
    }
};

struct State
{
    PPtr<TextureClass> m_Background;
    ColorRGBA m_TextColor{0.0f, 0.0f, 0.0f, 1.0f};

    static const char* GetTypeString() { return "GUIStyleState"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Background, "m_Background");
        transfer.Transfer(m_TextColor, "m_TextColor");
    }
};

struct Style
{
    EngineString m_Name;
    State m_Normal;
    State m_Hover;
    State m_Active;
    State m_Focused;
    State m_OnNormal;
    State m_OnHover;
    State m_OnActive;
    State m_OnFocused;
    Edges m_Padding;
    PPtr<FontClass> m_Font;
    int32_t m_FontSize = 0;
    bool m_WordWrap = false;
    bool m_RichText = true;
    Vector2f m_ContentOffset;
    bool m_StretchHeight = false;

    static const char* GetTypeString() { return "GUIStyle"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Align();
        for (State* state = &m_Normal; state <= &m_OnFocused; ++state)
            transfer.Transfer(*state, kStateNames[state - &m_Normal]);
        transfer.Transfer(m_Padding, "m_Padding");
        transfer.Transfer(m_Font, "m_Font");
        transfer.Transfer(m_FontSize, "m_FontSize");
        transfer.Transfer(m_WordWrap, "m_WordWrap");
        transfer.Transfer(m_RichText, "m_RichText");
        transfer.Align();
        transfer.Transfer(m_ContentOffset, "m_ContentOffset");
        transfer.Transfer(m_StretchHeight, "m_StretchHeight");
        transfer.Align();
    }

private:
    static constexpr const char* kStateNames[] = {"m_Normal",   "m_Hover",   "m_Active",   "m_Focused",
                                                  "m_OnNormal", "m_OnHover", "m_OnActive", "m_OnFocused"};
};

} // namespace engine_value_records

// The style's handle runs its after-read hook.
template <>
inline constexpr bool script_special_types::kRunsAfterReadHook<engine_value_records::Style> = true;

namespace engine_value_records
{
// The smallest stored forms: four ints; an unnamed style (its count, eight states of 28 bytes, the edges, the
// font, the size, the two flags and the offset with the closing flag, each run aligned).
constexpr size_t kStoredEdgesSize = 16;
constexpr size_t kStoredStyleSize = 276;

inline const ScriptEngineValueTypes& Rows()
{
    static const ScriptEngineValueRoutines edges =
        MakeScriptEngineValueRoutines<Edges, kStoredEdgesSize, false>();
    static const ScriptEngineValueRoutines style =
        MakeScriptEngineValueRoutines<Style, kStoredStyleSize, true>();
    static const ScriptEngineValueTypes rows{&edges, &style};
    return rows;
}
} // namespace engine_value_records
