/*
 * Writes the sample scene's HTML pages into a temporary folder and compares their text with
 * strings put together by small helpers. Each test gets its own folder and scene from the fixture,
 * has the scene write its tree view or one object its page, and reads the result back with the
 * line ends turned into "|". The helpers nest as the markup does: rows go into an inner table or a
 * section, and sections follow one another in the order of an object's base classes. The expected
 * numbers come from the sample scene, so a value changed there must be changed here too.
 */
#include "SampleScene.h"
#include "imaging/object/HtmlPage.h"
#include "platform/base/Text.h"
#include "scene/control/BoneSkinControl.h"
#include "scene/material/CompoundMaterials.h"
#include "scene/material/StandardMaterial.h"
#include "scene/material/Texture.h"
#include "scene/tree/Light.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>
#include <iconv.h>
#include <regex>
#include <set>

using testing::EndsWith;
using testing::HasSubstr;

namespace {

// The pages are written here with "|" for each line end.

std::string Section(const std::string& name, const std::string& rows)
{
    // The rows go inside the caption element, which is closed only after the last of them, so a
    // section's end is also the end of its rows.
    return "<H1>" + name + "</H1>|<HR>|<TABLE BORDER=\"3\"><CAPTION>\xA6\xA8\xAD\xFB\xB8\xEA\xAE\xC6|" + rows +
           "</CAPTION></TABLE>|";
}

std::string Row(const std::string& label, const std::string& value)
{
    return "<TR>|<TH>" + label + "</TH>|<TD>" + value + "</TD>|</TR>|";
}

std::string Link(const CObject* object)
{
    // The anchor is left open, just as the pages write it. What follows the name differs between
    // cells, so the callers add it.
    return "<A HREF=\".\\" + object->GetHTMLFileName() + "\">" + object->GetHTMLFileName();
}

std::string LinkRow(const std::string& label, const CObject* object)
{
    // An empty reference keeps its row, with a lone line end in the cell.
    return Row(label, object ? "|" + Link(object) + "<BR>|" : "|");
}

std::string Inner(const std::string& caption, const std::string& rows)
{
    return "<TR>|<TABLE BORDER=\"2\"><CAPTION>" + caption + "|" + rows + "</CAPTION></TABLE>|</TR>|";
}

// Each value becomes a row labelled with its index, counted from 0. With no values only the
// caption is left, which is how an empty array looks on a page.
std::string Array(const std::string& caption, std::initializer_list<const char*> values)
{
    std::string rows;
    for (int index = 0; const char* value : values)
        rows += Row(std::to_string(index++), value);
    return Inner(caption, rows);
}

class Pages : public testing::Test {
protected:
    // Only a full CR LF pair becomes "|". A bare line feed stays in the text and makes a
    // comparison fail, so the tests also check the kind of line end.
    std::string Read(const std::string& name)
    {
        return ReplaceAll(ReadFileText(m_folder.Path(name)).value(), "\r\n", "|");
    }

    // Saves the object's page and reads it back under the name the object itself gives. The object
    // must be alive for both steps; a temporary smart pointer passed as the argument lives long
    // enough.
    std::string PageOf(CObject* object)
    {
        HtmlDocument().SaveLinkedPage(m_folder.Path(), *object);
        return Read(object->GetHTMLFileName());
    }

    const CTempFolder m_folder;
    const SmartPointer<CNode> m_scene = MakeSampleScene();
};

} // namespace

// Follows the links from Index.htm as a browser would. Each name found is looked up on disk, which
// catches dead links, and the final count against the folder catches pages that nothing links to.
TEST_F(Pages, TheTreeViewReachesEveryPageAndHasNoDeadLink)
{
    m_scene->WriteTreeView(m_folder.Path());

    // The word boundary at the end keeps a longer extension such as .html from matching.
    const std::regex pageName(R"(\w+\.htm\b)");
    std::set<std::string> reached{"Index.htm"};
    std::vector<std::string> unread{"Index.htm"};
    while (!unread.empty()) {
        ASSERT_TRUE(FileExists(m_folder.Path(unread.back()))) << unread.back();
        // The iterators below point into this string, so it must be a named copy that outlives the
        // loop over it.
        const std::string page = Read(unread.back());
        unread.pop_back();
        // Pages link back to their parents, so the links form cycles. Only a name that is new to
        // the set is queued, and so the walk ends.
        for (std::sregex_iterator link(page.begin(), page.end(), pageName), end; link != end; ++link)
            if (reached.insert(link->str()).second)
                unread.push_back(link->str());
    }
    EXPECT_EQ(reached.size(), ListFiles(m_folder.Path()).size());
    EXPECT_THAT(reached, testing::Contains(Find<CImage>(m_scene)->GetFirstControl()->GetHTMLFileName()));
}

