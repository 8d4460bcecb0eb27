#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/textures/Texture2D.h"

// How a style looks in one interaction state: its background image and its text colour.
struct GUIStyleState
{
    PPtr<Texture2D> m_Background;
    ColorRGBA m_TextColor{0.0f, 0.0f, 0.0f, 1.0f};

    static const char* GetTypeString() { return "GUIStyleState"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Background, "m_Background");
        transfer.Transfer(m_TextColor, "m_TextColor");
    }
};
