/*
 * Finds arrays of numbers in C or assembly source and collects their values, along with simple
 * numeric defines. The Lexer cuts the text into tokens on demand and stores defines as it passes
 * them; the Parser reads those tokens one statement at a time, with one token of lookahead, and
 * appends each array to the result. A list that cannot be read does not stop the run: its array is
 * kept with a `problem` text and no values. Once a label or directive has been seen, the text is
 * taken as assembly, where a statement ends with its line.
 */
#include "io/SourceArrayReader.h"

#include <algorithm>
#include <array>
#include <optional>

namespace brixa::io {

namespace {

enum class TokenKind { End, Newline, Word, Number, Directive, Text, Symbol };

// `text` is a view into the source, so a token must not outlive it; names that are kept are copied
// into strings. `line` is the line the token starts on.
struct Token {
    TokenKind kind = TokenKind::End;
    std::string_view text;
    uint64_t number = 0;
    bool badNumber = false; // digits run into letters, or the value passes 32 bits
    int line = 1;

    // Looks at symbols only, so a brace or semicolon inside a string literal, which is a Text
    // token, never counts as structure.
    bool is(char symbol) const {
        return kind == TokenKind::Symbol && text.size() == 1 && text[0] == symbol;
    }
};

bool isWordStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool isWordChar(char c) {
    return isWordStart(c) || (c >= '0' && c <= '9');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// The 99 for other characters lies above every base, so a single `< base` test in number() both
// checks the digit and ends the loop.
int digitValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 99;
}

// Splits the text into tokens. Comments and blanks vanish; a line break is a
// token of its own (assembly and the preprocessor end at it); a preprocessor
// line is consumed whole, keeping the numbers it defines.
class Lexer {
public:
    Lexer(std::string_view text, std::vector<SourceDefine>& defines)
        : text_(text), defines_(defines) {}

    Token next() {
        if (pending_) {
            Token token = *pending_;
            pending_.reset();
            return token;
        }
        return scan();
    }
    // Scans one token ahead and holds it until next() takes it. The returned reference dies with
    // that next() call, so callers finish with it or copy the token first. Looking ahead can also
    // pass a preprocessor line and so add a define.
    const Token& peek() {
        if (!pending_)
            pending_ = scan();
        return *pending_;
    }

private:
    // Reads past the end give a zero character, which lets the lookahead tests run without bounds
    // checks of their own.
    char at(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }
    bool more() const { return pos_ < text_.size(); }

