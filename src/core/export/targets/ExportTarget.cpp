/*
 * Holds the list of export targets, the rules for their options and names, and the run that takes
 * a workspace to files on disk. CompleteTargetSettings turns the options a user gave into a full
 * set with defaults. RunExportTarget then checks the folder, settles the name, builds the map,
 * asks the target for a refusal, and lets it write. Everything that can be refused early is
 * refused before the target writes, and the outcome is told in a message box. Targets that reduce
 * the map themselves skip the naming and map steps and report their own success.
 */
#include "export/targets/ExportTarget.h"

#include "export/ExportPlaceholders.h"
#include "export/targets/Targets.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace brixa::exporting {

using platform::MessageButtons;
using platform::MessageIcon;

// The list is built on first use, not at program start, so it does not depend on the order in
// which source files initialise their statics. A new target has to be added here for
// FindExportTarget to see it.
const std::vector<const ExportTarget*>& ExportTargets() {
    static const std::vector<const ExportTarget*> targets = {
        &GritExportTarget(),        &ButanoExportTarget(),       &GbaToolchainExportTarget(),
        &AgbExportTarget(),         &PaletteFilesExportTarget(), &TemplateCExportTarget(),
        &TemplateRawExportTarget(),
    };
    return targets;
}

// Matches the name exactly, case included, and returns null when no target has it, so the caller
// must test the result.
const ExportTarget* FindExportTarget(std::string_view name) {
    for (const ExportTarget* target : ExportTargets()) {
        if (target->name() == name)
            return target;
    }
    return nullptr;
}

// The empty list of choices means that any text is accepted. The empty default is passed on as it
// is, and RunExportTarget replaces it with the map's own name.
TargetOption NameOption() {
    return {"name",
            "Name",
            {},
            "",
            "the base of the file and symbol names (default: the map's file name)"};
}

// Checks the given options against those the target declares and fills `out` with a value for each
// declared option. On failure it returns false with the reason in `problem`, and `out` must not be
// used: it may be untouched or only partly filled.
bool CompleteTargetSettings(const ExportTarget& target, const TargetSettings& given,
                            const std::vector<std::string>& givenKeys, TargetSettings& out,
                            std::string& problem) {
    const std::vector<TargetOption> options = target.options();
    // Unknown keys are looked for first, since the loop further down walks only the declared
    // options and would pass over a misspelt key in silence.
    for (const std::string& key : givenKeys) {
        if (std::none_of(options.begin(), options.end(),
                         [&key](const TargetOption& option) { return option.key == key; })) {
            problem = "The " + std::string(target.name()) + " target has no option " + key + ".";
            return false;
        }
    }
    out = TargetSettings{};
    for (const TargetOption& option : options) {
        // Presence decides, not content: an option given as empty text stays empty and does not
        // fall back to the default.
        const std::string value =
            given.has(option.key) ? given.value(option.key) : option.defaultValue;
        // Defaults go through this test as well, so a target whose default is not among its own
        // choices would fail even when the user gave nothing.
        if (!option.choices.empty() && std::find(option.choices.begin(), option.choices.end(),
                                                 value) == option.choices.end()) {
            problem = "The " + option.key + " option of the " + std::string(target.name()) +
                      " target is one of:";
            for (const std::string& choice : option.choices)
                problem += " " + choice;
            problem += " (not \"" + value + "\").";
            return false;
        }
        out.set(option.key, value);
    }
    return true;
}

