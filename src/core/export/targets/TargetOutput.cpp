/*
 * Writes an export's files so that those with unchanged content keep their time stamps, and keeps
 * account of them. TargetOutput sends each form of file() through fileAt(), which makes the
 * folder, calls WriteFileIfChanged and records the path; its first failure stops later calls.
 * OutputFolderRefusal looks at a folder without making anything, and MakeDependencies turns lists
 * of paths into a make rule.
 */
#include "export/targets/TargetOutput.h"

#include "io/MappedFile.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace brixa::exporting {

// Works in two phases. While `same` holds, blocks are only compared with the old file and counted
// in `matched`; at the first difference the agreed bytes are copied from the old file and
// everything after goes to the writer.
bool WriteFileIfChanged(const std::string& path, const io::FileContents& contents, bool& changed,
                        std::string& message) {
    io::MappedFile old;
    const bool hasOld = old.open(path);
    bool same = hasOld;
    std::size_t matched = 0;
    std::optional<io::AtomicFileWriter> writer;
    // The bytes agreed so far are those of the old file: they go to the new
    // one only once the two part.
    auto startWriting = [&]() {
        writer.emplace(path);
        return matched == 0 || writer->write(old.data(), matched);
    };
    base::ByteWriter out(
        [&](const uint8_t* data, std::size_t size) {
            if (same) {
                // The length is tested first so that the comparison does not read past the old
                // file. With 100 old bytes, 64 of them matched, another block of 64 would reach
                // 128 and counts as a difference.
                if (matched + size <= old.size() &&
                    std::memcmp(old.data() + matched, data, size) == 0) {
                    matched += size;
                    return true;
                }
                same = false;
                if (!startWriting())
                    return false;
            }
            if (!writer)
                writer.emplace(path);
            return writer->write(data, size);
        },
        io::kWriteBufferSize);
    contents(out);
    // Bytes still in the buffer have not been compared yet, so the test below is right only after
    // the flush.
    out.flush();
    // Agreement so far is not enough: new content that is just the beginning of the old file has
    // matched fewer bytes than the old size and must still replace it.
    if (same && matched == old.size() && !out.failed()) {
        changed = false;
        return true;
    }
    changed = true;
    // A new file, or one the old file went on past: a failed write shows in commit().
    if (!writer)
        startWriting();
    return writer->commit(message);
}

std::string OutputFolderRefusal(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path at = folder.empty() ? fs::path(".") : fs::path(folder);
    if (fs::exists(at, error) && !fs::is_directory(at, error))
        return "The output folder " + folder + " is a file.";
    // Climbs to the nearest path that exists, since that is where the missing folders would be
    // made. "a/b" goes to "a" and then, its parent being empty, to "."; a root is its own parent
    // and ends the loop.
    while (!at.empty() && !fs::exists(at, error)) {
        const fs::path parent = at.parent_path();
        if (parent == at)
            break;
        at = parent.empty() ? fs::path(".") : parent;
    }
    if (fs::exists(at, error) && !fs::is_directory(at, error))
        return "The output folder " + folder + " cannot be made: " + at.string() + " is a file.";
    // Making an entry in a folder takes both write and search permission.
    if (::access(at.c_str(), W_OK | X_OK) != 0)
        return "The output folder " + folder + " cannot be written: " + std::strerror(errno) +
               " (" + at.string() + ").";
    return {};
}

namespace {

std::string makeEscaped(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\')
            out += '\\';
        if (c == '$')
            out += '$';
        out += c;
    }
    return out;
}

} // namespace

// The outputs share one rule, one path to a line, with a backslash continuing each line. Without
// inputs the rule is just the outputs and a colon.
std::string MakeDependencies(const std::vector<std::string>& outputs,
                             const std::vector<std::string>& inputs) {
    std::string text;
    for (std::size_t i = 0; i < outputs.size(); ++i)
        text += (i ? " \\\n " : "") + makeEscaped(outputs[i]);
    text += ":";
    for (const std::string& input : inputs)
        text += " \\\n " + makeEscaped(input);
    text += "\n";
    for (const std::string& input : inputs)
        text += "\n" + makeEscaped(input) + ":\n";
    return text;
}

bool TargetOutput::file(const std::string& name, const io::FileContents& contents) {
    // The two are joined as they stand, so the folder has to bring its own slash.
    return fileAt(folder_ + name, contents);
}

bool TargetOutput::fileAt(const std::string& path, const io::FileContents& contents) {
    if (failed())
        return false;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent folder and nothing to make. Folders that exist already are no
    // error.
    if (!folder.empty())
        std::filesystem::create_directories(folder, error);
    if (error) {
        failure_ = "Could not create the folder for " + path + ": " + error.message();
        return false;
    }
    bool changed = false;
    std::string message;
    if (!WriteFileIfChanged(path, contents, changed, message)) {
        failure_ = message;
        return false;
    }
    // Unchanged files are listed too, because a dependency rule needs every output and not just
    // those written this time.
    outputs_.push_back(path);
    if (changed)
        rewritten_.push_back(path);
    return true;
}

bool TargetOutput::file(const std::string& name, const std::string& text) {
    // Capturing by reference is enough, as the content is produced before file() returns.
    return file(name, [&text](base::ByteWriter& out) { out.bytes(text.data(), text.size()); });
}

bool TargetOutput::file(const std::string& name, const std::vector<uint8_t>& bytes) {
    return file(name, [&bytes](base::ByteWriter& out) { out.bytes(bytes.data(), bytes.size()); });
}

} // namespace brixa::exporting