    // Blanks, comments and escaped line breaks; stops before a line break.
    void skipBlanks() {
        while (more()) {
            const char c = text_[pos_];
            // An escaped line break counts as a line but gives no Newline token, so a define
            // continued this way stays one line. Backslash, CR, LF is three characters, the other
            // forms two.
            if (c == '\\' && (at(pos_ + 1) == '\n' || at(pos_ + 1) == '\r')) {
                pos_ += at(pos_ + 1) == '\r' && at(pos_ + 2) == '\n' ? 3 : 2;
                ++line_;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (c == '@' || (c == '/' && at(pos_ + 1) == '/')) {
                while (more() && text_[pos_] != '\n')
                    ++pos_;
            } else if (c == '/' && at(pos_ + 1) == '*') {
                pos_ += 2;
                while (more() && !(text_[pos_] == '*' && at(pos_ + 1) == '/')) {
                    line_ += text_[pos_] == '\n' ? 1 : 0;
                    ++pos_;
                }
                // Steps over the closing mark; the limit keeps pos_ inside the text when the
                // comment is never closed.
                pos_ = std::min(pos_ + 2, text_.size());
            } else {
                return;
            }
        }
    }

    Token make(TokenKind kind, std::size_t start, int line) const {
        Token token;
        token.kind = kind;
        token.text = text_.substr(start, pos_ - start);
        token.line = line;
        return token;
    }

    // Reads hexadecimal, octal or decimal by C's prefixes: 0x10 is 16, 010 is 8, and a lone 0
    // stays decimal. A malformed number is still taken whole, so "12ab" is one bad token and not a
    // number followed by a word, and the message can quote all of it.
    Token number(std::size_t start, int line) {
        int base = 10;
        if (text_[pos_] == '0' && (at(pos_ + 1) == 'x' || at(pos_ + 1) == 'X')) {
            base = 16;
            pos_ += 2;
        } else if (text_[pos_] == '0' && isDigit(at(pos_ + 1))) {
            base = 8;
            ++pos_;
        }
        uint64_t value = 0;
        bool bad = false;
        // A hexadecimal prefix needs at least one digit after it; the other bases already have
        // theirs.
        bool anyDigit = base != 16;
        while (more() && digitValue(text_[pos_]) < base) {
            value = value * uint64_t(base) + uint64_t(digitValue(text_[pos_]));
            bad = bad || value > UINT32_MAX;
            // Held at 2^32, the value grows to at most 2^32 * 16 + 15 in the next step, far from
            // the 64-bit limit. `bad` is already set by then and stays set.
            if (value > UINT32_MAX)
                value = uint64_t(UINT32_MAX) + 1; // keep the sum from wrapping
            anyDigit = true;
            ++pos_;
        }
        while (more() && (text_[pos_] == 'u' || text_[pos_] == 'U' || text_[pos_] == 'l' ||
                          text_[pos_] == 'L'))
            ++pos_;
        // Also catches a digit outside the base: in "09" the octal loop stops at the 9, which then
        // counts as a stray word character.
        if (!anyDigit || (more() && isWordChar(text_[pos_])))
            bad = true;
        while (more() && isWordChar(text_[pos_]))
            ++pos_;
        Token token = make(TokenKind::Number, start, line);
        token.number = value;
        token.badNumber = bad;
        return token;
    }

    // A string or character literal, up to its closing quote or the line's end.
    void quoted(char quote) {
        ++pos_;
        while (more() && text_[pos_] != quote && text_[pos_] != '\n') {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal. That double step can pass the end of the text, hence the limit after the
            // loop.
            pos_ += text_[pos_] == '\\' && at(pos_ + 1) != '\n' ? 2 : 1;
        }
        if (more() && text_[pos_] == quote)
            ++pos_;
        pos_ = std::min(pos_, text_.size());
    }

    // The rest of a line that starts with "#"; `#define NAME NUMBER` is kept.
    void preprocessorLine() {
        const int line = line_;
        ++pos_;
        std::vector<Token> tokens;
        for (;;) {
            skipBlanks();
            if (!more() || text_[pos_] == '\n')
                break;
            tokens.push_back(plainToken());
        }
        // Exactly three tokens are required: `#define N 4` is kept, while `#define N (4)` and
        // `#define N 4 + 1` have more and are passed over.
        if (tokens.size() == 3 && tokens[0].kind == TokenKind::Word && tokens[0].text == "define" &&
            tokens[1].kind == TokenKind::Word && tokens[2].kind == TokenKind::Number &&
            !tokens[2].badNumber)
            defines_.push_back({std::string(tokens[1].text), uint32_t(tokens[2].number), line});
    }

    // Needs pos_ to be on a character that is neither blank nor a line break; skipBlanks and the
    // callers' tests see to that. It consumes at least one character, so the loops around it move
    // on.
    Token plainToken() {
        const std::size_t start = pos_;
        const int line = line_;
        const char c = text_[pos_];
        if (isWordStart(c)) {
            while (more() && isWordChar(text_[pos_]))
                ++pos_;
            return make(TokenKind::Word, start, line);
        }
        if (isDigit(c))
            return number(start, line);
        if (c == '.' && isWordStart(at(pos_ + 1))) {
            ++pos_;
            while (more() && (isWordChar(text_[pos_]) || text_[pos_] == '.'))
                ++pos_;
            return make(TokenKind::Directive, start, line);
        }
        if (c == '"' || c == '\'') {
            quoted(c);
            return make(TokenKind::Text, start, line);
        }
        ++pos_;
        return make(TokenKind::Symbol, start, line);
    }

    Token scan() {
        for (;;) {
            skipBlanks();
            if (!more()) {
                Token end;
                end.line = line_;
                return end;
            }
            if (text_[pos_] == '\n') {
                const std::size_t start = pos_++;
                // Made before line_ goes up, so an error at the end of a line names that line and
                // not the next.
                Token token = make(TokenKind::Newline, start, line_);
                ++line_;
                atLineStart_ = true;
                return token;
            }
            // Only a "#" that comes first on its line opens a preprocessor line; in `mov r0, #4`
            // it is a plain symbol.
            if (text_[pos_] == '#' && atLineStart_) {
                preprocessorLine();
                continue;
            }
            atLineStart_ = false;
            return plainToken();
        }
    }

    std::string_view text_;
    std::vector<SourceDefine>& defines_;
    std::size_t pos_ = 0;
    int line_ = 1;
    bool atLineStart_ = true;
    std::optional<Token> pending_;
};

// The element size a C type names, from its words; 0 for anything else.
int elementBytesOf(const std::vector<std::string_view>& typeWords) {
    static constexpr std::array<std::string_view, 8> kIgnored = {
        "const", "static", "volatile", "extern", "register", "signed", "inline", "constexpr"};
    int bytes = 0;
    bool sawUnsigned = false;
    for (std::string_view word : typeWords) {
        if (std::find(kIgnored.begin(), kIgnored.end(), word) != kIgnored.end())
            continue;
        if (word == "unsigned") {
            sawUnsigned = true;
            continue;
        }
        int size = 0;
        if (word == "char" || word == "u8" || word == "s8" || word == "uint8_t" ||
            word == "int8_t" || word == "vu8")
            size = 1;
        else if (word == "short" || word == "u16" || word == "s16" || word == "uint16_t" ||
                 word == "int16_t" || word == "vu16")
            size = 2;
        else if (word == "int" || word == "long" || word == "u32" || word == "s32" ||
                 word == "uint32_t" || word == "int32_t" || word == "vu32")
            size = 4;
        else
            return 0;
        // "short int", "long int": the first word decides.
        if (bytes == 0)
            bytes = size;
    }
    return bytes != 0 ? bytes : (sawUnsigned ? 4 : 0);
}

std::string describe(const Token& token) {
    if (token.kind == TokenKind::End)
        return "the end of the file";
    if (token.kind == TokenKind::Newline)
        return "the end of the line";
    std::string text(token.text.substr(0, 40));
    return "\"" + text + (token.text.size() > 40 ? "...\"" : "\"");
}

std::string atLine(int line) {
    return "line " + std::to_string(line) + ": ";
}

// Array sizes above this are all equally absurd.
constexpr std::size_t kSizeCeiling = std::size_t(1) << 40;

class Parser {
public:
    // The lexer writes into the same `defines` that bracketSize searches, so a size can use a name
    // defined earlier in the text. `out` must outlive the parser.
    Parser(std::string_view text, SourceArrays& out) : out_(out), lexer_(text, out.defines) {}

