#pragma once
#include "Runtime/foundation/containers/IntrusiveList.h"

class Behaviour;

// A behaviour's place in one update list, embedded in the behaviour, and the lists the behaviour managers
// walk.
using UpdateListNode = IntrusiveListNode<Behaviour>;
using UpdateList = IntrusiveList<Behaviour>;
