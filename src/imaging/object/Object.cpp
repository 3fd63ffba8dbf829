/*
 * Implements the life, ownership and traversal of a graph of counted objects. An object owns lists
 * of controllers, modifiers and extra data, and derived classes can add references through
 * VisitFields. Copying goes through Clone and CopyOwned, with a map that gives back copies already
 * made. To stream a graph, Register enters its objects, Save writes each one, Load reads fields
 * and link IDs, and Link turns those IDs into pointers.
 */
#include "imaging/object/Object.h"

#include "imaging/object/ControlBase.h"
#include "imaging/object/CustomData.h"
#include "imaging/object/HtmlPage.h"
#include "imaging/object/ObjectIdTable.h"

namespace {

constexpr uint32_t kObjectIdCount = 0x800000;
constexpr uint32_t kNoObjectId = kObjectIdCount;

// Modifiers and extra data came with this version of the stream.
constexpr StreamVersion kThreeListsVersion(1, 1);

ObjectIdTable& ObjectIds()
{
    // Never destroyed: a thread may still drop a picture while the program exits.
    static auto* table = new ObjectIdTable(kObjectIdCount);
    return *table;
}

uint32_t TakeObjectId()
{
    return ObjectIds().Take().value_or(kNoObjectId);
}

} // namespace

void CReference::Reset(CObject* object)
{
    // The new reference is counted before the old one is released: resetting to the same object
    // with count 1 goes to 2 and back to 1 instead of deleting it.
    if (object)
        object->AddReference();
    if (CObject* old = std::exchange(m_pObject, object))
        old->Release();
}

void CCopyMap::Insert(const CObject& source, CObject* copy)
{
    m_copies[source.GetID()] = copy;
    m_copyIds.insert(copy->GetID());
}

CObject* CCopyMap::Find(uint32_t sourceId) const
{
    const auto entry = m_copies.find(sourceId);
    return entry == m_copies.end() ? nullptr : entry->second.Get();
}

void CObject::RegisterClassFactory()
{
    ClassFactoryMap::Register(RTTI.name, ClassFactoryMap::NullCreator);
}

CObject::CObject() : m_uiID(TakeObjectId()) {}

CObject::CObject(const CObject& other) : m_strName(other.m_strName), m_uiID(TakeObjectId()) {}

CObject::~CObject()
{
    // Weak pointers share the anchor, so clearing it tells them that the object is gone.
    if (m_pAnchor)
        *m_pAnchor = nullptr;
    if (HasID())
        ObjectIds().Free(m_uiID);
}

bool CObject::HasID() const
{
    return m_uiID != kNoObjectId;
}

bool CObject::IsDerivedTypeOf(const ClassRecord* type) const
{
    for (const ClassRecord* record = GetRTTI(); record; record = record->base)
        if (record == type)
            return true;
    return false;
}

void CObject::Release()
{
    // Nothing may touch the object after its last Release. A local or member object must never be
    // counted, as the Release that follows would delete it.
    if (--m_iReferenceCount == 0)
        delete this;
}

std::shared_ptr<CObject*> CObject::GetAnchor()
{
    if (!m_pAnchor)
        m_pAnchor = std::make_shared<CObject*>(this);
    return m_pAnchor;
}

bool CObject::AttachControl(CControlBase* control)
{
    return Attach(m_spkControl, control, &CControlBase::GetNext);
}

bool CObject::AttachModifier(CControlBase* modifier)
{
    return Attach(m_spkModifier, modifier, &CControlBase::GetNextModifier);
}

bool CObject::Attach(SmartPointer<CControlBase>& head, CControlBase* control,
                     CControlBase* (CControlBase::*next)() const)
{
    if (!control || control->GetObject())
        return false;
    // The argument may bring a chain of its own, which is appended whole, so all of it gets this
    // object.
    for (CControlBase* chained = control; chained; chained = chained->GetNext())
        chained->SetObject(this);
    SmartPointer<CControlBase>* end = &head;
    for (CControlBase* listed = head; listed; listed = (listed->*next)()) {
        // Linking a listed controller again would close the list into a ring.
        if (listed == control)
            return true;
        end = &listed->m_spkNext;
    }
    *end = control;
    return true;
}