    void run() {
        for (;;) {
            const Token token = lexer_.next();
            switch (token.kind) {
            case TokenKind::End:
                return;
            case TokenKind::Word:
                statement(token);
                break;
            // A directive met here belongs to no label, so its line is dropped, but it does settle
            // that the text is assembly.
            case TokenKind::Directive:
                assembly_ = true;
                skipLine();
                break;
            default:
                break; // line breaks, stray symbols and braces of `extern "C" {`
            }
        }
    }

private:
    // Leaves the line break itself unread, for the caller's loop to pass over.
    void skipLine() {
        while (lexer_.peek().kind != TokenKind::Newline && lexer_.peek().kind != TokenKind::End)
            lexer_.next();
    }

    // Steps to the end of a statement: its ";" outside brackets, or the "}"
    // that closes a brace it opened when no ";" follows (a function body).
    void skipStatement() {
        int depth = 0;
        for (;;) {
            const Token token = lexer_.next();
            if (token.kind == TokenKind::End)
                return;
            if (token.is('(') || token.is('[') || token.is('{'))
                ++depth;
            else if (token.is(')') || token.is(']'))
                depth = std::max(0, depth - 1);
            else if (token.is('}') && --depth <= 0)
                return;
            else if (token.is(';') && depth == 0)
                return;
        }
    }

