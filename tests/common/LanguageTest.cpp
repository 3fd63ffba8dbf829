/*
 * Checks text files in several encodings and the language table built on them. Small helpers
 * gather the lines of a text and the matches of a pattern. The shipped table is read in four
 * encodings and compared with the keys that the sources name; made-up tables cover odd rows, bad
 * files, listeners and placeholders.
 */
#include "common/LanguageTable.h"
#include "common/Paths.h"
#include "common/TextFile.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "support/Sandbox.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <regex>
#include <set>
#include <sstream>

using testing::ElementsAre;

namespace {

std::vector<std::string> LinesOf(const std::string& content)
{
    std::stringbuf file(content);
    CTextFileReader reader(file);
    std::vector<std::string> lines;
    for (std::string line; reader.ReadLine(line);)
        lines.push_back(line);
    return lines;
}

// Gives the first group of each match, in the order of the text.
std::vector<std::string> Matches(const std::string& text, const std::regex& pattern)
{
    return {std::sregex_token_iterator(text.begin(), text.end(), pattern, 1), {}};
}

struct CListener : CLanguageTable {
    std::function<void()> told;
    explicit CListener(std::function<void()> told) : told(std::move(told)) {}
    void UpdateLanguage() override { told(); }
};

} // namespace

TEST(TextFile, FindsLinesWhateverEndsThem)
{
    using namespace std::string_literals;
    EXPECT_THAT(LinesOf("a\r\nb\rc\nd"), ElementsAre("a", "b", "c", "d"));
    // Only \r followed by \n is a single end; \n\r is two. An end after the last text adds an
    // empty line.
    EXPECT_THAT(LinesOf("a\r\rb\n\rc\n"), ElementsAre("a", "", "b", "", "c", ""));
    // The s suffix keeps the zero bytes, at which a plain literal would be cut short.
    EXPECT_THAT(LinesOf("\xFF\xFEI\0D\0\r\0\n\0"s), ElementsAre("ID", ""));
    EXPECT_THAT(LinesOf("\xFE\xFF\0I\x65\xE5"s), ElementsAre("I日"));
    // Two of the three bytes of a mark are no mark, so they stay in the text. After a whole mark,
    // the stray byte 0x80 becomes the replacement character.
    EXPECT_THAT(LinesOf("\xEF\xBB\x41"), ElementsAre("\xEF\xBB\x41"));
    EXPECT_THAT(LinesOf("\xEF\xBB\xBF\x80z"), ElementsAre("\uFFFDz"));
    EXPECT_THAT(LinesOf(std::string(5000, 'x')), ElementsAre(std::string(5000, 'x')));
}

TEST(TextFile, ACodePageThatLacksACharacterReportsTheLoss)
{
    std::stringbuf file;
    CTextFileWriter writer(file, TextEncoding::Ansi);
    writer.SetCodePage(1252);
    writer.SetUnknownChar('#');
    writer << u"é";
    EXPECT_FALSE(writer.IsDataLost());
    writer << u"日";
    EXPECT_TRUE(writer.IsDataLost());
    // é is the single byte E9 in code page 1252. 日 has none, so the chosen character stands in for
    // it.
    EXPECT_EQ(file.str(), "\xE9#");

    CTextFileReader reader(file);
    reader.SetCodePage(1252);
    std::u16string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, u"é#");
}

TEST(LanguageTable, TheShippedTableReadsAlikeInAllFourEncodings)
{
    const CTempFolder folder;
    const std::string shipped = ReadFileText(GetProgramFile("language.txt")).value();
    std::vector<std::string> rows = Split(Trim(shipped), '\n');
    // The first row holds headings, not texts to look up.
    rows.erase(rows.begin());

    for (const auto encoding :
         {TextEncoding::Ansi, TextEncoding::Utf16BigEndian, TextEncoding::Utf16LittleEndian, TextEncoding::Utf8}) {
        // The writer is a temporary, gone at the end of the statement, so the file is complete
        // before it is loaded.
        CTextFileWriter(folder.Path("table"), encoding) << shipped;
        for (const int column : {0, 7, 10}) {
            CLanguageTable table;
            ASSERT_TRUE(table.LoadLanguageFile(folder.Path("table"), column));
            for (const std::string& row : rows) {
                const std::vector<std::string> cells = Split(row, '\t');
                // Cell 0 is the key, so column 0 is cell 1. A backslash and n in the file stand
                // for a line break.
                ASSERT_EQ(table.GetLanguageText(cells[0]), ReplaceAll(cells.at(column + 1), "\\n", "\n"));
            }
        }
    }
}

