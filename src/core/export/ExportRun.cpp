/*
 * Carries one export from its checked file names to its closing message. prepare() has to succeed
 * first: it settles the definition, the placeholder values and the output paths, and starts the
 * text of the extern files. Data files then go out through commit() or commitText(), while extern
 * lines gather in memory through writeExtern(). finish() writes those extern files, advances the
 * stored counter and reports. Written paths, failure messages and newly made folders are recorded
 * along the way, and finish() uses them for the clean-up and the report.
 */
#include "export/ExportRun.h"

#include "base/CArrayNames.h"
#include "base/SettingsTable.h"
#include "export/ExportArrays.h"
#include "export/ExportPaths.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace brixa::exporting {

using platform::MessageButtons;
using platform::MessageIcon;

namespace {

std::string hexNumber(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%x", unsigned(value));
    return buffer;
}

std::string errorCodes(const ExportReduction& reduction) {
    return "Palette Error Code: " + hexNumber(reduction.paletteErrorCount) +
           "\nTile Error Code: " + hexNumber(reduction.tileErrorCount);
}

std::string indentedList(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += "\n  " + line;
    return out;
}

} // namespace

// Creates the folders above a file and remembers which ones were new, so that
// removeEmptyCreatedFolders() touches only folders this run made. The missing ones must be
// collected before create_directories(), because afterwards new and old folders look alike.
bool ExportRun::createFoldersFor(const std::string& path, std::string& message) {
    const std::size_t slash = path.find_last_of('/');
    // A bare file name, or a file directly under the root, has no folder to create.
    if (slash == std::string::npos || slash == 0)
        return true;
    const std::string folder = path.substr(0, slash);
    std::vector<std::filesystem::path> missing;
    std::error_code error;
    // Climbs until a folder exists. A relative path ends as an empty path; an absolute one ends at
    // the root, which is its own parent.
    for (std::filesystem::path at = folder; !at.empty() && at != at.parent_path();
         at = at.parent_path()) {
        if (std::filesystem::exists(at, error))
            break;
        missing.push_back(at);
    }
    std::filesystem::create_directories(folder, error);
    // The list was gathered innermost first, so it is walked backwards to record outer folders
    // before inner ones: for a new "a/b/c" the order is a, a/b, a/b/c. Only those that now exist
    // are recorded, as creation may have failed partway.
    for (auto made = missing.rbegin(); made != missing.rend(); ++made) {
        if (std::filesystem::is_directory(*made))
            createdFolders_.push_back(*made);
    }
    // Tested after the recording, so folders made before the failure can still be removed.
    if (error) {
        message = "Could not create the folder " + folder + " for " + path + ": " + error.message();
        return false;
    }
    return true;
}

void ExportRun::removeEmptyCreatedFolders() {
    // Innermost first, so a chain of new empty folders goes whole; remove()
    // leaves any folder that holds something.
    for (auto folder = createdFolders_.rbegin(); folder != createdFolders_.rend(); ++folder) {
        std::error_code error;
        // is_empty() gives false on an error, so a folder that has already gone is skipped.
        if (std::filesystem::is_empty(*folder, error))
            std::filesystem::remove(*folder, error);
    }
    createdFolders_.clear();
}

// Sets the values that hold for the whole run. Tile counts, array sizes and the layer values are
// not set here, so their placeholders stay as written until something else sets them.
PlaceholderValues RunPlaceholderValues(const model::MapProject& project,
                                       const ExportOptions& options, int counter, int paletteCount,
                                       const LocalDateTime& now) {
    PlaceholderValues values;
    values.set(Placeholder::NumAutoGen, counter);
    values.set(Placeholder::PaletteOffset, options.paletteBankOffset);
    values.set(Placeholder::TileOffset, options.tileIndexOffset);
    values.set(Placeholder::MapName, MapNameOf(project.path));
    values.set(Placeholder::FileName, project.path);
    values.set(Placeholder::Date, FormatExportDate(now));
    values.set(Placeholder::Time, FormatExportTime(now));
    values.set(Placeholder::PaletteCount, paletteCount);
    return values;
}

ExportRun::ExportRun(model::Workspace& workspace, const ExportOptions& options,
                     ExportReduction& reduction, const WriterSetup& setup, OutputFormat format)
    : workspace_(workspace), options_(options), reduction_(reduction), setup_(setup),
      format_(format) {
    waitCursor_.emplace(workspace.services);
}

void ExportRun::showMessage(const std::string& caption, const std::string& text, MessageIcon icon) {
    // The wait cursor is ended before the box opens, so it does not stay up while the user reads.
    // It is not started again afterwards.
    waitCursor_.reset();
    workspace_.services.messageBox(caption, text, icon, MessageButtons::Ok);
}

std::string ExportRun::dataFileName(DataKind kind) const {
    const std::string& name = definition_.file(kind).fileName;
    return format_ == OutputFormat::Raw ? RawFileName(name) : name;
}

