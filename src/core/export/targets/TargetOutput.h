#pragma once

#include "io/FileBytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brixa::exporting {

// Writes `contents` to `path` atomically unless the file already holds
// exactly those bytes: then it is left as it is, time stamp and all, and
// `changed` is false. The old file is read once, alongside the new bytes as
// they are made; nothing is written while the two agree.
bool WriteFileIfChanged(const std::string& path, const io::FileContents& contents, bool& changed,
                        std::string& message);

// Why files cannot be written into `folder` (it is a file, or neither it nor
// the folder it would be made in can be written); empty when they can.
std::string OutputFolderRefusal(const std::string& folder);

// A make rule: every output depends on every input. Inputs also get empty
// rules of their own, so a removed input does not stop make.
std::string MakeDependencies(const std::vector<std::string>& outputs,
                             const std::vector<std::string>& inputs);

// The files of one export into a folder (ending in "/"), each written only
// when its content changed, sub-folders made as needed. After the first
// failure the rest are not written.
class TargetOutput {
public:
    explicit TargetOutput(std::string folder) : folder_(std::move(folder)) {}

    bool file(const std::string& name, const io::FileContents& contents);
    // The same for a path that holds the folder already.
    bool fileAt(const std::string& path, const io::FileContents& contents);
    bool file(const std::string& name, const std::string& text);
    bool file(const std::string& name, const std::vector<uint8_t>& bytes);

    const std::string& folder() const { return folder_; }
    // Every file of the export, as paths, in the order they were given.
    const std::vector<std::string>& outputs() const { return outputs_; }
    const std::vector<std::string>& rewritten() const { return rewritten_; }
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }

private:
    std::string folder_;
    std::vector<std::string> outputs_;
    std::vector<std::string> rewritten_;
    std::string failure_;
};

} // namespace brixa::exporting