// The new node is a child of the root and the knee a child of the hip. Breadth first therefore
// gives hip, new node, knee, although depth first would put the knee second. The match is one
// unbroken string, so it also shows that the meshes, lights and other leaves between them get no
// line.
TEST_F(Pages, TheScriptListsTheNodesBreadthFirstWithEscapedNames)
{
    const CNode* hip = Find<CNode>(m_scene, "hip");
    const CNode* knee = Find<CBillboardNode>(m_scene);
    // The name would close the string, the call and the script if it were written as it is. A
    // quote and angle brackets become HTML entities, while the backslash and the line feed become
    // \x5c and \x0a.
    const CNode* odd = AddChild<CNode>(m_scene, "\");\\\n</script>");
    m_scene->WriteTreeView(m_folder.Path());

    const auto node = [](const CNode* listed) { return "Node" + std::to_string(listed->GetID()); };
    const auto folder = [](const CNode* listed, const std::string& name) {
        return "gFld(\"" + name + "\", \"" + listed->GetHTMLFileName() + " target=mainFrame\")";
    };
    // A line names the parent's variable, so the parent's own line has to come earlier in the
    // script. Breadth-first order ensures that.
    const auto inserted = [&](const CNode* listed, const std::string& name) {
        return node(listed) + " = insFld(" + node(static_cast<CNode*>(listed->GetParent())) + ", " +
               folder(listed, name) + ");|";
    };
    EXPECT_THAT(Read("TreeView.htm"),
                HasSubstr("|<!--|" + node(m_scene) + " = " + folder(m_scene, "root") + ";|" + inserted(hip, "hip") +
                          inserted(odd, R"(&quot;);\x5c\x0a&lt;/script&gt;)") + inserted(knee, "knee") +
                          "initializeDocument(" + node(m_scene) + ")|-->|</script>|"));
}

// In Big5 the second byte of a character can be 0x5C, the code of a backslash. Escaping byte by
// byte would split such a character, and a script reader that works on bytes would join that byte
// to whatever comes next.
TEST_F(Pages, ABig5NameKeepsItsCharactersWholeAndItsStringClosed)
{
    // In the third name the quote first becomes &quot; and then its ampersand, which follows the
    // 0x5C byte, is written as \x26. The x3c after it needs no escape, as it no longer touches a
    // backslash.
    const std::pair<std::string, std::string> names[] = {
        {"\xB3\x5C\xA5\x5C", "\xB3\x5C\xA5\x5C"},   // two characters whose second byte is a backslash
        {"\xB3\x5Cn\\", "\xB3\x5C\\x6e\\x5c"},      // what follows such a character is escaped
        {"\x81\x5C\"x3c", "\x81\x5C\\x26quot;x3c"}, // also after one that a reader may not know
        {"\xA4\x40\xB3", "\xA4\x40\xB3"},           // a first byte at the end stays as it is
    };
    for (const auto& [name, escaped] : names)
        AddChild<CNode>(m_scene, name.c_str());
    m_scene->WriteTreeView(m_folder.Path());

    const std::string page = Read("TreeView.htm");
    for (const auto& [name, escaped] : names)
        EXPECT_THAT(page, HasSubstr("gFld(\"" + escaped + "\", ")) << escaped;

    // The first name's line, as a reader of the page sees it.
    const size_t start = page.rfind('|', page.find(names[0].second));
    // Just this one line is decoded, since other names on the page hold bytes that need not be
    // valid Big5. A two-byte character takes at most four bytes in UTF-8, so four times the length
    // is ample room.
    std::string line = page.substr(start + 1, page.find('|', start + 1) - start - 1), decoded(4 * line.size(), '\0');
    const iconv_t big5 = iconv_open("UTF-8", "BIG5");
    ASSERT_NE(big5, reinterpret_cast<iconv_t>(-1));
    char *in = line.data(), *out = decoded.data();
    size_t inLeft = line.size(), outLeft = decoded.size();
    EXPECT_NE(iconv(big5, &in, &inLeft, &out, &outLeft), static_cast<size_t>(-1));
    iconv_close(big5);
    // Whatever iconv left unused at the end of the buffer is cut off before the comparison.
    EXPECT_THAT(decoded.substr(0, decoded.size() - outLeft), HasSubstr("gFld(\"許功\", \""));
}

