/*
 * Decodes a GIF in memory into a screen description and an ordered list of images, plain texts and
 * comments. DecodeGif checks the header and reads the global colours, then ReadRecords acts on
 * each block mark and holds a control block back for the record that follows. Bytes are taken
 * through CGifReader, whose failure is lasting, so callers test it after a group of reads. A
 * broken record ends the list but keeps the earlier ones, while a bad header yields no screen at
 * all.
 */
#include "imaging/picture/GifDecoder.h"

#include "imaging/ImageFile.h"

#include <algorithm>
#include <utility>

namespace {

constexpr uint8_t kExtension = 0x21;
constexpr uint8_t kImage = 0x2C;
constexpr uint8_t kTrailer = 0x3B;

constexpr uint8_t kPlainTextLabel = 0x01;
constexpr uint8_t kControlLabel = 0xF9;
constexpr uint8_t kCommentLabel = 0xFE;

constexpr uint8_t kHasColorTable = 0x80;
constexpr uint8_t kInterlaced = 0x40;

/// Reads zeros past the end, and remembers that it did.
class CGifReader {
public:
    explicit CGifReader(ByteSpan bytes) : m_rest(bytes) {}

    bool IsGood() const { return m_bGood; }

    ByteSpan Take(size_t count)
    {
        // After one failure even a read that would fit gives nothing, so no later field is taken
        // from a wrong position.
        m_bGood = m_bGood && count <= m_rest.size();
        const ByteSpan taken = m_rest.first(m_bGood ? count : 0);
        m_rest = m_rest.subspan(taken.size());
        return taken;
    }

    uint8_t Byte()
    {
        const ByteSpan taken = Take(1);
        return taken.empty() ? 0 : taken[0];
    }

    int Word()
    {
        // The low byte is read in its own statement because the operands of | have no fixed order
        // of evaluation.
        const int low = Byte();
        return low | Byte() << 8;
    }

    /// The data of the sub-blocks up to their terminator, joined.
    Bytes SubBlocks()
    {
        Bytes joined;
        // Past the end Byte gives 0, so a chain without a terminator stops here as well.
        while (const uint8_t size = Byte()) {
            const ByteSpan block = Take(size);
            joined.insert(joined.end(), block.begin(), block.end());
        }
        return joined;
    }

    void Rectangle(GifRecord& record)
    {
        for (int* value : {&record.left, &record.top, &record.width, &record.height})
            *value = Word();
    }

