// Numbered templates, menus, pictures and strings. res/README.md describes the files.
#pragma once

#include "platform/ui/Menu.h"
#include "platform/ui/Painter.h"

#include <map>
#include <optional>
#include <vector>

/// One line of a dialog template: the dialog itself or one of its controls.
struct CTemplateItem {
    std::string kind;
    int id = 0;
    std::string text;
    CRect rect; ///< in pixels
    std::vector<std::string> flags;

    bool Has(std::string_view flag) const;
};

struct CDialogTemplate {
    CTemplateItem dialog;
    std::vector<CTemplateItem> controls;
};

class CResourceModule;
using HMODULE = std::shared_ptr<const CResourceModule>;

/// A folder laid out like res/, or a single file that is a table of strings.
class CResourceModule {
public:
    /// Null when there is nothing at the path.
    static HMODULE Load(const std::string& path);
    /// The program's own resources.
    static HMODULE Own();

    std::string FindString(int id) const;
    CIcon FindIcon(int id) const;
    CIcon FindBitmap(int id) const;
    CIcon FindCursor(int id) const;
    std::optional<CMenu> FindMenu(int id) const;
    /// Keys by command.
    std::map<int, std::string> FindAccelerators(int id) const;
    std::optional<CDialogTemplate> FindDialog(int id) const;

private:
    std::optional<std::string> ReadNumbered(const std::string& kind, int id) const;
    CIcon FindPicture(const std::string& kind, int id) const;

    std::string m_strFolder; ///< empty for a table of strings
    std::map<int, std::string> m_strings;
    mutable std::map<std::pair<std::string, int>, CIcon> m_pictures; ///< main thread only
};

/// The module that dialogs take their templates from; at first the program's own.
HMODULE GetResourceHandle();
void SetResourceHandle(HMODULE module);