bool ExportRun::prepare() {
    // A definition handed in by the caller did not come from the settings, so its run must not
    // advance the counter stored there.
    persistCounter_ = !setup_.definition;
    const ExportDefinition written =
        setup_.definition ? *setup_.definition : LoadExportDefinition(workspace_.settings);
    // Asked of the definition as written, before DefinitionForProject() adapts it to the project;
    // showResult() later uses the answer to decide whether to list the array names.
    layeredMapNames_ =
        format_ == OutputFormat::CSource && NamesMapArraysAfterLayers(written, workspace_.project);
    definition_ = DefinitionForProject(written, workspace_.project);
    counter_ = written.numAutoGen;

    const LocalDateTime now = setup_.clock ? setup_.clock() : CurrentLocalTime();
    const model::MapProject& project = workspace_.project;
    values_ = RunPlaceholderValues(project, options_, counter_, reduction_.paletteCount(), now);

    // Tested before any path is built or file committed, which is what makes "Nothing was
    // exported" true.
    const std::string layoutRefusal = LayersLayoutRefusal(project, options_.mapLayout);
    if (!layoutRefusal.empty()) {
        refuse(layoutRefusal + "\n\nNothing was exported.");
        return false;
    }

    const std::string unexpandedFolder = NormaliseExportFolder(options_.path);
    // Placeholders are replaced in the folder as well as in the file names, so a folder may
    // contain %mapName%. It already ends in a slash, and names are appended to it directly.
    const std::string folder = ExpandPath(unexpandedFolder, values_);
    const bool hasCollision = project.FindLayerByKind(model::LayerKind::Collision) != nullptr;
    for (int i = 0; i < kDataKindCount; ++i) {
        const DataKind kind = DataKind(i);
        const std::string name = ExpandPath(dataFileName(kind), values_);
        // The configured name must name a file too: an empty one must not become ".raw".
        const std::string configured = ExpandPath(definition_.file(kind).fileName, values_);
        // A map without a collision layer is not refused over its collision file name, though a
        // path is still stored for it below.
        if ((kind != DataKind::Collision || hasCollision) &&
            (!checkFileName(folder, configured) || !checkFileName(folder, name)))
            return false;
        paths_[std::size_t(i)] = folder + name;
    }
    // Without a collision layer the listed path keeps its placeholders.
    listedCollisionPath_ = hasCollision ? path(DataKind::Collision)
                                        : unexpandedFolder + dataFileName(DataKind::Collision);

    const std::string* externNames[2] = {&definition_.file1Name, &definition_.file2Name};
    for (int e = 0; e < 2; ++e) {
        ExternFile& extern_ = externs_[std::size_t(e)];
        // An extern file is wanted as soon as one data file sends its extern line there;
        // externState 1 means the first file and 2 the second. One that nobody uses is neither
        // checked nor written.
        for (const DataFileTemplate& data : definition_.files)
            extern_.needed = extern_.needed || data.externState == e + 1;
        if (!extern_.needed)
            continue;
        const std::string name = ExpandPath(*externNames[e], values_);
        if (!checkFileName(folder, name))
            return false;
        extern_.path = folder + name;
        // Only the in-memory text begins here; the extern lines are added after it and finish()
        // writes the whole.
        writeHeader(extern_.text, e == 0 ? definition_.file1Includes : definition_.file2Includes);
    }
    return true;
}

bool ExportRun::checkFileName(const std::string& folder, const std::string& expandedName) {
    const std::string refusal = ExportFileNameRefusal(folder, expandedName);
    if (refusal.empty())
        return true;
    showMessage(workspace_.caption("Export"), refusal, MessageIcon::Warning);
    return false;
}

void ExportRun::setLayerValues(const model::MapLayer& layer) {
    setLayerArrayValues(values_, layer);
}

void ExportRun::refuse(const std::string& text) {
    showMessage(workspace_.caption("Export"), text, MessageIcon::Warning);
}

void ExportRun::writeHeader(ExportText& out, std::string_view includes) const {
    out.text("/*  File generated by: " + workspace_.title + " */\n\n");
    out.text(ExpandIncludes(includes, values_));
    out.text("\n\n");
}

void ExportRun::writeExtern(DataKind kind) {
    writeExternLine(kind, ExpandExtern(definition_.file(kind).externString, values_));
}

// Adds the line to the extern file chosen for this kind of data; with any other state the line is
// dropped.
void ExportRun::writeExternLine(DataKind kind, std::string_view line) {
    const int state = definition_.file(kind).externState;
    if (state != kExternToFile1 && state != kExternToFile2)
        return;
    ExportText& out = externFile(state).text;
    out.text(line);
    out.newline();
}

