/*
 * Defines script types natively and registers them under the "Tests" namespace, so that runtime
 * code can reach their fields and methods by name. RegisterTestScripts ties the structs to the
 * image: it hands each field and method pointer to the builder. The instance types carry state
 * that a test can read back, such as legs that count down or ids gathered in one process-wide
 * list. Probe holds no state; its static methods turn arguments into results, write through
 * references or raise exceptions.
 */
#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/GarbageCollector.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"

#include <string>
#include <vector>

// A small script image for the runtime's tests ("TestScripts.dll"): a value type, an enumeration, a class
// hierarchy with virtual methods and an interface, a class with a finaliser, and static methods taking
// every argument kind.
namespace test_scripts
{
struct Point
{
    float x;
    float y;
    float z;
};

// Stored in two bytes, and the values have a gap: Angry is second in order but its number is 7.
enum class Mood : int16_t
{
    Calm = 0,
    Angry = 7,
};

struct Animal : ScriptingObject
{
    int32_t legs;
    ScriptingString* name;
    Point position;
    Animal* companion;

    // Sets legs only; the other fields keep what the allocation left in them.
    void Construct() { legs = 4; }
    ScriptingString* Speak() { return script_runtime::NewStringFromUtf8("..."); }
    int32_t GetLegs() { return legs; }
};

// Overrides Speak and implements IEnumerator (counting down its legs).
struct Dog : Animal
{
    bool isGood;
    Mood mood;

    // Hides Animal::Speak in C++ rather than overriding it, so a direct call through an Animal
    // pointer gives "...". The override exists by registration, where both are virtual methods
    // named "Speak".
    ScriptingString* Speak() { return script_runtime::NewStringFromUtf8("Woof"); }
    // The test uses the old value and the decrement always happens. With 4 legs, four calls answer
    // true and GetCurrent boxes 3, 2, 1 and 0 after them; the fifth answers false and leaves legs
    // at -1.
    bool MoveNext() { return legs-- > 0; }
    ScriptingObject* GetCurrent() { return script_runtime::BoxValue(legs); }
};

// Records its id in FinalizedIds() when finalised.
struct Tracked : ScriptingObject
{
    int32_t id;
    Tracked* next;

