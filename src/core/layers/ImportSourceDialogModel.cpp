/*
 * Moves a row of the dialog from path to names: browse stores a chosen path, readSource turns it
 * into text or a message, and scan shows that message or fills the name list. The rows are their
 * shared state, so after browse the names of an earlier scan stay until scan succeeds again.
 */
#include "layers/ImportSourceDialogModel.h"

#include "base/CArrayNames.h"
#include "io/FileBytes.h"

namespace brixa::layers {

bool ImportSourceDialogModel::browse(platform::Services& services, int row) {
    platform::FileDialogRequest request;
    request.title = "Load Header";
    request.filter = "Source Files (.h,.c,.cpp)|*.h;*.cpp;*.c||";
    request.defaultExtension = ".h";
    request.initialFile = rows[std::size_t(row)].path;
    const std::optional<std::string> path = services.openFile(request);
    if (!path)
        return false;
    rows[std::size_t(row)].path = *path;
    return true;
}

// An empty optional means success, and `text` is written only then.
std::optional<std::string> ImportSourceDialogModel::readSource(int row, std::string& text) const {
    const std::string& path = rows[std::size_t(row)].path;
    if (path.empty())
        return "Specify a file first";
    std::vector<uint8_t> bytes;
    if (!io::ReadWholeFile(path, bytes))
        return "File not found";
    if (bytes.empty())
        return "File <" + path + "> is empty!";
    text.assign(bytes.begin(), bytes.end());
    return std::nullopt;
}

bool ImportSourceDialogModel::scan(platform::Services& services, const std::string& programTitle,
                                   int row) {
    std::string text;
    if (std::optional<std::string> problem = readSource(row, text)) {
        services.messageBox(programTitle, *problem, platform::MessageIcon::None,
                            platform::MessageButtons::Ok);
        return false;
    }
    SourceRow& source = rows[std::size_t(row)];
    source.arrayNames = base::ScanArrayNames(text);
    // Set anew with the list, since an index kept from a longer list could point past the end.
    source.selectedName = source.arrayNames.empty() ? -1 : 0;
    return true;
}

} // namespace brixa::layers
