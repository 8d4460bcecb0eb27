#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/serialization/structures/CharacterInfo.h"
#include "Runtime/serialization/structures/KerningEntry.h"

#include <cstdint>
#include <map>
#include <vector>

// The resource-image slot the container object redirects into.
constexpr int32_t kFuzzImageSlot = 1;

// An object made of containers for the class-read fuzz target: every container instance of the transfer
// kinds (glyph records, both kerning lists, strings, references, maps keyed by strings and by numbers with
// container values, a byte array) and, in the binary reads, a byte array and a string redirected into a
// resource image.
class FuzzContainerObject : public NamedObject
{
    OXLEN_CLASS_WITH_ID(FuzzContainerObject, NamedObject, 311, false)

public:
    explicit FuzzContainerObject(MemoryLabel label = kMemBaseObject,
                                 ObjectCreationMode mode = kCreateObjectDefault)
        : NamedObject(label, mode)
    {
    }

    std::vector<CharacterInfo> m_Glyphs;
    std::vector<KerningEntry> m_Kerning;
    std::vector<PerCharacterKerning> m_PerCharacterKerning;
    std::vector<EngineString> m_Names;
    dynamic_array<PPtr<NamedObject>> m_References;
    std::map<EngineString, std::vector<int32_t>> m_Lists;
    std::map<int32_t, Rectf> m_Rects;
    dynamic_array<uint8_t> m_Bytes;
    dynamic_array<uint8_t> m_ImageBytes;
    EngineString m_ImageName;
    Rectf m_Bounds;

    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(m_Glyphs, "m_Glyphs");
        transfer.Transfer(m_Kerning, "m_Kerning");
        transfer.Transfer(m_PerCharacterKerning, "m_PerCharacterKerning");
        transfer.Transfer(m_Names, "m_Names");
        transfer.Transfer(m_References, "m_References");
        transfer.Transfer(m_Lists, "m_Lists");
        transfer.Transfer(m_Rects, "m_Rects");
        transfer.Transfer(m_Bytes, "m_Bytes");
        transfer.Align();
        RedirectIntoImage(transfer);
        transfer.Transfer(m_ImageBytes, "m_ImageBytes");
        RedirectIntoImage(transfer);
        transfer.Transfer(m_ImageName, "m_ImageName");
        transfer.Transfer(m_Bounds, "m_Bounds");
    }

private:
    // Only the binary reads follow redirects.
    template <typename TransferFunction> static void RedirectIntoImage(TransferFunction& transfer)
    {
        if constexpr (requires { transfer.SetResourceImageRedirect(kFuzzImageSlot); })
            transfer.SetResourceImageRedirect(kFuzzImageSlot);
    }
};

// A concrete renderer, so that the class reads cover the renderer's stored form.
class FuzzRenderer : public Renderer
{
    OXLEN_CLASS_WITH_ID(FuzzRenderer, Renderer, 320, false)

public:
    FuzzRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode) {}

    void Render(int32_t, const VertexInputMap&) override {}
};
