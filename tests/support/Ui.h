// The windows of a running program, as a user sees and works them: looked up by a probe inside the program, and clicked
// with the real mouse. What does not appear in time ends the test with an exception that lists what is there.
#pragma once

#include "platform/base/Geometry.h"
#include "support/Process.h"

#include <functional>

/// A window, a control, a menu item, a tab or a line of a list.
struct UiElement {
    std::string kind; ///< the toolkit's class, or "menu item", "tab" or "item"
    int id = 0;       ///< a template's number, a control's id or a menu command
    std::vector<int> parents;
    std::string text;
    std::string tip;
    CRect rect; ///< on the screen
    bool enabled = false;
    bool checked = false;   ///< also a selected tab or line
    int value = 0;          ///< a slider's position, a combo box's selection, a tab's or a line's index
    bool clipped = false;   ///< the text does not fit
    bool pointedAt = false; ///< its window has the mouse
    bool active = false;    ///< its window has the keyboard
};

/// Which element is meant: `1004`, `{129, 1004}` for a control inside that template, or its text.
struct UiQuery {
    UiQuery(int id);
    UiQuery(int parent, int id);
    UiQuery(const std::string& text);
    UiQuery(const char* text) : UiQuery(std::string(text)) {}
    static UiQuery OfKind(const std::string& kind);
    /// The same element, in a certain state.
    UiQuery Where(std::function<bool(const UiElement&)> condition) const;

    std::string description;
    std::function<bool(const UiElement&)> matches;
};

enum class Mouse { Left = 1, Right = 3 };

class CUi {
public:
    /// `program` is the name of its file. It, or its parent, must have been started by a `WithProbe` command.
    explicit CUi(std::string program) : m_strProgram(std::move(program)) {}
    /// The command may begin with words "NAME=value".
    static Command WithProbe(const Command& command);

    /// All that is on the screen now.
    std::vector<UiElement> Elements() const;
    std::optional<UiElement> Find(const UiQuery& query) const;
    /// The texts that do not fit their controls.
    std::vector<std::string> ClippedTexts() const;

    UiElement Await(const UiQuery& query) const;
    void AwaitGone(const UiQuery& query) const;

    /// Waits until the element is there and enabled.
    void Click(const UiQuery& query, Mouse button = Mouse::Left, int times = 1) const;
    /// Waits until the window has the keyboard.
    void Press(const UiQuery& window, const std::string& keys) const;
    /// Brings a tab of a dialog or a page to the front.
    void ShowTab(int dialog, int index) const;
    /// Drags files from another program onto the element. The drop reaches the program a little later.
    void Drop(const UiQuery& query, const std::vector<std::string>& paths) const;
    /// Opens a combo box and clicks one of its lines.
    void Choose(const UiQuery& combo, const std::string& line) const;
    /// Waits for a message box, clicks its button IDOK, IDYES or IDNO and waits until it is gone. Returns its text.
    std::string AnswerMessage(int button) const;

private:
    [[noreturn]] void GiveUp(const std::string& awaited) const;

    std::string m_strProgram;
};

void ClickAt(CPoint point, Mouse button = Mouse::Left, int times = 1);
/// As xdotool names them: "super+z", "Escape".
void PressKeys(const std::string& keys);
/// The whole screen, for a person to look at.
void SaveScreenshot(const std::string& path);
