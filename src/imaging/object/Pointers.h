// The two ways to refer to a CObject: a SmartPointer keeps it alive, a WeakPointer does not.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

class CObject;

/// The untyped part of SmartPointer: one count on the object's intrusive reference count.
class CReference {
public:
    CReference() = default;
    CReference(const CReference& other) { Reset(other.m_pObject); }
    CReference(CReference&& other) noexcept : m_pObject(std::exchange(other.m_pObject, nullptr)) {}
    ~CReference() { Reset(nullptr); }

    CReference& operator=(CReference other) noexcept
    {
        std::swap(m_pObject, other.m_pObject);
        return *this;
    }

    CObject* GetObject() const { return m_pObject; }

    /// Takes the new reference before it drops the old one. The object must be of the class that
    /// the SmartPointer names.
    void Reset(CObject* object);

private:
    CObject* m_pObject = nullptr;
};

template <class T>
class SmartPointer : public CReference {
public:
    SmartPointer() = default;
    SmartPointer(std::nullptr_t) {}
    SmartPointer(T* object) { Reset(object); }
    template <std::derived_from<T> Derived>
    SmartPointer(const SmartPointer<Derived>& other) : CReference(other)
    {
    }

    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    operator T*() const { return Get(); }
};

template <class T, class... Arguments>
SmartPointer<T> MakeObject(Arguments&&... arguments)
{
    return new T(std::forward<Arguments>(arguments)...);
}

/// A reference that holds no count and reads as null once its object is gone.
template <class T>
class WeakPointer {
public:
    WeakPointer() = default;
    WeakPointer(T* object) : m_pAnchor(object ? object->GetAnchor() : nullptr) {}

    T* Get() const { return m_pAnchor ? static_cast<T*>(*m_pAnchor) : nullptr; }
    T* operator->() const { return Get(); }
    operator T*() const { return Get(); }

private:
    std::shared_ptr<CObject*> m_pAnchor;
};

/// Marks a member that a clone starts without, so that the class needs no copy constructor.
template <class T>
struct NotCloned : T {
    NotCloned() : T() {}
    NotCloned(const NotCloned&) : T() {}

    NotCloned& operator=(const NotCloned& other) = default;
    template <class Value>
    NotCloned& operator=(Value&& value)
    {
        T::operator=(std::forward<Value>(value));
        return *this;
    }
};
