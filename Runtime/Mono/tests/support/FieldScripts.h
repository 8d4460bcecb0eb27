/*
 * Defines the C++ layouts of script classes and registers them in two script images, whose fields
 * and callbacks a serializer can then walk. RegisterFieldEngine adds value types, marker
 * attributes, the callback interface and owning handles to the engine image; RegisterFieldScripts
 * adds the game classes and looks those markers up, so it must run second. A struct gives only
 * member types and offsets: names, visibility and attributes come from the registration calls.
 * Callbacks and the style hook write to function-local static logs that are shared by the whole
 * process.
 */
#pragma once
#include "Platform/script_runtime/CoreLibrary.h"
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/ScriptInterface.h"
#include "Runtime/foundation/curves/AnimationCurve.h"
#include "Runtime/foundation/math/Gradient.h"
#include "support/EngineValueRecords.h"
#include "support/TestEngineScripts.h"

#include <cstdint>
#include <string>
#include <vector>

// Script classes for the script field serialization tests: the engine value types, the serialization markers
// and callback interface beside the test "OxlenEngine.dll", and "FieldScripts.dll" with fields of every kind.
namespace field_scripts
{
using test_engine::GameObject;
using test_engine::MonoBehaviour;

// These engine value structs hold bare numbers with no object header. Their registration lists no
// fields, so the member names here do not reach the class records.
struct Vector2
{
    float x, y;
};
struct Vector3
{
    float x, y, z;
};
struct Vector4
{
    float x, y, z, w;
};
struct Quaternion
{
    float x, y, z, w;
};
struct Rect
{
    float x, y, width, height;
};
struct Matrix4x4
{
    float m[16];
};
struct Bounds
{
    Vector3 center, extents;
};
struct Color
{
    float r, g, b, a;
};
struct Color32
{
    uint8_t r, g, b, a;
};
struct LayerMask
{
    int32_t mask;
};
// Has no members of its own: deriving from ScriptingEngineObject is what sets a field of this type
// apart from one that holds a plain serializable class such as Inner.
struct Texture2D : ScriptingEngineObject
{
};
struct CallbackReceiver : script_runtime::ScriptInterface
{
};

// Stand-ins of the engine's curve and gradient handles: the first field points at the engine value the
// handle owns, made by the default constructor.
struct CurveHandle : ScriptingObject
{
    // Untyped owner of the curve. Construct fills it and Finalize frees it, so exactly one handle
    // may hold a given pointer; a copy in a second handle would delete the curve twice.
    void* m_Ptr;
    void Construct() { m_Ptr = new AnimationCurve(); }
    void Finalize() { delete static_cast<AnimationCurve*>(m_Ptr); }
    // Dereferences without a check, so it may be called only after Construct has run and before
    // Finalize.
    AnimationCurve& Curve() { return *static_cast<AnimationCurve*>(m_Ptr); }
};
struct GradientHandle : ScriptingObject
{
    void* m_Ptr;
    void Construct() { m_Ptr = new GradientNEW(); }
    void Finalize() { delete static_cast<GradientNEW*>(m_Ptr); }
    GradientNEW& Gradient() { return *static_cast<GradientNEW*>(m_Ptr); }
};

// Handles of the engine value records (EngineValueRecords.h) as the engine's rect offset and GUI style
// handles are laid out. The style's base class carries InternalOnAfterDeserialize, which records the handle
// it ran on.
struct RectOffsetHandle : ScriptingObject
{
    void* m_Ptr;
    void Construct() { m_Ptr = new engine_value_records::Edges(); }
    void Finalize() { delete static_cast<engine_value_records::Edges*>(m_Ptr); }
    engine_value_records::Edges& Offset() { return *static_cast<engine_value_records::Edges*>(m_Ptr); }
};
inline std::vector<ScriptingObject*>& StyleHookLog()
{
    // One vector for the whole process, made on first use. Nothing here empties it, so a test that
    // counts entries has to clear it first.
    static std::vector<ScriptingObject*> log;
    return log;
}
struct StyleBase : ScriptingObject
{
    void InternalOnAfterDeserialize() { StyleHookLog().push_back(this); }
};
// StyleBase adds no members, so m_Ptr still comes directly after the ScriptingObject part, as in
// the other handles.
struct StyleHandle : StyleBase
{
    void* m_Ptr;
    void Construct() { m_Ptr = new engine_value_records::Style(); }
    void Finalize() { delete static_cast<engine_value_records::Style*>(m_Ptr); }
    engine_value_records::Style& Style() { return *static_cast<engine_value_records::Style*>(m_Ptr); }
};

// The enums have no enumerators; they differ in width: 1, 4 and 8 bytes. A static_cast makes a
// value from any number of the underlying type.
enum class ByteEnum : uint8_t
{
};
enum class IntEnum : int32_t
{
};
enum class LongEnum : int64_t
{
};

// The order in which serialization callbacks ran, as "Class.Method".
inline std::vector<std::string>& CallbackLog()
{
    // Inner, Outer and Quiet append to this one vector, so the order of its entries shows how
    // outer and nested callbacks interleave.
    static std::vector<std::string> log;
    return log;
}

// One field of a type, with an int behind it that shows where the reader stands afterwards.
template <typename T> struct Holder : MonoBehaviour
{
    // In the instance, padding may follow: a uint8_t value at a 4-byte boundary takes 1 byte, yet
    // the int starts 4 bytes after it. A reader that consumes too much or too little for value
    // gets a wrong after.
    T value;
    int32_t after;
};

// A double right behind an int: it starts 4 bytes after the int.
struct IntThenDouble : MonoBehaviour
{
    int32_t number;
    double ratio;
};

// The tree sample: an int, a string, a bool and a vector.
struct TreeSample : MonoBehaviour
{
    int32_t a;
    ScriptingString* s;
    // The next member is aligned to 4, so in the instance three unused bytes follow this bool.
    bool b;
    Vector3 v;
};

// A reference field typed by an engine class whose name has 150 characters.
struct LongNameHolder : MonoBehaviour
{
    ScriptingObject* value;
};
inline const std::string& LongClassName()
{
    // "Texture" has 7 characters, and 7 + 143 = 150. The string is static, so the pointer handed
    // to the registration stays valid afterwards.
    static const std::string name = "Texture" + std::string(143, 'x');
    return name;
}

// A nested serializable class with callbacks and a constructor that sets a marker.
struct Inner : ScriptingObject
{
    int32_t number;
    ScriptingString* label;
    int32_t constructed;