// Compares whole words with their case, so "int" is found and "Int" is not. The array size must
// match the list: with fewer words than 95, the remaining entries would be empty and an empty word
// would count as a keyword.
bool IsCppKeyword(std::string_view word) {
    static constexpr std::array<std::string_view, 95> kKeywords = {"alignas",
                                                                   "alignof",
                                                                   "and",
                                                                   "and_eq",
                                                                   "asm",
                                                                   "auto",
                                                                   "bitand",
                                                                   "bitor",
                                                                   "bool",
                                                                   "break",
                                                                   "case",
                                                                   "catch",
                                                                   "char",
                                                                   "char8_t",
                                                                   "char16_t",
                                                                   "char32_t",
                                                                   "class",
                                                                   "compl",
                                                                   "concept",
                                                                   "const",
                                                                   "consteval",
                                                                   "constexpr",
                                                                   "constinit",
                                                                   "const_cast",
                                                                   "continue",
                                                                   "co_await",
                                                                   "co_return",
                                                                   "co_yield",
                                                                   "decltype",
                                                                   "default",
                                                                   "delete",
                                                                   "do",
                                                                   "double",
                                                                   "dynamic_cast",
                                                                   "else",
                                                                   "enum",
                                                                   "explicit",
                                                                   "export",
                                                                   "extern",
                                                                   "false",
                                                                   "float",
                                                                   "for",
                                                                   "friend",
                                                                   "goto",
                                                                   "if",
                                                                   "inline",
                                                                   "int",
                                                                   "long",
                                                                   "mutable",
                                                                   "namespace",
                                                                   "new",
                                                                   "noexcept",
                                                                   "not",
                                                                   "not_eq",
                                                                   "nullptr",
                                                                   "operator",
                                                                   "or",
                                                                   "or_eq",
                                                                   "private",
                                                                   "protected",
                                                                   "public",
                                                                   "register",
                                                                   "reinterpret_cast",
                                                                   "requires",
                                                                   "restrict",
                                                                   "return",
                                                                   "short",
                                                                   "signed",
                                                                   "sizeof",
                                                                   "static",
                                                                   "static_assert",
                                                                   "static_cast",
                                                                   "struct",
                                                                   "switch",
                                                                   "template",
                                                                   "this",
                                                                   "thread_local",
                                                                   "throw",
                                                                   "true",
                                                                   "try",
                                                                   "typedef",
                                                                   "typeid",
                                                                   "typename",
                                                                   "union",
                                                                   "unsigned",
                                                                   "using",
                                                                   "virtual",
                                                                   "void",
                                                                   "volatile",
                                                                   "wchar_t",
                                                                   "while",
                                                                   "xor",
                                                                   "xor_eq",
                                                                   "_Bool",
                                                                   "_Alignas"};
    return std::find(kKeywords.begin(), kKeywords.end(), word) != kKeywords.end();
}

// Turns a text into a C identifier of the same length, or returns an empty string when that cannot
// be done. "Sky 2" becomes "Sky_2"; unlike Butano's names, upper case is kept.
std::string CIdentifierFrom(const std::string& text) {
    std::string out = text;
    bool named = false;
    for (char& c : out) {
        // isalnum depends on the locale and may accept bytes above 0x7F, so the second test limits
        // names to ASCII. The cast to unsigned char is needed because a negative char is not a
        // valid argument.
        const bool kept = std::isalnum(static_cast<unsigned char>(c)) && uint8_t(c) < 0x80;
        named = named || kept;
        if (!kept)
            c = '_';
    }
    if (!named)
        return {};
    // The digit is replaced, not prefixed: "2nd map" becomes "_nd_map".
    if (std::isdigit(static_cast<unsigned char>(out[0])))
        out[0] = '_';
    // A keyword is given up, not altered, so a map called "int" ends in the refusal that asks for
    // another name.
    return IsCppKeyword(out) ? std::string() : out;
}

// The default for targets without a naming rule of their own; Butano overrides it. An override
// should also return an empty string for a name it cannot use, as RunExportTarget tests for that.
std::string ExportTarget::validName(const std::string& baseName) const {
    return CIdentifierFrom(baseName);
}

// Empty when nothing was renamed, so callers must test before adding it to the notes, or a blank
// line would show in the closing message.
std::string RenameNote(const std::string& wanted, const std::string& valid, const char* why) {
    return wanted == valid ? std::string()
                           : "\"" + wanted + "\" is named \"" + valid + "\" (" + why + ")";
}

