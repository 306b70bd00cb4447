/*
 * Fills the export templates and paths with the values of one run, and formats the values that
 * need a fixed form. The Expand functions share one scanner, expandPieces, and differ in the
 * placeholders they let through, in whether %data% cuts the text and in whether line breaks are
 * joined afterwards. Joining runs on the expanded text, so it also reaches line breaks that came
 * in with a value. Dates, times and parallax are built without the user's locale.
 */
#include "export/ExportPlaceholders.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <vector>

namespace brixa::exporting {

namespace {

// Indexed by Placeholder, so the order must match the enum. A forgotten last entry would be an
// empty token, which matches at a '%' without moving the scan on.
constexpr std::string_view kTokens[kPlaceholderCount] = {
    "%mapName%",      "%fileName%",  "%date%",      "%time%",      "%numAutoGen%",
    "%paletteCount%", "%tileCount%", "%arraySize%", "%tileGroup%", "%paletteOffset%",
    "%tileOffset%",   "%layerName%", "%width%",     "%height%",    "%parallax%",
};
constexpr std::string_view kDataToken = "%data%";

using PlaceholderSet = std::array<bool, kPlaceholderCount>;

PlaceholderSet onlyThese(std::initializer_list<Placeholder> placeholders) {
    PlaceholderSet set{};
    for (Placeholder placeholder : placeholders)
        set[std::size_t(placeholder)] = true;
    return set;
}

PlaceholderSet everyPlaceholder() {
    PlaceholderSet set{};
    set.fill(true);
    return set;
}

// One left-to-right pass: each known token with a value is replaced and the
// scan goes on after it, so a value is never expanded again. With `splitAtData`
// the text is cut into pieces at every %data%, which itself is dropped.
std::vector<std::string> expandPieces(std::string_view text, const PlaceholderValues& values,
                                      const PlaceholderSet& active, bool splitAtData) {
    // Starting with one piece keeps back() and front() valid even for empty text; n cuts give n +
    // 1 pieces.
    std::vector<std::string> pieces(1);
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%') {
            const std::size_t next = text.find('%', i);
            const std::size_t end = next == std::string_view::npos ? text.size() : next;
            pieces.back().append(text.substr(i, end - i));
            i = end;
            continue;
        }
        const std::string_view rest = text.substr(i);
        // %data% is not in kTokens, so without splitting it falls through to the literal copy
        // below and survives unchanged.
        if (splitAtData && rest.starts_with(kDataToken)) {
            pieces.emplace_back();
            i += kDataToken.size();
            continue;
        }
        bool replaced = false;
        // The order of the tokens does not matter: their only '%' signs are the first and last
        // characters, so no token is the start of another.
        for (int p = 0; p < kPlaceholderCount && !replaced; ++p) {
            const auto& value = values.get(Placeholder(p));
            if (active[std::size_t(p)] && value && rest.starts_with(kTokens[p])) {
                pieces.back().append(*value);
                i += kTokens[p].size();
                replaced = true;
            }
        }
        // Only the '%' is copied and the scan resumes right behind it, so a stray sign does not
        // hide a token: with a width of 32, "100%%width%" gives "100%32".
        if (!replaced)
            pieces.back().push_back(text[i++]);
    }
    return pieces;
}

std::string joinLineBreaks(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a CR only when an LF follows directly. A lone CR stays, and CR CR LF becomes CR
        // LF, since the result is not scanned again.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // the '\n' follows
        out.push_back(text[i]);
    }
    return out;
}

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string twoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

} // namespace

std::string_view PlaceholderToken(Placeholder placeholder) {
    return kTokens[std::size_t(placeholder)];
}

std::string ExpandIncludes(std::string_view text, const PlaceholderValues& values) {
    static const PlaceholderSet active = onlyThese(
        {Placeholder::Time, Placeholder::Date, Placeholder::FileName, Placeholder::MapName});
    // Without splitting there is exactly one piece, so front() is the whole text.
    return joinLineBreaks(expandPieces(text, values, active, false).front());
}

FormatParts ExpandFormat(std::string_view text, const PlaceholderValues& values) {
    static const PlaceholderSet active = everyPlaceholder();
    // "A%data%B%data%C" gives the pieces A, B and C: A goes before the data, B and C together
    // after it.
    std::vector<std::string> pieces = expandPieces(text, values, active, true);
    FormatParts parts;
    if (pieces.size() == 1) {
        parts.after = joinLineBreaks(std::move(pieces.front()));
        return parts;
    }
    // Line breaks are joined before the later %data% are removed, so a CR and
    // LF that only meet after the removal stay as they are.
    parts.before = joinLineBreaks(std::move(pieces.front()));
    for (std::size_t i = 1; i < pieces.size(); ++i)
        parts.after += joinLineBreaks(std::move(pieces[i]));
    return parts;
}

std::string ExpandExtern(std::string_view text, const PlaceholderValues& values) {
    static const PlaceholderSet active = everyPlaceholder();
    return joinLineBreaks(expandPieces(text, values, active, false).front());
}

std::string ExpandPath(std::string_view text, const PlaceholderValues& values) {
    static const PlaceholderSet active = onlyThese({Placeholder::MapName, Placeholder::NumAutoGen});
    return expandPieces(text, values, active, false).front();
}

std::string MapNameOf(const std::string& mapPath) {
    const std::size_t slash = mapPath.find_last_of("/\\");
    const std::string base = slash == std::string::npos ? mapPath : mapPath.substr(slash + 1);
    // Without a dot find gives npos and the whole base is kept. "maps/level.1.map" gives "level",
    // and ".map" gives an empty name.
    return base.substr(0, base.find('.'));
}

std::string FormatParallax(float parallax) {
    char buffer[64];
    // The largest float needs 39 digits, a sign, the point and two decimals, which fits the
    // buffer. to_chars writes no terminator, so the string is built from the returned end; 0.5
    // gives "0.50".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, double(parallax),
                                      std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

LocalDateTime CurrentLocalTime() {
    const std::time_t now = std::time(nullptr);
    // localtime_r fills this local struct instead of a shared static one. tm counts years from
    // 1900 and months from 0, hence the additions below.
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

std::string FormatExportDate(const LocalDateTime& time) {
    // A month outside 1..12 is shown as January, which keeps the index into kMonths in range. A
    // default LocalDateTime gives "Jan 01, 1970".
    const int month = time.month >= 1 && time.month <= 12 ? time.month : 1;
    return std::string(kMonths[month - 1]) + " " + twoDigits(time.day) + ", " +
           std::to_string(time.year);
}

std::string FormatExportTime(const LocalDateTime& time) {
    return twoDigits(time.hour) + ":" + twoDigits(time.minute);
}

} // namespace brixa::exporting