    // The constructed field is registered private and without SerializeField, which by the
    // filter's rules keeps it out of the stored data. A 7 found after a read therefore comes from
    // this constructor.
    void Construct() { constructed = 7; }
    void OnBeforeSerialize() { CallbackLog().push_back("Inner.OnBeforeSerialize"); }
    void OnAfterDeserialize() { CallbackLog().push_back("Inner.OnAfterDeserialize"); }
};
// A nested serializable struct.
struct Pair
{
    // Two bytes of padding follow, so a Pair takes 8 bytes in memory while its values take 6; a
    // list of pairs is no gapless block of values.
    int16_t first;
    int32_t second;
};

// Adjacent fixed-size values, in the instance together or apart, around a nested struct of two more.
struct PackedPoint
{
    float x;
    int32_t y;
};
struct Packed : MonoBehaviour
{
    int32_t a;
    float b;
    // From here to last no padding is needed, since what follows is aligned to 4: 8 + 12 + 8 + 24
    // + 4 = 56 bytes in one run, even though point is a nested struct.
    double c;
    Vector3 d;
    PackedPoint point;
    Bounds e;
    int32_t last;
};

struct Outer : MonoBehaviour
{
    // Here and in the elements of inners the instance holds references to separate objects, which
    // can be null; pair and the elements of pairs are stored in place and cannot.
    Inner* inner;
    Pair pair;
    ScriptingArrayOf<Inner*>* inners;
    ScriptingList<Pair>* pairs;
    int32_t last;

