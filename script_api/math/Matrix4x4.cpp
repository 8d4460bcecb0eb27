/*
 * Implements the script matrix on sixteen floats stored column by column, so element access,
 * products and row or column views all rest on index row + column x 4. Products, comparison,
 * hashing, point transforms and text are computed here. Inversion, transposition, the identity
 * test and the building of transform and projection matrices go to engine functions held in a
 * table of binding slots. Those calls copy the script values into the engine's math types, fetch
 * the function from its slot, and copy the answer back.
 */
#include "script_api/math/Matrix4x4.h"

#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/format/NumberFormatting.h"
#include "script_api/math/ValueRules.h"

#include <array>
#include <string>

namespace OxlenEngine
{
namespace
{
// Indexes into g_MatrixBindings, so the two must keep the same order: kInvert is 2 and selects the
// third entry.
enum MatrixBinding
{
    kMatrixInverse,
    kTranspose,
    kInvert,
    kIsIdentity,
    kTRS,
    kOrtho,
    kPerspective,
};

// Pairs each managed signature with a slot. The function type given to Get at each use must agree
// with the engine function: matrix and vector references become pointers to engine types, and the
// instance getter takes its matrix as a pointer.
NamedBindingSlot g_MatrixBindings[] = {
    {"OxlenEngine.Matrix4x4::INTERNAL_CALL_Inverse(OxlenEngine.Matrix4x4&)", {}},
    {"OxlenEngine.Matrix4x4::INTERNAL_CALL_Transpose(OxlenEngine.Matrix4x4&)", {}},
    {"OxlenEngine.Matrix4x4::INTERNAL_CALL_Invert(OxlenEngine.Matrix4x4&,OxlenEngine.Matrix4x4&)", {}},
    {"OxlenEngine.Matrix4x4::get_isIdentity()", {}},
    {"OxlenEngine.Matrix4x4::INTERNAL_CALL_TRS(OxlenEngine.Vector3&,OxlenEngine.Quaternion&,OxlenEngine."
     "Vector3&)",
     {}},
    {"OxlenEngine.Matrix4x4::Ortho(System.Single,System.Single,System.Single,System.Single,System.Single,"
     "System."
     "Single)",
     {}},
    {"OxlenEngine.Matrix4x4::Perspective(System.Single,System.Single,System.Single,System.Single)", {}},
};

// Tabs separate the columns, and each row ends in a newline, the last one included.
constexpr const char* kRowsFormat = "{0}\t{1}\t{2}\t{3}\n{4}\t{5}\t{6}\t{7}\n{8}\t{9}\t{10}\t{11}\n"
                                    "{12}\t{13}\t{14}\t{15}\n";

// Unchecked read, so column must be 0 to 3; column 2 takes indexes 8 to 11.
Vector4 Column(const Matrix4x4& m, int column)
{
    return {ReadFloatAt(&m, column * 4), ReadFloatAt(&m, column * 4 + 1), ReadFloatAt(&m, column * 4 + 2),
            ReadFloatAt(&m, column * 4 + 3)};
}

// The sixteen elements row by row, each through the given conversion.
template <typename Convert> std::string RowsText(const Matrix4x4& m, Convert convert)
{
    // Filled in reading order, which differs from storage order: row 1, column 2 goes to
    // placeholder 6 but is read from index 9.
    std::array<FormatArgument, 16> elements;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            elements[static_cast<size_t>(row * 4 + column)] = convert(m.get_ItemRowColumn(row, column));
    return FormatComposite(kRowsFormat, elements);
}
} // namespace

// The span refers to the table itself, so what is written through it is what the methods below
// use.
std::span<NamedBindingSlot> MatrixBindingSlots()
{
    return g_MatrixBindings;
}

// Only the combined index is range-checked: row 4 of column 0 gives index 4, which is row 0 of
// column 1.
float Matrix4x4::get_ItemRowColumn(int32_t row, int32_t column) const
{
    return get_Item(row + column * 4);
}

void Matrix4x4::set_ItemRowColumn(int32_t row, int32_t column, float value)
{
    set_Item(row + column * 4, value);
}

float Matrix4x4::get_Item(int32_t index) const
{
    // Has to come before the access, since ReadFloatAt is given only an address and an index.
    if (index < 0 || index > 15)
        RaiseIndexOutOfRange("Matrix4x4 index out of range: use 0 to 15.");
    return ReadFloatAt(this, index);
}

void Matrix4x4::set_Item(int32_t index, float value)
{
    if (index < 0 || index > 15)
        RaiseIndexOutOfRange("Matrix4x4 index out of range: use 0 to 15.");
    WriteFloatAt(this, index, value);
}

// Hashes the four columns as vectors and combines them in order, so the same columns in another
// order are different input.
int32_t Matrix4x4::GetHashCode() const
{
    return CombineHashes(Column(*this, 0).GetHashCode(), Column(*this, 1).GetHashCode(),
                         Column(*this, 2).GetHashCode(), Column(*this, 3).GetHashCode());
}

// The boxed value is read only after UnboxExactly succeeds. Elements are compared with
// FloatEquals, whereas op_Equality goes through the Vector4 operator, so the two aren't
// interchangeable.
bool Matrix4x4::Equals(ScriptingObject* other) const
{
    Matrix4x4 value;
    if (!UnboxExactly(other, value))
        return false;
    for (int i = 0; i < 16; ++i)
        if (!FloatEquals(ReadFloatAt(this, i), ReadFloatAt(&value, i)))
            return false;
    return true;
}

// Each element is a row of lhs times a column of rhs. Element (1, 2), at index 9, sums lhs 1, 5,
// 9, 13 times rhs 8, 9, 10, 11. Applied to a column vector, the product acts as rhs first, then
// lhs.
Matrix4x4 Matrix4x4::op_Multiply(Matrix4x4 lhs, Matrix4x4 rhs)
{
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            WriteFloatAt(&result, row + column * 4,
                         ReadFloatAt(&lhs, row) * ReadFloatAt(&rhs, column * 4) +
                             ReadFloatAt(&lhs, row + 4) * ReadFloatAt(&rhs, 1 + column * 4) +
                             ReadFloatAt(&lhs, row + 8) * ReadFloatAt(&rhs, 2 + column * 4) +
                             ReadFloatAt(&lhs, row + 12) * ReadFloatAt(&rhs, 3 + column * 4));
    return result;
}

// Uses all four components and leaves w in the result undivided, unlike MultiplyPoint.
Vector4 Matrix4x4::op_MultiplyVector(Matrix4x4 lhs, Vector4 v)
{
    Vector4 result;
    for (int row = 0; row < 4; ++row)
        WriteFloatAt(&result, row,
                     ReadFloatAt(&lhs, row) * v.x + ReadFloatAt(&lhs, row + 4) * v.y +
                         ReadFloatAt(&lhs, row + 8) * v.z + ReadFloatAt(&lhs, row + 12) * v.w);
    return result;
}

bool Matrix4x4::op_Equality(Matrix4x4 lhs, Matrix4x4 rhs)
{
    for (int column = 0; column < 4; ++column)
        if (!Vector4::op_Equality(Column(lhs, column), Column(rhs, column)))
            return false;
    return true;
}

bool Matrix4x4::op_Inequality(Matrix4x4 lhs, Matrix4x4 rhs)
{
    return !op_Equality(lhs, rhs);
}

// Goes through the checked accessor, unlike the Column helper: column 4 starts at index 16 and
// raises.
Vector4 Matrix4x4::GetColumn(int32_t i) const
{
    return {get_Item(i * 4), get_Item(i * 4 + 1), get_Item(i * 4 + 2), get_Item(i * 4 + 3)};
}

// The elements of a row lie four apart: row 2 reads indexes 2, 6, 10 and 14.
Vector4 Matrix4x4::GetRow(int32_t i) const
{
    Vector4 row;
    row.x = get_Item(i);
    row.y = get_Item(i + 4);
    row.z = get_Item(i + 8);
    row.w = get_Item(i + 12);
    return row;
}

void Matrix4x4::SetColumn(int32_t i, Vector4 v)
{
    set_Item(i * 4, v.x);
    set_Item(i * 4 + 1, v.y);
    set_Item(i * 4 + 2, v.z);
    set_Item(i * 4 + 3, v.w);
}

void Matrix4x4::SetRow(int32_t i, Vector4 v)
{
    set_Item(i, v.x);
    set_Item(i + 4, v.y);
    set_Item(i + 8, v.z);
    set_Item(i + 12, v.w);
}

// For matrices with a projection. The bottom row yields w, and dividing by it brings the point
// back to three dimensions. With a bottom row of 0, 0, 0, 1, w is 1 and the result equals that of
// MultiplyPoint3x4.
Vector3 Matrix4x4::MultiplyPoint(Vector3 v) const
{
    Vector3 result = MultiplyPoint3x4(v);
    float w = m30 * v.x + m31 * v.y + m32 * v.z + m33;
    float inverseW = 1.0f / w;
    return {result.x * inverseW, result.y * inverseW, result.z * inverseW};
}

// Treats the point as having w = 1, so the translation column is added, and ignores the bottom
// row.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 v) const
{
    return {m00 * v.x + m01 * v.y + m02 * v.z + m03, m10 * v.x + m11 * v.y + m12 * v.z + m13,
            m20 * v.x + m21 * v.y + m22 * v.z + m23};
}

// Treats v as a direction: the translation is left out, but rotation and scale still apply, so its
// length can change.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

Matrix4x4 Matrix4x4::Scale(Vector3 v)
{
    // Starting from zero clears everything off the diagonal.
    Matrix4x4 result = get_zero();
    result.m00 = v.x;
    result.m11 = v.y;
    result.m22 = v.z;
    // Keeps w at 1, so points keep their position apart from the scaling.
    result.m33 = 1.0f;
    return result;
}

Matrix4x4 Matrix4x4::get_zero()
{
    return Matrix4x4{};
}

Matrix4x4 Matrix4x4::get_identity()
{
    return Scale(Vector3::get_one());
}

ScriptingString* Matrix4x4::ToString() const
{
    // Passes the floats themselves, leaving their conversion to FormatComposite; ToStringFormat
    // hands over finished text instead.
    return NewScriptString(RowsText(*this, [](float element) { return FormatArgument(element); }));
}

ScriptingString* Matrix4x4::ToStringFormat(ScriptingString* format) const
{
    // Converted once, ahead of the sixteen uses in the lambda.
    std::string formatText = script_runtime::StringToUtf8(format);
    return NewScriptString(
        RowsText(*this, [&](float element) { return FormatArgument(FormatSingle(element, formatText)); }));
}

Matrix4x4 Matrix4x4::Inverse(Matrix4x4 m)
{
    return INTERNAL_CALL_Inverse(m);
}

Matrix4x4 Matrix4x4::get_inverse() const
{
    // The wrapper takes a non-const reference, which a const method can't bind to its own object.
    Matrix4x4 self = *this;
    return INTERNAL_CALL_Inverse(self);
}

Matrix4x4 Matrix4x4::Transpose(Matrix4x4 m)
{
    return INTERNAL_CALL_Transpose(m);
}

Matrix4x4 Matrix4x4::get_transpose() const
{
    Matrix4x4 self = *this;
    return INTERNAL_CALL_Transpose(self);
}

bool Matrix4x4::Invert(Matrix4x4 inMatrix, Matrix4x4& result)
{
    return INTERNAL_CALL_Invert(inMatrix, result);
}

// Calls its slot directly, without an INTERNAL_CALL wrapper, and passes a copy in the engine's
// type.
bool Matrix4x4::get_isIdentity() const
{
    auto self = CopyAs<Matrix4x4f>(*this);
    return g_MatrixBindings[kIsIdentity].Get<bool (*)(const Matrix4x4f*)>()(&self);
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale)
{
    return INTERNAL_CALL_TRS(position, rotation, scale);
}

// Replaces all sixteen elements; nothing of the earlier matrix is kept.
void Matrix4x4::SetTRS(Vector3 position, Quaternion rotation, Vector3 scale)
{
    *this = TRS(position, rotation, scale);
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    auto native = g_MatrixBindings[kOrtho].Get<Matrix4x4f (*)(float, float, float, float, float, float)>();
    return CopyAs<Matrix4x4>(native(left, right, bottom, top, zNear, zFar));
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar)
{
    auto native = g_MatrixBindings[kPerspective].Get<Matrix4x4f (*)(float, float, float, float)>();
    return CopyAs<Matrix4x4>(native(fov, aspect, zNear, zFar));
}

Matrix4x4 Matrix4x4::INTERNAL_CALL_Inverse(Matrix4x4& m)
{
    auto copy = CopyAs<Matrix4x4f>(m);
    return CopyAs<Matrix4x4>(
        g_MatrixBindings[kMatrixInverse].Get<Matrix4x4f (*)(const Matrix4x4f*)>()(&copy));
}

Matrix4x4 Matrix4x4::INTERNAL_CALL_Transpose(Matrix4x4& m)
{
    auto copy = CopyAs<Matrix4x4f>(m);
    return CopyAs<Matrix4x4>(g_MatrixBindings[kTranspose].Get<Matrix4x4f (*)(const Matrix4x4f*)>()(&copy));
}

bool Matrix4x4::INTERNAL_CALL_Invert(Matrix4x4& inMatrix, Matrix4x4& result)
{
    // The input is copied before result is written, so both references may name the same matrix.
    auto copy = CopyAs<Matrix4x4f>(inMatrix);
    Matrix4x4f inverse;
    bool inverted =
        g_MatrixBindings[kInvert].Get<bool (*)(const Matrix4x4f*, Matrix4x4f*)>()(&copy, &inverse);
    // Assigned whatever the outcome, so result loses its old contents even when false is returned.
    result = CopyAs<Matrix4x4>(inverse);
    return inverted;
}

Matrix4x4 Matrix4x4::INTERNAL_CALL_TRS(Vector3& position, Quaternion& rotation, Vector3& scale)
{
    // Named locals, because the engine function receives their addresses and they must live until
    // it returns.
    auto positionCopy = CopyAs<Vector3f>(position);
    auto rotationCopy = CopyAs<Quaternionf>(rotation);
    auto scaleCopy = CopyAs<Vector3f>(scale);
    auto native =
        g_MatrixBindings[kTRS].Get<Matrix4x4f (*)(const Vector3f*, const Quaternionf*, const Vector3f*)>();
    return CopyAs<Matrix4x4>(native(&positionCopy, &rotationCopy, &scaleCopy));
}
} // namespace OxlenEngine
