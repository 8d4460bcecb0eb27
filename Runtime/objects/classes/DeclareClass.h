#pragma once
#include "Runtime/objects/classes/ClassIDs.h"

#include <cstdint>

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