namespace {

void tell(model::Workspace& workspace, const std::string& text, MessageIcon icon) {
    workspace.services.messageBox(workspace.caption("Export"), text, icon, MessageButtons::Ok);
}

// Each entry starts with its own line break, so the result can be appended straight to a heading
// and is empty for an empty list.
std::string listed(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

} // namespace

// Runs one export from start to finish and returns true only if the target's files and any
// dependency file asked for were written. `settings` should have been through
// CompleteTargetSettings, because values are read here and in the targets without being checked
// again.
bool RunExportTarget(model::Workspace& workspace, const ExportTarget& target,
                     const TargetSettings& settings, const TargetRunSetup& setup) {
    // The folder is checked before the map is built, so a bad one costs no work.
    const std::string folderRefusal = OutputFolderRefusal(setup.folder);
    if (!folderRefusal.empty()) {
        tell(workspace, folderRefusal + "\n\nNothing was written.", MessageIcon::Warning);
        return false;
    }
    // Both stay empty for a target that reduces the map itself; its write must work from the
    // workspace.
    TargetMap map;
    std::string baseName;
    const std::string given = settings.value("name");
    const std::string wanted = given.empty() ? MapNameOf(workspace.project.path) : given;
    if (!target.reducesItself()) {
        baseName = target.validName(wanted);
        std::string refusal;
        // The order matters: the name is the cheapest test, and target.refusal can only judge a
        // map that has been built. When BuildTargetMap returns false it has to leave its reason in
        // `refusal`, since an empty text here means that the export goes on.
        if (baseName.empty())
            refusal = "The name \"" + wanted + "\" cannot become a name in the " +
                      std::string(target.name()) +
                      " files: it needs a letter or digit and must not be a C or C++ keyword. "
                      "Give another with the name option.";
        else if (BuildTargetMap(workspace, 0, 0, map, refusal))
            refusal = target.refusal(map, settings);
        if (!refusal.empty()) {
            tell(workspace, refusal + "\n\nNothing was written.", MessageIcon::Warning);
            return false;
        }
    }
    TargetOutput output(setup.folder);
    // Filled by the target during write and read again below for the closing message.
    std::vector<std::string> notes;
    TargetJob job{workspace, map, settings, wanted, baseName, output, notes};
    const bool written = target.write(job);
    // The dependency file names the outputs, so it can only be made once the target has written
    // them, and a failed export leaves it alone.
    if (written && !setup.depfile.empty()) {
        // The project and its page files are what the export reads, so a change to one of them
        // should make a build run it again.
        std::vector<std::string> inputs = {workspace.project.path};
        for (const std::string& page : PageFilesOf(workspace))
            inputs.push_back(page);
        const std::vector<std::string> outputs = output.outputs();
        // A second TargetOutput keeps the dependency file out of the outputs that the closing
        // message lists and counts.
        TargetOutput depfile("");
        if (!depfile.file(setup.depfile, MakeDependencies(outputs, inputs))) {
            tell(workspace, depfile.failure(), MessageIcon::Warning);
            return false;
        }
    }
    // A false without a failed output means that the target stopped for its own reason and has
    // shown it, as agb does when the PNG cannot be encoded. Without this test, the user would go
    // on to see a success message.
    if (!written && !output.failed())
        return false; // the target has told why
    if (output.failed()) {
        std::string text =
            "The " + std::string(target.name()) + " export stopped: " + output.failure();
        // Files written before the failure are named so that the user knows the folder now mixes
        // new and older ones.
        if (!output.rewritten().empty())
            text += "\n\nFiles written before it:" + listed(output.rewritten());
        tell(workspace, text, MessageIcon::Warning);
        return false;
    }
    // This comes after the failure test, so a file that could not be written is reported for these
    // targets too.
    if (target.reducesItself())
        return true; // the template export has told its own result
    std::string text =
        "Exported the map for " + std::string(target.title()) + ":" + listed(output.outputs());
    // outputs() also counts files whose bytes had not changed: 5 outputs with 2 rewritten leave 3
    // kept. The sum is unsigned, so it relies on rewritten() never being the longer list.
    const std::size_t kept = output.outputs().size() - output.rewritten().size();
    if (kept > 0)
        text += "\n" + std::to_string(kept) +
                " of them already held these bytes and were left as "
                "they were.";
    // listed opens with a line break, which substr(1) drops in favour of the one added here. The
    // test for empty notes also keeps substr from starting past the end of an empty text.
    if (!notes.empty())
        text += "\n" + listed(notes).substr(1);
    tell(workspace, text, MessageIcon::Information);
    return true;
}

} // namespace brixa::exporting
