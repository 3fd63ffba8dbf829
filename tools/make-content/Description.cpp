#include "Description.h"

#include "platform/base/Files.h"
#include "platform/base/Text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

void Require(bool ok, const std::string& complaint)
{
    if (ok)
        return;
    std::fprintf(stderr, "make-content: %s\n", complaint.c_str());
    std::exit(EXIT_FAILURE);
}

std::vector<double> DescriptionLine::Numbers() const
{
    std::vector<double> numbers;
    for (const std::string& word : words) {
        for (const std::string& part : Split(ReplaceAll(word, ":", ","), ',')) {
            const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), numbers.emplace_back());
            Require(error == std::errc() && *end == '\0', "not a number: " + keyword + " " + word);
        }
    }
    return numbers;
}

std::vector<DescriptionLine> ReadDescription(const std::string& path)
{
    const std::optional<std::string> text = ReadFileText(path);
    Require(text.has_value(), "cannot read " + path);

    std::vector<DescriptionLine> lines;
    for (const std::string& line : Split(*text, '\n')) {
        std::vector<std::string> words = Split(line.substr(0, line.find('#')), ' ');
        std::erase(words, "");
        if (!words.empty())
            lines.push_back({words.front(), {words.begin() + 1, words.end()}});
    }
    return lines;
}
