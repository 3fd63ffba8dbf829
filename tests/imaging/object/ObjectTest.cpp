/*
 * Tests the object base class, its ID table and the text pages written about objects. Objects own
 * lists of controllers, modifiers and custom data by counted references, and the tests watch
 * order, sharing and lifetime through those lists. CProbe stands in as controller or modifier and
 * logs its name, so one string shows which objects were updated and in what order.
 */
#include "imaging/object/ControlBase.h"
#include "imaging/object/CustomData.h"
#include "imaging/object/HtmlPage.h"
#include "imaging/object/ObjectIdTable.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>
#include <set>
#include <thread>

using testing::ElementsAre;

namespace {

/// Writes its name into a log at each update.
class CProbe : public CObjectClass<CProbe, CControlBase, "CProbe"> {
public:
    // The log is not owned and must outlive any update; null will do for a probe that is never
    // updated.
    CProbe(const char* name, std::string* log, bool modifier = false) : m_pLog(log), m_bModifier(modifier)
    {
        SetName(name);
    }
    // Visits the next probe as an owned field, which is how a copy gets the whole list and not
    // just its first member.
    void Fields(CFieldVisitor& fields) { fields.Owned(m_spkNext); }
    bool IsModifier() const override { return m_bModifier; }
    bool Update(float) override
    {
        *m_pLog += GetName();
        return true;
    }

private:
    std::string* m_pLog;
    bool m_bModifier;
};

SmartPointer<CRawData> Element(const char* name)
{
    auto element = MakeObject<CRawData>();
    element->SetName(name);
    return element;
}

} // namespace

TEST(ObjectIdTable, GivesTheIdUnderTheCursorAgainWrapsAndRunsOut)
{
    ObjectIdTable table(3);
    EXPECT_EQ(table.Take(), 0u);
    EXPECT_EQ(table.Take(), 1u);
    table.Free(1);
    table.Free(0);
    // ID 1 was taken last and comes back before the lower 0, which is reached only when the search
    // wraps after 2.
    EXPECT_EQ(table.Take(), 1u);
    EXPECT_EQ(table.Take(), 2u);
    EXPECT_EQ(table.Take(), 0u);
    EXPECT_EQ(table.Take(), std::nullopt);
}

// All 80000 objects stay alive until their IDs are counted, so no ID may be given twice. The inner
// scope joins the threads before the vectors are read.
TEST(Object, IdsStayUniqueAcrossThreads)
{
    std::vector<std::vector<CObject>> objects(4);
    {
        std::vector<std::jthread> threads;
        for (auto& own : objects)
            threads.emplace_back([&own] { own.resize(20000); });
    }
    std::set<uint32_t> ids;
    for (const auto& own : objects)
        for (const CObject& object : own)
            ids.insert(object.GetID());
    EXPECT_EQ(ids.size(), 80000u);
}

TEST(Object, LivesUntilItsLastCountedReferenceGoes)
{
    auto owner = MakeObject<CObject>();
    WeakPointer<CRawData> watched;
    {
        const auto element = Element("");
        watched = element.Get();
        owner->AttachCustomData(element);
        owner->AttachCustomData(element);
        // One reference is the local pointer and one the list's: attaching the same element again
        // adds nothing.
        EXPECT_EQ(element->GetReferenceCount(), 2);
    }
    EXPECT_NE(watched.Get(), nullptr);
    owner = nullptr;
    EXPECT_EQ(watched.Get(), nullptr);
}

TEST(Object, UpdatesControllersThenModifiersUpToTheFirstThatIsNone)
{
    std::string log;
    CObject object;
    CObject other;
    const auto a = MakeObject<CProbe>("a", &log);
    object.AttachModifier(new CProbe("m", &log, true));
    object.AttachModifier(new CProbe("n", &log, true));
    object.AttachModifier(new CProbe("x", &log));
    EXPECT_TRUE(object.AttachControl(a));
    EXPECT_TRUE(object.AttachControl(new CProbe("b", &log)));
    // A controller belongs to one object at a time, so a second owner is refused and the first one
    // stays.
    EXPECT_FALSE(other.AttachControl(a));
    EXPECT_FALSE(other.AttachControl(nullptr));

    object.Update(0);
    other.Update(0);
    // The controllers a and b run first although they were attached last. The probe x is no
    // modifier and is left out.
    EXPECT_EQ(log, "abmn");
    EXPECT_EQ(a->GetObject(), &object);
}

