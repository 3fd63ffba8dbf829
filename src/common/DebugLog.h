#pragma once

#include <string>

/// The debug log is switched off: it creates no file and keeps no line.
class CDebugLog {
public:
    static void Open(const std::string& /*path*/) {}
    static void Write(const std::string& /*line*/) {}
    static void Close() {}
};
