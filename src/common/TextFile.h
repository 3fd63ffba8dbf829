// Line-oriented text files in four encodings, told apart by their byte-order mark.
//
// Narrow strings are in the file's code page. That is 0 at first, which stands for the system's: UTF-8.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

enum class TextEncoding { Ansi, Utf16BigEndian, Utf16LittleEndian, Utf8 };

class CTextFile {
public:
    virtual ~CTextFile();

    bool IsOpen() const { return m_pFile != nullptr; }
    /// A file that the caller handed in stays open.
    virtual void Close();

    TextEncoding GetEncoding() const { return m_encoding; }
    void SetCodePage(unsigned codePage) { m_nCodePage = codePage; }
    unsigned GetCodePage() const { return m_nCodePage; }
    /// What stands for a character that the code page lacks; 0 for "?".
    void SetUnknownChar(char unknown) { m_cUnknown = unknown; }
    bool IsDataLost() const { return m_bDataLost; }
    void ResetDataLost() { m_bDataLost = false; }

protected:
    CTextFile(const std::string& path, bool writing);
    explicit CTextFile(std::streambuf& file);

    std::u16string Widen(std::string_view text) const;
    std::string Narrow(std::u16string_view text);

    std::streambuf* m_pFile = nullptr;
    TextEncoding m_encoding = TextEncoding::Ansi;

private:
    std::unique_ptr<std::filebuf> m_pOwnFile;
    unsigned m_nCodePage = 0;
    char m_cUnknown = 0;
    bool m_bDataLost = false;
};

class CTextFileReader : public CTextFile {
public:
    explicit CTextFileReader(const std::string& path);
    explicit CTextFileReader(std::streambuf& file);

    bool Eof() const { return m_bEof || !IsOpen(); }
    /// A line without its CR LF, CR or LF; false at the end. A final line break is followed by one empty line.
    bool ReadLine(std::string& line);
    bool ReadLine(std::u16string& line);
    /// The rest of the file, with the separator between its lines. False when no file is open.
    bool Read(std::string& text, std::string_view separator);
    /// To the very start: the byte-order mark is then read as text.
    void Rewind();

private:
    void DetectEncoding();
    char16_t ReadByte();
    char16_t ReadUnit();
    /// Bytes for TextEncoding::Ansi, else characters.
    std::u16string ReadUnitsOfLine();

    bool m_bEof = false;
    std::optional<char16_t> m_terminator; ///< what ended the previous line
};

class CTextFileWriter : public CTextFile {
public:
    CTextFileWriter(const std::string& path, TextEncoding encoding);
    CTextFileWriter(std::streambuf& file, TextEncoding encoding);
    ~CTextFileWriter() override;

    CTextFileWriter& Write(std::string_view text);
    CTextFileWriter& Write(std::u16string_view text);
    CTextFileWriter& Write(char c) { return Write(std::string_view(&c, 1)); }
    CTextFileWriter& Write(char16_t c) { return Write(std::u16string_view(&c, 1)); }
    CTextFileWriter& operator<<(const auto& text) { return Write(text); }
    void WriteEndl() { Write("\r\n"); }
    void Close() override;

private:
    void Begin(TextEncoding encoding);
    void WriteBytes(std::string_view bytes);
};
