#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstddef>
#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// What the game does next when a run step or a screen ends: a kind with fixed parameters. Records are made by
// the factories: full factories carry the play field's parameters, text factories only a text, presets are
// full records with fixed values.
struct ValueRecord : ScriptingObject
{
    int32_t Kind;
    int32_t Variant;
    int32_t IntA;
    int32_t IntB;
    float FloatA;
    float FloatB;
    float FloatC;
    float FloatD;
    int32_t IntC;
    float FloatE;
    float FloatF;
    ScriptingString* Text;

    // FloatE 1.0 and FloatF 40.0; everything else zero or none.
    void Construct();

    // Every field as passed, except that a variant of 0 becomes the current route entry's
    // (GameStateStore::GetEntryVariant).
    static ValueRecord* Make(int32_t kind, int32_t intC, int32_t intA, int32_t intB, int32_t variant,
                             ScriptingString* text, float floatF, float floatA, float floatB, float floatC,
                             float floatD, float floatE);
    // Only the kind and the text set; the rest keeps the constructor's defaults (variant 0).
    static ValueRecord* MakeText(int32_t kind, ScriptingString* text);

    // A full factory: Make's parameters after the kind, passed through with its own kind.
    template <int32_t Kind>
    static ValueRecord* MakeOfKind(int32_t intC, int32_t intA, int32_t intB, int32_t variant,
                                   ScriptingString* text, float floatF, float floatA, float floatB,
                                   float floatC, float floatD, float floatE)
    {
        return Make(Kind, intC, intA, intB, variant, text, floatF, floatA, floatB, floatC, floatD, floatE);
    }
    // A text factory: MakeText with its kind and its own content text.
    template <int32_t Kind> static ValueRecord* MakeTextOfKind();
    // A preset: Make with the preset's values and its pair's text, then IntB and Text its own.
    template <size_t Preset> static ValueRecord* MakePreset();
    // The record a saved end-of-run text stands for: the text factory's or the preset's record whose own text
    // it is; any other text (a record made with a content text of the caller's) reads back as the general
    // end-of-run record of kind 0 carrying it.
    static ValueRecord* ReadBack(ScriptingString* text);

    // The full factories; those of one kind that appear twice serve different callers.
    static constexpr auto MakeKind0 = &MakeOfKind<0>;
    static constexpr auto MakeKind0B = &MakeOfKind<0>;
    static constexpr auto MakeKind1 = &MakeOfKind<1>;
    static constexpr auto MakeKind4 = &MakeOfKind<4>;
    static constexpr auto MakeKind5 = &MakeOfKind<5>;
    static constexpr auto MakeKind6 = &MakeOfKind<6>;
    static constexpr auto MakeKind7 = &MakeOfKind<7>;
    static constexpr auto MakeKind7B = &MakeOfKind<7>;
    static constexpr auto MakeKind8 = &MakeOfKind<8>;
    static constexpr auto MakeKind9 = &MakeOfKind<9>;
    static constexpr auto MakeKind9B = &MakeOfKind<9>;
    static constexpr auto MakeKind11 = &MakeOfKind<11>;
    static constexpr auto MakeKind12 = &MakeOfKind<12>;
    static constexpr auto MakeKind13 = &MakeOfKind<13>;
    static constexpr auto MakeKind15 = &MakeOfKind<15>;
    static constexpr auto MakeKind16 = &MakeOfKind<16>;
    static constexpr auto MakeKind17 = &MakeOfKind<17>;
    static constexpr auto MakeKind18 = &MakeOfKind<18>;

    // The text factories.
    static constexpr auto MakeKind2 = &MakeTextOfKind<2>;
    static constexpr auto MakeKind3 = &MakeTextOfKind<3>;
    static constexpr auto MakeKind10 = &MakeTextOfKind<10>;
    static constexpr auto MakeKind14 = &MakeTextOfKind<14>;
    static constexpr auto MakeKind19 = &MakeTextOfKind<19>;
    static constexpr auto MakeKind20 = &MakeTextOfKind<20>;

    // The presets, in the order of their table.
    static constexpr auto MakePreset9A = &MakePreset<0>;
    static constexpr auto MakePreset9B = &MakePreset<1>;
    static constexpr auto MakePreset11A = &MakePreset<2>;
    static constexpr auto MakePreset11B = &MakePreset<3>;
    static constexpr auto MakePreset7A = &MakePreset<4>;
    static constexpr auto MakePreset7B = &MakePreset<5>;

private:
    // The preset of that row of the presets' table.
    static ValueRecord* MakePresetOfRow(size_t preset);
};

void RegisterValueRecord(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
