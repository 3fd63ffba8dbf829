/*
 * Checks small helpers: temporary copies of models, splitting, a named list, fixed point division
 * and resources with a fallback.
 */
#include "common/Fixed.h"
#include "common/NamedList.h"
#include "common/Paths.h"
#include "common/ResourceLoader.h"
#include "common/StringSplitter.h"
#include "platform/base/Files.h"
#include "support/FullDisk.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

TEST(Paths, AModelsCopyReplacesOlderCopiesButNeverItsSource)
{
    const CTempFolder data;
    const std::string kept = data.Write("tmp/a.vvs", "script");
    const std::string old = data.Write("tmp/old.VVM2", "old");

    // Where no copy can be made, the model is used where it is.
    EXPECT_EQ(CopyModelToTemp(data.Path("missing.vvm"), "own", data.Path()), data.Path("missing.vvm"));
    const std::string big = data.Write("big.vvm", std::string(1000, 'x'));
    // The disk is full only until the end of this expression. The older copy must survive, as the
    // list below shows.
    EXPECT_EQ((CFullDisk(100), CopyModelToTemp(big, "own", data.Path())), big);
    EXPECT_EQ((CFullDisk(100), CopyScriptToTemp(big, "own", data.Path())), big);
    EXPECT_THAT(ListFiles(data.Path("tmp")), ElementsAre(kept, old));

    const std::string copy = CopyModelToTemp(data.Write("new.vvm", "new"), "own", data.Path());
    // The old model goes, although its extension is in capitals, while the script next to it
    // stays.
    EXPECT_THAT(ListFiles(data.Path("tmp")), ElementsAre(kept, data.Path("tmp/new.vvm")));
    // A model that already lies in the folder is its own copy and must not be cleared away as an
    // older one.
    EXPECT_EQ(CopyModelToTemp(copy, "own", data.Path()), copy);
    EXPECT_EQ(ReadFileText(copy), "new");
    EXPECT_EQ(CopyModelToTemp(copy, "", data.Path()), GetTempWorkFolder() + "new.vvm");
    // A script's copy gets 32 hexadecimal digits before its name, so it cannot collide with a
    // source in the same folder.
    EXPECT_THAT(CopyScriptToTemp(kept, "own", data.Path()), testing::ContainsRegex("/tmp/[0-9A-F]{32}a.vvs$"));
    EXPECT_TRUE(FileExists(kept));
}

TEST(StringSplitter, SplitsAndTrims)
{
    EXPECT_THAT(CStringSplitter::SplitString(" a , b , c ", ","), ElementsAre("a", "b", "c"));
    // Empty fields count, except a blank one at the very end: four pieces give three. An empty
    // text still gives one field.
    EXPECT_THAT(CStringSplitter::SplitString(",a,, ", ","), ElementsAre("", "a", ""));
    // The limit is the number of cuts, so the rest stays whole, commas included.
    EXPECT_THAT(CStringSplitter::SplitString("a, b,c", ",", 1), ElementsAre("a", "b,c"));
    EXPECT_THAT(CStringSplitter::SplitString("", ","), ElementsAre(""));
}

TEST(NamedList, KeepsTheNewestAtItsHead)
{
    CNamedList list;
    for (const char* name : {"a", "b", "c"})
        list.AddHead(name);
    // The list is now c, b, a. Names are found whatever their case, so c goes; the unknown name
    // removes nothing, and a leaves from the tail.
    list.Remove(list.FindByName("C"));
    list.Remove(list.FindByName("none"));
    list.RemoveTail();
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetHead()->name, "b");
}

TEST(Fixed, Divides)
{
    // Numbers have 16 bits of fraction: 1 / 6 is 65536 / 6 = 10922, cut off to 0x2AAA. For the
    // tiny operands 5 and 3 the table holds 0x1FFFF, where exact division would give 0x1AAAA, so
    // another algorithm would show here. Dividing by zero gives 0.
    const int32_t cases[][3] = {{0x10000, 0x60000, 0x2AAA},
                                {0x10000, 0xFF0000, 0x0101},
                                {0x40000, 0x20000, 0x20000},
                                {-0x30000, 0x20000, -0x18000},
                                {5, 3, 0x1FFFF},
                                {5, 0, 0}};
    for (const auto& [dividend, divisor, quotient] : cases)
        EXPECT_EQ(FixedDiv(dividend, divisor), quotient) << dividend << " / " << divisor;
}

TEST(ResourceLoader, AsksTheFallbackForWhatThePrimaryLacks)
{
    const CTempFolder folder;
    EXPECT_FALSE(CResourceLoader::LoadModule(CResourceModule::Own(), folder.Path("none")));
    // The written table has only text 119, so text 102 and the icon must come from the program's
    // own module.
    ASSERT_TRUE(CResourceLoader::LoadModule(CResourceModule::Own(), folder.Write("table", "119 \"Other\"")));
    EXPECT_EQ(CResourceLoader::LoadString(119), "Other");
    EXPECT_NE(CResourceLoader::LoadString(102), "");
    EXPECT_TRUE(CResourceLoader::LoadIcon(IDI_PROGRAM_SMALL));
    EXPECT_FALSE(CResourceLoader::LoadIcon(1));
    // The modules are shared state; this puts the program's own back for later tests.
    CResourceLoader::SetModules(CResourceModule::Own(), CResourceModule::Own());
}
