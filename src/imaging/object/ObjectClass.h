// CObjectClass stands between a class and its base, and writes the class's share of the object
// system from the one list in its Fields:
//
//     class CTextureMap : public CObjectClass<CTextureMap, CTexture, "CTextureMap"> {
//     public:
//         void Fields(CFieldVisitor& fields) {
//             fields.Values(m_iUVWChannel);
//             fields.Owned(m_spkImage);
//         }
//
//         int32_t m_iUVWChannel = 0;
//         NotCloned<SmartPointer<CImage>> m_spkImage;
//     };
//
// Fields names the class's own members only. A class without public constructors is abstract: it
// has no clone and no creator. An override reaches the inherited behaviour as CObjectClass::Name.
#pragma once

#include "imaging/object/ClassFactory.h"
#include "imaging/object/FieldVisitor.h"
#include "imaging/object/Object.h"
#include "platform/base/Memory.h"

#include <algorithm>

/// A string literal as a template argument.
template <size_t Size>
struct ClassName {
    constexpr ClassName(const char (&name)[Size]) { std::copy_n(name, Size, text); }
    char text[Size];
};

template <class Self, class Base, ClassName Name>
class CObjectClass : public Base {
public:
    static constexpr ClassRecord RTTI{Name.text, &Base::RTTI};

    static void RegisterClassFactory()
    {
        if constexpr (std::is_default_constructible_v<Self>)
            ClassFactoryMap::Register(RTTI.name, CreateFromStream);
        else
            ClassFactoryMap::Register(RTTI.name, ClassFactoryMap::NullCreator);
    }

    /// The object belongs to the stream, and its references are empty until it is linked.
    static CObject* CreateFromStream(ObjectStream& stream) { return stream.LoadObject(new Self); }

    const ClassRecord* GetRTTI() const override { return &RTTI; }

    /// Null also when memory runs out.
    SmartPointer<CObject> Clone() const override
    {
        if constexpr (std::is_copy_constructible_v<Self>)
            return IfMemoryAllows([this]() -> CObject* { return new Self(static_cast<const Self&>(*this)); });
        else
            return nullptr;
    }

    bool Broadcast(CObject* root) override
    {
        CollectOwned(*this).BroadcastToCollected(root);
        return Base::Broadcast(root);
    }

    bool BroadcastEx(const CCopyMap& map) override
    {
        CollectOwned(*this).BroadcastToCollected(map);
        return Base::BroadcastEx(map);
    }

    /// Hides the base's list from a class that has none of its own.
    void Fields(CFieldVisitor&) {}

protected:
    using Base::Base;

    void VisitFields(CFieldVisitor& fields) override
    {
        Base::VisitFields(fields);
        static_cast<Self&>(*this).Fields(fields);
    }

    /// Pairs the references of the two objects, so a list must have its length in the clone.
    void CopyOwned(CObject& clone, CCopyMap& map) override
    {
        Base::CopyOwned(clone, map);
        CollectOwned(*this).CopyCollectedTo(CollectOwned(clone), map);
    }

private:
    static CFieldVisitor CollectOwned(CObject& object)
    {
        CFieldVisitor fields(CFieldVisitor::Pass::Collect);
        static_cast<Self&>(object).Fields(fields);
        return fields;
    }
};

/// GetMemoryUsed reports fixed figures that do not depend on the build; these are its terms.
inline uint32_t TextMemoryUsed(const std::string& text)
{
    return text.empty() ? 0 : text.size() + 1;
}

template <class... Elements>
uint32_t ArrayMemoryUsed(const std::vector<Elements>&... arrays)
{
    return ((arrays.size() * sizeof(Elements)) + ...);
}
