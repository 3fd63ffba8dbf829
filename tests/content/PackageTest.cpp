#include "ContentFiles.h"

#include "content/Package.h"
#include "support/Sandbox.h"

using namespace std::string_literals;

TEST(Package, GivesItsFileBack)
{
    const CTempFolder from, to;
    const std::string model = WriteContent(from.Path("Zoë, again.VVM2"), "xm1", {{"s00", "ID"}});
    COwnedImage thumbnail = PlainImage(4, 4, IMAGE_BGR24, {});
    ASSERT_TRUE(WritePackage(from.Path("a.vv4s"), model, &thumbnail));

    const std::optional<std::string> unpacked = UnpackPackage(from.Path("a.vv4s"), to.Path());
    ASSERT_EQ(unpacked, to.Path("Zoë, again.VVM2"));
    EXPECT_EQ(ReadFileBytes(*unpacked), ReadFileBytes(model));
}

TEST(Package, WritesNothingButContentUnderAPlainName)
{
    const std::string model = "xm0\0\0\0\0\0"s;
    const struct {
        const char* signature;
        TextRecords records;
        size_t missing = 0;
    } packages[] = {
        {"xm0", {{"name", "a.vvm"}, {"file", model}}},
        {"pak", {{"name", "../a.vvm"}, {"file", model}}},
        {"pak", {{"name", "..\\a.vvm"}, {"file", model}}},
        {"pak", {{"name", "a.desktop"}, {"file", model}}},
        {"pak", {{"name", "a.vvs"}, {"file", model}}},
        {"pak", {{"name", "a.vvm"}, {"file", "#!/bin/sh"}}},
        {"pak", {{"name", "a.vvm"}}},
        {"pak", {{"file", model}}},
        {"pak", {{"name", "a.vvm"}, {"file", model}}, 1},
    };
    for (const auto& package : packages) {
        const CTempFolder folder;
        const std::string path = WriteContent(folder.Path("a.vv4s"), package.signature, package.records);
        CutOff(path, package.missing);
        CreateFolders(folder.Path("out"));

        EXPECT_EQ(UnpackPackage(path, folder.Path("out")), std::nullopt) << "package " << &package - packages;
        EXPECT_EQ(ListFiles(folder.Path()).size() + ListFiles(folder.Path("out")).size(), 1u);
    }
}
