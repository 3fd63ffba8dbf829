// A selection of vertices or normals, one bit each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CFieldVisitor;
class ObjectStream;

class CBitArray {
public:
    explicit CBitArray(int bitCount = 0);

    int GetBitCount() const { return m_iBitCount; }
    uint32_t GetWordCount() const { return m_words.size(); }

    /// Bits beyond the words read as clear and cannot be set.
    bool GetBit(size_t index) const;
    void SetBit(size_t index, bool on);

    /// Its record, which the owner places inside its own.
    void Fields(CFieldVisitor& fields);
    void Load(ObjectStream& stream);
    void Save(ObjectStream& stream);
    uint32_t GetMemoryUsed() const { return 16 + 4 * GetWordCount(); }
    uint32_t GetDiskUsed() const { return 12 + 4 * GetWordCount(); }

private:
    int32_t m_iBitCount;
    std::vector<uint32_t> m_words;
};
