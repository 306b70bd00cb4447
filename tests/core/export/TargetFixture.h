#pragma once

// The sample map exported through the tool-chain targets, and readers of
// what they write: grit's headers and assembly, little-endian binaries.

#include "WriterFixture.h"
#include "export/targets/ExportTarget.h"

#include <map>
#include <regex>
#include <sstream>

namespace brixa::exporting::fixture {

inline std::vector<uint32_t> littleEndian(const std::vector<uint8_t>& bytes, int width) {
    std::vector<uint32_t> values;
    for (std::size_t i = 0; i + std::size_t(width) <= bytes.size(); i += std::size_t(width)) {
        uint32_t value = 0;
        for (int b = 0; b < width; ++b)
            value |= uint32_t(bytes[i + std::size_t(b)]) << (8 * b);
        values.push_back(value);
    }
    return values;
}

// A declaration of grit's header: its Len define, element type and count.
struct Declared {
    long long len = -1;
    std::string type;
    long long count = -1;
};

inline std::map<std::string, Declared> parseGritHeader(const std::string& text) {
    std::map<std::string, Declared> symbols;
    const std::regex len(R"(#define (\w+)Len (\d+))");
    const std::regex array(
        R"(extern const (unsigned int|unsigned short|unsigned char) (\w+)\[(\d+)\];)");
    for (std::sregex_iterator it(text.begin(), text.end(), len), end; it != end; ++it)
        symbols[(*it)[1]].len = std::stoll((*it)[2]);
    for (std::sregex_iterator it(text.begin(), text.end(), array), end; it != end; ++it) {
        symbols[(*it)[2]].type = (*it)[1];
        symbols[(*it)[2]].count = std::stoll((*it)[3]);
    }
    return symbols;
}

// Each array of grit's assembly or C: symbol -> values, read line by line.
inline std::map<std::string, std::vector<uint32_t>> parseGritValues(const std::string& text) {
    std::map<std::string, std::vector<uint32_t>> arrays;
    std::istringstream in(text);
    std::string line;
    std::string current;
    const std::regex label(R"(^(\w+):$)");
    const std::regex cArray(R"(^const unsigned \w+ (\w+)\[\d+\] __attribute__)");
    const std::regex value(R"(0x([0-9A-Fa-f]+))");
    std::smatch match;
    while (std::getline(in, line)) {
        if (std::regex_search(line, match, label) || std::regex_search(line, match, cArray)) {
            current = match[1];
            arrays[current];
        } else if (!current.empty() &&
                   (line.rfind("\t.word", 0) == 0 || line.rfind("\t.hword", 0) == 0 ||
                    (line.rfind("\t0x", 0) == 0))) {
            for (std::sregex_iterator it(line.begin(), line.end(), value), end; it != end; ++it)
                arrays[current].push_back(uint32_t(std::stoul((*it)[1], nullptr, 16)));
        }
    }
    return arrays;
}

// A workspace, a temporary export folder and the targets run into it.
struct TargetContext {
    testing::TestWorkspace t;
    model::Workspace& ws = t.workspace;
    testing::TempFolder folder;
    ExportOptions options;
    WriterSetup setup;

    TargetContext() {
        options.path = folder.path().string() + "/";
        setup.clock = [] { return kFixedTime; };
    }

    std::string out(const std::string& name) const { return folder.file(name); }
    std::string read(const std::string& name) const { return readText(out(name)); }

    const testing::RecordedMessage& lastMessage() {
        static const testing::RecordedMessage none{};
        EXPECT_FALSE(t.services.messages.empty());
        return t.services.messages.empty() ? none : t.services.messages.back();
    }

    // Runs the target with the options; the settings are completed as the
    // command line does.
    bool runTarget(const std::string& name,
                   const std::vector<std::pair<std::string, std::string>>& given = {},
                   const std::string& depfile = {}) {
        const ExportTarget* target = FindExportTarget(name);
        EXPECT_NE(target, nullptr) << name;
        if (!target)
            return false;
        TargetSettings settings;
        std::vector<std::string> keys;
        for (const auto& [key, value] : given) {
            settings.set(key, value);
            keys.push_back(key);
        }
        TargetSettings complete;
        std::string problem;
        EXPECT_TRUE(CompleteTargetSettings(*target, settings, keys, complete, problem)) << problem;
        return RunExportTarget(ws, *target, complete, {options.path, depfile});
    }

    std::vector<uint8_t> bytes(const std::string& name) const {
        return testing::readBytes(out(name));
    }

    // The raw export of the same map, which the targets' data must match.
    std::vector<uint8_t> raw(const std::string& name) {
        testing::TempFolder rawFolder;
        ExportOptions rawOptions;
        rawOptions.path = rawFolder.path().string() + "/";
        EXPECT_TRUE(exportToRaw(ws, rawOptions, setup));
        return testing::readBytes(rawFolder.file(name));
    }
};

struct TargetTest : ::testing::Test, TargetContext {};

} // namespace brixa::exporting::fixture
