#pragma once
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/PropertyNameIds.h"

#include <map>
#include <string>

// Interns ordinary names from 0 in order of first use; the device's built-in vector, matrix and texture
// names get their tagged ids (0x40000000, 0x80000000, 0xC0000000 with the index).
class InterningPropertyNames : public PropertyNameIds
{
public:
    int32_t GetPropertyNameId(const char* name) override
    {
        int32_t index = 0;
        if (LookupBuiltinVectorName(name, index))
            return static_cast<int32_t>(0x40000000u | static_cast<uint32_t>(index));
        if (LookupBuiltinFrameMatrixName(name, index))
            return static_cast<int32_t>(0x80000000u | static_cast<uint32_t>(index));
        if (LookupBuiltinTextureName(name, index))
            return static_cast<int32_t>(0xC0000000u | static_cast<uint32_t>(index));
        return m_Ids.emplace(name, static_cast<int32_t>(m_Ids.size())).first->second;
    }

    // The ordinary name interned under the id; empty when none was.
    std::string NameOf(int32_t nameId) const
    {
        for (const auto& [name, id] : m_Ids)
            if (id == nameId)
                return name;
        return {};
    }
    const std::map<std::string, int32_t>& Interned() const { return m_Ids; }

private:
    std::map<std::string, int32_t> m_Ids;
};