// The light's own matrix is the identity, so its world matrix shows just the root's offset of 2
// along z. The world location is still zero although the location is (1, 0, 0), because only the
// transform pass has run.
TEST_F(Pages, ALightShowsTheSectionsOfAllItsClasses)
{
    const std::string rows = "[(1.000, 0.000, 0.000, 0.000),(0.000, 1.000, 0.000, 0.000),(0.000, 0.000, 1.000, 0.000),";
    m_scene->UpdateWorldTransform(0);
    EXPECT_THAT(PageOf(Find<CPointLight>(m_scene)),
                EndsWith(Section("CSpatial", Row("Parent", "|" + Link(m_scene) + "|") +
                                                 Row("m_kMatrix", rows + "(0.000, 0.000, 0.000, 1.000)]") +
                                                 Row("m_kWorldMatrix", rows + "(0.000, 0.000, 2.000, 1.000)]") +
                                                 Row("m_bForceCull", "false")) +
                         Section("CLight", Row("m_kRGB", "(1.000, 0.500, 0.000)") + Row("m_fIntensity", "2.000000")) +
                         Section("CPointLight", Row("m_kLocation", "(1.000, 0.000, 0.000)") +
                                                    Row("m_kWorldLocation", "(0.000, 0.000, 0.000)"))));
    EXPECT_THAT(PageOf(m_scene), HasSubstr(Row("Parent", "|NULL|")));
}

// The two index arrays are emptied first, as the sample mesh fills both and the page of an empty
// array is wanted too. The smoothing flag 0xFFFFFFFF must appear as 4294967295, that is, unsigned.
TEST_F(Pages, AMeshListsItsArrays)
{
    CTriMesh* mesh = Find<CTriMesh>(m_scene);
    mesh->NormalTriIndexBuffer().clear();
    mesh->ColorTriIndexBuffer().clear();
    const std::string range =
        "<TR>|<TH>m_iID</TH>|<TD>2</TD>|<TH>m_iFaceStart</TH>|<TD>1</TD>|<TH>m_iFaceCount</TH>|<TD>1</TD>|</TR>|";
    EXPECT_THAT(PageOf(mesh),
                EndsWith(Array("ColorBuffer()", {"(1.000, 0.500, 0.000)"}) +
                         LinkRow("m_spkMaterialBase", mesh->m_spkMaterialBase) + "</CAPTION></TABLE>|" +
                         Section("CTriMesh",
                                 Row("GetTriangleQuantity()", "2") +
                                     Array("XYZTriIndexBuffer()", {"0", "1", "2", "0", "2", "3"}) +
                                     Array("NormalTriIndexBuffer()", {}) + Array("ColorTriIndexBuffer()", {}) +
                                     Array("VertexTriIndexBuffer()", {"9", "8", "7", "6", "5", "4"}) +
                                     Array("TriangleMtlID()", {"0", "2"}) + Array("SmoothFlag()", {"1", "4294967295"}) +
                                     LinkRow("m_apkUVWMap[i]", mesh->m_apkUVWMap[1]) + Inner("m_apkUVWMap", range) +
                                     Inner("m_kAttributeRanges", range))));
    // Vertex 2 is the one that both bones move, each with the weight 0.5, and the page ends with
    // that influence.
    EXPECT_THAT(
        PageOf(Find<CBoneSkinControl>(m_scene)),
        EndsWith(
            "<TR>|<TH>SkinID</TH>|<TD>|2|</TD>|<TH>SkinWeight</TH>|<TD>|0.500000|</TD>|</TR>|</CAPTION></TABLE>|"));
}

// The blend has one material, in its second slot, so the first slot shows the empty cell. The
// standard material does the same with its ambient and diffuse textures.
TEST_F(Pages, MaterialsLeaveTheCellsOfEmptyReferencesEmpty)
{
    const CObject* texture = Find<CTextureMap>(m_scene);
    auto* standard = Find<CStandardMaterial>(m_scene);
    EXPECT_THAT(
        PageOf(Find<CBlendMaterial>(m_scene)),
        EndsWith(Section("CMaterialBase", Row("m_bTwoSided", "false")) +
                 Section("CBlendMaterial", Row("m_fBlend", "0.250000") + LinkRow("m_spkMask", texture) +
                                               LinkRow("m_aspkMtl[0]", nullptr) + LinkRow("m_aspkMtl[1]", standard))));
    EXPECT_THAT(PageOf(standard), HasSubstr(Row("m_fSoftThresh", "9.000000") +
                                            "</CAPTION></TABLE>|<TABLE BORDER=\"3\"><CAPTION>m_aspkTexture|" +
                                            LinkRow("TT_Ambient", nullptr) + LinkRow("TT_Diffuse", texture)));
    EXPECT_THAT(PageOf(MakeObject<CTextureMap>()),
                EndsWith(Section("CTextureMap", Row("m_iUVWChannel", "0") + "</TD>|</TR>|")));
}
