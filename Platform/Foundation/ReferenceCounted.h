#pragma once

// Objects counted by references, as the platform frameworks' are: Retain adds one, Release drops one and
// deletes the object at zero. New objects start with one reference, owned by whoever asked for them.
class ReferenceCounted
{
public:
    virtual ~ReferenceCounted() = default;
    void Retain() { ++m_References; }
    void Release()
    {
        if (--m_References == 0)
            delete this;
    }

private:
    int m_References = 1;
};
