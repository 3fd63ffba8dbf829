// The program's one table from phoneme symbols to viseme numbers. Only a symbol's first character counts.
#pragma once

#include <string>

/// Reads lines of a symbol and a number; a later line replaces an earlier one. A file that cannot be read gives false
/// and leaves the table as it was.
bool ReadVisemeTable(const std::string& path);
void ClearVisemeTable();

/// 0 for a symbol that the table does not have. Safe on any thread.
int LookupViseme(const char* symbol);
