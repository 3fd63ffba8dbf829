/*
 * Sees a program's windows through a probe plug-in that Qt loads into it, and works them with
 * mouse and keys as a user does. Each look connects to the probe's socket, reads one report and
 * parses it into elements, which are therefore snapshots that may be out of date a moment later.
 * The waiting methods ask for a new report at every poll and throw, with a list of what is shown,
 * when they give up. Input goes to screen positions and not to the program itself, so it matters
 * what lies on top and which window is active.
 */
#include "support/Ui.h"

#include "platform/base/Files.h"
#include "platform/base/Handle.h"
#include "platform/base/Text.h"
#include "support/Wait.h"

#include <algorithm>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

/// Empty when nobody listens there, or the program does not answer.
std::string ReadProbe(const std::string& path)
{
    const CFileDescriptor probe(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // The limit keeps a stopped program from blocking a read for good. It is cut to whole seconds,
    // and a value below one would become 0, which means no limit.
    const timeval patience{std::chrono::duration_cast<std::chrono::seconds>(kPatience).count(), 0};
    setsockopt(probe.Get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    sockaddr_un address{AF_UNIX};
    // The last byte of the zeroed address stays free, so the path is always terminated.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (connect(probe.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return {};

    std::string report;
    char block[4096];
    // The report ends when the program closes the connection. A timeout ends the loop as well, and
    // what came before it is returned.
    for (ssize_t size = 0; (size = read(probe.Get(), block, sizeof block)) > 0;)
        report.append(block, size);
    return report;
}

std::optional<UiElement> ParseElement(const std::string& line)
{
    const std::vector<std::string> fields = Split(line, '\x1F');
    // This also drops an empty piece, such as one after the last separator.
    if (fields.size() != 15)
        return std::nullopt;
    const auto number = [&](size_t index) { return ParseInt(fields[index]); };
    std::vector<int> parents;
    std::ranges::transform(Split(fields[1], ' '), std::back_inserter(parents), ParseInt);
    // The values go in by position, so they follow the order of UiElement's members and not that
    // of the report, which has the id in field 4.
    return UiElement{fields[0],       number(4),       parents,
                     fields[2],       fields[3],       CRect::At({number(5), number(6)}, {number(7), number(8)}),
                     number(9) != 0,  number(10) != 0, number(11),
                     number(12) != 0, number(13) != 0, number(14) != 0};
}

CPoint ClickPointOf(const UiElement& element)
{
    // Only the box and the text of a check box take clicks, and they are at its left.
    const bool hasBox = element.kind == "QCheckBox" || element.kind == "QRadioButton";
    // For a rectangle from 100 to 300, a check box is clicked at x = 106 and a button at 200.
    return {hasBox ? element.rect.left + 6 : element.rect.Center().x, element.rect.Center().y};
}

} // namespace

UiQuery::UiQuery(int id) : description(std::to_string(id)), matches([=](const UiElement& e) { return e.id == id; }) {}

// The parent may stand anywhere in the element's list, so elements nested deeper are found too.
UiQuery::UiQuery(int parent, int id)
    : description(Format("%d in %d", id, parent)),
      matches([=](const UiElement& e) { return e.id == id && std::ranges::count(e.parents, parent) > 0; })
{
}

UiQuery::UiQuery(const std::string& text)
    : description('"' + text + '"'), matches([=](const UiElement& e) { return e.text == text; })
{
}

UiQuery UiQuery::OfKind(const std::string& kind)
{
    UiQuery query(kind);
    query.matches = [=](const UiElement& e) { return e.kind == kind; };
    return query;
}

UiQuery UiQuery::Where(std::function<bool(const UiElement&)> condition) const
{
    UiQuery query = *this;
    query.description += " in a certain state";
    // The former test is captured as a copy, so conditions can be stacked and the query this was
    // called on stays as it was.
    query.matches = [first = matches, condition](const UiElement& e) { return first(e) && condition(e); };
    return query;
}

Command CUi::WithProbe(const Command& command)
{
    // `env` sets the variables for the started program alone, and a command may begin with further
    // "NAME=value" entries.
    Command result{"env", "QT_PLUGIN_PATH=" + ProgramFolderPath("../tests/plugins"), "QT_QPA_GENERIC_PLUGINS=ui-probe"};
    result.insert(result.end(), command.begin(), command.end());
    return result;
}

std::vector<UiElement> CUi::Elements() const
{
    // Each program has a socket under its own name. One that is not running gives an empty list,
    // just like one that does not answer.
    const std::string report = ReadProbe(JoinPath(std::getenv("XDG_RUNTIME_DIR"), "ui-probe." + m_strProgram));
    std::vector<UiElement> elements;
    for (const std::string& line : Split(report, '\x1E')) {
        if (const auto element = ParseElement(line))
            elements.push_back(*element);
    }
    return elements;
}

std::optional<UiElement> CUi::Find(const UiQuery& query) const
{
    const std::vector<UiElement> elements = Elements();
    // When several elements match, the first in the report wins.
    const auto found = std::ranges::find_if(elements, query.matches);
    return found == elements.end() ? std::nullopt : std::optional(*found);
}

std::vector<std::string> CUi::ClippedTexts() const
{
    std::vector<std::string> texts;
    for (const UiElement& element : Elements()) {
        if (element.clipped)
            texts.push_back(Format("%d: %s", element.id, element.text.c_str()));
    }
    return texts;
}

UiElement CUi::Await(const UiQuery& query) const
{
    std::optional<UiElement> element;
    // The poll that succeeds leaves its element behind. GiveUp throws, so there is one to return.
    if (!WaitUntil([&] { return (element = Find(query)).has_value(); }))
        GiveUp(query.description);
    return *element;
}

void CUi::AwaitGone(const UiQuery& query) const
{
    // A program that has ended shows no elements, so its end counts as well.
    if (!WaitUntil([&] { return !Find(query); }))
        GiveUp(query.description + " to go");
}

void CUi::GiveUp(const std::string& awaited) const
{
    std::string message = "waited in vain for " + awaited + "; " + m_strProgram + " shows:";
    for (const UiElement& e : Elements())
        message += Format("\n  %s %d \"%s\"%s", e.kind.c_str(), e.id, e.text.c_str(), e.enabled ? "" : " disabled");
    throw std::runtime_error(message);
}

void CUi::Click(const UiQuery& query, Mouse button, int times) const
{
    constexpr std::chrono::seconds kSettling(5);
    // A disabled element would swallow the click, so this waits until it is enabled.
    const UiQuery enabled = query.Where([](const UiElement& e) { return e.enabled; });
    UiElement element = Await(enabled);

    // The window manager may still be placing the window, or taking away one that lay above it.
    const auto isReached = [&] {
        // The pointer goes to where the element was last seen, then the element is looked up
        // again. If it moved from 50, 50 to 60, 50 meanwhile, the points differ and the next round
        // aims at the new place.
        const CPoint point = ClickPointOf(element);
        RunCommand({"xdotool", "mousemove", std::to_string(point.x), std::to_string(point.y)});
        element = Await(enabled);
        return element.pointedAt && ClickPointOf(element) == point;
    };
    // When the time is up, the click is made all the same, at the last known place.
    std::ignore = WaitUntil(isReached, kSettling);
    ClickAt(ClickPointOf(element), button, times);
}

void CUi::Press(const UiQuery& window, const std::string& keys) const
{
    // Keys go to the window that has the focus, so the wanted one must be active first.
    Await(window.Where([](const UiElement& e) { return e.active; }));
    PressKeys(keys);
}

void CUi::ShowTab(int dialog, int index) const
{
    // An outer row of tabs is listed before an inner one.
    const UiQuery tab =
        UiQuery(dialog, 0).Where([=](const UiElement& e) { return e.kind == "tab" && e.value == index; });
    Click(tab);
    // The click takes effect later, so this waits until the tab is the chosen one and its page can
    // be worked.
    Await(tab.Where([](const UiElement& e) { return e.checked; }));
}

void CUi::Drop(const UiQuery& query, const std::vector<std::string>& paths) const
{
    // The target's place is taken once, before the drag, so it must not move until the drop.
    const CPoint target = Await(query).rect.Center();
    Command command = {"env", "LC_ALL=C.UTF-8", ProgramFolderPath("../tests/drag-source")};
    command.insert(command.end(), paths.begin(), paths.end());
    // The drag source prints a word at each stage, and the next step waits for it. Its destructor
    // ends it on return or on a throw.
    const CProcess source(command);
    const auto repeatUntil = [&](const std::string& word, const std::function<void()>& step) {
        // The step is done before every look, so at least once. Output keeps all that was printed,
        // so a word that came early is still found.
        if (!WaitUntil([&] { return step(), source.Output().find(word) != std::string::npos; }))
            GiveUp("the drag source to print " + word);
    };

    repeatUntil("shown", [] {});
    // The drag begins with a press at 10, 10, so the source's window has to lie there.
    RunCommand({"xdotool", "mousemove", "10", "10", "mousedown", "1"});
    repeatUntil("dragging", [] {});
    // The pointer swings between x + 1 and x, because a pointer that stays put sends no motion and
    // the target would not be asked again. The button is released only after the target has
    // accepted, or the drop would be lost.
    int wiggle = 0;
    repeatUntil("accepted", [&] {
        RunCommand({"xdotool", "mousemove", std::to_string(target.x + ++wiggle % 2), std::to_string(target.y)});
    });
    RunCommand({"xdotool", "mouseup", "1"});
    repeatUntil("dropped", [] {});
}

void CUi::Choose(const UiQuery& combo, const std::string& line) const
{
    const UiQuery item = UiQuery(line).Where([](const UiElement& e) { return e.kind == "item"; });
    Click(combo);
    // The list stays deaf for a moment after it opens, so it is worked with keys.
    Command keys{"xdotool", "key", "Home"};
    // The item's value is its place in the list, counted from 0: a value of 2 gives Home, Down,
    // Down, Return.
    keys.insert(keys.end(), Await(item).value, "Down");
    keys.push_back("Return");
    RunCommand(keys);
    // While the list is still open, it could catch the next click or key.
    AwaitGone(item);
}

std::string CUi::AnswerMessage(int button) const
{
    // The text is read before the click, since the box is gone afterwards.
    const std::string text = Await(UiQuery::OfKind("QMessageBox")).text;
    // Only a button whose first parent has id 0 will do, which passes over one with the same id
    // directly inside a numbered dialog.
    Click(UiQuery(button).Where([](const UiElement& e) { return e.parents.front() == 0; }));
    // Looks for a box with this very text, so a following message with another text does not hold
    // it up.
    AwaitGone(UiQuery(text).Where([](const UiElement& e) { return e.kind == "QMessageBox"; }));
    return text;
}

void ClickAt(CPoint point, Mouse button, int times)
{
    // The value of Mouse is handed on as xdotool's button number. Two clicks 20 ms apart are close
    // enough for a double click.
    RunCommand({"xdotool", "mousemove", std::to_string(point.x), std::to_string(point.y), "click", "--repeat",
                std::to_string(times), "--delay", "20", std::to_string(static_cast<int>(button))});
}

void PressKeys(const std::string& keys)
{
    // The text goes in as one argument, so it is one key or a combination such as "ctrl+a", not a
    // sequence.
    RunCommand({"xdotool", "key", keys});
}

void SaveScreenshot(const std::string& path)
{
    // The root window is the whole screen, with everything that is on it.
    RunCommand({"import", "-depth", "8", "-window", "root", path});
}
