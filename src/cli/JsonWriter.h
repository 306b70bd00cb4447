#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace brixa::cli {

// Builds the JSON that commands print: objects one member per line, indented;
// arrays opened with compact = true keep their elements on one line, which
// suits long lists of numbers. Keys and values are written in call order.
class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray(bool compact = false);
    void endArray();

    // The name of the next member of the open object.
    void key(std::string_view name);

    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(const std::string& text) { value(std::string_view(text)); }
    void value(bool flag);
    void value(double number); // NaN and infinities become null
    void valueNull();
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) void value(T number) {
        if constexpr (std::is_signed_v<T>)
            writeInteger(static_cast<long long>(number));
        else
            writeUnsigned(static_cast<unsigned long long>(number));
    }

    template <typename T> void member(std::string_view name, const T& item) {
        key(name);
        value(item);
    }

    // The document so far; ends with a line feed once the outermost value is closed.
    const std::string& text() const { return out_; }

    // Text as a JSON string literal, quotes included, always valid UTF-8: each
    // byte that is not part of a well-formed UTF-8 sequence becomes U+FFFD.
    static std::string quote(std::string_view text);

private:
    struct Level {
        bool object;
        bool compact;
        int count;
    };

    void beforeValue();
    void close(char bracket);
    void newline(std::size_t depth);
    void writeInteger(long long number);
    void writeUnsigned(unsigned long long number);

    std::string out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

} // namespace brixa::cli
