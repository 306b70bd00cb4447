/*
 * Assembles JSON text in a single string as the calls come in, with a stack of open levels to
 * decide commas, line breaks and indentation. Every value, key and opening bracket first passes
 * through beforeValue, which writes whatever separator is due; close pops the level again. The
 * calls must nest properly, and inside an object each value needs a key before it; keeping to both
 * is up to the caller.
 */
#include "cli/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace brixa::cli {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD"; // U+FFFD

// The length of the well-formed UTF-8 sequence at the start of `text`
// (shortest form, no surrogates, at most U+10FFFF), or 0 when there is none.
std::size_t utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // Bounds for the second byte only; some leads narrow them, while later bytes always span
    // 80..BF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 followed by 80..8F would encode values below U+10000, which have shorter forms.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    } else {
        return 0;
    }
    // The size test comes first, so a sequence cut off at the end of the text is refused without
    // reading past it.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return length;
}

} // namespace

std::string JsonWriter::quote(std::string_view text) {
    std::string quoted = "\"";
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // File names are bytes; a byte that is not part of UTF-8 shows as U+FFFD.
            const std::size_t length = utf8SequenceLength(text.substr(at));
            // Just one byte is replaced and scanning resumes at the next: E2 82 41 gives two
            // U+FFFD and then A.
            if (length == 0) {
                quoted += kReplacementCharacter;
            } else {
                quoted += text.substr(at, length);
                at += length - 1;
            }
            continue;
        }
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
    // The key already wrote the separator for this member, so its value follows on the same line
    // and is not counted again.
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
    // Compactness is inherited, since a line break inside would split the enclosing one-line
    // array.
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
    // The level is popped before the line break so that the bracket lines up with the parent's
    // indentation; an empty container closes at once, as in {}.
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
    // to_chars writes no terminator, so the end comes from result.ptr.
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
