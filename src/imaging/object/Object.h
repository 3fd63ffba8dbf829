// CObject, the root of the object system: named, reference-counted objects that can be copied as a
// graph, streamed, searched and dumped as HTML pages.
//
// A class derives through CObjectClass (ObjectClass.h) and lists its stream record once, in
// Fields. Loading, linking, saving, sizing, copying, searching and broadcasting all follow from
// that list.
//
// Objects may be made and destroyed on any thread, but one graph belongs to one thread at a time.
#pragma once

#include "imaging/object/Pointers.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CControlBase;
class CCustomData;
class CCopyMap;
class CFieldVisitor;
class HtmlDocument;
class ObjectStream;
class CUpdateFilter;
struct LinkRecord;

/// One static record for each class; records are compared by address.
struct ClassRecord {
    const char* name;
    const ClassRecord* base;
};

class CObject {
public:
    static constexpr ClassRecord RTTI{"CObject", nullptr};
    static void RegisterClassFactory();

    CObject();
    CObject(const CObject& other); // copies the name and none of the lists
    CObject& operator=(const CObject&) = delete;
    virtual ~CObject();

    virtual const ClassRecord* GetRTTI() const { return &RTTI; }
    bool IsDerivedTypeOf(const ClassRecord* type) const;

    /// Unique among the live objects. One made while all IDs are in use has none, and can be neither copied nor
    /// streamed.
    uint32_t GetID() const { return m_uiID; }
    bool HasID() const;
    const std::string& GetName() const { return m_strName; } // empty for none
    void SetName(std::string_view name) { m_strName = name; }

    /// A new object has count 0, so one that nobody refers to may be a member or a local.
    void AddReference() { ++m_iReferenceCount; }
    void Release();
    int GetReferenceCount() const { return m_iReferenceCount; }
    std::shared_ptr<CObject*> GetAnchor(); // what WeakPointers share

    /// Controllers count each write into an object, so that its readers can skip unchanged ones.
    void CountChange() { ++m_uiChangeCount; }
    uint32_t GetChangeCount() const { return m_uiChangeCount; }

    /// Each appends to its list. A controller that already has an object is refused.
    bool AttachControl(CControlBase* control);
    bool AttachModifier(CControlBase* modifier);
    bool AttachCustomData(CCustomData* element);
    CControlBase* GetFirstControl() const;
    CControlBase* GetFirstModifier() const;
    CCustomData* GetFirstCustomData() const;

    /// A new object with the same values, null for an abstract class.
    virtual SmartPointer<CObject> Clone() const { return nullptr; }
    /// A clone with copies of all that this object owns. What is reached twice is copied once.
    SmartPointer<CObject> Copy(CCopyMap& map);

    virtual void Load(ObjectStream& stream, LinkRecord& link);
    virtual void Link(ObjectStream& stream, LinkRecord& link);
    /// Asked once the whole stream is linked; false fails the load.
    virtual bool IsValid() const { return true; }
    /// Enters this object and all that it owns in the save list; false on a second visit.
    virtual bool Register(ObjectStream& stream);
    virtual void Save(ObjectStream& stream);
    virtual uint32_t GetDiskUsed();
    virtual uint32_t GetMemoryUsed() const;

    /// `folder` is put directly in front of the name of each page that these two save.
    virtual void WriteTreeView(const std::string& /*folder*/) {}
    virtual void WriteHTML(const std::string& folder, HtmlDocument& page);
    std::string GetHTMLFileName(bool withPrefix = false) const;

    virtual bool Update(float time);
    virtual bool UpdateEx(const CUpdateFilter& filter, float time);

    /// Search this object and then all that it owns, in record order. A null name or type matches
    /// any; `derived` lets the classes derived from `type` match too.
    CObject* GetObjectByName(const char* name, const ClassRecord* type, bool derived);
    void GetAllObjectsByName(std::vector<CObject*>& found, const char* name, const ClassRecord* type, bool derived);

    /// Tell all that this object owns to point their weak references at the objects of the same
    /// names below `root`, or at the copies in `map`.
    virtual bool Broadcast(CObject* root);
    virtual bool BroadcastEx(const CCopyMap& map);

protected:
    /// Visits the fields of every class of this object, the base's first.
    virtual void VisitFields(CFieldVisitor& fields);
    /// Gives `clone`, an object of this class, copies of what this object owns.
    virtual void CopyOwned(CObject& clone, CCopyMap& map);
    /// As Register, but also false when `owned` was registered before.
    bool RegisterWith(ObjectStream& stream, const CObject* owned);

private:
    bool Matches(const char* name, const ClassRecord* type, bool derived) const;
    bool Attach(SmartPointer<CControlBase>& head, CControlBase* control, CControlBase* (CControlBase::*next)() const);
    std::vector<CObject*> GetOwned();
    template <class Action>
    void ForEachAttached(Action action);

    std::string m_strName;
    SmartPointer<CControlBase> m_spkControl;
    SmartPointer<CControlBase> m_spkModifier;
    SmartPointer<CCustomData> m_spkCustomData;
    std::shared_ptr<CObject*> m_pAnchor;
    const uint32_t m_uiID;
    uint32_t m_uiChangeCount = 0;
    int m_iReferenceCount = 0;
};

template <class T>
T* DynamicCast(CObject* object)
{
    return object && object->IsDerivedTypeOf(&T::RTTI) ? static_cast<T*>(object) : nullptr;
}

/// The first T below `root` that has the name of `object`; any T when `object` has no name.
template <class T>
T* FindNamesake(CObject* root, const T* object)
{
    if (!root || !object)
        return nullptr;
    const char* name = object->GetName().empty() ? nullptr : object->GetName().c_str();
    return static_cast<T*>(root->GetObjectByName(name, &T::RTTI, true));
}

/// The copies that one copy operation has made, by the ID of their source. It keeps them alive.
class CCopyMap {
public:
    void Insert(const CObject& source, CObject* copy);
    CObject* Find(uint32_t sourceId) const;

    /// Makes the copy of `source` or gives the one made before; null for null.
    template <class T>
    SmartPointer<T> Copy(T* source)
    {
        return source ? static_cast<T*>(source->Copy(*this).Get()) : nullptr;
    }

    /// What stands for `object` among the copies, null for one that was not copied. A copy stands
    /// for itself, because a broadcast reaches a shared object once through each of its owners.
    template <class T>
    T* Remap(T* object) const
    {
        if (!object || m_copyIds.contains(object->GetID()))
            return object;
        return static_cast<T*>(Find(object->GetID()));
    }

private:
    std::unordered_map<uint32_t, SmartPointer<CObject>> m_copies;
    std::unordered_set<uint32_t> m_copyIds;
};
