#pragma once

#include <string>
#include <vector>

class CStringSplitter {
public:
    /// The trimmed parts between delimiters. A delimiter at the very end opens no further part. With a positive
    /// `maximum` the text is split that often at most, and the last part is all the rest.
    static std::vector<std::string> SplitString(std::string_view text, std::string_view delimiter, int maximum = -1);
    /// The text after the last "."; empty when there is none.
    static std::string GetSuffixAfter(std::string_view path);
};