    void OnBeforeSerialize() { CallbackLog().push_back("Outer.OnBeforeSerialize"); }
    void OnAfterDeserialize() { CallbackLog().push_back("Outer.OnAfterDeserialize"); }
};

// The filter's cases: only "shown", "marked", "base" and the list and array stay.
struct FilterBase : MonoBehaviour
{
    int32_t base;
};
struct Filtered : FilterBase
{
    // The int members of this class look alike in C++. What makes each a different case is the
    // name, flags or attribute it gets in RegisterFieldScripts, so change the cases there.
    int32_t shown;
    int32_t hidden;
    int32_t marked;
    int32_t readOnly;
    int32_t notSerialized;
    // Registered as "<dotted>k__BackingField.x", the form of name a C# compiler gives to the field
    // behind an automatic property, with a dot added.
    int32_t dotted;
    ScriptingMulticastDelegate* handler;
    ScriptingList<int32_t>* list;
    ScriptingArrayOf<int32_t>* array;
    ScriptingArrayOf<ScriptingArrayOf<int32_t>*>* jagged;
    ScriptingList<ScriptingArrayOf<int32_t>*>* listOfArrays;
    ScriptingHashtable* table;
    LongEnum wide;
    // Three plain pointers in C++; their script types are an abstract class, an interface and a
    // class without the serializable flag, set on hand-made field records.
    ScriptingObject* abstractValue;
    ScriptingObject* interfaceValue;
    ScriptingObject* plainValue;
};
// Backs a static field of Filtered. It lies outside the instance, hence it is registered by
// address and not by member offset.
inline int32_t g_StaticValue;

// A class holding itself, and two that hold each other (the depth limit).
struct Chain : ScriptingObject
{
    // The type refers to itself, so a walk over types has no natural end, while one over instances
    // can stop at null.
    Chain* next;
    int32_t value;
};
struct Ping;
struct Pong : ScriptingObject
{
    Ping* ping;
    int32_t value;
};
struct Ping : ScriptingObject
{
    Pong* pong;
    int32_t value;
};
struct Cycle : MonoBehaviour
{
    Ping* ping;
};

// A class without references whose callbacks keep it in a remap list, and one without either.
struct Quiet : ScriptingObject
{
    int32_t value;
    void OnBeforeSerialize() { CallbackLog().push_back("Quiet.OnBeforeSerialize"); }
    void OnAfterDeserialize() { CallbackLog().push_back("Quiet.OnAfterDeserialize"); }
};
struct Silent : ScriptingObject
{
    int32_t value;
};
struct RemapHolder : MonoBehaviour
{
    Quiet* quiet;
    Silent* silent;
    GameObject* target;
};

// A serializable class with two of a rect offset's field names, stored under its own type name.
struct Edges : ScriptingObject
{
    // The same names as the first and third members of the value record, so a match by field names
    // alone would confuse the two.
    int32_t m_Left;
    int32_t m_Top;
};

// Private fields only, without markers; and the same class marked SerializePrivateVariables.
struct Private : MonoBehaviour
{
    int32_t hidden;
};
struct PrivateExposed : MonoBehaviour
{
    int32_t hidden;
};

// Mixed fields of the benchmark.
struct Mixed : MonoBehaviour
{
    int32_t count;
    int32_t level;
    float speed;
    float weight;
    ScriptingString* title;
    Vector3 position;
    ScriptingArrayOf<int32_t>* numbers;
    GameObject* target;
};

constexpr const char* kImageName = "FieldScripts.dll";

// Each T makes its own C++ class, so the name has to be unique per call within "Game". The
// template keyword is required because the builder's type depends on T.
template <typename T> void RegisterHolder(script_runtime::ImageBuilder& image, const char* name)
{
    image.Class<Holder<T>, MonoBehaviour>("Game", name)
        .template Field<&Holder<T>::value>("value")
        .template Field<&Holder<T>::after>("after");
}

// The engine's value types, markers and callback interface, beside the test engine's classes.
inline void RegisterFieldEngine(script_runtime::ImageBuilder& image)
{
    using script_runtime::ClassOf;
    test_engine::RegisterTestEngine(image);
    ScriptingClass* attribute = script_runtime::GetCoreLibrary()->FindClass("System", "Attribute");
    image.PlainClass("OxlenEngine", "SerializeField", attribute);
    image.PlainClass("OxlenEngine", "SerializePrivateVariables", attribute);
    image.Interface<CallbackReceiver>("OxlenEngine", "ISerializationCallbackReceiver")
        .AbstractMethod<void()>("OnBeforeSerialize")
        .AbstractMethod<void()>("OnAfterDeserialize");
    // No Field or Flags calls follow, unlike for Pair and PackedPoint below. A walk over the class
    // records finds no members here, so a serializer has to know these types themselves.
    image.ValueType<Vector2>("OxlenEngine", "Vector2");
    image.ValueType<Vector3>("OxlenEngine", "Vector3");
    image.ValueType<Vector4>("OxlenEngine", "Vector4");
    image.ValueType<Quaternion>("OxlenEngine", "Quaternion");
    image.ValueType<Rect>("OxlenEngine", "Rect");
    image.ValueType<Matrix4x4>("OxlenEngine", "Matrix4x4");
    image.ValueType<Bounds>("OxlenEngine", "Bounds");
    image.ValueType<Color>("OxlenEngine", "Color");
    image.ValueType<Color32>("OxlenEngine", "Color32");
    image.ValueType<LayerMask>("OxlenEngine", "LayerMask");
    image.Class<Texture2D, ScriptingEngineObject>("OxlenEngine", "Texture2D");
    image.Class<CurveHandle, ScriptingObject>("OxlenEngine", "AnimationCurve")
        .Field<&CurveHandle::m_Ptr>("m_Ptr", kFieldAttributePrivate)
        .Constructor<&CurveHandle::Construct>()
        .Method<&CurveHandle::Finalize>("Finalize");
    image.Class<GradientHandle, ScriptingObject>("OxlenEngine", "Gradient")
        .Field<&GradientHandle::m_Ptr>("m_Ptr", kFieldAttributePrivate)
        .Constructor<&GradientHandle::Construct>()
        .Method<&GradientHandle::Finalize>("Finalize");
    image.Class<RectOffsetHandle, ScriptingObject>("OxlenEngine", "RectOffset")
        .Field<&RectOffsetHandle::m_Ptr>("m_Ptr", kFieldAttributePrivate)
        .Constructor<&RectOffsetHandle::Construct>()
        .Method<&RectOffsetHandle::Finalize>("Finalize");
    // The hook is registered on the base only, so a lookup that starts at GUIStyle must go on to
    // the parent. The base comes first because the style names it as its parent.
    image.Class<StyleBase, ScriptingObject>("OxlenEngine", "StyleBase")
        .Method<&StyleBase::InternalOnAfterDeserialize>("InternalOnAfterDeserialize");
    image.Class<StyleHandle, StyleBase>("OxlenEngine", "GUIStyle")
        .Field<&StyleHandle::m_Ptr>("m_Ptr", kFieldAttributePrivate)
        .Constructor<&StyleHandle::Construct>()
        .Method<&StyleHandle::Finalize>("Finalize");
}

// RegisterFieldEngine must have run and its image must be findable as "OxlenEngine.dll", because
// the lookups below dereference the result of FindImage directly.
inline void RegisterFieldScripts(script_runtime::ImageBuilder& image)
{
    using script_runtime::ClassOf;
    // Passing flags replaces the default argument, so the public bit has to be repeated beside the
    // serializable one.
    constexpr uint32_t kSerializable = kTypeAttributePublic | kTypeAttributeSerializable;
    ScriptingClass* serializeField =
        script_runtime::FindImage("OxlenEngine.dll")->FindClass("OxlenEngine", "SerializeField");
    ScriptingClass* serializePrivate =
        script_runtime::FindImage("OxlenEngine.dll")->FindClass("OxlenEngine", "SerializePrivateVariables");
    ScriptingClass* receiver = ClassOf<CallbackReceiver>();

    image.Enum<ByteEnum>("Game", "ByteEnum");
    image.Enum<IntEnum>("Game", "IntEnum");
    image.Enum<LongEnum>("Game", "LongEnum");
    RegisterHolder<bool>(image, "BoolHolder");
    RegisterHolder<char16_t>(image, "CharHolder");
    RegisterHolder<int8_t>(image, "SByteHolder");
    RegisterHolder<uint8_t>(image, "ByteHolder");
    RegisterHolder<int16_t>(image, "ShortHolder");
    RegisterHolder<uint16_t>(image, "UShortHolder");
    RegisterHolder<int32_t>(image, "IntHolder");
    RegisterHolder<uint32_t>(image, "UIntHolder");
    RegisterHolder<int64_t>(image, "LongHolder");
    RegisterHolder<uint64_t>(image, "ULongHolder");
    RegisterHolder<float>(image, "FloatHolder");
    RegisterHolder<double>(image, "DoubleHolder");
    RegisterHolder<ScriptingString*>(image, "StringHolder");
    RegisterHolder<Vector2>(image, "Vector2Holder");
    RegisterHolder<Vector3>(image, "Vector3Holder");
    RegisterHolder<Vector4>(image, "Vector4Holder");
    RegisterHolder<Quaternion>(image, "QuaternionHolder");
    RegisterHolder<Rect>(image, "RectHolder");
    RegisterHolder<Matrix4x4>(image, "MatrixHolder");
    RegisterHolder<Bounds>(image, "BoundsHolder");
    RegisterHolder<Color>(image, "ColorHolder");
    RegisterHolder<Color32>(image, "Color32Holder");
    RegisterHolder<LayerMask>(image, "LayerMaskHolder");
    RegisterHolder<ByteEnum>(image, "ByteEnumHolder");
    RegisterHolder<IntEnum>(image, "IntEnumHolder");
    RegisterHolder<LongEnum>(image, "LongEnumHolder");
    RegisterHolder<GameObject*>(image, "GameObjectHolder");
    RegisterHolder<Texture2D*>(image, "TextureHolder");
    RegisterHolder<ScriptingArrayOf<int32_t>*>(image, "IntArrayHolder");
    RegisterHolder<ScriptingArrayOf<uint8_t>*>(image, "ByteArrayHolder");
    RegisterHolder<ScriptingArrayOf<uint16_t>*>(image, "UShortArrayHolder");
    RegisterHolder<ScriptingArrayOf<float>*>(image, "FloatArrayHolder");
    RegisterHolder<ScriptingArrayOf<ScriptingString*>*>(image, "StringArrayHolder");
    RegisterHolder<ScriptingArrayOf<Matrix4x4>*>(image, "MatrixArrayHolder");
    RegisterHolder<ScriptingArrayOf<GameObject*>*>(image, "GameObjectArrayHolder");
    RegisterHolder<ScriptingList<int32_t>*>(image, "IntListHolder");
    RegisterHolder<CurveHandle*>(image, "CurveHolder");
    RegisterHolder<ScriptingArrayOf<CurveHandle*>*>(image, "CurveArrayHolder");
    RegisterHolder<GradientHandle*>(image, "GradientHolder");
    RegisterHolder<RectOffsetHandle*>(image, "RectOffsetHolder");
    RegisterHolder<ScriptingArrayOf<RectOffsetHandle*>*>(image, "RectOffsetArrayHolder");
    RegisterHolder<StyleHandle*>(image, "StyleHolder");
    RegisterHolder<ScriptingArrayOf<StyleHandle*>*>(image, "StyleArrayHolder");
    RegisterHolder<ScriptingList<StyleHandle*>*>(image, "StyleListHolder");

    image.Class<IntThenDouble, MonoBehaviour>("Game", "IntThenDouble")
        .Field<&IntThenDouble::number>("number")
        .Field<&IntThenDouble::ratio>("ratio");
    image.Class<TreeSample, MonoBehaviour>("Game", "TreeSample")
        .Field<&TreeSample::a>("a")
        .Field<&TreeSample::s>("s")
        .Field<&TreeSample::b>("b")
        .Field<&TreeSample::v>("v");
    {
        ScriptingClass* longName =
            image.PlainClass("Game", LongClassName().c_str(), ClassOf<ScriptingEngineObject>()).Get();
        ScriptingClass* holder = image.Class<LongNameHolder, MonoBehaviour>("Game", "LongNameHolder").Get();
        // Field<> would go by the C++ member, which is only a ScriptingObject pointer, so the
        // record is filled in by hand to name the long-named class. It has to stay valid as long
        // as the holder's field list is used.
        auto* field = new ScriptingField();
        field->name = "value";
        field->fixedType = &longName->type;
        field->parent = holder;
        field->offset = static_cast<int32_t>(script_runtime::MemberOffset<&LongNameHolder::value>());
        field->flags = kFieldAttributePublic;
        holder->fields.push_back(field);
        // The field was added past the builder, so the class has to be told by hand that its
        // instances contain a reference.
        holder->isPointerFree = false;
    }
    image.Class<Edges, ScriptingObject>("Game", "Edges", kSerializable)
        .Field<&Edges::m_Left>("m_Left")
        .Field<&Edges::m_Top>("m_Top");
    RegisterHolder<Edges*>(image, "EdgesHolder");
    image.Class<Inner, ScriptingObject>("Game", "Inner", kSerializable)
        .Field<&Inner::number>("number")
        .Field<&Inner::label>("label")
        .Field<&Inner::constructed>("constructed", kFieldAttributePrivate)
        .Constructor<&Inner::Construct>()
        .Method<&Inner::OnBeforeSerialize>("OnBeforeSerialize")
        .Method<&Inner::OnAfterDeserialize>("OnAfterDeserialize")
        .Implements(receiver);
    image.ValueType<Pair>("Game", "Pair")
        .Flags(kTypeAttributeSerializable)
        .Field<&Pair::first>("first")
        .Field<&Pair::second>("second");
    image.ValueType<PackedPoint>("Game", "PackedPoint")
        .Flags(kTypeAttributeSerializable)
        .Field<&PackedPoint::x>("x")
        .Field<&PackedPoint::y>("y");
    image.Class<Packed, MonoBehaviour>("Game", "Packed")
        .Field<&Packed::a>("a")
        .Field<&Packed::b>("b")
        .Field<&Packed::c>("c")
        .Field<&Packed::d>("d")
        .Field<&Packed::point>("point")
        .Field<&Packed::e>("e")
        .Field<&Packed::last>("last");
    image.Class<Outer, MonoBehaviour>("Game", "Outer")
        .Field<&Outer::inner>("inner")
        .Field<&Outer::pair>("pair")
        .Field<&Outer::inners>("inners")
        .Field<&Outer::pairs>("pairs")
        .Field<&Outer::last>("last")
        .Method<&Outer::OnBeforeSerialize>("OnBeforeSerialize")
        .Method<&Outer::OnAfterDeserialize>("OnAfterDeserialize")
        .Implements(receiver);

    // Serializable as well as abstract, so being abstract is the sole ground for dropping a field
    // of this type.
    image.PlainClass("Game", "AbstractThing", ClassOf<ScriptingObject>(),
                     kSerializable | kTypeAttributeAbstract);
    image.PlainClass("Game", "PlainThing", ClassOf<ScriptingObject>());
    image.Class<FilterBase, MonoBehaviour>("Game", "FilterBase").Field<&FilterBase::base>("base");
    // Looks both classes up in the image that is still being filled, so they must be registered
    // above this line.
    ScriptingClass* abstractThing = script_runtime::FindImage(kImageName)->FindClass("Game", "AbstractThing");
    ScriptingClass* plainThing = script_runtime::FindImage(kImageName)->FindClass("Game", "PlainThing");
    auto filtered = image.Class<Filtered, FilterBase>("Game", "Filtered");
    // Order within the chain matters: FieldAttribute follows the Field call of marked and applies
    // to that field. The hidden field has the same private flag but no attribute, so it is dropped
    // while marked is kept.
    filtered.Field<&Filtered::shown>("shown")
        .Field<&Filtered::hidden>("hidden", kFieldAttributePrivate)
        .Field<&Filtered::marked>("marked", kFieldAttributePrivate)
        .FieldAttribute(serializeField)
        .Field<&Filtered::readOnly>("readOnly", kFieldAttributePublic | kFieldAttributeInitOnly)
        .Field<&Filtered::notSerialized>("notSerialized",
                                         kFieldAttributePublic | kFieldAttributeNotSerialized)
        .Field<&Filtered::dotted>("<dotted>k__BackingField.x")
        .Field<&Filtered::handler>("handler")
        .Field<&Filtered::list>("list")
        .Field<&Filtered::array>("array")
        .Field<&Filtered::jagged>("jagged")
        .Field<&Filtered::listOfArrays>("listOfArrays")
        .Field<&Filtered::table>("table")
        .Field<&Filtered::wide>("wide")
        .StaticField("staticValue", &g_StaticValue);
    // Fields typed by classes that only metadata knows.
    ScriptingClass* filteredClass = filtered.Get();
    // Appends a public field of the given script class. These records go behind the builder's, so
    // field order is the chain first, then these three. isPointerFree is left alone, as the class
    // already has reference fields such as handler and list.
    auto addObjectField = [&](const char* name, ScriptingClass* typeClass, size_t offset)
    {
        auto* field = new ScriptingField();
        field->name = name;
        field->fixedType = &typeClass->type;
        field->parent = filteredClass;
        field->offset = static_cast<int32_t>(offset);
        field->flags = kFieldAttributePublic;
        filteredClass->fields.push_back(field);
    };
    addObjectField("abstractValue", abstractThing, script_runtime::MemberOffset<&Filtered::abstractValue>());
    addObjectField("interfaceValue", receiver, script_runtime::MemberOffset<&Filtered::interfaceValue>());
    addObjectField("plainValue", plainThing, script_runtime::MemberOffset<&Filtered::plainValue>());
    image.Class<Private, MonoBehaviour>("Game", "Private")
        .Field<&Private::hidden>("hidden", kFieldAttributePrivate);
    image.Class<PrivateExposed, MonoBehaviour>("Game", "PrivateExposed")
        .Attribute(serializePrivate)
        .Field<&PrivateExposed::hidden>("hidden", kFieldAttributePrivate);

    image.Class<Chain, ScriptingObject>("Game", "Chain", kSerializable)
        .Field<&Chain::next>("next")
        .Field<&Chain::value>("value");
    // The ping field refers to a class registered right after this one: with two classes pointing
    // at each other, one has to come first.
    image.Class<Pong, ScriptingObject>("Game", "Pong", kSerializable)
        .Field<&Pong::ping>("ping")
        .Field<&Pong::value>("value");
    image.Class<Ping, ScriptingObject>("Game", "Ping", kSerializable)
        .Field<&Ping::pong>("pong")
        .Field<&Ping::value>("value");
    image.Class<Cycle, MonoBehaviour>("Game", "Cycle").Field<&Cycle::ping>("ping");

    image.Class<Quiet, ScriptingObject>("Game", "Quiet", kSerializable)
        .Field<&Quiet::value>("value")
        .Method<&Quiet::OnBeforeSerialize>("OnBeforeSerialize")
        .Method<&Quiet::OnAfterDeserialize>("OnAfterDeserialize")
        .Implements(receiver);
    image.Class<Silent, ScriptingObject>("Game", "Silent", kSerializable).Field<&Silent::value>("value");
    image.Class<RemapHolder, MonoBehaviour>("Game", "RemapHolder")
        .Field<&RemapHolder::quiet>("quiet")
        .Field<&RemapHolder::silent>("silent")
        .Field<&RemapHolder::target>("target");

    image.Class<Mixed, MonoBehaviour>("Game", "Mixed")
        .Field<&Mixed::count>("count")
        .Field<&Mixed::level>("level")
        .Field<&Mixed::speed>("speed")
        .Field<&Mixed::weight>("weight")
        .Field<&Mixed::title>("title")
        .Field<&Mixed::position>("position")
        .Field<&Mixed::numbers>("numbers")
        .Field<&Mixed::target>("target");
}
} // namespace field_scripts
