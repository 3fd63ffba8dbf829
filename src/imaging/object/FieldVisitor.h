// A class describes its stream record by calling a CFieldVisitor once for each field, in record
// order. The same calls load, link, save or measure the record, or collect its owned references.
#pragma once

#include "imaging/object/Object.h"
#include "imaging/object/ObjectStream.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

class CFieldVisitor {
public:
    enum class Pass { Load, Link, Save, Measure, Collect };

    explicit CFieldVisitor(Pass pass, ObjectStream* stream = nullptr, LinkRecord* link = nullptr)
        : m_pass(pass), m_pStream(stream), m_pLink(link)
    {
    }

    bool IsLoading() const { return m_pass == Pass::Load; }
    bool IsCollecting() const { return m_pass == Pass::Collect; }
    StreamVersion GetVersion() const;

    /// Fails a load unless the condition holds. False when the load has failed, now or before.
    bool Require(bool condition) { return !IsLoading() || m_pStream->Require(condition); }
    /// As Require, for a count that takes memory although no stored elements need follow it.
    bool RequirePlausible(int64_t count);

    /// Values without padding, stored as they lie; a bool is one byte.
    template <class... T>
    void Values(T&... values)
    {
        (Value(values), ...);
    }

    void Text(std::string& text);

    /// An i32 count. Gives `count`, or on loading the stored one, which is 0 when it is negative or
    /// when the rest of the stream cannot hold that many elements of `elementSize` bytes.
    size_t Count(size_t count, size_t elementSize);
    /// A u32 that tells whether elements follow.
    bool Presence(bool present);

    /// Exactly `count` elements; an array that has fewer is saved with zeros behind it.
    template <class T>
    void Elements(std::vector<T>& array, size_t count)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (IsLoading()) {
            count = Require(count <= m_pStream->GetBytesLeft() / sizeof(T)) ? count : 0;
            array.resize(count);
        }
        const size_t held = std::min(array.size(), count);
        RawBytes(array.data(), held * sizeof(T));
        Zeros((count - held) * sizeof(T));
    }

    /// A presence word, and `count` elements when the array has any.
    template <class T>
    void OptionalElements(std::vector<T>& array, int64_t count)
    {
        if (Presence(!array.empty()))
            Elements(array, std::max<int64_t>(count, 0));
    }

    /// A count, a presence word, and the elements when the array has any.
    template <class T>
    void OptionalArray(std::vector<T>& array)
    {
        int32_t count = array.size();
        Value(count);
        OptionalElements(array, count);
    }

    /// For each array, its count and its elements.
    template <class... T>
    void Arrays(std::vector<T>&... arrays)
    {
        (Elements(arrays, Count(arrays.size(), sizeof(T))), ...);
    }

    /// A count, then what `visit` says of each entry, which is at least `entrySize` bytes.
    template <class T, class Visit>
    void List(std::vector<T>& entries, size_t entrySize, Visit visit)
    {
        entries.resize(Count(entries.size(), entrySize));
        for (T& entry : entries)
            visit(entry);
    }

    /// The link ID of an object that this one owns: it is saved, copied, searched and told of
    /// broadcasts with its owner. A link to an object that is no T fails the load.
    template <class T>
    void Owned(SmartPointer<T>& pointer)
    {
        if (m_pass == Pass::Link)
            pointer = TakeLink<T>();
        else
            OwnedLinkId(pointer);
    }

    template <class T>
    void OwnedList(std::vector<SmartPointer<T>>& list)
    {
        List(list, sizeof(uint32_t), [this](SmartPointer<T>& pointer) { Owned(pointer); });
    }

    /// The link ID of an object that something else owns.
    template <class T>
    void Weak(WeakPointer<T>& pointer)
    {
        if (m_pass == Pass::Link)
            pointer = TakeLink<T>();
        else if (!IsCollecting())
            LinkId(pointer.Get());
    }

    uint32_t GetMeasuredSize() const { return m_uiMeasuredSize; }

    /// The owned references of a Collect pass; all three skip the empty ones.
    std::vector<CObject*> GetCollectedObjects() const;
    void BroadcastToCollected(CObject* root) const;
    void BroadcastToCollected(const CCopyMap& map) const;
    /// Sets each reference that `clone` collected to the copy of the one at its place here.
    void CopyCollectedTo(const CFieldVisitor& clone, CCopyMap& map) const;

private:
    template <class T>
    void Value(T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        RawBytes(&value, sizeof value);
    }
    void Value(bool& value);

    template <class T>
    T* TakeLink()
    {
        CObject* object = TakeLinkedObject();
        T* typed = dynamic_cast<T*>(object);
        m_pStream->Require(typed || !object);
        return typed;
    }
    CObject* TakeLinkedObject();

    void RawBytes(void* bytes, size_t size);
    void Zeros(size_t size);
    uint32_t LinkId(const CObject* object);
    void OwnedLinkId(CReference& reference);

    Pass m_pass;
    ObjectStream* m_pStream;
    LinkRecord* m_pLink;
    size_t m_uiMeasuredSize = 0;
    std::vector<CReference*> m_collected;
};
