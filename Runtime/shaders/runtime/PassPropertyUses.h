#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/gfx_device/ShaderPropertySheetView.h"

#include <cstdint>

namespace Prismatica
{

// The properties a pass's render state and programs read: a sorted set of property ids with the bytes their
// values take, counted once per id.
class PassPropertyUses final : public ShaderPropertyUses
{
public:
    // Adds the id; a new one adds its value size to the byte count.
    void RecordPropertyUse(int32_t nameId, int32_t valueSize) override;
    bool Contains(int32_t nameId) const;

    const dynamic_array<int32_t>& Ids() const { return m_Ids; }
    int32_t ByteSize() const { return m_ByteSize; }

private:
    dynamic_array<int32_t> m_Ids = dynamic_array<int32_t>(kMemShader);
    int32_t m_ByteSize = 0;
};

} // namespace Prismatica
