#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/serialization/transfer/SerializeTraits.h"
#include "Runtime/shaders/materials/FlatIdMap.h"
#include "Runtime/shaders/properties/FastPropertyName.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <type_traits>

class Texture;

// A saved texture property: the material's tiling and offset and its texture. Stored as "OxlenTexEnv" in the
// order texture, scale, offset.
struct OxlenTexEnv
{
    Vector2f m_Scale{1.0f, 1.0f};
    Vector2f m_Offset{0.0f, 0.0f};
    PPtr<Texture> m_Texture;

    static const char* GetTypeString() { return "OxlenTexEnv"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Texture, "m_Texture");
        transfer.Transfer(m_Scale, "m_Scale");
        transfer.Transfer(m_Offset, "m_Offset");
    }
};

// A property name as files hold it: "FastPropertyName" with its one "name" string; ids never reach a file. A
// read interns the name only when the data holds it (a guided read without it keeps id -1).
struct StoredPropertyName
{
    int32_t id = -1;

    static const char* GetTypeString() { return "FastPropertyName"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        EngineString name;
        if constexpr (TransferFunction::IsWriting())
            name = FastPropertyName{id}.GetName();
        transfer.Transfer(name, "name");
        if constexpr (TransferFunction::IsReading())
            if (transfer.WasLastFieldRead())
                id = GetFastPropertyID(name.c_str());
    }

    friend bool operator<(const StoredPropertyName& left, const StoredPropertyName& right)
    {
        return left.id < right.id;
    }
};

// Written maps list their entries in byte order of the names (ids in creation order break the tie of two ids
// that read alike).
struct StoredPropertyNameByName
{
    bool operator()(const StoredPropertyName& left, const StoredPropertyName& right) const
    {
        const int order =
            std::strcmp(FastPropertyName{left.id}.GetName(), FastPropertyName{right.id}.GetName());
        return order != 0 ? order < 0 : left.id < right.id;
    }
};

// One kind of saved properties under property name ids, ordered by id (the order names were interned in).
template <typename Value> struct SavedPropertyMap
{
    FlatIdMap<Value> entries;
};

// A saved property map is stored as a "map" of "FastPropertyName" to the value, sorted by name. A read keeps
// the first entry of a name; the reference visit sees the values.
template <typename Value> struct SerializeTraits<SavedPropertyMap<Value>>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return CommonString("map"); }
    template <typename TransferFunction>
    static void Transfer(SavedPropertyMap<Value>& data, TransferFunction& transfer)
    {
        if constexpr (TransferFunction::IsWriting())
        {
            std::map<StoredPropertyName, Value, StoredPropertyNameByName> sorted;
            for (const auto& [id, value] : data.entries)
                sorted.emplace(StoredPropertyName{id}, value);
            transfer.TransferSTLStyleMap(sorted);
        }
        else if constexpr (TransferFunction::IsReading())
        {
            std::map<StoredPropertyName, Value> read;
            transfer.TransferSTLStyleMap(read);
            data.entries.clear();
            for (const auto& [name, value] : read)
                data.entries.emplace(name.id, value);
        }
        else if constexpr (std::is_same_v<TransferFunction, ReferenceRemapTransfer>)
        {
            if constexpr (!SerializeTraits<Value>::kIsBasicType)
                for (auto& entry : data.entries)
                    transfer.Transfer(entry.second, "second");
        }
        else
        {
            std::map<StoredPropertyName, Value> layout;
            transfer.TransferSTLStyleMap(layout);
        }
    }
};

// The saved property sheet: what a material stores of its values. Stored as "OxlenPropertySheet", version 2.
struct SavedProperties
{
    SavedPropertyMap<OxlenTexEnv> m_TexEnvs;
    SavedPropertyMap<float> m_Floats;
    SavedPropertyMap<ColorRGBA> m_Colors;

    static const char* GetTypeString() { return "OxlenPropertySheet"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_TexEnvs, "m_TexEnvs");
        transfer.Transfer(m_Floats, "m_Floats");
        transfer.Transfer(m_Colors, "m_Colors");
    }
};
