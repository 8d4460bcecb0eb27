#pragma once
#include "Runtime/foundation/strings/PooledString.h"
#include "Runtime/objects/EditorExtension.h"

#include <cstdint>

// The base of every asset with a user-visible name (meshes, textures, fonts, materials, ...). It adds one
// serialized field, m_Name, and answers the name operations with it. Abstract: only derived classes are
// produced.
class NamedObject : public EditorExtension
{
    OXLEN_ABSTRACT_CLASS(NamedObject, EditorExtension)

public:
    // The meta flags m_Name is stored with.
    static constexpr uint32_t kNameMetaFlags = 0x1;

    NamedObject(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    // Never null: a new object's name is the empty text.
    const char* GetName() const override { return m_Name.c_str(); }
    // Keeps the current text when the new one is equal byte for byte; otherwise stores the new text under
    // the object's memory label. A null name is the empty name.
    void SetName(const char* name) override;

    // The base's part, then m_Name as a "string".
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(m_Name, "m_Name", kNameMetaFlags);
    }

private:
    PooledString m_Name;
};

void RegisterNamedObjectClass();
