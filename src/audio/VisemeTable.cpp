/*
 * Holds one global table of 256 numbers, indexed by the byte of a symbol's first character, which
 * a text file fills.
 */
#include "audio/VisemeTable.h"

#include "platform/base/Files.h"
#include "platform/base/Text.h"

#include <array>
#include <atomic>
#include <sstream>

namespace {

constexpr size_t kLongestLine = 199;
constexpr size_t kLongestNumber = 4;

// Each entry is atomic by itself, but the table is not: a lookup during a reload can find 0 for a
// symbol not yet read.
std::array<std::atomic<int>, 256> g_visemes;

} // namespace

bool ReadVisemeTable(const std::string& path)
{
    const std::optional<std::string> text = ReadFileText(path);
    if (!text)
        return false;

    ClearVisemeTable();
    for (const std::string& line : Split(*text, '\n')) {
        std::istringstream tokens(line.substr(0, kLongestLine));
        std::string symbol;
        std::string number;
        tokens >> symbol >> number;
        // The cast keeps a character above 127 from becoming a negative index where char is
        // signed.
        if (!symbol.empty())
            g_visemes[static_cast<uint8_t>(symbol[0])] = ParseInt(number.substr(0, kLongestNumber));
    }
    return true;
}

void ClearVisemeTable()
{
    for (std::atomic<int>& viseme : g_visemes)
        viseme = 0;
}

int LookupViseme(const char* symbol)
{
    return g_visemes[static_cast<uint8_t>(symbol[0])];
}
