#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/serialization/transfer/GenerateIDFunctor.h"
#include "Runtime/serialization/transfer/SerializeTraits.h"
#include "Runtime/serialization/transfer/TransferFlags.h"

#include <cstdint>
#include <type_traits>

// Visits every object reference of an object and hands it to a functor, which may replace it; plain data is
// skipped. Non-zero meta flags of the fields around a reference accumulate on a stack and go with it.
class ReferenceRemapTransfer
{
public:
    // With write-back set, each reference takes the instance ID the functor answers.
    ReferenceRemapTransfer(TransferOptions options, GenerateIDFunctor& functor, bool writeBack);

    TransferOptions GetOptions() const { return m_Options; }

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return false; }
    static constexpr bool IsByteSwapped() { return false; }

    template <typename T>
    void Transfer(T& data, const char*, TransferMetaFlags metaFlags = kNoTransferMetaFlags)
    {
        if constexpr (!SerializeTraits<T>::kIsBasicType)
        {
            if (metaFlags == kNoTransferMetaFlags)
                SerializeTraits<T>::Transfer(data, *this);
            else
            {
                PushMetaFlag(metaFlags);
                SerializeTraits<T>::Transfer(data, *this);
                PopMetaFlag();
            }
        }
    }

    template <typename T> void TransferBasicData(T&) {}
    void TransferString(EngineString&) {}

    template <typename Container> void TransferSTLStyleArray(Container& data)
    {
        using Element = typename Container::value_type;
        if constexpr (!SerializeTraits<Element>::kIsBasicType)
        {
            for (Element& element : data)
                Transfer(element, "data");
        }
    }

    // A map's values are visited in place; keys that may hold references are visited on copies and, with
    // write-back, the map is rebuilt from the visited entries (a changed key must move to its new place).
    template <typename Map> void TransferSTLStyleMap(Map& data)
    {
        using Key = typename Map::key_type;
        using Value = typename Map::mapped_type;
        if constexpr (SerializeTraits<Key>::kIsBasicType || std::is_same_v<Key, EngineString>)
        {
            if constexpr (!SerializeTraits<Value>::kIsBasicType)
            {
                for (auto& entry : data)
                    Transfer(entry.second, "second");
            }
        }
        else
        {
            Map visited(data.key_comp(), data.get_allocator());
            for (auto& entry : data)
            {
                MapEntry<Map> copy(entry.first, entry.second);
                Transfer(copy, "data");
                if (m_WriteBack)
                    visited.insert(std::move(copy));
            }
            if (m_WriteBack)
                data.swap(visited);
        }
    }

    // The visit of one object reference (its instance ID): the functor gets it with the accumulated meta
    // flags.
    void VisitReference(int32_t& instanceID);

    void PushMetaFlag(TransferMetaFlags metaFlags);
    void PopMetaFlag();
    TransferMetaFlags GetMetaFlags() const { return m_MetaFlags; }
    // Whether references take the functor's answers.
    bool WritesBack() const { return m_WriteBack; }

    void Align() {}
    // The functor gets the meta flags of the fields around a reference; flags a structure adds to its own
    // tree node are not among them.
    void AddMetaFlag(TransferMetaFlags) {}
    void SetVersion(uint16_t) {}
    static constexpr bool IsCurrentVersion() { return true; }
    static constexpr bool IsOldVersion(int32_t) { return false; }
    static constexpr bool IsVersionSmallerOrEqual(int32_t) { return false; }
    void TransferTypelessSize(int32_t&, const char*, TransferMetaFlags = kNoTransferMetaFlags) {}
    void TransferTypelessBytes(int32_t, void*) {}

private:
    TransferOptions m_Options;
    GenerateIDFunctor& m_Functor;
    bool m_WriteBack;
    dynamic_array<TransferMetaFlags> m_MetaFlagStack;
    TransferMetaFlags m_MetaFlags = kNoTransferMetaFlags; // the top of the stack
};
