/*
 * Reads and writes tagged records with positioned calls, keeping the place in the file itself in
 * m_nPosition. A new file starts with a header whose count is 0; the count grows in memory and is
 * stored by Close, so a writer must check that result. A failed write is remembered until then.
 * When reading, every size is held against the bytes left before anything is allocated or moved.
 * Temporary files get names claimed by creating a twin file.
 */
#include "content/ChunkFile.h"

#include "platform/base/Folders.h"
#include "platform/base/Text.h"

#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

static_assert(std::endian::native == std::endian::little, "headers are stored as they lie in memory");
// Guards against padding, since the struct is read and written as one block.
static_assert(sizeof(ChunkHeader) == 16);

namespace {

constexpr std::string_view kTwinExtension = ".tmp";

// Without a NUL, find gives npos and the whole text is kept, as with a tag that fills all four
// bytes.
std::string_view UpToNul(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

std::string_view FieldText(const std::array<char, 4>& field)
{
    return UpToNul({field.data(), field.size()});
}

// Cuts the text at four characters and fills a shorter one with zeros.
std::array<char, 4> MakeField(std::string_view text)
{
    std::array<char, 4> field{};
    text.copy(field.data(), field.size());
    return field;
}

} // namespace

// The name is cut like a stored tag, so "PICTURE" matches a record tagged "PICT".
bool ChunkHeader::Is(std::string_view name) const
{
    return EqualsNoCase(FieldText(tag), FieldText(MakeField(name)));
}

bool CChunkFile::Create(const std::string& path, std::string_view signature)
{
    Close();
    m_file = CFileDescriptor(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666));
    m_header = {MakeField(signature), 0};
    // Must be set before WriteRaw, as WriteAt refuses to write without it. A failed open leaves it
    // false, so that error takes the same way out.
    m_bWriting = bool(m_file);
    if (WriteRaw(BytesOf(m_header)))
        return true;
    Close();
    return false;
}

bool CChunkFile::OpenRead(const std::string& path)
{
    Close();
    // Without O_NONBLOCK, opening a pipe would wait for its writer.
    m_file = CFileDescriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    m_header = {};
    // Anything but a regular file keeps the length 0 that Close has set, and reading the header
    // then fails.
    if (struct stat status{}; m_file && fstat(m_file.Get(), &status) == 0 && S_ISREG(status.st_mode))
        m_nLength = status.st_size;
    if (Read(&m_header, sizeof m_header))
        return true;
    Close();
    return false;
}

bool CChunkFile::Close()
{
    // The header with the final count goes in before the sync, so both reach the disk. After a
    // failed write it is left alone, and the file keeps its count of 0. A file open for reading,
    // or none, gives true.
    bool whole = !m_bWriting || (!m_bWriteFailed && WriteAt(0, BytesOf(m_header)) && fdatasync(m_file.Get()) == 0);
    if (m_file && !m_file.Close())
        whole = false;
    m_bWriting = m_bWriteFailed = false;
    m_nPosition = m_nLength = m_nDataPosition = 0;
    return whole;
}

std::string CChunkFile::GetSignature() const
{
    return std::string(FieldText(m_header.signature));
}

// All or nothing for m_nPosition: it moves only after the full count was read. That lets IsAtEnd
// detect a cut-off file: with 10 bytes left a 16-byte header fails, and the position is still
// short of the length.
bool CChunkFile::Read(void* buffer, size_t count)
{
    if (count > BytesLeft())
        return false;
    for (size_t done = 0; done < count;) {
        const ssize_t got = pread(m_file.Get(), static_cast<char*>(buffer) + done, count - done, m_nPosition + done);
        if (got > 0)
            done += got;
        else if (got == 0 || errno != EINTR)
            return false;
    }
    m_nPosition += count;
    return true;
}

bool CChunkFile::NextRecord(ChunkHeader& header)
{
    return Read(&header, sizeof header);
}

bool CChunkFile::SkipRecordData(const ChunkHeader& header)
{
    // Moving past the end would make the unsigned BytesLeft wrap to a huge number.
    if (header.size > BytesLeft())
        return false;
    m_nPosition += header.size;
    return true;
}

bool CChunkFile::ReadRecordData(const ChunkHeader& header, Bytes& data)
{
    // Read checks this too, but only after resize would have allocated up to 4 GB for a false
    // size.
    if (header.size > BytesLeft())
        return false;
    data.resize(header.size);
    return Read(data.data(), data.size());
}

