/*
 * Checks the text and path helpers used by the export. Placeholder values are built once per call
 * in a shared helper and passed to the expanders for includes, formats, externs and paths, each of
 * which replaces only its own set of names and leaves the rest as literal text. The remaining
 * tests pin down map names, dates and numbers, folder separators, file names and the default
 * folder.
 */
#include "export/ExportPlaceholders.h"

#include "export/ExportPaths.h"

#include <clocale>
#include <gtest/gtest.h>

namespace brixa::exporting {
namespace {

PlaceholderValues sampleValues() {
    PlaceholderValues values;
    values.set(Placeholder::MapName, "level1");
    values.set(Placeholder::FileName, "/maps/level1.brx");
    values.set(Placeholder::Date, "Mar 05, 2024");
    values.set(Placeholder::Time, "09:07");
    values.set(Placeholder::NumAutoGen, 7);
    values.set(Placeholder::ArraySize, 256);
    values.set(Placeholder::TileCount, "%arraySize%"); // must not be expanded again
    return values;
}

TEST(ExportPlaceholders, IncludesReplaceOnlyNamesAndClock) {
    EXPECT_EQ(ExpandIncludes("// %mapName% %fileName% %date% %time%\r\n%numAutoGen% %arraySize%",
                             sampleValues()),
              "// level1 /maps/level1.brx Mar 05, 2024 09:07\n%numAutoGen% %arraySize%");
}

// The text up to the first %data% goes to before and the rest to after, with later markers
// dropped. Without a marker, before stays empty and the whole expanded text lands in after.
TEST(ExportPlaceholders, FormatsSplitAtTheFirstDataMarker) {
    struct Case {
        const char* format;
        const char* before;
        const char* after;
    };
    for (const Case& c : {
             Case{"a[%arraySize%] = \r\n{\r\n%data%\r\n};", "a[256] = \n{\n", "\n};"},
             Case{"no marker %numAutoGen%", "", "no marker 7"},
             Case{"%data%x%data%y%data%", "", "xy"},
             Case{"%tileCount% %layerName% %dat%data%", "%arraySize% %layerName% %dat", ""},
             Case{"100%%mapName%%", "", "100%level1%"},
             // A CR and LF that only meet once a later %data% is removed stay apart.
             Case{"%data%\r%data%\n", "", "\r\n"},
         }) {
        SCOPED_TRACE(c.format);
        const FormatParts parts = ExpandFormat(c.format, sampleValues());
        EXPECT_EQ(parts.before, c.before);
        EXPECT_EQ(parts.after, c.after);
    }
}

// Externs join CR LF into LF and keep %data% as text, while paths leave both %arraySize% and the
// line ending untouched.
TEST(ExportPlaceholders, ExternsAndPathsExpandTheirOwnSets) {
    EXPECT_EQ(ExpandExtern("extern x[%arraySize%]; %data%\r\n", sampleValues()),
              "extern x[256]; %data%\n");
    EXPECT_EQ(ExpandPath("%mapName%/%numAutoGen%_%arraySize%.c\r\n", sampleValues()),
              "level1/7_%arraySize%.c\r\n");
}

TEST(ExportPlaceholders, MapNameIsTheBaseNameBeforeTheFirstDot) {
    EXPECT_EQ(MapNameOf(""), "");
    EXPECT_EQ(MapNameOf("/maps/level1.brx"), "level1");
    EXPECT_EQ(MapNameOf("C:\\maps\\a.b.brx"), "a");
    EXPECT_EQ(MapNameOf("map"), "map");
}

TEST(ExportPlaceholders, DatesAndNumbersIgnoreTheUserLocale) {
    // Under a locale with a decimal comma and other month names where one is installed.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // A null result means the locale is not installed and leaves the current one in place, so the
    // checks below still run, only under a less demanding locale.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        std::setlocale(LC_ALL, "fr_FR.UTF-8");
    EXPECT_EQ(FormatParallax(0.5f), "0.50");
    // 0.125 is exact in binary, a true tie between 0.12 and 0.13, and goes to the even digit.
    EXPECT_EQ(FormatParallax(0.125f), "0.12"); // as printf rounds the exact value
    EXPECT_EQ(FormatParallax(0.3f), "0.30");
    EXPECT_EQ(FormatExportDate({2024, 3, 5, 9, 7}), "Mar 05, 2024");
    EXPECT_EQ(FormatExportDate({1999, 12, 31, 0, 0}), "Dec 31, 1999");
    EXPECT_EQ(FormatExportTime({2024, 3, 5, 9, 7}), "09:07");
    EXPECT_EQ(FormatExportTime({2024, 3, 5, 23, 59}), "23:59");
    // The locale is process-wide, so it must be put back for later tests. The EXPECT checks above
    // do not return on failure, so this line is still reached.
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(ExportPaths, FolderGetsExactlyOneSeparator) {
    EXPECT_EQ(NormaliseExportFolder("/out"), "/out/");
    EXPECT_EQ(NormaliseExportFolder("/out/"), "/out/");
    EXPECT_EQ(NormaliseExportFolder("C:\\out\\"), "C:/out/");
    EXPECT_EQ(NormaliseExportFolder("rel"), "rel/");
}

TEST(ExportPaths, FileNamesMustStayInsideTheFolder) {
    // A parent step is fine while it only undoes earlier steps: a/b/../../c goes two down and two
    // up, ending in the folder itself.
    for (const char* inside :
         {"BG.cpp", "sub/BG.cpp", "a/../b.c", "./x", "a/b/../../c", "..\\x.c", "a..b.c"})
        EXPECT_TRUE(StaysInsideExportFolder(inside)) << inside;
    // One step above the start is enough to refuse, as in a/../../x, and a leading ./ adds no
    // depth to climb back from.
    for (const char* outside : {"../x.c", "/etc/x", "a/../../x", "./../x", "a/b/../../../x", ".."})
        EXPECT_FALSE(StaysInsideExportFolder(outside)) << outside;
}

// Only the last dot of the last path component starts an extension, so the dot in dir.d is kept,
// and so is a leading dot as in .hidden.
TEST(ExportPaths, RawNamesReplaceTheExtension) {
    EXPECT_EQ(RawFileName("BG_Tiles.cpp"), "BG_Tiles.raw");
    EXPECT_EQ(RawFileName("tiles"), "tiles.raw");
    EXPECT_EQ(RawFileName("a.b.c"), "a.b.raw");
    EXPECT_EQ(RawFileName("dir.d/tiles"), "dir.d/tiles.raw");
    EXPECT_EQ(RawFileName(".hidden"), ".hidden.raw");
}

TEST(ExportPaths, DefaultFolderIsTheHomeFolder) {
    const char* home = std::getenv("HOME");
    // HOME may be unset or empty where the tests run; then only the two checks after this block
    // apply.
    if (home && *home) {
        EXPECT_EQ(DefaultExportFolder(), home);
    }
    EXPECT_FALSE(DefaultExportFolder().empty());
    EXPECT_NE(DefaultExportFolder(), "C:\\");
}

} // namespace
} // namespace brixa::exporting