    // Sorts out what a leading word begins: a label, an `extern "C"`, an array or something to
    // step over. For `const u16 name[4]` the words gathered are const, u16 and name; the last is
    // the array's name and those before it give the element size.
    void statement(const Token& first) {
        if (lexer_.peek().is(':')) {
            lexer_.next();
            assembly_ = true;
            label(first);
            return;
        }
        std::vector<std::string_view> words = {first.text};
        // In C a declaration may run over several lines, so line breaks are passed over; in
        // assembly the break ends the statement.
        while (lexer_.peek().kind == TokenKind::Word ||
               (lexer_.peek().kind == TokenKind::Newline && !assembly_)) {
            const Token token = lexer_.next();
            if (token.kind == TokenKind::Word)
                words.push_back(token.text);
        }
        if (words.size() == 1 && words[0] == "extern" && lexer_.peek().kind == TokenKind::Text) {
            lexer_.next(); // `extern "C"`: what follows is read as if outside it
            return;
        }
        // An array needs at least a type and a name, then a bracket straight after. Functions,
        // plain variables and pointer declarations fail this and are skipped.
        if (words.size() < 2 || !lexer_.peek().is('[')) {
            // Assembly has no ";": there a statement ends with its line.
            if (assembly_)
                skipLine();
            else
                skipStatement();
            return;
        }
        SourceArray array;
        array.name = std::string(words.back());
        array.line = first.line;
        words.pop_back();
        array.elementBytes = elementBytesOf(words);
        // The product of all dimensions: [2][3] gives 6. One dimension that is empty or not
        // understood makes the whole size unknown, and it stays so whatever follows.
        std::optional<std::size_t> size = 1;
        while (lexer_.peek().is('[')) {
            lexer_.next();
            const std::optional<std::size_t> dimension = bracketSize();
            if (!size || !dimension)
                size = std::nullopt;
            else if (*size != 0 && *dimension > kSizeCeiling / *size)
                size = kSizeCeiling; // held below what could wrap
            else
                size = *size * *dimension;
        }
        // Attributes and macros up to the "=" or the ";".
        int depth = 0;
        // Parentheses are counted so that an "=" or ";" inside an attribute's arguments does not
        // end the search.
        for (;;) {
            const Token& next = lexer_.peek();
            if (next.kind == TokenKind::End || (depth == 0 && (next.is('=') || next.is(';'))) ||
                (depth == 0 && next.is('{')))
                break;
            if (next.is('('))
                ++depth;
            else if (next.is(')'))
                depth = std::max(0, depth - 1);
            lexer_.next();
        }
        // Without an "=" there are no values to read. The name is still recorded as declaredOnly,
        // which lets find() answer for it when no definition turns up.
        if (!lexer_.peek().is('=')) {
            if (lexer_.peek().is(';')) {
                lexer_.next();
                array.declaredOnly = true;
                add(std::move(array));
            } else {
                skipStatement();
            }
            return;
        }
        lexer_.next();
        readInitialiser(array, size);
        add(std::move(array));
    }

    // The size between brackets: empty, a number or a defined name; nothing
    // when it is anything else (an expression) or not given.
    std::optional<std::size_t> bracketSize() {
        std::optional<std::size_t> size;
        int parts = 0;
        for (;;) {
            const Token token = lexer_.next();
            if (token.kind == TokenKind::End || token.is(']') || token.is(';') || token.is('=')) {
                if (parts == 1)
                    return size;
                return std::nullopt;
            }
            if (token.kind == TokenKind::Newline)
                continue;
            ++parts;
            if (token.kind == TokenKind::Number && !token.badNumber)
                size = std::size_t(token.number);
            else if (const SourceDefine* define =
                         token.kind == TokenKind::Word ? out_.findDefine(token.text) : nullptr)
                size = define->value;
        }
    }

    // Four bytes need no test here, as a number beyond 32 bits was already marked bad by the
    // lexer.
    bool fits(const SourceArray& array, uint64_t value) const {
        return array.elementBytes == 4 || value < (uint64_t(1) << (8 * array.elementBytes));
    }

    // Called before each value is stored, so neither a single list nor the file as a whole can
    // grow past its limit.
    bool room(SourceArray& array, int line) {
        if (array.values.size() >= kMaxSourceArrayValues) {
            array.problem = atLine(line) + "the array holds more than " +
                            std::to_string(kMaxSourceArrayValues) + " values";
            return false;
        }
        if (total_ >= kMaxSourceTotalValues) {
            array.problem = atLine(line) + "the file holds more than " +
                            std::to_string(kMaxSourceTotalValues) + " values";
            return false;
        }
        return true;
    }

