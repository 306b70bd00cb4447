// The JSON of dump and image-info stays valid UTF-8 whatever bytes a path holds.

#include "cli/CliRunner.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <gtest/gtest.h>

namespace brixa::cli {
namespace {

using testing::quoted;

// Lone bytes, a cut sequence, an overlong form and a surrogate, between
// well-formed characters of one, two, three and four bytes.
const std::string kOddName = "a\xFF"
                             "b\xC3("
                             "\xC3\xA9"
                             "\xC0\xAF"
                             "\xED\xA0\x80"
                             "\xE2\x82\xAC"
                             "\xF0\x9F\x98\x80"
                             "\xE2\x82";
// As the JSON shows it: every byte outside a well-formed sequence is U+FFFD.
const QString kShownName =
    QString::fromUtf8("a\uFFFDb\uFFFD(\u00E9\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\u20AC\U0001F600"
                      "\uFFFD\uFFFD");

QJsonObject parsed(const std::string& text) {
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(text.data(), qsizetype(text.size())), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

TEST(JsonOutput, PathsThatAreNotUtf8ShowTheReplacementCharacter) {
    testing::TempFolder folder;
    const std::string data = std::string(BRIXA_TEST_DATA);
    struct Case {
        const char* command;
        std::string source;
        const char* extension;
    };
    for (const Case& c : {Case{"dump --summary", data + "/../../examples/sample.brx", ".brx"},
                          Case{"image-info", data + "/images/ok_bmp8_8x8.bmp", ".bmp"}}) {
        SCOPED_TRACE(c.command);
        const std::string path = folder.file(kOddName + c.extension);
        std::filesystem::copy_file(c.source, path);
        const testing::CliResult result =
            testing::runCli(folder, std::string(c.command) + " " + quoted(path));
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const QString shown = parsed(result.out).value("path").toString();
        EXPECT_EQ(shown, QString::fromStdString(folder.file("")) + kShownName +
                             QString::fromLatin1(c.extension));
    }
}

} // namespace
} // namespace brixa::cli
