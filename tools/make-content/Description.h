// The small text files beside the art: on every line a keyword and its values. "#" starts a comment.
#pragma once

#include <string>
#include <vector>

/// Ends the tool with a message unless the step went well.
void Require(bool ok, const std::string& complaint);

struct DescriptionLine {
    std::string keyword;
    std::vector<std::string> words;

    /// Every number of the line, whether blanks, commas or colons stand between them.
    std::vector<double> Numbers() const;
};

std::vector<DescriptionLine> ReadDescription(const std::string& path);
