#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brixa::io {

// The most values one array may hold, and all arrays of a text together:
// more than any tile page, palette or layer needs, little enough to keep.
inline constexpr std::size_t kMaxSourceArrayValues = std::size_t(1) << 22;
inline constexpr std::size_t kMaxSourceTotalValues = std::size_t(1) << 24;

// One array of numbers found in C source or GNU assembly: a C definition
// (`const u16 name[N] = { ... };`) or an assembly label followed by `.word`,
// `.hword` or `.byte` lines.
struct SourceArray {
    std::string name;
    int line = 0;         // where its definition starts, 1-based
    int elementBytes = 0; // 1, 2 or 4; 0 when its type is not a number type
    std::vector<uint32_t> values;
    bool declaredOnly = false; // a declaration without values (an extern in a header)
    std::string problem;       // why its values could not be read; empty when they were
};

// `#define NAME NUMBER`.
struct SourceDefine {
    std::string name;
    uint32_t value = 0;
    int line = 0;
};

struct SourceArrays {
    std::vector<SourceArray> arrays; // in the order of the text
    std::vector<SourceDefine> defines;

    // The definition with values of that name (exact case) before any mere
    // declaration of it; null when the text has neither.
    const SourceArray* find(std::string_view name) const;
    const SourceDefine* findDefine(std::string_view name) const;
    // The names of the arrays that hold values, in the order of the text.
    std::vector<std::string> definedNames() const;
};

// Reads the arrays of the subset of C and assembly that exported data uses:
// comments (`//`, `/* */`, `@`), preprocessor lines (only `#define` of a
// number is kept), type words (u8, u16, u32, unsigned short, int, ...),
// attributes and macros between the brackets and the `=`, `[]` sizes given
// as numbers or defined names, brace lists of decimal, octal or hexadecimal
// numbers, and `.word`/`.hword`/`.byte` directives after a label. Anything
// else is stepped over. An array whose values cannot be read is listed with
// its problem (line, value); reading never goes past the end of `text`.
SourceArrays ReadSourceArrays(std::string_view text);

} // namespace brixa::io
