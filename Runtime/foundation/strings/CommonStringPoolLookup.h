#pragma once

// The common string pool of serialization: one read-only buffer of texts (type and field names, and an empty
// text) that shared strings point into instead of copying. Serialization installs it at start-up with
// ServiceSlot<const CommonStringPoolLookup>; until then no text is pooled and the empty text is the
// foundation's own. Shared strings that point into a pool must be released before it is removed.
class CommonStringPoolLookup
{
public:
    virtual ~CommonStringPoolLookup() = default;

    // The pool's copy of a text equal byte for byte (the same pointer when the text lies in the pool
    // already); null for a null text or one the pool does not hold.
    virtual const char* Find(const char* text) const = 0;

    // Whether a pointer lies inside the pool's buffer.
    virtual bool Contains(const char* pointer) const = 0;
};

// The pool's copy of a text, or null (always null without a pool).
const char* FindCommonString(const char* text);

// Whether a pointer is a pooled text (the pool's or the foundation's empty text): never counted, never freed.
bool IsCommonString(const char* pointer);

// The empty text shared strings point at when they hold nothing.
const char* CommonEmptyString();
