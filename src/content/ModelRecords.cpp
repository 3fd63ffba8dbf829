/*
 * Moves a model's number blocks between records and fixed-size structures. ModelNumbers is fed one
 * record after another and keeps the points and attributes it recognises; the caller writes them
 * out when the records are done.
 */
#include "content/ModelRecords.h"

#include "content/ChunkFile.h"

#include <algorithm>
#include <cstring>

namespace {

/// A run of words of one kind of "par" record, and where it goes among the attributes.
struct ParameterRun {
    uint32_t type;
    uint32_t size;
    int from;
    int to;
    int count;
};
// The positions count 32-bit words. The first run takes words 1 to 3 of a 28-byte record of type
// 40 to attributes 4 to 6; the last takes words 164 to 167, the very end of a 672-byte record.
constexpr ParameterRun kParameterRuns[] = {
    {40, 28, 1, 4, 3}, {40, 28, 5, 8, 2}, {50, 288, 1, 11, 3}, {51, 672, 164, 0, 4}};

constexpr uint32_t kPointBlockType = 1;

/// A short record leaves the rest of the block as it was, and a long one is cut.
template <class Block>
bool ReadBlock(CChunkFile& file, const ChunkHeader& header, Block& block)
{
    Bytes data;
    if (!file.ReadRecordData(header, data))
        return false;
    std::copy_n(data.begin(), std::min(data.size(), sizeof block), reinterpret_cast<uint8_t*>(&block));
    return true;
}

} // namespace

SizeBlock MakeSizeBlock(CSize picture, uint32_t extra)
{
    SizeBlock block{};
    // The size is stored three times, at words 0, 2 and 9 with the height behind each width. Words
    // not set here stay zero.
    block[0] = block[2] = block[9] = picture.cx;
    block[1] = block[3] = block[10] = picture.cy;
    block[4] = extra;
    return block;
}

bool ModelNumbers::ReadRecord(CChunkFile& file, const ChunkHeader& header)
{
    // A "ctf" that comes after points were found falls through and is skipped. A "ctr" is read
    // over an earlier block, so a short one keeps that block's tail. A failed read drops the
    // points altogether.
    if (header.Is("ctr") || (header.Is("ctf") && !points)) {
        if (!ReadBlock(file, header, points ? *points : points.emplace()))
            points.reset();
        return points.has_value();
    }
    if (!header.Is("par"))
        return file.SkipRecordData(header);

    Bytes data;
    if (!file.ReadRecordData(header, data))
        return false;
    constexpr size_t kWord = sizeof(uint32_t);
    // The exact size is part of the match because it keeps the copy within the record's data.
    for (const ParameterRun& run : kParameterRuns)
        if (header.type == run.type && header.size == run.size)
            std::memcpy(&attributes[run.to], &data[run.from * kWord], run.count * kWord);
    return true;
}

bool ModelNumbers::ReadAttributes(CChunkFile& file, const ChunkHeader& header)
{
    return ReadBlock(file, header, attributes);
}

bool WritePointBlock(CChunkFile& file, const PointBlock& points)
{
    return file.WriteRecord("ctf", BytesOf(points), kPointBlockType);
}
