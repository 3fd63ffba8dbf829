/*
 * Copies, stores and measures a sprite; its record holds the picture first, then the four values.
 */
#include "scene/picture/Sprite.h"

CSprite::CSprite(const CSprite& other)
    : CObjectClass(other), m_iParam0(other.m_iParam0), m_iParam1(other.m_iParam1), m_bFlag(other.m_bFlag),
      m_iParam2(other.m_iParam2)
{
    if (other.m_spkImage) {
        // Sharing the pointer instead would let a change to one sprite's pixels show in the other.
        m_spkImage = MakeObject<CImage>();
        other.m_spkImage->CopyTo(m_spkImage);
    }
}

void CSprite::Fields(CFieldVisitor& fields)
{
    fields.Owned(m_spkImage);
    fields.Values(m_iParam0, m_iParam1, m_bFlag, m_iParam2);
}

uint32_t CSprite::GetMemoryUsed() const
{
    return CObject::GetMemoryUsed() + 33 + (m_spkImage ? m_spkImage->GetMemoryUsed() : 0);
}
