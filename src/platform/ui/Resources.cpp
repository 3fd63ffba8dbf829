/*
 * Turns a folder of small text files into the strings, menus, keys, dialog templates and pictures
 * that callers ask for by number. Strings are read once, when Load makes a module; menus,
 * accelerators and dialogs are read and parsed anew at each request, while pictures stay in a
 * cache. The texts share one splitting into lines of words, in which a word beyond the end reads
 * as empty. A module made from a single file has no folder, and so finds strings only.
 */
#include "platform/ui/Resources.h"

#include "platform/base/Files.h"
#include "platform/base/Folders.h"
#include "platform/base/Text.h"
#include "platform/ui/Internal.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace {

HMODULE g_resourceHandle;

/// A line of a resource file as its words; a text in double quotes is one word.
struct Line {
    size_t indent = 0;
    std::vector<std::string> words;

    std::string Word(size_t index) const { return index < words.size() ? words[index] : ""; }
    int Number(size_t index) const { return ParseInt(Word(index)); }
};

std::vector<Line> ParseLines(const std::string& content)
{
    std::vector<Line> lines;
    for (const std::string& text : Split(content, '\n')) {
        if (const std::string_view trimmed = Trim(text); trimmed.empty() || trimmed.starts_with('#'))
            continue;
        Line& line = lines.emplace_back(Line{text.find_first_not_of(' ')});
        std::istringstream stream(text);
        // std::quoted keeps the spaces inside a quoted text, and an empty "" still counts as a
        // word, so the words after it keep their positions.
        for (std::string word; stream >> std::quoted(word);)
            line.words.push_back(word);
    }
    return lines;
}

std::map<int, std::string> ParseNumberedTexts(const std::optional<std::string>& content)
{
    std::map<int, std::string> texts;
    for (const Line& line : ParseLines(content.value_or("")))
        texts[line.Number(0)] = line.Word(1);
    return texts;
}

/// kind id "text" left top width height flags...
CTemplateItem ParseItem(const Line& line)
{
    // Template units become pixels: at a font scale of 1, a width of 50 gives 75, and a height of
    // 14 gives 22.75, rounded to 23.
    const auto across = [](int units) { return static_cast<int>(std::lround(units * 6 / 4.0 * FontScale())); };
    const auto down = [](int units) { return static_cast<int>(std::lround(units * 13 / 8.0 * FontScale())); };
    const int left = line.Number(3), top = line.Number(4);
    // The far edges are converted from the sums, not from the sizes, so that neighbours still
    // touch after rounding: left 1 and width 1 give 2 to 3, and an item at 2 starts at 3.
    const CRect rect{across(left), down(top), across(left + line.Number(5)), down(top + line.Number(6))};
    const auto flags = line.words.begin() + std::min<size_t>(7, line.words.size());
    return {line.Word(0), line.Number(1), line.Word(2), rect, {flags, line.words.end()}};
}

/// command "text", with a sub-menu's items indented below it. Takes the lines at the indent of the first.
CMenu ParseMenu(std::span<const Line>& lines)
{
    CMenu menu;
    const size_t indent = lines.empty() ? 0 : lines.front().indent;
    // The span is the caller's own, so each level goes on where the deeper one stopped: with
    // indents 0, 4, 4, 0 the inner call takes the two middle lines and the outer call the last.
    while (!lines.empty() && lines.front().indent == indent) {
        menu.AppendMenu(lines.front().Number(0), lines.front().Word(1));
        lines = lines.subspan(1);
        if (!lines.empty() && lines.front().indent > indent)
            menu.items.back().subMenu = ParseMenu(lines);
    }
    return menu;
}

} // namespace

bool CTemplateItem::Has(std::string_view flag) const
{
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

HMODULE CResourceModule::Load(const std::string& path)
{
    if (!FolderExists(path) && !FileExists(path))
        return nullptr;
    auto module = std::make_shared<CResourceModule>();
    if (FolderExists(path))
        module->m_strFolder = JoinPath(path, "");
    module->m_strings = ParseNumberedTexts(ReadFileText(FolderExists(path) ? JoinPath(path, "strings.txt") : path));
    return module;
}

HMODULE CResourceModule::Own()
{
    // Loaded at the first call and only then: if the folder is missing at that moment, this stays
    // null.
    static const HMODULE s_module = Load(FolderOf(ProgramPath()) + "res");
    return s_module;
}

std::string CResourceModule::FindString(int id) const
{
    const auto found = m_strings.find(LowWord(id));
    return found == m_strings.end() ? "" : found->second;
}

CIcon CResourceModule::FindIcon(int id) const
{
    return FindPicture("icons", id);
}

CIcon CResourceModule::FindBitmap(int id) const
{
    return FindPicture("bitmaps", id);
}

CIcon CResourceModule::FindCursor(int id) const
{
    return FindPicture("cursors", id);
}

std::optional<CMenu> CResourceModule::FindMenu(int id) const
{
    const std::optional<std::string> content = ReadNumbered("menus", id);
    if (!content)
        return std::nullopt;
    const std::vector<Line> lines = ParseLines(*content);
    std::span rest(lines);
    return ParseMenu(rest);
}

std::map<int, std::string> CResourceModule::FindAccelerators(int id) const
{
    return ParseNumberedTexts(ReadNumbered("accelerators", id));
}

std::optional<CDialogTemplate> CResourceModule::FindDialog(int id) const
{
    const std::vector<Line> lines = ParseLines(ReadNumbered("dialogs", id).value_or(""));
    if (lines.empty())
        return std::nullopt;
    CDialogTemplate layout{ParseItem(lines.front())};
    std::transform(lines.begin() + 1, lines.end(), std::back_inserter(layout.controls), ParseItem);
    return layout;
}

std::optional<std::string> CResourceModule::ReadNumbered(const std::string& kind, int id) const
{
    if (m_strFolder.empty())
        return std::nullopt;
    // The dash ends the number, so 12 does not match a file of 120. The rest of the name is free,
    // and of several matches the first listed is taken.
    const std::vector<std::string> files = ListFiles(m_strFolder + kind, Format("%d-*", LowWord(id)));
    return files.empty() ? std::nullopt : ReadFileText(files.front());
}

CIcon CResourceModule::FindPicture(const std::string& kind, int id) const
{
    // The entry is made before the search, so a picture that is not found is not searched for
    // again, and aliases that lead back to each other end at the empty entry. The reference
    // outlasts the recursion below, as a map does not move its entries.
    const auto [entry, isNew] = m_pictures.try_emplace({kind, id});
    CIcon& icon = entry->second;
    if (!isNew || m_strFolder.empty())
        return icon;

    if (const std::optional<std::string> svg = ReadNumbered(kind, id))
        return icon = {std::make_shared<const std::string>(*svg)};
    // An id without a file can borrow a picture: the line `7 3 greyed` shows picture 3 greyed
    // under id 7. Only the drawing is taken over, not whether picture 3 is itself greyed.
    for (const Line& line : ParseLines(ReadFileText(m_strFolder + kind + "/aliases.txt").value_or("")))
        if (line.Number(0) == LowWord(id))
            icon = {FindPicture(kind, line.Number(1)).svg, {}, line.Word(2) == "greyed"};
    return icon;
}

HMODULE GetResourceHandle()
{
    return g_resourceHandle ? g_resourceHandle : CResourceModule::Own();
}

void SetResourceHandle(HMODULE module)
{
    g_resourceHandle = std::move(module);
}
