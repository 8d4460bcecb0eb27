/*
 * Builds the type tree nodes for a script class by running its field commands against a
 * TypeTreeBuildTransfer. MakeTypeTreeRoutines fills the table that RunScriptFieldTransfer works
 * with: plain fields and array elements both end in DescribeFamily, while curves and gradients use
 * the special type templates. The array runner opens the container nodes and calls the command's
 * element routine once, since one "data" node describes every element. Nested classes recurse
 * through their sub-commands with a context of their own. Nodes nest by call order, so each begin
 * needs its matching end on the same path.
 */
#include "Runtime/Mono/serialization/ScriptFieldExecution.h"
#include "Runtime/Mono/serialization/ScriptFieldSpecialTypes.h"
#include "Runtime/Mono/serialization/ScriptFieldTransfers.h"
#include "Runtime/foundation/curves/AnimationCurve.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Gradient.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/typetree/CommonStringBuffer.h"

// The type tree of the script fields: one node per field in list order, named after the field and typed as
// the dispatch names its family. The tree depends on the class alone: nothing reads a field's value. Scalars
// and value types pass their storage as the field address (so the tree records their offsets); everything
// else passes a temporary.
namespace
{
using Family = ScriptFieldFamily;
// Goes on the "Array" node inside a string; the arrays of script fields pass no flags at that
// level.
constexpr TransferMetaFlags kStringArrayMetaFlags = 0x1;
// Goes on the "m_Bits" child only; the field's own flags stay on the enclosing "BitField" node.
constexpr TransferMetaFlags kBitFieldBitsMetaFlags = 0x400001;

TypeTreeBuildTransfer& TreeOf(const ScriptFieldTransferContext& context)
{
    return context.GetTransfer<TypeTreeBuildTransfer>();
}

// A leaf has no children to describe its content, so the caller gives the byte size, which is set
// while the node is still open.
void DescribeLeaf(TypeTreeBuildTransfer& transfer, const char* name, const char* typeName,
                  const void* address, TransferMetaFlags metaFlags, int32_t byteSize)
{
    transfer.BeginTransfer(name, typeName, address, metaFlags);
    transfer.SetByteSize(byteSize);
    transfer.EndTransfer();
}

// A value type through its engine twin's own description, at the field's storage when there is one.
template <typename Native>
void DescribeValue(TypeTreeBuildTransfer& transfer, const char* name, void* address,
                   TransferMetaFlags metaFlags)
{
    // Stands in when there is no storage, as for array elements, which arrive with a null address.
    // It is declared outside the choice so that it outlives the Transfer call using it.
    Native temporary{};
    Native* value = address != nullptr ? static_cast<Native*>(address) : &temporary;
    transfer.Transfer(*value, name, metaFlags);
}

void DescribeString(TypeTreeBuildTransfer& transfer, const char* name, TransferMetaFlags metaFlags)
{
    // The locals only supply addresses and a count for the nodes; no string is read, so every
    // string field gives the same shape: the named node, "Array", then a one-byte "char" called
    // "data".
    int32_t count = 0;
    char element = 0;
    transfer.BeginTransfer(name, CommonString("string"), &count, metaFlags);
    transfer.BeginArrayTransfer(CommonString("Array"), CommonString("Array"), count, kStringArrayMetaFlags);
    DescribeLeaf(transfer, CommonString("data"), CommonString("char"), &element, kNoTransferMetaFlags, 1);
    transfer.EndArrayTransfer();
    // Aligns after the characters but before the string node closes, so the padding belongs to the
    // string itself, for a single field and an array element alike.
    transfer.Align();
    transfer.EndTransfer();
}

void DescribeReference(TypeTreeBuildTransfer& transfer, const char* name, ScriptingClass* referencedClass,
                       TransferMetaFlags metaFlags)
{
    // Composed in a string that grows, so a class name of any length is kept whole.
    EngineString typeName = "PPtr<$";
    // The node's type carries the referenced class: a class named Texture2D gives
    // "PPtr<$Texture2D>".
    typeName += ScriptingClassGetName(referencedClass);
    typeName += ">";
    // The outer node and the nodes built beneath it share this address, so the reference is
    // described without touching the field's managed pointer.
    int32_t temporary = 0;
    transfer.BeginTransfer(name, typeName.c_str(), &temporary, metaFlags);
    BuildReferenceTypeTreeNodes(&temporary, transfer);
    transfer.EndTransfer();
}

void DescribeBitField(TypeTreeBuildTransfer& transfer, const char* name, void* address,
                      TransferMetaFlags metaFlags)
{
    // The outer node and "m_Bits" take the same address, because the bits are the whole of the
    // value. The version is set before the child opens, so that it lands on the "BitField" node.
    transfer.BeginTransfer(name, "BitField", address, metaFlags);
    transfer.SetVersion(2);
    DescribeLeaf(transfer, "m_Bits", CommonString("unsigned int"), address, kBitFieldBitsMetaFlags, 4);
    transfer.EndTransfer();
}

// One field or array element of a family; 1- and 2-byte single fields are followed by Align.
void DescribeFamily(TypeTreeBuildTransfer& transfer, Family family, const char* name, void* address,
                    TransferMetaFlags metaFlags, ScriptingClass* typeClass, bool alignSmallValues)
{
    // Scalar families with their stored type names and byte sizes. The guided read looks stored
    // nodes up by field name and compares type names, so a changed spelling here would affect how
    // data is matched or converted later.
    const struct
    {
        Family family;
        const char* typeName;
        int32_t size;
    } scalars[] = {
        {Family::kSInt8, "SInt8", 1},   {Family::kUInt8, "UInt8", 1},   {Family::kSInt16, "SInt16", 2},
        {Family::kUInt16, "UInt16", 2}, {Family::kSInt32, "int", 4},    {Family::kUInt32, "unsigned int", 4},
        {Family::kSInt64, "SInt64", 8}, {Family::kUInt64, "UInt64", 8}, {Family::kFloat, "float", 4},
        {Family::kDouble, "double", 8},
    };
    for (const auto& scalar : scalars)
        if (scalar.family == family)
        {
            DescribeLeaf(transfer, name, scalar.typeName, address, metaFlags, scalar.size);
            // A kSInt16 field (size 2) is aligned, a kSInt32 field (size 4) is not. Elements pass
            // false, because padding between them would break the packed run; DescribeArrayField
            // aligns after the whole array instead.
            if (alignSmallValues && scalar.size < 4)
                transfer.Align();
            // Scalars end here, so the switch below sees only the other families.
            return;
        }
    switch (family)
    {
    case Family::kString:
        DescribeString(transfer, name, metaFlags);
        break;
    case Family::kVector2:
        DescribeValue<Vector2f>(transfer, name, address, metaFlags);
        break;
    case Family::kVector3:
        DescribeValue<Vector3f>(transfer, name, address, metaFlags);
        break;
    case Family::kVector4:
        DescribeValue<Vector4f>(transfer, name, address, metaFlags);
        break;
    case Family::kQuaternion:
        DescribeValue<Quaternionf>(transfer, name, address, metaFlags);
        break;
    case Family::kRect:
        DescribeValue<Rectf>(transfer, name, address, metaFlags);
        break;
    case Family::kMatrix4x4:
        DescribeValue<Matrix4x4f>(transfer, name, address, metaFlags);
        break;
    case Family::kBounds:
        DescribeValue<AABB>(transfer, name, address, metaFlags);
        break;
    case Family::kColor:
        DescribeValue<ColorRGBA>(transfer, name, address, metaFlags);
        break;
    case Family::kColor32:
        DescribeValue<ColorRGBA32>(transfer, name, address, metaFlags);
        break;
    case Family::kLayerMask:
        DescribeBitField(transfer, name, address, metaFlags);
        break;
    case Family::kReference:
        // The class is the field's own for a single reference and the element class for an array,
        // as passed by the two callers below.
        DescribeReference(transfer, name, typeClass, metaFlags);
        break;
    // A family without a case adds no node. Curves and gradients never come this way, having their
    // own routines in the table.
    default:
        break;
    }
}

void DescribeField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    // The instance is null inside the element of a nested array, where there is no object to take
    // a field address from; DescribeValue then uses its temporary.
    void* address = context.instance != nullptr ? context.FieldAddress(command) : nullptr;
    DescribeFamily(TreeOf(context), command.family, command.fieldName, address, command.metaFlags,
                   command.typeClass, true);
}

