// What the object core needs of a controller: whom it drives and which controller follows it.
// It has no class record; the scene library's CControl completes it.
#pragma once

#include "imaging/object/Object.h"

class CControlBase : public CObject {
public:
    CObject* GetObject() const { return m_pkObject; }
    virtual CObject* SetObject(CObject* object)
    {
        m_pkObject = object;
        return object;
    }

    /// Runs before the world matrix of a spatial object is formed; true when it wrote the local one.
    virtual bool UpdateTransform(float /*time*/) { return false; }

    CControlBase* GetNext() const { return m_spkNext; }

    /// A modifier list ends at the first successor that is no modifier.
    virtual bool IsModifier() const { return false; }
    CControlBase* GetNextModifier() const { return m_spkNext && m_spkNext->IsModifier() ? GetNext() : nullptr; }

protected:
    friend class CObject;

    NotCloned<WeakPointer<CObject>> m_pkObject;
    NotCloned<SmartPointer<CControlBase>> m_spkNext;
};