TEST(Object, SearchesByNameAndClassThroughItsLists)
{
    CObject object;
    const auto first = Element("twin");
    const auto second = MakeObject<CAuthorInfo>();
    second->SetName("twin");
    object.AttachCustomData(first);
    object.AttachCustomData(second);

    // A null name fits any name, and the search begins with the object itself.
    EXPECT_EQ(object.GetObjectByName(nullptr, &CObject::RTTI, true), &object);
    EXPECT_EQ(object.GetObjectByName("twin", &CAuthorInfo::RTTI, false), second.Get());
    // With false the class must match exactly; both elements are only derived from CCustomData.
    // With true, as below, both are found in list order.
    EXPECT_EQ(object.GetObjectByName("twin", &CCustomData::RTTI, false), nullptr);
    EXPECT_EQ(object.GetObjectByName("", nullptr, false), nullptr);
    std::vector<CObject*> found;
    object.GetAllObjectsByName(found, "twin", &CCustomData::RTTI, true);
    EXPECT_THAT(found, ElementsAre(first.Get(), second.Get()));
}

TEST(Object, CopyTakesTheListsAlongAndCloneDoesNot)
{
    std::string log;
    const auto source = Element("root");
    source->AttachControl(new CProbe("a", &log));
    source->AttachControl(new CProbe("b", &log));
    source->AttachCustomData(Element("1"));
    source->AttachCustomData(Element("2"));

    CCopyMap map;
    const auto copy = map.Copy(source.Get());
    // The second controller must point to the copy as its object, not to the source.
    EXPECT_EQ(copy->GetFirstControl()->GetNext()->GetObject(), copy.Get());
    EXPECT_EQ(copy->GetFirstCustomData()->GetNext()->GetName(), "2");
    EXPECT_NE(copy->GetFirstCustomData()->GetNext(), source->GetFirstCustomData()->GetNext());
    // The map remembers what it has copied, so asking again gives the same copy, not a second one.
    EXPECT_EQ(map.Copy(source.Get()).Get(), copy.Get());

    const auto clone = source->Clone();
    EXPECT_EQ(clone->GetName(), "root");
    EXPECT_EQ(clone->GetFirstControl(), nullptr);
    EXPECT_EQ(clone->GetFirstCustomData(), nullptr);
}

TEST(Object, PageEscapesTheNameAndSavesThePagesOfTheControllers)
{
    const CTempFolder folder;
    CObject object;
    object.SetName("<b>&");
    // The null log is never touched, since writing a page updates nothing.
    object.AttachControl(new CProbe("", nullptr));
    // The controller's page is named after its ID, so the name can only be built once the
    // controller exists.
    const std::string linked = "LmrHTML" + std::to_string(object.GetFirstControl()->GetID()) + ".htm";

    HtmlDocument page;
    // The object's own page is only filled in memory, while the controller's page is saved into
    // the folder.
    object.WriteHTML(folder.Path(), page);
    EXPECT_THAT(
        page.GetLines(),
        testing::ElementsAreArray<std::string>(
            {"<H1>CObject</H1>", "<HR>", "<TABLE BORDER=\"3\"><CAPTION>\xA6\xA8\xAD\xFB\xB8\xEA\xAE\xC6", "<TR>",
             "<TH>\xAA\xAB\xA5\xF3\xA6\x57\xBA\xD9</TH>", "<TD>&lt;b&gt;&amp;</TD>", "</TR>", "<TR>",
             "<TH>\xB1\xB1\xA8\xEE\xAA\xAB\xA5\xF3</TH>", "<TD>", "<A HREF=\".\\" + linked + "\">" + linked + "<BR>",
             "</TD>", "</TR>", "<TR>", "<TH>\xAA\xAB\xA5\xF3ID</TH>", "<TD>" + std::to_string(object.GetID()) + "</TD>",
             "</TR>", "</CAPTION></TABLE>"}));
    EXPECT_THAT(ReadFileText(folder.Path(linked)).value(), testing::HasSubstr("<TD>NoName</TD>\r\n"));
}

TEST(TextDocument, WritesLinesOfAnyLengthAndThenItsChildren)
{
    const CTempFolder folder;
    const std::string longText(5000, 'x');
    auto child = std::make_unique<TextDocument>();
    child->AddText("c");
    TextDocument document;
    // The child is added first but its text is expected last: children follow the document's own
    // lines.
    document.AddChild(std::move(child));
    document.AddLine("a\nb");
    // Long enough to overrun a fixed buffer of a few kilobytes used for formatting.
    document.AddLineF("%s%d", longText.c_str(), 7);
    EXPECT_FALSE(document.AddText(nullptr));

    // Saving does not create a missing folder.
    EXPECT_FALSE(document.SaveToFile(folder.Path("missing/page")));
    ASSERT_TRUE(document.SaveToFile(folder.Path("page")));
    EXPECT_EQ(ReadFileText(folder.Path("page")), "a\r\nb\r\n" + longText + "7\r\nc\r\n");
}
