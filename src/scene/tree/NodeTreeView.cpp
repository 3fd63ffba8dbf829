#include "scene/tree/Node.h"

#include "imaging/object/HtmlPage.h"
#include "platform/base/Text.h"

namespace {

constexpr const char* kCharsetLine = R"(<meta http-equiv="Content-Type" content="text/html; charset=big5">)";

void SaveLines(const std::string& path, std::initializer_list<std::string> lines)
{
    HtmlDocument document;
    for (const std::string& line : lines)
        document.AddLine(line);
    document.SaveToFile(path);
}

bool IsBig5Lead(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

bool IsBig5Trail(unsigned char byte)
{
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xFE);
}

/// A name inside a string of the script, which then shows it as HTML. The page is read as Big5 before the script is,
/// so the two bytes of a character stay together, also where the second is a backslash; other backslashes and control
/// characters are escaped by number. A reader that knows no character for such a pair takes that byte for a backslash
/// after all, so the byte after the pair is escaped by number too: the stray backslash then only turns that escape
/// into text, or, at the end of the name, takes the closing quote, and the script does not run at all.
std::string ScriptEscape(const std::string& name)
{
    const std::string html = HtmlEscape(name);
    std::string escaped;
    bool afterBackslash = false;
    for (size_t i = 0; i < html.size(); ++i) {
        const unsigned char byte = html[i];
        if (IsBig5Lead(byte) && i + 1 < html.size() && IsBig5Trail(html[i + 1])) {
            escaped += html.substr(i++, 2);
            afterBackslash = html[i] == '\\';
            continue;
        }
        const bool numeric = byte < ' ' || byte == '\\' || (afterBackslash && byte < 0x80);
        escaped += numeric ? Format("\\x%02x", byte) : std::string(1, byte);
        afterBackslash = false;
    }
    return escaped;
}

std::string FolderCall(const CNode& node)
{
    return "gFld(\"" + ScriptEscape(node.GetName()) + "\", \"" + node.GetHTMLFileName() + " target=mainFrame\")";
}

/// Lists the nodes breadth first, so that each is inserted into one that exists.
std::string TreeScript(const CNode& root)
{
    std::string script = Format("\nNode%u = %s;\n", root.GetID(), FolderCall(root).c_str());
    std::vector<const CNode*> nodes{&root};
    for (size_t next = 0; next < nodes.size(); ++next) {
        const CNode* parent = nodes[next];
        for (int slot = 0; slot < parent->GetChildQuantity(); ++slot) {
            if (const CNode* node = DynamicCast<CNode>(parent->GetChild(slot))) {
                script +=
                    Format("Node%u = insFld(Node%u, %s);\n", node->GetID(), parent->GetID(), FolderCall(*node).c_str());
                nodes.push_back(node);
            }
        }
    }
    return script + Format("initializeDocument(Node%u)\n", root.GetID());
}

} // namespace

void CNode::WriteTreeView(const std::string& folder)
{
    SaveLines(folder + "Index.htm",
              {
                  "<html>",
                  "<head>",
                  "<title>ZQLumenar TreeView</title>",
                  kCharsetLine,
                  "</head>",
                  R"(<frameset cols="300,*" frameborder="YES" border="1" framespacing="0" rows="*">)",
                  R"(<frame name="leftFrame" scrolling="auto" src="TreeView.htm">)",
                  R"(<frame name="mainFrame" src=")" + GetHTMLFileName() + "\">",
                  "</frameset>",
                  "<noframes>",
                  R"(<body bgcolor="#FFFFFF">)",
                  "</body>",
                  "</noframes>",
                  "</html>",
              });
    SaveLines(folder + "TreeView.htm", {
                                           "<html>",
                                           "<head>",
                                           "<title>\xA4\xBA\xAE\x65</title>", // "contents" in Big5
                                           kCharsetLine,
                                           R"(<script language="JavaScript" src="TreeView.js">)",
                                           "</script>",
                                           "</head>",
                                           R"(<body bgcolor="#FFFFFF">)",
                                           R"(<script language="JavaScript">)",
                                           "<!--" + TreeScript(*this) + "-->",
                                           "</script>",
                                           "</body>",
                                           "</html>",
                                       });
    HtmlDocument().SaveLinkedPage(folder, *this);
}
