// The container of models, scripts and packages: a signature, a count, and tagged records (docs/formats.md).
//
// Reading is OpenRead, then NextRecord and exactly one of the Read... calls or SkipRecordData for each record.
// Writing is Create, the Write... calls, then Close, whose result says whether the whole file was written.
// Files come from outside, so no size in one is believed before it was compared with the bytes that are left.
#pragma once

#include "platform/base/Files.h"
#include "platform/base/Handle.h"

#include <array>
#include <string>
#include <string_view>

class CWaveBuffer;
struct ImageRecord;

/// The 16 bytes in front of a record's data, as they are stored.
struct ChunkHeader {
    std::array<char, 4> tag{};
    uint32_t type = 0;
    uint32_t size = 0;
    uint32_t reserved = 0;

    /// Compares the tag without regard to case.
    bool Is(std::string_view name) const;
};

/// How a picture is stored: the top four bits of its record's type.
constexpr uint32_t kStoreRaw = 0;
constexpr uint32_t kStoreJpeg = 0x10000000;

class CChunkFile {
public:
    CChunkFile() = default;
    CChunkFile(const CChunkFile&) = delete;
    ~CChunkFile() { Close(); }

    bool Create(const std::string& path, std::string_view signature);
    bool OpenRead(const std::string& path);
    /// Completes a file that is being written. False when that, or any write before it, failed.
    bool Close();

    std::string GetSignature() const;
    /// As the writer counted: a colour-and-alpha pair can be one record or two.
    uint32_t GetRecordCount() const { return m_header.count; }

    /// Does not skip the data of the record before.
    bool NextRecord(ChunkHeader& header);
    /// After NextRecord has failed, this tells the file's end from a file that was cut off.
    bool IsAtEnd() const { return m_nPosition == m_nLength; }
    bool SkipRecordData(const ChunkHeader& header);
    bool ReadRecordData(const ChunkHeader& header, Bytes& data);
    /// The data up to its first NUL.
    bool ReadTextRecord(const ChunkHeader& header, std::string& text);
    /// Raw or JPEG. A colour-and-alpha pair is read as one picture.
    bool ReadImageRecord(ChunkHeader& header, ImageRecord* image);
    /// Leaves only the writer's code in the header's type.
    bool ReadJpegImage(ChunkHeader& header, ImageRecord* image, int* quality = nullptr);
    bool ReadWaveRecord(const ChunkHeader& header, CWaveBuffer* wave);

    /// Data can also follow in pieces through WriteRaw; FinishRecord then puts its size into the header.
    bool WriteRecord(const ChunkHeader& header, ByteSpan data = {});
    bool WriteRecord(std::string_view tag, ByteSpan data, uint32_t type = 0);
    bool WriteRaw(ByteSpan data);
    bool FinishRecord();
    /// The text with its NUL.
    bool WriteTextRecord(std::string_view tag, const std::string& text);
    /// An empty picture or wave writes nothing and succeeds. `code` is the writer's own, at most 0xFFFF.
    bool WriteImageRecord(std::string_view tag, const ImageRecord* image, uint32_t code = 0,
                          uint32_t storage = kStoreRaw, int quality = 0);
    /// A picture with alpha becomes a colour-and-alpha pair.
    bool WriteJpegImage(std::string_view tag, const ImageRecord* image, uint32_t code, int quality);
    bool WriteWaveRecord(std::string_view tag, CWaveBuffer* wave);
    /// Needs "converter.exe" in the program folder, which is not shipped.
    bool ConvertWavToAmr(std::string_view tag, CWaveBuffer* wave, uint32_t type);

    /// A name that nobody else gets, held by an empty ".tmp" twin until DeleteTempFile. Empty on failure.
    static std::string MakeTempFileName(std::string_view prefix, std::string_view extension = "");
    static void DeleteTempFile(const std::string& path);

private:
    struct FileHeader {
        std::array<char, 4> signature{};
        uint32_t count = 0;
    };
    class CTempFile;

    uint64_t BytesLeft() const { return m_nLength - m_nPosition; }
    bool Read(void* buffer, size_t count);
    bool WriteAt(uint64_t position, ByteSpan data);
    bool WriteFileAsRecord(std::string_view tag, const std::string& path, uint32_t type);
    bool ReadRawImage(const ChunkHeader& header, ImageRecord* image);
    bool ReadOneJpeg(const ChunkHeader& header, ImageRecord* image);
    bool WriteOneJpeg(std::string_view tag, const ImageRecord* image, uint32_t type, int quality);

    CFileDescriptor m_file;
    FileHeader m_header;
    uint64_t m_nPosition = 0;
    uint64_t m_nLength = 0;

    bool m_bWriting = false;
    bool m_bWriteFailed = false;
    ChunkHeader m_record;         ///< the header written last,
    uint64_t m_nDataPosition = 0; ///< and where its data begins; 0 before the first record
};

/// A temporary name that is deleted with the object.
class CChunkFile::CTempFile {
public:
    CTempFile(std::string_view prefix, std::string_view extension) : m_strPath(MakeTempFileName(prefix, extension)) {}
    CTempFile(const CTempFile&) = delete;
    ~CTempFile() { DeleteTempFile(m_strPath); }

    const std::string& Path() const { return m_strPath; }
    bool Write(ByteSpan content) const;

private:
    std::string m_strPath;
};

/// The bytes of a value or an array of fixed layout, for WriteRecord.
template <class T>
ByteSpan BytesOf(const T& value)
{
    static_assert(std::has_unique_object_representations_v<T>);
    return {reinterpret_cast<const uint8_t*>(&value), sizeof value};
}
