/*
 * Builds HTML as lines of text: small functions give single tags, and CPageSection puts them
 * together as a heading and tables of labelled rows. A link to an object also writes that object's
 * page, which may link further, so pages are saved recursively. The documents of one such run
 * share a set of saved IDs, which stops the recursion at objects seen before.
 */
#include "imaging/object/HtmlPage.h"

namespace {

constexpr int kSectionBorder = 3;

// "Member data" in Big5.
constexpr std::string_view kMemberCaption = "\xA6\xA8\xAD\xFB\xB8\xEA\xAE\xC6";

std::string Tag(const char* name, bool close)
{
    return std::string(close ? "</" : "<") + name + ">";
}

} // namespace

std::string HtmlBreak()
{
    return "<BR>";
}

std::string HtmlRule()
{
    return "<HR>";
}

std::string HtmlHeading(bool close)
{
    return Tag("H1", close);
}

std::string HtmlTable(bool close, int border)
{
    // The opening leaves the caption open for OpenTable to append its text, so the closing ends
    // the caption before the table.
    return close ? "</CAPTION></TABLE>" : "<TABLE BORDER=\"" + std::to_string(border) + "\"><CAPTION>";
}

std::string HtmlRow(bool close)
{
    return Tag("TR", close);
}

std::string HtmlHeaderCell(bool close)
{
    return Tag("TH", close);
}

std::string HtmlCell(bool close)
{
    return Tag("TD", close);
}

std::string HtmlLink(const std::string& pageName, const std::string& text)
{
    // A bare name such as LmrHTML7 becomes .\LmrHTML7.htm, while a name with a backslash gets no
    // prefix and one with a dot no suffix.
    const char* prefix = pageName.find('\\') == pageName.npos ? ".\\" : "";
    const char* suffix = pageName.find('.') == pageName.npos ? ".htm" : "";
    return "<A HREF=\"" + (prefix + pageName + suffix) + "\">" + text;
}

std::string HtmlEscape(std::string_view text)
{
    std::string escaped;
    for (const char character : text) {
        // Working byte by byte suits Big5, because the second byte of its characters is 0x40 or
        // higher and these four characters lie below that.
        switch (character) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += character;
        }
    }
    return escaped;
}

std::string UIntToText(uint32_t value)
{
    return std::to_string(value);
}

void HtmlDocument::SaveLinkedPage(const std::string& folder, CObject& object)
{
    // The ID goes in before the page is written, so objects that link to each other do not recurse
    // forever.
    if (!m_pSavedIds->insert(object.GetID()).second)
        return;
    HtmlDocument page;
    page.m_pSavedIds = m_pSavedIds;
    object.WriteHTML(folder, page);
    page.SaveToFile(folder + object.GetHTMLFileName());
}

CPageSection::CPageSection(std::string folder, HtmlDocument& page, const ClassRecord& type)
    : m_strFolder(std::move(folder)), m_page(page)
{
    m_page.AddLine(HtmlHeading(false) + type.name + HtmlHeading(true));
    m_page.AddLine(HtmlRule());
    OpenTable(kSectionBorder, kMemberCaption);
}

CPageSection::~CPageSection()
{
    // A section must end before its document is saved, or the table would lack its end.
    CloseTable();
}

void CPageSection::Value(std::string_view label, std::string_view value)
{
    // Label and value are written as they stand, so text with special characters must pass through
    // HtmlEscape first.
    OpenRow();
    Header(label);
    Cell(value);
    CloseRow();
}

void CPageSection::Link(std::string_view label, CObject* object)
{
    Links(label, std::initializer_list<CObject*>{object});
}

void CPageSection::OpenLinkRow(std::string_view label)
{
    OpenRow();
    Header(label);
    m_page.AddLine(HtmlCell(false));
}

void CPageSection::AddLink(CObject* object)
{
    if (object) {
        const std::string pageName = object->GetHTMLFileName();
        m_page.AddLine(HtmlLink(pageName, pageName) + HtmlBreak());
        m_page.SaveLinkedPage(m_strFolder, *object);
    }
}

void CPageSection::CloseLinkRow()
{
    m_page.AddLine(HtmlCell(true));
    CloseRow();
}

void CPageSection::NextTable(std::string_view caption)
{
    CloseTable();
    OpenTable(kSectionBorder, caption);
}

void CPageSection::Header(std::string_view label)
{
    m_page.AddLine(HtmlHeaderCell(false).append(label) + HtmlHeaderCell(true));
}

void CPageSection::Cell(std::string_view value)
{
    m_page.AddLine(HtmlCell(false).append(value) + HtmlCell(true));
}

void CPageSection::OpenTable(int border, std::string_view caption)
{
    m_page.AddLine(HtmlTable(false, border).append(caption));
}