    // One number of a list, with an optional minus sign; false after
    // setting the array's problem.
    bool value(SourceArray& array, Token token) {
        bool negative = false;
        if (token.is('-')) {
            negative = true;
            token = lexer_.next();
        }
        if (token.kind != TokenKind::Number || token.badNumber) {
            if (token.kind == TokenKind::Number)
                array.problem = atLine(token.line) + describe(token) + " is not a number that " +
                                "fits in 32 bits";
            else
                array.problem = atLine(token.line) + describe(token) + " is not a number";
            return false;
        }
        uint64_t number = token.number;
        if (negative) {
            const uint64_t limit =
                array.elementBytes == 0 ? 0 : uint64_t(1) << (8 * array.elementBytes - 1);
            if (number > limit) {
                array.problem = atLine(token.line) + "the value -" + std::string(token.text) +
                                " does not fit in " + std::to_string(array.elementBytes) +
                                (array.elementBytes == 1 ? " byte" : " bytes");
                return false;
            }
            // For one byte, -1 becomes 256 - 1 = 255 and -128 becomes 128, while -129 was refused
            // above. The mask matters for -0, which would otherwise give 256.
            number = ((uint64_t(1) << (8 * array.elementBytes)) - number) &
                     ((uint64_t(1) << (8 * array.elementBytes)) - 1);
        } else if (!fits(array, number)) {
            array.problem = atLine(token.line) + "the value " + std::string(token.text) +
                            " does not fit in " + std::to_string(array.elementBytes) +
                            (array.elementBytes == 1 ? " byte" : " bytes");
            return false;
        }
        if (!room(array, token.line))
            return false;
        array.values.push_back(uint32_t(number));
        ++total_;
        return true;
    }

    // `{ n, n, ... }` (nested braces flattened) and the ";" after it. On a
    // problem the rest of the list is stepped over.
    void readInitialiser(SourceArray& array, std::optional<std::size_t> size) {
        Token open = lexer_.next();
        while (open.kind == TokenKind::Newline)
            open = lexer_.next();
        if (array.elementBytes == 0)
            array.problem = atLine(array.line) + "its element type is not u8, u16 or u32 " +
                            "(or another type of 1, 2 or 4 bytes)";
        else if (size && *size > kMaxSourceArrayValues)
            array.problem = atLine(array.line) + "its size " + std::to_string(*size) +
                            " is larger than " + std::to_string(kMaxSourceArrayValues);
        // Covers initialisers such as a string literal. If the token was already the ";", the
        // statement is over and skipping would eat the next one.
        if (!open.is('{')) {
            if (array.problem.empty())
                array.problem = atLine(open.line) + describe(open) + " where a list in " +
                                "braces should begin";
            if (!open.is(';'))
                skipStatement();
            return;
        }
        int depth = 1;
        bool expectValue = true;
        // `expectValue` enforces the commas. {{1, 2}, {3, 4}} gives 1, 2, 3, 4: an inner closing
        // brace counts as a finished value, so a comma must follow it before the next number. A
        // comma before a closing brace is allowed, as in C.
        while (depth > 0) {
            const Token token = lexer_.next();
            if (token.kind == TokenKind::End) {
                if (array.problem.empty())
                    array.problem = atLine(token.line) + "the list ends with the file, without " +
                                    "its closing brace";
                array.values.clear();
                return;
            }
            if (token.kind == TokenKind::Newline)
                continue;
            // Once there is a problem only braces matter, and the first message is the one kept.
            if (!array.problem.empty()) {
                depth += token.is('{') ? 1 : token.is('}') ? -1 : 0;
                continue;
            }
            if (token.is('{')) {
                ++depth;
            } else if (token.is('}')) {
                --depth;
                expectValue = false;
            } else if (token.is(',')) {
                if (expectValue)
                    array.problem = atLine(token.line) + "a comma where a value should be";
                expectValue = true;
            } else if (!expectValue) {
                array.problem = atLine(token.line) + describe(token) + " where a comma should be";
            } else if (value(array, token)) {
                expectValue = false;
            }
        }
        if (lexer_.peek().is(';'))
            lexer_.next();
        if (!array.problem.empty()) {
            array.values.clear();
            return;
        }
        // With a size of 4, the list {1, 2} gets two zeros more. The listed values are already in
        // total_, so only the padding is added, and the limit is tested before the memory is
        // taken. Without a size the list's own length stands.
        if (size) {
            if (array.values.size() > *size) {
                array.problem = atLine(array.line) + "the list holds " +
                                std::to_string(array.values.size()) + " values, more than its " +
                                "size of " + std::to_string(*size);
                array.values.clear();
                return;
            }
            const std::size_t padding = *size - array.values.size();
            if (total_ + padding > kMaxSourceTotalValues) {
                array.problem = atLine(array.line) + "the file holds more than " +
                                std::to_string(kMaxSourceTotalValues) + " values";
                array.values.clear();
                return;
            }
            total_ += padding;
            array.values.resize(*size, 0); // C fills the rest with zeros
        }
    }

