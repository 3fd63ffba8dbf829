// Everything that has a place in the scene tree.
//
// A frame is three passes from the root, in this order: UpdateWorldTransform forms the world matrices, Update runs the
// controllers and moves vertices into world space, UpdateBound fits the bounds. Nothing is derived on demand.
#pragma once

#include "scene/Present.h"
#include "scene/math/BoundingSphere.h"
#include "scene/math/Matrix.h"
#include "scene/tree/RenderState.h"

class Renderer;

class CSpatial : public CObjectClass<CSpatial, CObject, "CSpatial"> {
public:
    CSpatial* GetParent() const { return m_pkParent; }

    /// Gives the state of the same kind that this one replaces, or null.
    SmartPointer<CRenderState> SetRenderState(CRenderState* state);
    void RemoveAllRenderStates() { m_kRenderStateList.clear(); }
    /// Brings the states down to the geometry. Without a stack it starts from those of the ancestors.
    void PropagateRenderStates(CRenderStateStack* stack = nullptr);

    virtual void Draw(Renderer&) {}
    void DrawUnlessCulled(Renderer& renderer);

    virtual void UpdateWorldTransform(float time);
    virtual void UpdateBound() {}
    virtual void UpdateRenderStates(CRenderStateStack&) {}
    bool Update(float time) override;
    bool UpdateEx(const CUpdateFilter& filter, float time) override;

    void Fields(CFieldVisitor& fields);
    uint32_t GetMemoryUsed() const override;
    void WriteHTML(const std::string& folder, HtmlDocument& page) override;

    CMatrix4 m_kMatrix = CMatrix4::IDENTITY;
    CMatrix4 m_kWorldMatrix = CMatrix4::IDENTITY;
    CBoundingSphere m_kWorldBound;
    bool m_bSavedFlag = true;
    bool m_bForceCull = false; ///< the parent does not draw this object

protected:
    CSpatial() = default;
    CSpatial(const CSpatial& other);

    void CopyOwned(CObject& clone, CCopyMap& map) override;

private:
    friend class CNode;

    void PushStatesFromRoot(CRenderStateStack& stack) const;

    CSpatial* m_pkParent = nullptr;
    std::vector<SmartPointer<CRenderState>> m_kRenderStateList; // the newest kind first
};
