#pragma once
#include "Runtime/objects/classes/ClassIDs.h"

#include <cstdint>
#include <type_traits>

// The one declaration form of an engine class, written first in the class body:
//
//   class Transform : public Component
//   {
//       OXLEN_CLASS(Transform, Component)
//   public:
//       ...
//
// It names the base (Super), the class ID from ClassIDs.h, the registered name and whether the class is
// abstract, and answers the class ID through GetClassIdVirtual. Abstract classes are never produced;
// every other class has a constructor (memory label, creation mode). Classes with an ID outside the list
// (test classes) use OXLEN_CLASS_WITH_ID. The macro leaves the class body in public access.
#define OXLEN_CLASS_WITH_ID(Name, Base, id, isAbstract)                                                      \
public:                                                                                                      \
    using Super = Base;                                                                                      \
    static constexpr int32_t kClassID = (id);                                                                \
    static constexpr const char* kClassName = #Name;                                                         \
    static constexpr bool kIsAbstract = (isAbstract);                                                        \
    int32_t GetClassIdVirtual() const override                                                               \
    {                                                                                                        \
        return kClassID;                                                                                     \
    }

#define OXLEN_CLASS(Name, Base) OXLEN_CLASS_WITH_ID(Name, Base, ClassID::Name, false)
#define OXLEN_ABSTRACT_CLASS(Name, Base) OXLEN_CLASS_WITH_ID(Name, Base, ClassID::Name, true)

// The class ID of a class that has none of its own: a value of no number, so that DynamicCast to such a class
// and its registration do not compile (no class ID tells its objects from its base's).
struct NoClassID
{
};

// The form of a class with no class ID of its own, written first in its body like OXLEN_CLASS: a base that is
// never made by itself and has no row in ClassIDs.h (ScriptingManager, below MonoManager), or a variant whose
// objects answer their base's class ID (LowerResBlitTexture, a Texture). It names the base (Super); the class
// answers its base's class ID and adds no class record: a class deriving from it has its records below the
// nearest base with an ID (NearestClassWithID). The macro leaves the class body in public access.
#define OXLEN_CLASS_WITHOUT_ID(Base)                                                                         \
public:                                                                                                      \
    using Super = Base;                                                                                      \
    static constexpr NoClassID kClassID{};

// True when T's class ID is its own or a base's number (not NoClassID).
template <typename T>
inline constexpr bool kHasClassID = !std::is_same_v<std::remove_cv_t<decltype(T::kClassID)>, NoClassID>;

// T, or the nearest of its bases with a class ID (Super after Super).
template <typename T, bool = kHasClassID<T>> struct NearestClassWithID
{
    using Type = T;
};
template <typename T> struct NearestClassWithID<T, false>
{
    using Type = typename NearestClassWithID<typename T::Super>::Type;
};
