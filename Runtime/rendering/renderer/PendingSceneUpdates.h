#pragma once
#include "Runtime/foundation/containers/IntrusiveList.h"

class Renderer;

// A renderer's membership in one of the two process-wide lists of renderers waiting for their scene
// registration to be evaluated (the pending list and the deferred list).
using PendingSceneUpdateNode = IntrusiveListNode<Renderer>;
using PendingSceneUpdateList = IntrusiveList<Renderer>;

// The renderers queued for a scene registration check, and those queued while the pending list was walked.
PendingSceneUpdateList& GetPendingSceneUpdates();
PendingSceneUpdateList& GetDeferredSceneUpdates();
