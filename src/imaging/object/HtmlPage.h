// The HTML pages on which objects show their members. The pages are Big5 text.
#pragma once

#include "imaging/object/Object.h"
#include "imaging/object/TextDocument.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

std::string HtmlBreak();
std::string HtmlRule();
std::string HtmlHeading(bool close);
std::string HtmlTable(bool close, int border = 0); // the opening ends where the caption begins
std::string HtmlRow(bool close);
std::string HtmlHeaderCell(bool close);
std::string HtmlCell(bool close);
std::string HtmlLink(const std::string& pageName, const std::string& text);
std::string HtmlEscape(std::string_view text);
std::string UIntToText(uint32_t value);

class HtmlDocument : public TextDocument {
public:
    /// Saves the page of `object`, and so those that it links to. An object that is reached along
    /// several paths from this document is written once.
    void SaveLinkedPage(const std::string& folder, CObject& object);

private:
    using IdSet = std::unordered_set<uint32_t>;
    std::shared_ptr<IdSet> m_pSavedIds = std::make_shared<IdSet>();
};

/// One class's part of a page: a heading, a rule and a table that is closed when the section ends.
class CPageSection {
public:
    CPageSection(std::string folder, HtmlDocument& page, const ClassRecord& type);
    CPageSection(const CPageSection&) = delete;
    CPageSection& operator=(const CPageSection&) = delete;
    ~CPageSection();

    /// A row with a label and a value.
    void Value(std::string_view label, std::string_view value);

    /// A row of links to the objects that are not null, whose pages are saved too.
    template <class Objects>
    void Links(std::string_view label, const Objects& objects)
    {
        OpenLinkRow(label);
        for (CObject* object : objects)
            AddLink(object);
        CloseLinkRow();
    }
    void Link(std::string_view label, CObject* object);
    void OpenLinkRow(std::string_view label);
    void CloseLinkRow();

    /// A row that holds a table of its own, whose rows `addRows` writes.
    template <class AddRows>
    void InnerTable(std::string_view caption, AddRows addRows)
    {
        OpenRow();
        OpenTable(2, caption);
        addRows();
        CloseTable();
        CloseRow();
    }

    /// An inner table that numbers the elements of an array.
    template <class T, class ToText>
    void Array(std::string_view caption, const std::vector<T>& elements, ToText toText)
    {
        InnerTable(caption, [&] {
            for (size_t i = 0; i < elements.size(); ++i)
                Value(UIntToText(i), toText(elements[i]));
        });
    }

    /// Ends the table and begins another one.
    void NextTable(std::string_view caption);

    void OpenRow() { m_page.AddLine(HtmlRow(false)); }
    void CloseRow() { m_page.AddLine(HtmlRow(true)); }
    void Header(std::string_view label);
    void Cell(std::string_view value);

private:
    void OpenTable(int border, std::string_view caption);
    void CloseTable() { m_page.AddLine(HtmlTable(true)); }
    void AddLink(CObject* object);

    std::string m_strFolder;
    HtmlDocument& m_page;
};
