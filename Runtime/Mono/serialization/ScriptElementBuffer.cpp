/*
 * Moves strings and object references between managed arrays and the temporary element buffers,
 * and converts single strings between UTF-8 and managed text. When a field is written, the
 * record's elements are copied into the buffer; when it is read, the record's array is first
 * brought to the buffer's count and then filled. Both string array copies go through the
 * single-string conversions, so the cut at the first NUL is the same in either direction.
 */
#include "Runtime/Mono/serialization/ScriptElementBuffer.h"

#include "Platform/script_runtime/Heap.h"
#include "Runtime/Mono/ScriptingBindings.h"

#include <cstring>

// One scan finds both the length and whether the text is ASCII. The five bytes "ab", NUL, "cd"
// give length 2, and bytes behind the NUL have no say in the choice of path.
ScriptingString* NewScriptStringCutAtNul(const char* text, size_t byteCount)
{
    // Plain ASCII (the common case) widens straight into the new string; anything else is converted.
    size_t length = 0;
    bool ascii = true;
    for (; length < byteCount && text[length] != '\0'; ++length)
        ascii = ascii && static_cast<unsigned char>(text[length]) < 0x80;
    // A length above 0x7fffffff would not fit the int32_t cast below, so it takes the general path
    // too.
    if (!ascii || length > 0x7fffffff)
        return ScriptingStringNewLength(text, length);
    ScriptingString* result = script_runtime::AllocateString(nullptr, static_cast<int32_t>(length));
    if (result != nullptr)
    {
        char16_t* units = result->Characters();
        for (size_t index = 0; index < length; ++index)
            units[index] = static_cast<char16_t>(text[index]);
    }
    return result;
}

void ScriptStringToUtf8CutAtNul(ScriptingString* text, EngineTempString& out)
{
    EngineString utf8 = ScriptingStringToUtf8(text);
    // A NUL character in the managed string is a zero byte in UTF-8, so strlen stops there and the
    // rest is left out.
    out.assign(utf8.c_str(), std::strlen(utf8.c_str()));
}

void CopyScriptArrayToBuffer(ScriptElementBuffer<EngineTempString>& buffer, const ScriptArrayRecord& record)
{
    const size_t count = record.array != nullptr && record.count > 0 ? static_cast<size_t>(record.count) : 0;
    buffer.resize(count);
    for (size_t index = 0; index < count; ++index)
    {
        auto* element =
            static_cast<ScriptingString*>(ScriptingArrayGetObject(record.array, static_cast<int32_t>(index)));
        // A null element keeps the empty text that resize constructed, which relies on the buffer
        // starting out empty.
        if (element != nullptr)
            ScriptStringToUtf8CutAtNul(element, buffer[index]);
    }
}

void CopyScriptArrayToBuffer(ScriptElementBuffer<ScriptReferenceSlot>& buffer,
                             const ScriptArrayRecord& record)
{
    const size_t count = record.array != nullptr && record.count > 0 ? static_cast<size_t>(record.count) : 0;
    buffer.resize(count);
    for (size_t index = 0; index < count; ++index)
        buffer[index].instanceID =
            ScriptingObjectGetInstanceID(ScriptingArrayGetObject(record.array, static_cast<int32_t>(index)));
}

void CopyBufferToScriptArray(ScriptElementBuffer<EngineTempString>& buffer, ScriptArrayRecord& record,
                             ScriptingClass* elementClass)
{
    const int32_t count = static_cast<int32_t>(buffer.size());
    ResizeScriptArrayRecord(record, elementClass, count);
    if (record.array == nullptr)
        return;
    for (int32_t index = 0; index < count; ++index)
    {
        const EngineTempString& text = buffer[static_cast<size_t>(index)];
        ScriptingArraySetObject(record.array, index, NewScriptStringCutAtNul(text.data(), text.size()));
    }
}

void CopyBufferToScriptArray(ScriptElementBuffer<ScriptReferenceSlot>& buffer, ScriptArrayRecord& record,
                             ScriptingClass* elementClass, uint32_t transferOptions)
{
    const int32_t count = static_cast<int32_t>(buffer.size());
    ResizeScriptArrayRecord(record, elementClass, count);
    if (record.array == nullptr)
        return;
    // Objects are looked up only now, from the IDs collected in the buffer.
    for (int32_t index = 0; index < count; ++index)
        ScriptingArraySetObject(record.array, index,
                                ScriptObjectOfClass(buffer[static_cast<size_t>(index)].instanceID,
                                                    elementClass, transferOptions));
}