bool CChunkFile::ReadTextRecord(const ChunkHeader& header, std::string& text)
{
    Bytes data;
    if (!ReadRecordData(header, data))
        return false;
    text = UpToNul(AsText(data));
    return true;
}

// Leaves m_nPosition alone, so that Close and FinishRecord can patch headers that were written
// earlier.
bool CChunkFile::WriteAt(uint64_t position, ByteSpan data)
{
    if (!m_bWriting)
        return false;
    for (size_t done = 0; done < data.size();) {
        const ssize_t put = pwrite(m_file.Get(), data.data() + done, data.size() - done, position + done);
        if (put > 0) {
            done += put;
        } else if (put == 0 || errno != EINTR) {
            // Stays set until Close, which then reports the file as incomplete even if later
            // writes succeed.
            m_bWriteFailed = true;
            return false;
        }
    }
    return true;
}

bool CChunkFile::WriteRaw(ByteSpan data)
{
    if (!WriteAt(m_nPosition, data))
        return false;
    // Writing only appends, so the length always equals the position.
    m_nLength = m_nPosition += data.size();
    return true;
}

bool CChunkFile::WriteRecord(const ChunkHeader& header, ByteSpan data)
{
    if (!WriteRaw(BytesOf(header)))
        return false;
    // Kept for FinishRecord, which may have to store this header again with another size.
    m_record = header;
    m_nDataPosition = m_nPosition;
    if (!WriteRaw(data))
        return false;
    // Counted once the data given here is written; pieces added through WriteRaw do not count
    // again.
    ++m_header.count;
    return true;
}

bool CChunkFile::WriteRecord(std::string_view tag, ByteSpan data, uint32_t type)
{
    // Data too long for the 32-bit size is refused before anything is written, so the file stays
    // usable.
    return data.size() <= std::numeric_limits<uint32_t>::max() &&
           WriteRecord({MakeField(tag), type, uint32_t(data.size())}, data);
}

// Takes everything written since the header as the record's data. For a first record the header
// lies at 8 and the data at 24; with the position at 124 the size becomes 100 and the header is
// rewritten at 8.
bool CChunkFile::FinishRecord()
{
    if (m_nDataPosition == 0)
        return false;
    m_record.size = uint32_t(m_nPosition - m_nDataPosition);
    return WriteAt(m_nDataPosition - sizeof m_record, BytesOf(m_record));
}

bool CChunkFile::WriteTextRecord(std::string_view tag, const std::string& text)
{
    return WriteRecord(tag, AsBytes({text.c_str(), text.size() + 1}));
}

bool CChunkFile::WriteFileAsRecord(std::string_view tag, const std::string& path, uint32_t type)
{
    const std::optional<Bytes> content = ReadFileBytes(path);
    return content && WriteRecord(tag, *content, type);
}

std::string CChunkFile::MakeTempFileName(std::string_view prefix, std::string_view extension)
{
    static std::atomic<unsigned> s_nNames;
    const std::string folder = PrivateTempFolder() + "ZQTMP/VV/";
    CreateFolders(folder);
    do {
        // Process id and counter in hexadecimal: id 4660 and count 10 give "1234000A".
        const std::string stem = folder + std::string(prefix) + Format("%X%04X", getpid(), s_nNames++);
        const std::string twin = stem + std::string(kTwinExtension);
        // O_EXCL makes creating the twin the claim on the name. An existing twin leads to the next
        // number; any other error ends the loop. With another extension, only the twin exists so
        // far.
        if (CFileDescriptor(open(twin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)))
            return extension.empty() ? twin : stem + std::string(extension);
    } while (errno == EEXIST);
    return "";
}

void CChunkFile::DeleteTempFile(const std::string& path)
{
    if (path.empty())
        return;
    // The file goes before its twin, so the name stays claimed until it is free: first "x.wav",
    // then "x.tmp".
    RemoveFile(path);
    if (const std::string extension = ExtensionOf(path); extension != kTwinExtension)
        RemoveFile(path.substr(0, path.size() - extension.size()).append(kTwinExtension));
}

bool CChunkFile::CTempFile::Write(ByteSpan content) const
{
    // Not ReplaceFile: a file that lives for a moment need not wait for the disk.
    const CHandle<FILE, fclose> file(fopen(m_strPath.c_str(), "wbe"));
    // fwrite may only fill a buffer, so a full disk can first show up in the flush.
    return file && fwrite(content.data(), 1, content.size(), file.get()) == content.size() && fflush(file.get()) == 0;
}