    void Finalize();
};

// A local static of an inline function, so all translation units share one list that lives until
// the process ends. Nothing here empties it: ids from earlier collections stay in front of new
// ones.
inline std::vector<int32_t>& FinalizedIds()
{
    static std::vector<int32_t> ids;
    return ids;
}

inline void Tracked::Finalize()
{
    FinalizedIds().push_back(id);
}

// Static methods of every argument kind; Describe joins what it received into one text.
struct Probe : ScriptingObject
{
    static ScriptingString* Describe(bool flag, int32_t number, float fraction, ScriptingString* text,
                                     ScriptingObject* object, Point point, ScriptingArrayOf<int32_t>* numbers,
                                     Mood mood, void* pointer);
    static float Half(float value) { return value / 2; }
    static Point Scale(Point point, float factor)
    {
        return {point.x * factor, point.y * factor, point.z * factor};
    }
    // Both references are overwritten without being read, so the caller's variables end as
    // "filled" and 42 whatever they held.
    static void Fill(ScriptingString*& text, int32_t& number)
    {
        text = script_runtime::NewStringFromUtf8("filled");
        number = 42;
    }
    static void Throw(ScriptingString* message);
    // An argument of an interface type, handed back as the result.
    static ScriptingEnumeratorInterface* PassRoutine(ScriptingEnumeratorInterface* routine)
    {
        return routine;
    }
    // Raises an exception whose unwinding runs collections (a destructor allocates and collects).
    static void ThrowWhileCollecting();
};

inline ScriptingString* Probe::Describe(bool flag, int32_t number, float fraction, ScriptingString* text,
                                        ScriptingObject* object, Point point,
                                        ScriptingArrayOf<int32_t>* numbers, Mood mood, void* pointer)
{
    // Nine parts joined by spaces, with null accepted for object, numbers and pointer. For example
    // true, 5, 0.5, "hi", null, {1, 2, 3}, null, Angry, null gives "true 5 0.500000 hi null
    // 6.000000 0 7 none"; std::to_string writes floats with six decimals.
    std::string description =
        (flag ? "true " : "false ") + std::to_string(number) + " " + std::to_string(fraction) + " " +
        script_runtime::StringToUtf8(text) + " " + (object != nullptr ? object->GetClass()->name : "null") +
        " " + std::to_string(point.x + point.y + point.z) + " " +
        std::to_string(numbers != nullptr ? numbers->length : 0) + " " +
        std::to_string(static_cast<int>(mood)) + " " + (pointer != nullptr ? "pointer" : "none");
    return script_runtime::NewStringFromUtf8(description.c_str());
}

inline void Probe::Throw(ScriptingString* message)
{
    script_runtime::RaiseCoreException("System", "ArgumentException",
                                       script_runtime::StringToUtf8(message).c_str());
}

inline void Probe::ThrowWhileCollecting()
{
    // The object is built before the raise, so its destructor runs with the exception already in
    // flight. The exception has to survive the collection for a catcher to read it.
    struct CollectsWhenUnwound
    {
        ~CollectsWhenUnwound()
        {
            for (int i = 0; i < 1000; ++i)
                script_runtime::NewStringFromUtf8("garbage made while unwinding");
            GC_gcollect();
        }
    } collector;
    script_runtime::RaiseCoreException("System", "NotSupportedException", "raised before the collection");
}

constexpr const char* kImageName = "TestScripts.dll";

// Point and Mood are registered ahead of the classes that use them, and Animal ahead of Dog, which
// names it as its base.
inline void RegisterTestScripts(script_runtime::ImageBuilder& image)
{
    using namespace script_runtime;
    image.ValueType<Point>("Tests", "Point")
        .Field<&Point::x>("x")
        .Field<&Point::y>("y")
        .Field<&Point::z>("z");
    image.Enum<Mood>("Tests", "Mood");
    image.Class<Animal, ScriptingObject>("Tests", "Animal")
        .Field<&Animal::legs>("legs")
        .Field<&Animal::name>("name")
        .Field<&Animal::position>("position", kFieldAttributePrivate)
        .Field<&Animal::companion>("companion")
        .Constructor<&Animal::Construct>()
        .VirtualMethod<&Animal::Speak>("Speak")
        .Method<&Animal::GetLegs>("GetLegs");
    // Speak takes the name of Animal's virtual method, while MoveNext and get_Current carry the
    // names of IEnumerator's members, the latter being the getter of its Current property.
    image.Class<Dog, Animal>("Tests", "Dog")
        .Implements(ClassOf<ScriptingEnumeratorInterface>())
        .Field<&Dog::isGood>("isGood")
        .Field<&Dog::mood>("mood")
        .VirtualMethod<&Dog::Speak>("Speak")
        .Method<&Dog::MoveNext>("MoveNext")
        .Method<&Dog::GetCurrent>("get_Current");
    image.Class<Tracked, ScriptingObject>("Tests", "Tracked")
        .Field<&Tracked::id>("id")
        .Field<&Tracked::next>("next")
        .Method<&Tracked::Finalize>("Finalize");
    image.Class<Probe, ScriptingObject>("Tests", "Probe")
        .Method<&Probe::Describe>("Describe")
        .Method<&Probe::Half>("Half")
        .Method<&Probe::Scale>("Scale")
        .Method<&Probe::Fill>("Fill")
        .Method<&Probe::Throw>("Throw")
        .Method<&Probe::PassRoutine>("PassRoutine")
        .Method<&Probe::ThrowWhileCollecting>("ThrowWhileCollecting");
}
} // namespace test_scripts
