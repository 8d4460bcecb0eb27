#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

struct ContactRecord2D;

// The script Collision2D object of a contact record, as the side it is delivered to sees it (the record's
// flipped byte set for side A, clear for side B): the other side's body (null without one) and collider as
// script objects, the relative velocity (the receiver's less the other's: the stored B − A negated for side
// A), the record's enabled byte, and one ContactPoint2D per manifold point (32 bytes: the world point, the
// normal from the other collider toward the receiver, the other collider and the receiver's). Null when
// the script image has no Collision2D class.
ScriptingObject* ConvertContactToScript(const ContactRecord2D& record);