    // An assembly label and the data directives after it.
    void label(const Token& name) {
        SourceArray array;
        array.name = std::string(name.text);
        array.line = name.line;
        for (;;) {
            while (lexer_.peek().kind == TokenKind::Newline)
                lexer_.next();
            const Token& next = lexer_.peek();
            if (next.kind != TokenKind::Directive)
                break;
            const int bytes =
                next.text == ".word" || next.text == ".int" || next.text == ".long" ||
                        next.text == ".4byte"
                    ? 4
                : next.text == ".hword" || next.text == ".short" || next.text == ".2byte" ? 2
                : next.text == ".byte"                                                    ? 1
                                                                                          : 0;
            if (bytes == 0)
                break;
            const Token directive = lexer_.next();
            if (array.elementBytes == 0)
                array.elementBytes = bytes;
            if (array.problem.empty() && bytes != array.elementBytes)
                array.problem = atLine(directive.line) + std::string(directive.text) +
                                " after values of " + std::to_string(array.elementBytes) +
                                (array.elementBytes == 1 ? " byte" : " bytes");
            directiveValues(array);
        }
        if (array.elementBytes == 0)
            return; // a label of code, not of data
        // Keeps the same rule as readInitialiser: an array with a problem holds no values.
        if (!array.problem.empty())
            array.values.clear();
        add(std::move(array));
    }

    // Reads one directive's values up to the line break, which it leaves unread. Unlike a list in
    // braces, a line may not end with a comma or without values. After a problem the rest of the
    // line is still consumed, so the next directive starts on a fresh line.
    void directiveValues(SourceArray& array) {
        bool expectValue = true;
        for (;;) {
            const Token& next = lexer_.peek();
            if (next.kind == TokenKind::Newline || next.kind == TokenKind::End) {
                if (expectValue && array.problem.empty())
                    array.problem = atLine(next.line) + "the line ends where a value should be";
                return;
            }
            const Token token = lexer_.next();
            if (!array.problem.empty())
                continue;
            if (token.is(',')) {
                if (expectValue)
                    array.problem = atLine(token.line) + "a comma where a value should be";
                expectValue = true;
            } else if (!expectValue) {
                array.problem = atLine(token.line) + describe(token) + " where a comma should be";
            } else if (value(array, token)) {
                expectValue = false;
            }
        }
    }

    void add(SourceArray array) { out_.arrays.push_back(std::move(array)); }

    SourceArrays& out_;
    Lexer lexer_;
    // Counts the values stored over the whole file, padding included.
    std::size_t total_ = 0;
    bool assembly_ = false; // a directive or a label was seen
};

} // namespace

// A definition wins over a mere declaration wherever the two stand, and among equals the first
// wins. The pointer leads into `arrays`, so it lasts only until that vector changes.
const SourceArray* SourceArrays::find(std::string_view name) const {
    const SourceArray* declared = nullptr;
    for (const SourceArray& array : arrays) {
        if (array.name != name)
            continue;
        if (!array.declaredOnly)
            return &array;
        declared = declared ? declared : &array;
    }
    return declared;
}

// The first define of a name wins over later ones.
const SourceDefine* SourceArrays::findDefine(std::string_view name) const {
    for (const SourceDefine& define : defines)
        if (define.name == name)
            return &define;
    return nullptr;
}

// Names come in order of first appearance, each once. Arrays with a problem are included, so a
// caller can still look one up and show why it failed.
std::vector<std::string> SourceArrays::definedNames() const {
    std::vector<std::string> names;
    for (const SourceArray& array : arrays)
        if (!array.declaredOnly && std::find(names.begin(), names.end(), array.name) == names.end())
            names.push_back(array.name);
    return names;
}

// The tokens' views end with the parser, so `text` need only last for this call.
SourceArrays ReadSourceArrays(std::string_view text) {
    SourceArrays arrays;
    Parser(text, arrays).run();
    return arrays;
}

} // namespace brixa::io
