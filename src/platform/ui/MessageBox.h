// The desktop's own small dialogs. Each is modal to its owner, which may be null.
#pragma once

#include "platform/ui/Message.h"

#include <optional>
#include <vector>

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

constexpr UINT MB_OK = 0x00;
constexpr UINT MB_YESNO = 0x04;
constexpr UINT MB_ICONEXCLAMATION = 0x30;

/// IDOK, or IDYES or IDNO.
int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags = MB_OK);

/// Lets the user choose existing files; none when cancelled. The filter is "Name|*.a;*.b|Next name|*.c|".
std::vector<std::string> ChooseFiles(HWND owner, const std::string& filter, const std::string& folder);
