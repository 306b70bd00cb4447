#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brixa::exporting {

// The placeholders of the export templates.
enum class Placeholder {
    MapName,
    FileName,
    Date,
    Time,
    NumAutoGen,
    PaletteCount,
    TileCount,
    ArraySize,
    TileGroup,
    PaletteOffset,
    TileOffset,
    LayerName,
    Width,
    Height,
    Parallax,
};
inline constexpr int kPlaceholderCount = 15;

// "%mapName%" and so on.
std::string_view PlaceholderToken(Placeholder placeholder);

// The values of one export run. A placeholder without a value stays as written.
class PlaceholderValues {
public:
    void set(Placeholder placeholder, std::string value) {
        values_[std::size_t(placeholder)] = std::move(value);
    }
    void set(Placeholder placeholder, long long number) {
        set(placeholder, std::to_string(number));
    }
    const std::optional<std::string>& get(Placeholder placeholder) const {
        return values_[std::size_t(placeholder)];
    }

private:
    std::array<std::optional<std::string>, kPlaceholderCount> values_;
};

// Includes text: only %time%, %date%, %fileName% and %mapName% are replaced,
// then every CR LF pair becomes one line break.
std::string ExpandIncludes(std::string_view text, const PlaceholderValues& values);

// Format text split around the generated data: the text before the first
// %data% and the rest with every %data% removed. Without %data% all of it
// comes after the data.
struct FormatParts {
    std::string before;
    std::string after;
};
FormatParts ExpandFormat(std::string_view text, const PlaceholderValues& values);

// Extern text: replaced as a format text, %data% kept as written.
std::string ExpandExtern(std::string_view text, const PlaceholderValues& values);

// A file path: only %mapName% and %numAutoGen% are replaced; nothing else changes.
std::string ExpandPath(std::string_view text, const PlaceholderValues& values);

// Base name of a map path: after the last slash or backslash, cut before the
// first "."; empty for a never-saved map.
std::string MapNameOf(const std::string& mapPath);

// A layer's parallax as "%0.2f" prints it in the C locale.
std::string FormatParallax(float parallax);

// Local calendar time, as far as the templates need it.
struct LocalDateTime {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;
    int hour = 0;
    int minute = 0;
};
using ExportClock = std::function<LocalDateTime()>;
LocalDateTime CurrentLocalTime();

// "%b %d, %Y" and "%H:%M" with English month names, whatever the user's locale.
std::string FormatExportDate(const LocalDateTime& time);
std::string FormatExportTime(const LocalDateTime& time);

} // namespace brixa::exporting
