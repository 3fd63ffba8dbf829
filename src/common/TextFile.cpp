/*
 * Turns the bytes of a text file into lines and back, in UTF-8, UTF-16 of either byte order, or
 * the plain bytes of a code page. A reader first looks for a byte order mark, then joins bytes
 * into UTF-16 units and units into lines; a writer puts out the mark and goes the opposite way.
 * Widen and Narrow convert between UTF-16 and the code page of the caller's narrow strings. The
 * file is either owned here or a stream buffer that the caller lends and must keep alive until
 * Close.
 */
#include "common/TextFile.h"

#include "platform/base/Files.h"
#include "platform/base/Handle.h"
#include "platform/base/Text.h"

#include <bit>
#include <fstream>
#include <iconv.h>

namespace {

constexpr unsigned kUtf8CodePage = 65001;

bool IsUtf8(unsigned codePage)
{
    return codePage == 0 || codePage == kUtf8CodePage;
}

/// Nothing when the text is not valid, or cannot be said in the other character set.
std::optional<std::string> Recode(std::string text, const std::string& from, const std::string& to)
{
    constexpr size_t kLongestCharacter = 4;
    const iconv_t opened = iconv_open(to.c_str(), from.c_str());
    if (opened == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    const CHandle<void, iconv_close> converter(opened);

    // Four bytes are set aside for each byte of input, and what iconv left unused is cut off at
    // the end.
    std::string result(text.size() * kLongestCharacter, '\0');
    char *in = text.data(), *out = result.data();
    size_t inLeft = text.size(), outLeft = result.size();
    if (iconv(converter.get(), &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1))
        return std::nullopt;
    return result.substr(0, result.size() - outLeft);
}

// The bytes of one unit. U+20AC becomes 20 AC in big-endian, AC 20 in little-endian, and E2 82 AC
// in UTF-8.
std::string EncodeUnit(char16_t unit, TextEncoding encoding)
{
    const auto bytes = [](auto... values) { return std::string{static_cast<char>(values)...}; };
    if (encoding == TextEncoding::Utf16BigEndian)
        return bytes(unit >> 8, unit);
    if (encoding == TextEncoding::Utf16LittleEndian)
        return bytes(unit, unit >> 8);
    if (unit < 0x80)
        return bytes(unit);
    if (unit < 0x800)
        return bytes(0xC0 | unit >> 6, 0x80 | (unit & 0x3F));
    return bytes(0xE0 | unit >> 12, 0x80 | (unit >> 6 & 0x3F), 0x80 | (unit & 0x3F));
}

} // namespace

CTextFile::CTextFile(const std::string& path, bool writing) : m_pOwnFile(std::make_unique<std::filebuf>())
{
    if (writing || FileExists(path))
        m_pFile = m_pOwnFile->open(path, std::ios::binary | (writing ? std::ios::out : std::ios::in));
}

CTextFile::CTextFile(std::streambuf& file) : m_pFile(&file) {}

CTextFile::~CTextFile() = default;

void CTextFile::Close()
{
    m_pFile = nullptr;
    m_pOwnFile.reset();
}

std::u16string CTextFile::Widen(std::string_view text) const
{
    if (IsUtf8(m_nCodePage))
        return Utf8ToUtf16(text);
    return Utf8ToUtf16(Recode(std::string(text), Format("CP%u", m_nCodePage), "UTF-8").value_or(""));
}

std::string CTextFile::Narrow(std::u16string_view text)
{
    if (IsUtf8(m_nCodePage))
        return Utf16ToUtf8(text);

    std::string result;
    // Converted unit by unit, so that one the code page lacks costs only itself: with code page
    // 1252 and m_cUnknown 0, "a", U+4E2D, "b" becomes "a?b" and m_bDataLost is set.
    for (const char16_t& unit : text) {
        const auto narrow = Recode(Utf16ToUtf8({&unit, 1}), "UTF-8", Format("CP%u", m_nCodePage));
        m_bDataLost |= !narrow;
        result += narrow.value_or(std::string(1, m_cUnknown ? m_cUnknown : '?'));
    }
    return result;
}

CTextFileReader::CTextFileReader(const std::string& path) : CTextFile(path, false)
{
    DetectEncoding();
}

CTextFileReader::CTextFileReader(std::streambuf& file) : CTextFile(file)
{
    DetectEncoding();
}

// A mark that matches stays consumed, so the first line starts after it. Otherwise the bytes were
// text: Rewind gives them back and clears the end flag that a file of fewer than two bytes has
// set.
void CTextFileReader::DetectEncoding()
{
    const char16_t first = ReadByte();
    const char16_t second = ReadByte();
    if (first == 0xFF && second == 0xFE)
        m_encoding = TextEncoding::Utf16LittleEndian;
    else if (first == 0xFE && second == 0xFF)
        m_encoding = TextEncoding::Utf16BigEndian;
    else if (first == 0xEF && second == 0xBB && ReadByte() == 0xBF)
        m_encoding = TextEncoding::Utf8;
    else
        Rewind();
}

void CTextFileReader::Rewind()
{
    if (IsOpen())
        m_pFile->pubseekpos(0, std::ios::in);
    // A "\r" left over from before would make the next line drop a "\n" at its start.
    m_terminator.reset();
    m_bEof = false;
}

char16_t CTextFileReader::ReadByte()
{
    const int byte = IsOpen() ? m_pFile->sbumpc() : EOF;
    m_bEof |= byte == EOF;
    return byte == EOF ? 0 : byte;
}

char16_t CTextFileReader::ReadUnit()
{
    const char16_t first = ReadByte();
    if (m_encoding == TextEncoding::Utf16BigEndian)
        return first << 8 | ReadByte();
    if (m_encoding == TextEncoding::Utf16LittleEndian)
        return first | ReadByte() << 8;

    // The leading one bits give the length of the sequence. 0xE2 has three, so its low four bits,
    // 2, are kept; 0x82 and 0xAC then add six bits each: 0x2, 0x82, 0x20AC.
    const int length = std::countl_one(static_cast<uint8_t>(first));
    if (m_encoding == TextEncoding::Ansi || length == 0)
        return first;
    if (length != 2 && length != 3)
        return u'\uFFFD';
    char16_t unit = first & (0x7F >> length);
    for (int i = 1; i < length; ++i)
        unit = unit << 6 | (ReadByte() & 0x3F);
    return unit;
}

std::u16string CTextFileReader::ReadUnitsOfLine()
{
    char16_t unit = ReadUnit();
    // A "\r" ends a line at once, and the "\n" of a pair is dropped here by the next call.
    // "a\r\nb" thus gives "a" and "b", with no empty line between.
    if (m_terminator == u'\r' && unit == u'\n')
        unit = ReadUnit();

    std::u16string units;
    for (; unit != u'\r' && unit != u'\n' && !m_bEof; unit = ReadUnit())
        units += unit;
    m_terminator = unit;
    return units;
}

bool CTextFileReader::ReadLine(std::string& line)
{
    if (Eof())
        return false;
    const std::u16string units = ReadUnitsOfLine();
    line = m_encoding == TextEncoding::Ansi ? std::string(units.begin(), units.end()) : Narrow(units);
    return true;
}

bool CTextFileReader::ReadLine(std::u16string& line)
{
    if (Eof())
        return false;
    const std::u16string units = ReadUnitsOfLine();
    line = m_encoding == TextEncoding::Ansi ? Widen(std::string(units.begin(), units.end())) : units;
    return true;
}

bool CTextFileReader::Read(std::string& text, std::string_view separator)
{
    text.clear();
    ReadLine(text);
    for (std::string line; ReadLine(line);)
        text.append(separator).append(line);
    return IsOpen();
}

CTextFileWriter::CTextFileWriter(const std::string& path, TextEncoding encoding) : CTextFile(path, true)
{
    Begin(encoding);
}

CTextFileWriter::CTextFileWriter(std::streambuf& file, TextEncoding encoding) : CTextFile(file)
{
    Begin(encoding);
}

CTextFileWriter::~CTextFileWriter()
{
    // The base class does not flush, so without this call a lent buffer could keep text that was
    // never synced.
    Close();
}

void CTextFileWriter::Begin(TextEncoding encoding)
{
    // Set before the mark is written, since Write chooses the mark's bytes by it.
    m_encoding = encoding;
    if (encoding != TextEncoding::Ansi)
        Write(u'\uFEFF');
}

void CTextFileWriter::Close()
{
    if (IsOpen())
        m_pFile->pubsync();
    CTextFile::Close();
}

CTextFileWriter& CTextFileWriter::Write(std::string_view text)
{
    // The two overloads hand over to each other on opposite conditions, so a text is converted
    // once at most and cannot go round in circles.
    if (m_encoding != TextEncoding::Ansi)
        return Write(Widen(text));
    WriteBytes(text);
    return *this;
}

CTextFileWriter& CTextFileWriter::Write(std::u16string_view text)
{
    if (m_encoding == TextEncoding::Ansi)
        return Write(Narrow(text));
    for (const char16_t unit : text)
        WriteBytes(EncodeUnit(unit, m_encoding));
    return *this;
}

void CTextFileWriter::WriteBytes(std::string_view bytes)
{
    if (IsOpen())
        m_pFile->sputn(bytes.data(), bytes.size());
}
