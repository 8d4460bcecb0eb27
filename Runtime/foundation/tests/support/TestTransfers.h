#pragma once
// Stand-ins for the engine's stream transfers, for testing transfer routines: they visit a routine field
// by field as the stream transfers do. Scalars are stored in order (byte-swapped by the swapped reader), a
// dynamic_array as a signed 32-bit count followed by its elements, and Align pads the stream with zero
// bytes to a multiple of 4. The recorder lists the nodes a type-tree build would make.
#include "Runtime/foundation/containers/DynamicArray.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

template <class T> struct IsDynamicArray : std::false_type
{
};
template <class E> struct IsDynamicArray<dynamic_array<E>> : std::true_type
{
};

class TestStreamWriter
{
public:
    static constexpr bool IsReading() { return false; }
    static constexpr bool IsByteSwapped() { return false; }
    void SetVersion(int) {}
    void Align()
    {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    }

    template <class T> void Transfer(T& value, const char*, uint32_t = 0)
    {
        if constexpr (std::is_arithmetic_v<T>)
        {
            const auto* first = reinterpret_cast<const uint8_t*>(&value);
            bytes.insert(bytes.end(), first, first + sizeof(T));
        }
        else if constexpr (IsDynamicArray<T>::value)
        {
            int32_t count = static_cast<int32_t>(value.size());
            Transfer(count, "size");
            for (auto& element : value)
                Transfer(element, "data");
        }
        else
        {
            value.Transfer(*this);
        }
    }

    std::vector<uint8_t> bytes;
};

class TestStreamReader
{
public:
    TestStreamReader(std::vector<uint8_t> data, bool swapped) : m_Bytes(std::move(data)), m_Swapped(swapped)
    {
    }

    static constexpr bool IsReading() { return true; }
    bool IsByteSwapped() const { return m_Swapped; }
    void SetVersion(int) {}
    void Align() { m_Position = (m_Position + 3) / 4 * 4; }

    template <class T> void Transfer(T& value, const char*, uint32_t = 0)
    {
        if constexpr (std::is_arithmetic_v<T>)
        {
            uint8_t raw[sizeof(T)] = {};
            if (m_Position + sizeof(T) <= m_Bytes.size())
                std::memcpy(raw, m_Bytes.data() + m_Position, sizeof(T));
            else
                m_Overrun = true;
            m_Position += sizeof(T);
            if (m_Swapped)
                std::reverse(raw, raw + sizeof(T));
            std::memcpy(&value, raw, sizeof(T));
        }
        else if constexpr (IsDynamicArray<T>::value)
        {
            int32_t count = 0;
            Transfer(count, "size");
            value.resize(count > 0 ? static_cast<size_t>(count) : 0);
            for (auto& element : value)
                Transfer(element, "data");
        }
        else
        {
            value.Transfer(*this);
        }
    }

    // True when every byte was read and nothing beyond.
    bool ReadAll() const { return !m_Overrun && m_Position == m_Bytes.size(); }

private:
    std::vector<uint8_t> m_Bytes;
    size_t m_Position = 0;
    bool m_Swapped;
    bool m_Overrun = false;
};

// One line per node, indented two spaces per level: "name type", then " v<version>" when not 1,
// " flags <meta flags>" (inherited from the parent) when not 0, " size <bytes>" for scalars; Align adds
// an "align" line at the level it is called.
class TestTypeTreeRecorder
{
public:
    static constexpr bool IsReading() { return false; }
    static constexpr bool IsByteSwapped() { return false; }
    void SetVersion(int version) { m_Open.back().version = version; }
    void Align() { lines.push_back(Indent(m_Open.size()) + "align"); }

    template <class T> void Transfer(T& value, const char* name, uint32_t metaFlags = 0)
    {
        uint32_t flags = metaFlags | (m_Open.empty() ? 0u : m_Open.back().flags);
        if constexpr (std::is_arithmetic_v<T>)
        {
            lines.push_back(Describe(name, ScalarTypeName<T>(), 1, flags) + " size " +
                            std::to_string(sizeof(T)));
        }
        else if constexpr (IsDynamicArray<T>::value)
        {
            Open(name, "vector", flags);
            Open("Array", "Array", flags);
            int32_t count = 0;
            Transfer(count, "size");
            typename T::value_type element;
            Transfer(element, "data");
            Close();
            Close();
        }
        else
        {
            Open(name, T::kSerializedTypeName, flags);
            value.Transfer(*this);
            Close();
        }
    }

    std::vector<std::string> lines;

private:
    struct OpenNode
    {
        size_t line;
        std::string name;
        std::string type;
        uint32_t flags;
        int version;
    };

    template <class T> static const char* ScalarTypeName()
    {
        if constexpr (std::is_same_v<T, float>)
            return "float";
        else if constexpr (std::is_same_v<T, int32_t>)
            return "int";
        else if constexpr (std::is_same_v<T, uint32_t>)
            return "unsigned int";
        else if constexpr (std::is_same_v<T, uint16_t>)
            return "UInt16";
        else
        {
            static_assert(std::is_same_v<T, uint8_t>);
            return "UInt8";
        }
    }

    static std::string Indent(size_t depth) { return std::string(depth * 2, ' '); }

    std::string Describe(const std::string& name, const std::string& type, int version, uint32_t flags) const
    {
        std::string line = Indent(m_Open.size()) + name + " " + type;
        if (version != 1)
            line += " v" + std::to_string(version);
        if (flags != 0)
            line += " flags " + std::to_string(flags);
        return line;
    }

    void Open(const char* name, const char* type, uint32_t flags)
    {
        lines.push_back(std::string());
        m_Open.push_back(OpenNode{lines.size() - 1, name, type, flags, 1});
    }

    void Close()
    {
        OpenNode node = m_Open.back();
        m_Open.pop_back();
        lines[node.line] = Describe(node.name, node.type, node.version, node.flags);
    }

    std::vector<OpenNode> m_Open;
};
