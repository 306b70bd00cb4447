#include "cli/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace brixa::cli {

std::string JsonWriter::quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof(escaped), "\\u%04x", unsigned(c));
                quoted += escaped;
            } else {
                quoted += c;
            }
        }
    }
    quoted += '"';
    return quoted;
}

void JsonWriter::newline(std::size_t depth) {
    out_ += '\n';
    out_.append(depth * 2, ' ');
}

void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty())
        return;
    Level& level = levels_.back();
    if (level.count++ > 0)
        out_ += level.compact ? ", " : ",";
    if (!level.compact)
        newline(levels_.size());
}

void JsonWriter::key(std::string_view name) {
    beforeValue();
    out_ += quote(name);
    out_ += ": ";
    afterKey_ = true;
}

void JsonWriter::beginObject() {
    beforeValue();
    const bool compact = !levels_.empty() && levels_.back().compact;
    out_ += '{';
    levels_.push_back({true, compact, 0});
}

void JsonWriter::beginArray(bool compact) {
    beforeValue();
    compact = compact || (!levels_.empty() && levels_.back().compact);
    out_ += '[';
    levels_.push_back({false, compact, 0});
}

void JsonWriter::close(char bracket) {
    if (levels_.empty())
        return;
    const Level level = levels_.back();
    levels_.pop_back();
    if (level.count > 0 && !level.compact)
        newline(levels_.size());
    out_ += bracket;
    if (levels_.empty())
        out_ += '\n';
}

void JsonWriter::endObject() {
    close('}');
}
void JsonWriter::endArray() {
    close(']');
}

void JsonWriter::value(std::string_view text) {
    beforeValue();
    out_ += quote(text);
}

void JsonWriter::value(bool flag) {
    beforeValue();
    out_ += flag ? "true" : "false";
}

void JsonWriter::value(double number) {
    beforeValue();
    if (!std::isfinite(number)) {
        out_ += "null";
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), number);
    out_.append(buffer, result.ptr);
}

void JsonWriter::valueNull() {
    beforeValue();
    out_ += "null";
}

void JsonWriter::writeInteger(long long number) {
    beforeValue();
    out_ += std::to_string(number);
}

void JsonWriter::writeUnsigned(unsigned long long number) {
    beforeValue();
    out_ += std::to_string(number);
}

} // namespace brixa::cli
