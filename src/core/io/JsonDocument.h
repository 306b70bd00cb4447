#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brixa::io {

// A value of a parsed JSON document, valid while its document lives. A
// missing member or element is an empty value (false); asking an empty
// value anything gives nothing.
class JsonValue {
public:
    JsonValue() = default;

    explicit operator bool() const { return value_ != nullptr; }
    bool isObject() const;
    bool isArray() const;
    bool isString() const;
    bool isNumber() const;
    bool isBool() const;

    JsonValue member(std::string_view name) const;
    std::size_t size() const; // elements of an array, members of an object
    JsonValue element(std::size_t index) const;

    std::optional<std::string_view> string() const;
    // A whole number (a number with a fraction is not one).
    std::optional<int64_t> integer() const;
    std::optional<double> number() const;
    std::optional<bool> boolean() const;

    // Calls `visit(name, value)` for each member of an object, in the file's order.
    void forEachMember(const std::function<void(std::string_view, JsonValue)>& visit) const;

private:
    friend class JsonDocument;
    explicit JsonValue(const void* value) : value_(value) {}
    const void* value_ = nullptr;
};

// A JSON document read from bytes: the one place that knows the JSON library.
class JsonDocument {
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // False with `message` (what is wrong and at which byte) for text that is
    // not JSON.
    bool parse(const uint8_t* data, std::size_t size, std::string& message);
    JsonValue root() const;

private:
    struct Parsed;
    std::unique_ptr<Parsed> parsed_;
};

// A JSON value built to be written out: an object whose members keep the
// order they are set in, an array, or a single value. Text is escaped and
// numbers written by the library, whole numbers without a fraction.
class JsonBuilder {
public:
    static JsonBuilder object();
    static JsonBuilder array();
    JsonBuilder(JsonBuilder&&) noexcept;
    JsonBuilder& operator=(JsonBuilder&&) noexcept;
    ~JsonBuilder();

    // Members of an object.
    JsonBuilder& set(std::string_view name, JsonBuilder value);
    JsonBuilder& setString(std::string_view name, std::string_view value);
    JsonBuilder& setInteger(std::string_view name, int64_t value);
    JsonBuilder& setNumber(std::string_view name, double value);
    JsonBuilder& setBool(std::string_view name, bool value);
    // Elements of an array.
    JsonBuilder& append(JsonBuilder value);
    JsonBuilder& appendInteger(int64_t value);
    void reserve(std::size_t elements);

    // The text, members and elements on lines of their own indented by
    // `indent` spaces a level (a negative indent writes one line). Bytes
    // that are not UTF-8 become U+FFFD.
    std::string text(int indent) const;

private:
    struct Built;
    explicit JsonBuilder(std::unique_ptr<Built> built);
    std::unique_ptr<Built> built_;
};

} // namespace brixa::io