void DescribeElement(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    // Elements carry no flags of their own; the field's flags are already on the node that
    // DescribeArrayField opened.
    DescribeFamily(TreeOf(context), command.family, CommonString("data"), nullptr, kNoTransferMetaFlags,
                   command.elementClass, false);
}

// (name, "vector") > "Array" > "data", then the closings of the element's width.
void DescribeArrayField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    TypeTreeBuildTransfer& transfer = TreeOf(context);
    // An array command with family kNone holds nested classes, and its node is typed with the
    // element class's name instead of "vector".
    const bool nested = command.family == Family::kNone;
    int32_t count = 0;
    transfer.BeginTransfer(command.fieldName, nested ? command.elementClassName : CommonString("vector"),
                           &count, command.metaFlags);
    transfer.BeginArrayTransfer(CommonString("Array"), CommonString("Array"), count, kNoTransferMetaFlags);
    // Runs once although count is 0, since the tree needs the element's shape and not its number.
    // The context's array is not set here, so element routines of this kind must not use it.
    command.elementRoutine(command, context);
    transfer.EndArrayTransfer();
    const Family family = command.family;
    // The position of Align relative to EndTransfer matters: bytes align both inside the field's
    // node and after it, kSInt8 and the 16-bit families only after it, and wider elements such as
    // kSInt32 not at all.
    if (!nested && family == Family::kUInt8)
    {
        transfer.Align();
        transfer.EndTransfer();
        transfer.Align();
    }
    else if (!nested && (family == Family::kSInt8 || family == Family::kSInt16 || family == Family::kUInt16))
    {
        transfer.EndTransfer();
        transfer.Align();
    }
    else
        transfer.EndTransfer();
}

