/*
 * Keeps the JSON library behind opaque handles for reading and for building. A successful parse
 * leaves a whole tree in the document; root, member, element and the typed getters then walk it
 * through handles that are bare pointers into that tree. Each builder owns a tree of its own, and
 * set or append moves the child's tree into the parent's. The getters answer a wrong type with an
 * empty result, whereas the builder's setters and appends leave the type check to the library,
 * which throws.
 */
#include "io/JsonDocument.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace brixa::io {

namespace {

// Objects keep their members in the file's order, so what is written back
// keeps it too.
using Json = nlohmann::ordered_json;

// The handle is untyped so that the header needs no library type. The cast holds because a
// JsonValue is only ever given the address of a Json node; callers test for null first.
const Json& jsonOf(const void* value) {
    return *static_cast<const Json*>(value);
}

} // namespace

bool JsonValue::isObject() const { return value_ && jsonOf(value_).is_object(); }
bool JsonValue::isArray() const { return value_ && jsonOf(value_).is_array(); }
bool JsonValue::isString() const { return value_ && jsonOf(value_).is_string(); }
bool JsonValue::isNumber() const { return value_ && jsonOf(value_).is_number(); }
bool JsonValue::isBool() const { return value_ && jsonOf(value_).is_boolean(); }

JsonValue JsonValue::member(std::string_view name) const {
    if (!isObject())
        return {};
    const Json& object = jsonOf(value_);
    // A missing name becomes the empty value, so lookups can be chained: member("a").member("b")
    // is simply empty when "a" is absent.
    const auto found = object.find(std::string(name));
    return found == object.end() ? JsonValue() : JsonValue(&*found);
}

std::size_t JsonValue::size() const {
    return isObject() || isArray() ? jsonOf(value_).size() : 0;
}

JsonValue JsonValue::element(std::size_t index) const {
    if (!isArray() || index >= jsonOf(value_).size())
        return {};
    return JsonValue(&jsonOf(value_)[index]);
}

std::optional<std::string_view> JsonValue::string() const {
    if (!isString())
        return std::nullopt;
    // The view points at the node's own string, so it lasts no longer than the parsed tree.
    return std::string_view(jsonOf(value_).get_ref<const Json::string_t&>());
}

std::optional<int64_t> JsonValue::integer() const {
    if (!isNumber())
        return std::nullopt;
    const Json& value = jsonOf(value_);
    // The unsigned case comes first because is_number_integer is true for unsigned numbers too.
    // Without it 18446744073709551615 would come out as -1 instead of being refused.
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<uint64_t>();
        if (unsignedValue > uint64_t(INT64_MAX))
            return std::nullopt;
        return int64_t(unsignedValue);
    }
    if (value.is_number_integer())
        return value.get<int64_t>();
    // A real number passes only when it is finite, whole and below 9.0e15 in size, just under
    // 2^53, where a double still holds each whole number exactly. 16.0 gives 16; 16.5 and 1e16
    // give nothing.
    const double real = value.get<double>();
    // Some writers put whole numbers as 16.0.
    if (std::isfinite(real) && std::trunc(real) == real && std::fabs(real) < 9.0e15)
        return int64_t(real);
    return std::nullopt;
}

std::optional<double> JsonValue::number() const {
    if (!isNumber())
        return std::nullopt;
    return jsonOf(value_).get<double>();
}

std::optional<bool> JsonValue::boolean() const {
    if (!isBool())
        return std::nullopt;
    return jsonOf(value_).get<bool>();
}

void JsonValue::forEachMember(const std::function<void(std::string_view, JsonValue)>& visit) const {
    if (!isObject())
        return;
    for (const auto& [name, value] : jsonOf(value_).items())
        visit(name, JsonValue(&value));
}

struct JsonDocument::Parsed {
    Json document;
};

JsonDocument::JsonDocument() = default;
// Defined here because unique_ptr can delete Parsed only where its full type is known.
JsonDocument::~JsonDocument() = default;

bool JsonDocument::parse(const uint8_t* data, std::size_t size, std::string& message) {
    // The new tree takes the place of parsed_ only on success, so a failed parse leaves the
    // earlier document and its values usable. A successful one destroys the earlier tree, and
    // values still pointing into it dangle.
    auto parsed = std::make_unique<Parsed>();
    try {
        parsed->document = Json::parse(data, data + size);
    } catch (const Json::exception& error) {
        // The library's texts start with "[json.exception.parse_error.101] ".
        std::string what = error.what();
        const auto tag = what.find("] ");
        if (tag != std::string::npos)
            what.erase(0, tag + 2);
        message = "it is not JSON (" + what + ")";
        return false;
    }
    parsed_ = std::move(parsed);
    return true;
}

struct JsonBuilder::Built {
    Json value;
};

JsonBuilder::JsonBuilder(std::unique_ptr<Built> built) : built_(std::move(built)) {}
// A builder that has been moved from holds no tree; after that it may only be assigned to or
// destroyed.
JsonBuilder::JsonBuilder(JsonBuilder&&) noexcept = default;
JsonBuilder& JsonBuilder::operator=(JsonBuilder&&) noexcept = default;
JsonBuilder::~JsonBuilder() = default;

JsonBuilder JsonBuilder::object() {
    return JsonBuilder(std::make_unique<Built>(Built{Json::object()}));
}

JsonBuilder JsonBuilder::array() {
    return JsonBuilder(std::make_unique<Built>(Built{Json::array()}));
}

JsonBuilder& JsonBuilder::set(std::string_view name, JsonBuilder value) {
    // A new name is added at the end, while a name already present has its value replaced where it
    // stands, so setting it twice keeps its first position.
    built_->value[std::string(name)] = std::move(value.built_->value);
    return *this;
}

JsonBuilder& JsonBuilder::setString(std::string_view name, std::string_view value) {
    built_->value[std::string(name)] = std::string(value);
    return *this;
}

JsonBuilder& JsonBuilder::setInteger(std::string_view name, int64_t value) {
    built_->value[std::string(name)] = value;
    return *this;
}

JsonBuilder& JsonBuilder::setNumber(std::string_view name, double value) {
    built_->value[std::string(name)] = value;
    return *this;
}

JsonBuilder& JsonBuilder::setBool(std::string_view name, bool value) {
    built_->value[std::string(name)] = value;
    return *this;
}

JsonBuilder& JsonBuilder::append(JsonBuilder value) {
    built_->value.push_back(std::move(value.built_->value));
    return *this;
}

JsonBuilder& JsonBuilder::appendInteger(int64_t value) {
    built_->value.push_back(value);
    return *this;
}

void JsonBuilder::reserve(std::size_t elements) {
    // Only an array has storage to reserve. For any other value the call does nothing, where
    // get_ref would throw.
    if (built_->value.is_array())
        built_->value.get_ref<Json::array_t&>().reserve(elements);
}

std::string JsonBuilder::text(int indent) const {
    return built_->value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

JsonValue JsonDocument::root() const {
    return parsed_ ? JsonValue(&parsed_->document) : JsonValue();
}

} // namespace brixa::io