bool CObject::AttachCustomData(CCustomData* element)
{
    if (!element)
        return false;
    // Points at the slot to fill. With A and B listed, C goes into the empty m_spkNext of B, while
    // attaching B again stops at the m_spkNext of A and changes nothing.
    SmartPointer<CCustomData>* end = &m_spkCustomData;
    while (*end && *end != element)
        end = &(*end)->m_spkNext;
    *end = element;
    return true;
}

CControlBase* CObject::GetFirstControl() const
{
    return m_spkControl;
}

CControlBase* CObject::GetFirstModifier() const
{
    return m_spkModifier;
}

CCustomData* CObject::GetFirstCustomData() const
{
    return m_spkCustomData;
}

SmartPointer<CObject> CObject::Copy(CCopyMap& map)
{
    if (CObject* earlier = map.Find(m_uiID))
        return earlier;
    SmartPointer<CObject> clone = Clone();
    // The map is keyed by ID, so a source or clone without one cannot be copied; an abstract class
    // gives no clone.
    if (!HasID() || !clone || !clone->HasID())
        return nullptr;
    // Entered before its owned objects are copied, so a path that leads back here finds this clone
    // instead of making another.
    map.Insert(*this, clone);
    CopyOwned(*clone, map);
    return clone;
}

void CObject::CopyOwned(CObject& clone, CCopyMap& map)
{
    clone.AttachControl(map.Copy(GetFirstControl()));
    clone.AttachModifier(map.Copy(GetFirstModifier()));
    clone.AttachCustomData(map.Copy(GetFirstCustomData()));
}

void CObject::VisitFields(CFieldVisitor& fields)
{
    fields.Text(m_strName);
    fields.Owned(m_spkControl);
    // Older streams lack these two links. Load and Link see the same version, so they skip them
    // alike and the cursor stays in step.
    if (fields.GetVersion() >= kThreeListsVersion) {
        fields.Owned(m_spkModifier);
        fields.Owned(m_spkCustomData);
    }
}

void CObject::Load(ObjectStream& stream, LinkRecord& link)
{
    // The class name that Save writes first must already be read when this runs.
    const uint32_t linkId = StreamReadU32(stream);
    stream.Require(HasID() && linkId != 0 && stream.RegisterLink(linkId, &link));
    CFieldVisitor fields(CFieldVisitor::Pass::Load, &stream, &link);
    VisitFields(fields);
}

void CObject::Link(ObjectStream& stream, LinkRecord& link)
{
    CFieldVisitor fields(CFieldVisitor::Pass::Link, &stream, &link);
    VisitFields(fields);
}

bool CObject::Register(ObjectStream& stream)
{
    if (!stream.Require(HasID()) || !stream.RegisterLink(ObjectStream::GetLinkId(this), nullptr))
        return false;
    stream.AddToSaveList(this);
    // The owner enters the save list first. An owned object that was already registered through
    // another owner may return false, which is ignored here.
    for (CObject* owned : GetOwned())
        owned->Register(stream);
    return true;
}

bool CObject::RegisterWith(ObjectStream& stream, const CObject* owned)
{
    // Asked first, because Register enters the owned object too.
    const bool ownedIsNew = !stream.IsRegistered(owned);
    return CObject::Register(stream) && ownedIsNew;
}

void CObject::Save(ObjectStream& stream)
{
    stream.WriteString(GetRTTI()->name);
    StreamWriteU32(stream, ObjectStream::GetLinkId(this));
    CFieldVisitor fields(CFieldVisitor::Pass::Save, &stream);
    VisitFields(fields);
}

uint32_t CObject::GetDiskUsed()
{
    CFieldVisitor fields(CFieldVisitor::Pass::Measure);
    // Measures the class name and link ID that Save puts before the fields: for CObject, 4 + 7
    // bytes and 4 more, so 15.
    std::string className = GetRTTI()->name;
    uint32_t linkId = 0;
    fields.Text(className);
    fields.Values(linkId);
    VisitFields(fields);
    return fields.GetMeasuredSize();
}

