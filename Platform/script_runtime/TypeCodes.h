/*
 * Names the numeric codes and attribute bits that describe script types, fields and methods. Type
 * codes are distinct values to compare for equality; attribute values are combined with a bitwise
 * or.
 */
#pragma once
#include <cstdint>

// Element-type codes of type descriptors (ECMA-335 partition II, 23.1.16).
enum ScriptingTypeCode : uint8_t
{
    kTypeEnd = 0x00,
    kTypeVoid = 0x01,
    kTypeBoolean = 0x02,
    kTypeChar = 0x03,
    kTypeI1 = 0x04,
    kTypeU1 = 0x05,
    kTypeI2 = 0x06,
    kTypeU2 = 0x07,
    kTypeI4 = 0x08,
    kTypeU4 = 0x09,
    kTypeI8 = 0x0a,
    kTypeU8 = 0x0b,
    kTypeR4 = 0x0c,
    kTypeR8 = 0x0d,
    kTypeString = 0x0e,
    kTypePointer = 0x0f,
    kTypeByRef = 0x10,
    kTypeValueType = 0x11,
    kTypeClass = 0x12,
    kTypeGenericParameter = 0x13,
    kTypeArray = 0x14,
    kTypeGenericInstance = 0x15,
    kTypeTypedByRef = 0x16,
    kTypeIntPtr = 0x18,
    kTypeUIntPtr = 0x19,
    kTypeFunctionPointer = 0x1b,
    kTypeObject = 0x1c,
    kTypeSzArray = 0x1d,
    kTypeMethodGenericParameter = 0x1e,
};

// Type attributes of a class (ECMA-335 partition II, 23.1.15).
enum ScriptingTypeAttributes : uint32_t
{
    // Zero is the absence of the public bit, so a mask test cannot find it. A public abstract
    // interface is 0x1 | 0x20 | 0x80 = 0xa1.
    kTypeAttributeNotPublic = 0x0,
    kTypeAttributePublic = 0x1,
    kTypeAttributeInterface = 0x20,
    kTypeAttributeAbstract = 0x80,
    kTypeAttributeSealed = 0x100,
    kTypeAttributeSerializable = 0x2000,
};

// Field attributes (ECMA-335 partition II, 23.1.5); the low three bits are the access.
enum ScriptingFieldAttributes : uint16_t
{
    // Access is a number, not a set of flags: public (6) contains the bit of family (4). Mask with
    // 7 and compare; a public static field is 0x16, and 0x16 & 7 is 6.
    kFieldAttributePrivate = 0x1,
    kFieldAttributeFamily = 0x4,
    kFieldAttributePublic = 0x6,
    kFieldAttributeStatic = 0x10,
    kFieldAttributeInitOnly = 0x20,
    kFieldAttributeNotSerialized = 0x80,
};

// Method attributes (ECMA-335 partition II, 23.1.10).
enum ScriptingMethodAttributes : uint16_t
{
    kMethodAttributePrivate = 0x1,
    kMethodAttributeFamily = 0x4,
    kMethodAttributePublic = 0x6,
    kMethodAttributeStatic = 0x10,
    kMethodAttributeFinal = 0x20,
    kMethodAttributeVirtual = 0x40,
    kMethodAttributeAbstract = 0x400,
    kMethodAttributeSpecialName = 0x800,
    kMethodAttributeRuntimeSpecialName = 0x1000,
};
