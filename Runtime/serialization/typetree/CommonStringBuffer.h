/*
 * Holds a fixed table of NUL-separated names and the helpers that work on it. CommonStringOffset
 * walks the table during compilation and yields a name's position, CommonString turns that
 * position into an address, and IsInCommonStringBuffer tells at run time whether an address
 * belongs to the table. EqualStrings builds on that test to compare two common names without
 * reading their characters. This relies on the table being an inline variable, which has one
 * address across all source files, and on no entry appearing twice; a copy per source file or a
 * repeated entry would make equal names look different.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// The names shared by every type tree: type and field names that stored trees refer to by offset (an offset
// with bit 31 set). The content and order are part of the file format; each entry ends with NUL and the last
// entry, at offset 1042, is the empty name (the array's own terminator).
inline constexpr char kCommonStringBuffer[1043] = "AABB\0"                       // 0
                                                  "AnimationClip\0"              // 5
                                                  "AnimationCurve\0"             // 19
                                                  "AnimationState\0"             // 34
                                                  "Array\0"                      // 49
                                                  "Base\0"                       // 55
                                                  "BitField\0"                   // 60
                                                  "bitset\0"                     // 69
                                                  "bool\0"                       // 76
                                                  "char\0"                       // 81
                                                  "ColorRGBA\0"                  // 86
                                                  "Component\0"                  // 96
                                                  "data\0"                       // 106
                                                  "deque\0"                      // 111
                                                  "double\0"                     // 117
                                                  "dynamic_array\0"              // 124
                                                  "FastPropertyName\0"           // 138
                                                  "first\0"                      // 155
                                                  "float\0"                      // 161
                                                  "Font\0"                       // 167
                                                  "GameObject\0"                 // 172
                                                  "Generic Mono\0"               // 183
                                                  "GradientNEW\0"                // 196
                                                  "GUID\0"                       // 208
                                                  "GUIStyle\0"                   // 213
                                                  "int\0"                        // 222
                                                  "list\0"                       // 226
                                                  "long long\0"                  // 231
                                                  "map\0"                        // 241
                                                  "Matrix4x4f\0"                 // 245
                                                  "MdFour\0"                     // 256
                                                  "MonoBehaviour\0"              // 263
                                                  "MonoScript\0"                 // 277
                                                  "m_ByteSize\0"                 // 288
                                                  "m_Curve\0"                    // 299
                                                  "m_EditorClassIdentifier\0"    // 307
                                                  "m_EditorHideFlags\0"          // 331
                                                  "m_Enabled\0"                  // 349
                                                  "m_ExtensionPtr\0"             // 359
                                                  "m_GameObject\0"               // 374
                                                  "m_Index\0"                    // 387
                                                  "m_IsArray\0"                  // 395
                                                  "m_IsStatic\0"                 // 405
                                                  "m_MetaFlag\0"                 // 416
                                                  "m_Name\0"                     // 427
                                                  "m_ObjectHideFlags\0"          // 434
                                                  "m_PrefabInternal\0"           // 452
                                                  "m_PrefabParentObject\0"       // 469
                                                  "m_Script\0"                   // 490
                                                  "m_StaticEditorFlags\0"        // 499
                                                  "m_Type\0"                     // 519
                                                  "m_Version\0"                  // 526
                                                  "Object\0"                     // 536
                                                  "pair\0"                       // 543
                                                  "PPtr<Component>\0"            // 548
                                                  "PPtr<GameObject>\0"           // 564
                                                  "PPtr<Material>\0"             // 581
                                                  "PPtr<MonoBehaviour>\0"        // 596
                                                  "PPtr<MonoScript>\0"           // 616
                                                  "PPtr<Object>\0"               // 633
                                                  "PPtr<Prefab>\0"               // 646
                                                  "PPtr<Sprite>\0"               // 659
                                                  "PPtr<TextAsset>\0"            // 672
                                                  "PPtr<Texture>\0"              // 688
                                                  "PPtr<Texture2D>\0"            // 702
                                                  "PPtr<Transform>\0"            // 718
                                                  "Prefab\0"                     // 734
                                                  "Quaternionf\0"                // 741
                                                  "Rectf\0"                      // 753
                                                  "RectInt\0"                    // 759
                                                  "RectOffset\0"                 // 767
                                                  "second\0"                     // 778
                                                  "set\0"                        // 785
                                                  "short\0"                      // 789
                                                  "size\0"                       // 795
                                                  "SInt16\0"                     // 800
                                                  "SInt32\0"                     // 807
                                                  "SInt64\0"                     // 814
                                                  "SInt8\0"                      // 821
                                                  "staticvector\0"               // 827
                                                  "string\0"                     // 840
                                                  "TextAsset\0"                  // 847
                                                  "TextMesh\0"                   // 857
                                                  "Texture\0"                    // 866
                                                  "Texture2D\0"                  // 874
                                                  "Transform\0"                  // 884
                                                  "TypelessData\0"               // 894
                                                  "UInt16\0"                     // 907
                                                  "UInt32\0"                     // 914
                                                  "UInt64\0"                     // 921
                                                  "UInt8\0"                      // 928
                                                  "unsigned int\0"               // 934
                                                  "unsigned long long\0"         // 947
                                                  "unsigned short\0"             // 966
                                                  "vector\0"                     // 981
                                                  "Vector2f\0"                   // 988
                                                  "Vector3f\0"                   // 997
                                                  "Vector4f\0"                   // 1006
                                                  "m_ScriptingClassIdentifier\0" // 1015
                                                  ""; // 1042: the empty entry is the array's own terminator

// 1043: the 1042 bytes of the entries with their NULs, plus the literal's own terminator. It is
// the exclusive bound for walks and range checks, so valid offsets run from 0 to 1042 and the
// empty entry belongs to the buffer. Because the array's length is spelled out, a longer literal
// does not compile, while a shorter one would be padded with zeros that each read as one more
// empty entry.
inline constexpr uint32_t kCommonStringBufferSize = sizeof(kCommonStringBuffer);

// Marks a name offset that points into the common buffer.
inline constexpr uint32_t kCommonStringOffsetBit = 0x80000000u;

// The offset of the entry whose text equals the name; a name that is not an entry does not compile.
consteval uint32_t CommonStringOffset(std::string_view name)
{
    // Stays on the first character of an entry, so only whole entries can match: "Curve" is not
    // found although "m_Curve" at 299 ends with it.
    uint32_t start = 0;
    // The last entry examined is the empty one at 1042. If that does not match either, its length
    // 0 moves start to 1043 and the loop ends.
    while (start < kCommonStringBufferSize)
    {
        // Built from a bare pointer, the view ends at the next NUL and so covers exactly one
        // entry. The array's closing terminator ensures that even the last start finds a NUL
        // inside the array.
        std::string_view entry(kCommonStringBuffer + start);
        // Length and characters must both agree, case included. An empty name passes over all the
        // others and matches at 1042.
        if (entry == name)
            return start;
        // The added 1 steps over the NUL. For "AnimationCurve", start 0 holds "AABB", 0 + 4 + 1 =
        // 5 holds "AnimationClip", and 5 + 13 + 1 = 19 matches. Without the 1, start would stop on
        // the NUL at 4, read an empty entry there and never advance.
        start += static_cast<uint32_t>(entry.size()) + 1;
    }
    // A throw cannot be part of a constant expression, and a consteval call has to be one, so
    // reaching this line stops compilation at the call that passed the unknown name; nothing is
    // thrown at run time. Text known only at run time goes through CommonStringPool::Lookup
    // instead.
    throw "not a common string";
}

// The common buffer's own copy of a name, so that framework names compare by pointer.
consteval const char* CommonString(std::string_view name)
{
    // The address of an element of a static array is a valid compile-time result, so no search is
    // left for run time. CommonString("int") points 222 bytes into the buffer, the same address
    // TypeTree::GetString returns for the offset 0x800000DE, which lets EqualStrings settle that
    // pair by address.
    return kCommonStringBuffer + CommonStringOffset(name);
}

// True for an address anywhere inside the buffer, not just at the start of an entry. The text
// itself is not read, and null gives false.
inline bool IsInCommonStringBuffer(const char* text)
{
    // Compared as integers because ordering pointers into different arrays has no specified result
    // in C++, and the text may well belong to another array.
    auto address = reinterpret_cast<uintptr_t>(text);
    auto start = reinterpret_cast<uintptr_t>(kCommonStringBuffer);
    // The last accepted address is start + 1042, the terminator that serves as the empty name.
    // With a bound one lower, CommonString("") would count as foreign text and InternString would
    // need the pool to recognise it.
    return address >= start && address < start + kCommonStringBufferSize;
}

// The comparison of every type and field name: names that both lie in the common buffer are equal exactly
// when they are the same pointer; otherwise the characters are compared; a null name equals only a null name.
bool EqualStrings(const char* a, const char* b);