void DescribeNestedField(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    TypeTreeBuildTransfer& transfer = TreeOf(context);
    ScriptFieldTransferContext nested = MakeNestedFieldContext(command, context);
    int32_t temporary = 0;
    transfer.BeginTransfer(command.fieldName, command.typeClassName, &temporary, command.metaFlags);
    // Consumes the sub-commands that follow in the outer list, so the outer run goes on with the
    // next field after them.
    RunNestedSubCommands(command, context, nested);
    transfer.EndTransfer();
}

// The element class's nodes once, without an instance.
void DescribeNestedElement(const ScriptFieldCommand& command, ScriptFieldTransferContext& context)
{
    TypeTreeBuildTransfer& transfer = TreeOf(context);
    int32_t temporary = 0;
    transfer.BeginTransfer(CommonString("data"), "Generic Mono", &temporary, kNoTransferMetaFlags);
    // Shares the transfer, so the child nodes land in the same tree, but has no instance: an array
    // may be empty, and the class alone decides the shape.
    ScriptFieldTransferContext nested;
    nested.transfer = context.transfer;
    nested.scriptClass = command.elementClass;
    nested.instance = nullptr;
    RunNestedSubCommands(command, context, nested);
    transfer.EndTransfer();
}

// Fills the callback slot so that serialization callbacks in the command list do nothing while a
// tree is built.
void DescribeNothing(const ScriptFieldCommand&, ScriptFieldTransferContext&) {}

ScriptFieldKindRoutines MakeTypeTreeRoutines()
{
    ScriptFieldKindRoutines routines;
    // Each family listed here needs a row or a case in DescribeFamily, or its fields would
    // silently add no node.
    for (Family family :
         {Family::kUInt8,     Family::kSInt8,     Family::kUInt16,  Family::kSInt16,  Family::kSInt32,
          Family::kUInt32,    Family::kSInt64,    Family::kUInt64,  Family::kFloat,   Family::kDouble,
          Family::kString,    Family::kVector2,   Family::kVector3, Family::kVector4, Family::kQuaternion,
          Family::kRect,      Family::kMatrix4x4, Family::kBounds,  Family::kColor,   Family::kColor32,
          Family::kLayerMask, Family::kReference})
    {
        routines.fieldRoutines[static_cast<size_t>(family)] = &DescribeField;
        routines.arrayElementRoutines[static_cast<size_t>(family)] = &DescribeElement;
    }
    routines.fieldRoutines[static_cast<size_t>(Family::kAnimationCurve)] =
        &script_special_types::DescribeField<AnimationCurve>;
    routines.arrayElementRoutines[static_cast<size_t>(Family::kAnimationCurve)] =
        &script_special_types::DescribeElement<AnimationCurve>;
    routines.fieldRoutines[static_cast<size_t>(Family::kGradient)] =
        &script_special_types::DescribeField<GradientNEW>;
    routines.arrayElementRoutines[static_cast<size_t>(Family::kGradient)] =
        &script_special_types::DescribeElement<GradientNEW>;
    routines.arrayRunner = &DescribeArrayField;
    routines.nestedRunner = &DescribeNestedField;
    routines.nestedElementRunner = &DescribeNestedElement;
    routines.callbackRunner = &DescribeNothing;
    return routines;
}
} // namespace

const ScriptFieldKindRoutines& GetScriptFieldTypeTreeRoutines()
{
    // Built on the first call and then shared; the reference stays valid for later runs.
    static const ScriptFieldKindRoutines routines = MakeTypeTreeRoutines();
    return routines;
}

void TransferScriptFields(TypeTreeBuildTransfer& transfer, ScriptingObject* instance,
                          ScriptingClass* scriptClass, MonoScriptCache* record)
{
    // The key must agree with the transfer's type, because the routines it selects fetch the
    // transfer back as a TypeTreeBuildTransfer.
    RunScriptFieldTransfer(kScriptTransferTypeTreeBuild, &transfer, instance, scriptClass, record);
}