bool ExportRun::commit(const std::string& path, const std::string& text) {
    return commit(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool ExportRun::commit(const std::string& path, std::vector<uint8_t> bytes) {
    return commit(path, bytes.data(), bytes.size());
}

// The bytes are not copied here, so they must stay valid until this call returns. The text and
// vector forms above both end up here.
bool ExportRun::commit(const std::string& path, const uint8_t* data, std::size_t size) {
    return commit(path, [data, size](base::ByteWriter& out) { out.bytes(data, size); });
}

// The other commit forms and commitText() all come down to this one. A failure is recorded for the
// final report and returned as false; whether to go on is left to the caller.
bool ExportRun::commit(const std::string& path, const io::FileContents& contents) {
    std::string message;
    const auto write = [&] {
        return setup_.writeFile ? setup_.writeFile(path, contents, message)
                                : io::WriteFileAtomically(path, contents, message);
    };
    // When the folder cannot be made the write is not tried, so `message` keeps the folder's
    // error.
    if (!createFoldersFor(path, message) || !write()) {
        failures_.push_back(message);
        return false;
    }
    // A path written twice in one run is listed once.
    if (std::find(written_.begin(), written_.end(), path) == written_.end())
        written_.push_back(path);
    return true;
}

// Passes the text on in pieces as it is produced, so a large array need not be held in memory as
// one string.
bool ExportRun::commitText(const std::string& path,
                           const std::function<void(ExportText&)>& contents) {
    return commit(path, [&contents](base::ByteWriter& out) {
        ExportText text(
            [&out](std::string_view part) {
                out.bytes(reinterpret_cast<const uint8_t*>(part.data()), part.size());
            },
            io::kWriteBufferSize);
        contents(text);
        // Hands over what is still buffered; without it the end of the file would be missing.
        text.flush();
    });
}

// Ends the run. With `stopped` set the extern files are left out, since the data they declare is
// incomplete. Otherwise each needed one is tried, even if the one before it failed.
bool ExportRun::finish(bool stopped) {
    if (!stopped) {
        for (ExternFile& extern_ : externs_) {
            if (extern_.needed)
                commit(extern_.path, extern_.text.str());
        }
    }
    // The counter moves on once a single file was written, even if others failed, because files on
    // disk may already carry the number. A run that used 7 stores 8; a run that wrote nothing
    // leaves 7 to be used again.
    if (!written_.empty() && persistCounter_)
        workspace_.settings.writeInt(base::kExportingSection, kNumAutoGenKey, counter_ + 1);
    // Tested after the extern files are committed, so their failures count too.
    if (stopped || !failures_.empty()) {
        removeEmptyCreatedFolders();
        showFailure(stopped);
        return false;
    }
    showResult();
    return true;
}

std::string ExportRun::listedPaths() const {
    return "  " + path(DataKind::Palette) + "\n  " + path(DataKind::Tile) + "\n  " +
           path(DataKind::Map) + "\n  " + listedCollisionPath_ + "\n";
}

std::string ExportRun::externList() const {
    std::string list;
    for (const ExternFile& extern_ : externs_) {
        if (extern_.needed)
            list += "  " + extern_.path + "\n";
    }
    return list;
}

// Works out the array names by expanding the map format once for each graphics layer that has
// cells, and reading the declared name from the result.
std::string ExportRun::layeredNamesNote() const {
    std::vector<std::string> names;
    // A copy, so the layer values set in the loop do not stay behind in values_.
    PlaceholderValues values = values_;
    for (const model::MapLayer* layer = workspace_.project.firstLayer; layer; layer = layer->next) {
        if (!layer->isGraphicsLayer() || !layer->cells)
            continue;
        setMapArrayValues(values, *layer);
        const FormatParts parts = ExpandFormat(definition_.file(DataKind::Map).format, values);
        // The two parts are joined without any data between them, as only the declaration is
        // wanted.
        names.push_back(base::DeclaredArrayName(parts.before + parts.after));
    }
    std::string text = "\nThe map has " + std::to_string(names.size()) +
                       " tile layers, so each one's map array is named after it:";
    for (const std::string& name : names)
        text += "\n  " + name;
    return text + "\n";
}

void ExportRun::showResult() {
    std::string caption = workspace_.caption("Export Map");
    std::string text;
    // Palette and tile errors do not make the run fail: the files are written, the box says
    // "Errors!" and shows the counts in hexadecimal, so 26 appears as 1a, and finish() still
    // returns true.
    const bool dataErrors = reduction_.paletteErrorCount > 0 || reduction_.tileErrorCount > 0;
    if (dataErrors) {
        caption += " Errors!";
        text = kDataErrorsText + listedPaths() + externList() + "\n\n\n" + errorCodes(reduction_);
    } else {
        text = kExportedText + listedPaths() + externList();
    }
    if (layeredMapNames_)
        text += layeredNamesNote();
    showMessage(caption, text, MessageIcon::Information);
    if (dataErrors)
        workspace_.services.beep(240, 5);
}

// Lists the failures first, then what did reach the disk, so the user can tell which files are
// new. Palette and tile error counts are added only when one of them is above zero.
void ExportRun::showFailure(bool stopped) {
    std::string text = stopped ? "The export stopped because a file could not be written:"
                               : "Some files of the export could not be written:";
    text += indentedList(failures_);
    if (written_.empty())
        text += "\n\nNothing was written.";
    else
        text += std::string(stopped ? "\n\nFiles written before it:" : "\n\nFiles written:") +
                indentedList(written_);
    if (reduction_.paletteErrorCount > 0 || reduction_.tileErrorCount > 0)
        text += "\n\n" + errorCodes(reduction_);
    showMessage(workspace_.caption("Export"), text, MessageIcon::Warning);
}

} // namespace brixa::exporting