    /// The table that a descriptor's flags announce, if any.
    GifColorTable ColorTable(uint8_t flags)
    {
        // The low three bits give 2 << 0 = 2 up to 2 << 7 = 256 colours.
        GifColorTable table{.count = flags & kHasColorTable ? 2 << (flags & 7) : 0};
        // A braced list is evaluated from left to right, which keeps the three bytes of a colour
        // in file order.
        for (int i = 0; i < table.count; ++i)
            table.colors[i] = {Byte(), Byte(), Byte()};
        return table;
    }

private:
    ByteSpan m_rest;
    bool m_bGood = true;
};

/// Expands LZW codes to exactly `count` indices. Memory is taken as the codes deliver, not as the header promises.
std::optional<Bytes> ExpandCodes(ByteSpan data, int rootBits, size_t count)
{
    constexpr int kMaxCodeBits = 12;
    if (rootBits < 1 || rootBits > 8)
        return std::nullopt;
    // With rootBits 2, codes 0 to 3 are plain indices, 4 clears the table, 5 is the end code and 6
    // is the first run.
    const unsigned clearCode = 1u << rootBits;
    const unsigned firstFreeCode = clearCode + 2;

    // Every code stands for a run that is already in the output: one earlier run and the index after it.
    struct Run {
        size_t start, length;
    };
    std::vector<Run> runs;
    Run previous{};
    Bytes output;

    int codeBits = rootBits + 1;
    uint32_t bits = 0;
    int bitCount = 0;
    for (auto next = data.begin(); output.size() < count;) {
        // Codes are packed from the lowest bit up. At most 11 bits are left when a byte is added,
        // so no more than 19 are held.
        for (; bitCount < codeBits && next != data.end(); bitCount += 8)
            bits |= uint32_t{*next++} << bitCount;
        if (bitCount < codeBits)
            return std::nullopt;
        const unsigned code = bits & ((1u << codeBits) - 1);
        bits >>= codeBits;
        bitCount -= codeBits;

        if (code == clearCode) {
            runs.clear();
            previous = {};
            codeBits = rootBits + 1;
            continue;
        }
        // The new run is entered before the code is looked up, because the code may already name
        // it. A full table of 4096 codes stays as it is until the next clear code.
        if (previous.length > 0 && firstFreeCode + runs.size() < 1u << kMaxCodeBits)
            runs.push_back({previous.start, previous.length + 1});

        const size_t start = output.size();
        if (code < clearCode) {
            output.push_back(static_cast<uint8_t>(code));
        } else if (code >= firstFreeCode && code - firstFreeCode < runs.size()) {
            // The last index of the newest run is the first one written here, so it is copied apart.
            const Run run = runs[code - firstFreeCode];
            // With 7 as the output and {0, 2} as the newest run, the copy writes a second 7 and
            // the last step reads that one, giving 7 7 7.
            output.resize(start + run.length);
            std::copy_n(output.begin() + run.start, run.length - 1, output.begin() + start);
            output.back() = output[run.start + run.length - 1];
        } else {
            return std::nullopt; // an unknown code, or the end code too early
        }
        previous = {start, output.size() - start};
        // With rootBits 2, two runs use up codes 6 and 7. The next code may already name run 8, so
        // it must be read with 4 bits.
        if (firstFreeCode + runs.size() >= 1u << codeBits && codeBits < kMaxCodeBits)
            ++codeBits;
    }
    // The last run may reach beyond the count, and the excess is dropped.
    output.resize(count);
    return output;
}

Bytes Deinterlace(const Bytes& stored, size_t width, size_t height)
{
    // Each pair is a first row and a step. Eight rows are stored in the order 0, 4, 2, 6, 1, 3, 5,
    // 7.
    constexpr std::pair<size_t, size_t> kPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    Bytes rows(stored.size());
    auto from = stored.begin();
    for (const auto& [firstRow, step] : kPasses) {
        for (size_t y = firstRow; y < height; y += step, from += width)
            std::copy_n(from, width, rows.begin() + y * width);
    }
    return rows;
}

bool ReadImage(CGifReader& reader, GifRecord& image, uint64_t& pixelsLeft)
{
    reader.Rectangle(image);
    const uint8_t flags = reader.Byte();
    image.isInterlaced = flags & kInterlaced;
    image.localColors = reader.ColorTable(flags);
    const int rootBits = reader.Byte();
    const Bytes codes = reader.SubBlocks();

    const uint64_t count = static_cast<uint64_t>(image.width) * image.height;
    // The pixel budget is shared by the whole file, so many images cannot together exceed what one
    // may have.
    std::optional<Bytes> indices = count <= pixelsLeft ? ExpandCodes(codes, rootBits, count) : std::nullopt;
    if (!indices)
        return false;
    pixelsLeft -= count;
    image.data = image.isInterlaced ? Deinterlace(*indices, image.width, image.height) : std::move(*indices);
    return true;
}

bool ReadPlainText(CGifReader& reader, GifRecord& text)
{
    // A reader of its own confines the fields to the block: fewer than 12 bytes fail the record,
    // and extra ones are skipped.
    CGifReader grid(reader.Take(reader.Byte()));
    grid.Rectangle(text);
    for (int* value : {&text.cellWidth, &text.cellHeight, &text.foregroundIndex, &text.backgroundIndex})
        *value = grid.Byte();
    text.kind = GifRecord::Kind::PlainText;
    text.data = reader.SubBlocks();
    return grid.IsGood();
}

GifControl ParseControl(ByteSpan block)
{
    CGifReader reader(block);
    const uint8_t flags = reader.Byte();
    // The delay comes before the transparent index in the block, but the index is initialised
    // first, so the delay is read ahead of both.
    const int delay = reader.Word();
    return {.transparentIndex = flags & 1 ? reader.Byte() : -1,
            .delay = delay,
            .waitsForInput = (flags & 2) != 0,
            .disposal = flags >> 2 & 7};
}

void ReadRecords(CGifReader& reader, std::vector<GifRecord>& records)
{
    uint64_t pixelsLeft = kMaxPicturePixels;
    GifControl control;
    for (uint8_t mark = reader.Byte(); reader.IsGood() && mark != kTrailer; mark = reader.Byte()) {
        // Bytes that begin no known block are passed over one at a time.
        if (mark != kImage && mark != kExtension)
            continue;
        const uint8_t label = mark == kExtension ? reader.Byte() : 0;
        GifRecord record;
        bool isWhole = true;
        if (mark == kImage) {
            isWhole = ReadImage(reader, record, pixelsLeft);
        } else if (label == kPlainTextLabel) {
            isWhole = ReadPlainText(reader, record);
        } else if (label == kCommentLabel) {
            record.kind = GifRecord::Kind::Comment;
            record.data = reader.SubBlocks();
        } else {
            const Bytes block = reader.SubBlocks();
            if (label == kControlLabel)
                control = ParseControl(block);
            // Skipping to the next mark leaves a pending control in place, so an unknown extension
            // does not use it up.
            continue;
        }
        if (!isWhole || !reader.IsGood())
            return;
        record.control = std::exchange(control, {});
        records.push_back(std::move(record));
    }
}

} // namespace

std::optional<GifScreen> DecodeGif(ByteSpan file)
{
    CGifReader reader(file);
    const std::string_view signature = AsText(reader.Take(6));
    GifScreen screen;
    screen.width = reader.Word();
    screen.height = reader.Word();
    const uint8_t flags = reader.Byte();
    const int backgroundIndex = reader.Byte();
    screen.aspect = reader.Byte();
    // Tested before the global colours are read: a file cut off within them still gives a screen,
    // with no records.
    if (!reader.IsGood() || (signature != "GIF87a" && signature != "GIF89a"))
        return std::nullopt;

    screen.colorResolution = ((flags & 0x70) >> 3) + 1;
    screen.globalColors = reader.ColorTable(flags);
    screen.backgroundIndex = flags & kHasColorTable ? backgroundIndex : -1;
    ReadRecords(reader, screen.records);
    return screen;
}