uint32_t CObject::GetMemoryUsed() const
{
    return 32 + TextMemoryUsed(m_strName);
}

void CObject::WriteHTML(const std::string& folder, HtmlDocument& page)
{
    // In Big5: "object name", "controllers" and "object ID".
    constexpr const char* kNameLabel = "\xAA\xAB\xA5\xF3\xA6\x57\xBA\xD9";
    constexpr const char* kControlsLabel = "\xB1\xB1\xA8\xEE\xAA\xAB\xA5\xF3";
    constexpr const char* kIdLabel = "\xAA\xAB\xA5\xF3ID";

    std::vector<CObject*> controls;
    for (CControlBase* control = m_spkControl; control; control = control->GetNext())
        controls.push_back(control);
    // RTTI here is that of CObject, not of the object's derived class, so the section is headed by
    // the class whose members it shows.
    CPageSection section(folder, page, RTTI);
    section.Value(kNameLabel, m_strName.empty() ? "NoName" : HtmlEscape(m_strName));
    section.Links(kControlsLabel, controls);
    section.Value(kIdLabel, UIntToText(m_uiID));
}

std::string CObject::GetHTMLFileName(bool withPrefix) const
{
    return (withPrefix ? ".\\LmrHTML" : "LmrHTML") + UIntToText(m_uiID) + ".htm";
}

template <class Action>
void CObject::ForEachAttached(Action action)
{
    // The next element is read after the action returns, so an action must not drop the one it is
    // given.
    for (CControlBase* control = m_spkControl; control; control = control->GetNext())
        action(*control);
    for (CControlBase* modifier = m_spkModifier; modifier; modifier = modifier->GetNextModifier())
        action(*modifier);
    for (CCustomData* element = m_spkCustomData; element; element = element->GetNext())
        action(*element);
}

bool CObject::Update(float time)
{
    ForEachAttached([&](CObject& attached) { attached.Update(time); });
    return true;
}

bool CObject::UpdateEx(const CUpdateFilter& filter, float time)
{
    ForEachAttached([&](CObject& attached) { attached.UpdateEx(filter, time); });
    return true;
}

std::vector<CObject*> CObject::GetOwned()
{
    CFieldVisitor fields(CFieldVisitor::Pass::Collect);
    VisitFields(fields);
    return fields.GetCollectedObjects();
}

bool CObject::Matches(const char* name, const ClassRecord* type, bool derived) const
{
    const bool typeMatches = !type || (derived ? IsDerivedTypeOf(type) : GetRTTI() == type);
    // An unnamed object matches only a null name, not an empty one.
    return typeMatches && (!name || (!m_strName.empty() && m_strName == name));
}

CObject* CObject::GetObjectByName(const char* name, const ClassRecord* type, bool derived)
{
    if (Matches(name, type, derived))
        return this;
    for (CObject* owned : GetOwned())
        if (CObject* found = owned->GetObjectByName(name, type, derived))
            return found;
    return nullptr;
}

void CObject::GetAllObjectsByName(std::vector<CObject*>& found, const char* name, const ClassRecord* type, bool derived)
{
    if (Matches(name, type, derived))
        found.push_back(this);
    // No record is kept of visited objects, so a match with two owners is listed twice.
    for (CObject* owned : GetOwned())
        owned->GetAllObjectsByName(found, name, type, derived);
}

bool CObject::Broadcast(CObject* root)
{
    CFieldVisitor fields(CFieldVisitor::Pass::Collect);
    // Naming CObject limits the collection to its own three lists, whereas the virtual call in
    // GetOwned also reaches the references of derived classes.
    CObject::VisitFields(fields);
    fields.BroadcastToCollected(root);
    return true;
}

bool CObject::BroadcastEx(const CCopyMap& map)
{
    CFieldVisitor fields(CFieldVisitor::Pass::Collect);
    CObject::VisitFields(fields);
    fields.BroadcastToCollected(map);
    return true;
}