TEST(LanguageTable, TheShippedTableIsWholeAndHasEveryKeyThatTheCodeNames)
{
    const std::regex placeholder("(%.)");
    std::set<std::string> keys;
    for (const std::string& row : Split(Trim(ReadFileText(GetProgramFile("language.txt")).value()), '\n')) {
        const std::vector<std::string> cells = Split(row, '\t');
        ASSERT_EQ(cells.size(), 1 + std::size(kLanguages)) << row;
        EXPECT_TRUE(keys.insert(cells[0]).second) << "twice: " << cells[0];
        for (size_t column = 1; column < cells.size(); ++column) {
            EXPECT_NE(Trim(cells[column]), "") << row;
            // Translations must have the placeholders of the first language in the same order,
            // since values are filled in by position.
            EXPECT_EQ(Matches(cells[column], placeholder), Matches(cells[1], placeholder)) << row;
        }
    }

    const std::regex key(R"re("(IDC?_[A-Z0-9_]+)")re");
    for (const auto& file : std::filesystem::recursive_directory_iterator(SourcePath("src"))) {
        // The walk meets folders too; what cannot be read counts as empty.
        for (const std::string& line : Split(ReadFileText(file.path()).value_or(""), '\n')) {
            // A quick search that spares most lines the slow pattern.
            if (line.find("\"ID") == line.npos)
                continue;
            for (const std::string& named : Matches(line, key))
                EXPECT_TRUE(keys.contains(named)) << named << " of " << file.path();
        }
    }
}

TEST(LanguageTable, ReadsOddRowsAndSurvivesBadFiles)
{
    const CTempFolder folder;
    CLanguageTable table;
    table.SetLanguageFile(folder.Write("odd", "K\theader\nK\told\nk\tA\\n\\t\tB\nno tab\n\tX\tY"));
    // Keys ignore case and the later row wins. \n becomes a line break, but \t stays as two
    // characters.
    EXPECT_EQ(table.GetLanguageText("K"), "A\n\\t");
    // A row without a tab is a text under the empty key. A tab at the start of a row belongs to
    // the key, as the next check shows.
    EXPECT_EQ(table.GetLanguageText(""), "no tab");
    EXPECT_EQ(table.GetLanguageText("\tX"), "Y");
    table.SetLanguageColumn(3); // too few fields: it starts again
    EXPECT_EQ(table.GetLanguageText("K"), "A\n\\t");

    EXPECT_FALSE(table.SetLanguageFile(folder.Path("missing")));
    EXPECT_FALSE(table.SetLanguageFile(folder.Path()));
    // After a failed load the earlier table is still in use.
    EXPECT_NE(table.GetLanguageText("K"), "");
    for (const std::string& garbage : {std::string(), std::string("\xFF\xFE\xD8"), ReadFileText("/bin/sh").value()}) {
        EXPECT_TRUE(table.SetLanguageFile(folder.Write("garbage", garbage)));
        EXPECT_EQ(table.GetLanguageText("ID_PLAY"), "");
    }

    ASSERT_TRUE(table.LoadLanguageFile(folder.Write("long", std::string(3000, '\n') + "last\tin\nlate\tout"), 0));
    EXPECT_EQ(table.GetLanguageText("last"), "in");
    EXPECT_EQ(table.GetLanguageText("late"), "");
}

TEST(LanguageTable, TellsTheNewestListenerFirstAndLetsListenersLeave)
{
    CLanguageTable table;
    std::string told;
    CListener a([&] { told += 'a'; });
    auto b = std::make_unique<CListener>([&] { told += 'b'; });
    CListener c([&] {
        told += 'c';
        // Leaving in the middle of a round must not keep the others from being told.
        table.RemoveLanguageListener(&c);
    });
    for (CListener* listener : {&a, b.get(), &c})
        table.AddLanguageListener(listener);

    table.SetLanguageColumn(1);
    b.reset();
    table.NotifyListeners();
    // The first round tells c, b and a. By the second, c has removed itself and b was destroyed,
    // which leaves a.
    EXPECT_EQ(told, "cbaa");
}

TEST(LanguageTable, AFormatGivesOnlyItsOnePlaceholderAMeaning)
{
    std::string text = "%n%s 100% %d %d";
    FormatInPlace(text, 7);
    // The inserted %s must not be taken for another placeholder, and the number before it filled
    // only the first %d.
    FormatInPlace(text, "%s");
    EXPECT_EQ(text, "%n%s 100% 7 %d");
}
