/*
 * Packs bits into 32-bit words and moves them to and from a stream. Load and Save both run through
 * Fields, so one list of fields sets the layout for both.
 */
#include "scene/math/BitArray.h"

#include "imaging/object/FieldVisitor.h"

namespace {

constexpr size_t kWordBits = 32;

uint32_t MaskOf(size_t index)
{
    return 1u << index % kWordBits;
}

} // namespace

// Rounds up to whole words: 33 bits give (33 + 31) / 32 = 2 words. A negative count becomes 0.
CBitArray::CBitArray(int bitCount)
    : m_iBitCount(std::max(bitCount, 0)), m_words((m_iBitCount + kWordBits - 1) / kWordBits)
{
}

bool CBitArray::GetBit(size_t index) const
{
    return index / kWordBits < m_words.size() && (m_words[index / kWordBits] & MaskOf(index));
}

void CBitArray::SetBit(size_t index, bool on)
{
    // Flipping sets or clears correctly only because GetBit has just shown that the bit differs.
    if (index / kWordBits < m_words.size() && GetBit(index) != on)
        m_words[index / kWordBits] ^= MaskOf(index);
}

void CBitArray::Fields(CFieldVisitor& fields)
{
    int32_t wordCount = m_words.size();
    fields.Values(m_iBitCount, wordCount);
    fields.OptionalElements(m_words, wordCount);
}

void CBitArray::Load(ObjectStream& stream)
{
    CFieldVisitor fields(CFieldVisitor::Pass::Load, &stream);
    *this = CBitArray();
    Fields(fields);
}

void CBitArray::Save(ObjectStream& stream)
{
    CFieldVisitor fields(CFieldVisitor::Pass::Save, &stream);
    Fields(fields);
}
