#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brixa::io {

// An element of a parsed XML document, valid while its document lives. A
// default-made element is empty (false), and so is every element asked of it.
class XmlElement {
public:
    XmlElement() = default;

    explicit operator bool() const { return node_ != nullptr; }
    std::string_view name() const;
    std::optional<std::string_view> attribute(std::string_view name) const;
    // The element's character data (its first text or CDATA child).
    std::string_view text() const;
    // The first child element of that name (any element for an empty name).
    XmlElement child(std::string_view name = {}) const;
    std::vector<XmlElement> children(std::string_view name = {}) const;
    // Calls `visit` for each child element of that name, in order, without
    // collecting them (for elements with a million children).
    template <typename Visit> void forEachChild(std::string_view name, Visit&& visit) const {
        for (XmlElement at = child(name); at; at = at.nextSibling(name))
            visit(at);
    }
    XmlElement nextSibling(std::string_view name = {}) const;

private:
    friend class XmlDocument;
    explicit XmlElement(void* node) : node_(node) {}
    void* node_ = nullptr;
};

// An XML document read from bytes: the one place that knows the XML library.
class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // False with `message` (what is wrong and at which byte) for text that is
    // not well-formed XML.
    bool parse(const uint8_t* data, std::size_t size, std::string& message);
    XmlElement root() const;

private:
    struct Parsed;
    std::unique_ptr<Parsed> parsed_;
};

// An element of an XML document being written (XmlWriter), valid while its
// writer lives. Attribute values and text are escaped by the library.
class XmlWriterElement {
public:
    XmlWriterElement child(std::string_view name);
    // Attributes are written in the order they are added.
    XmlWriterElement& attribute(std::string_view name, std::string_view value);
    // The element's character data, written as it is (after escaping).
    void text(std::string_view text);

private:
    friend class XmlWriter;
    explicit XmlWriterElement(void* node) : node_(node) {}
    void* node_ = nullptr;
};

// An XML document built element by element and written out as UTF-8 text:
// the declaration, then the elements, one space of indentation a level; an
// element whose only content is text keeps it on its own line.
class XmlWriter {
public:
    XmlWriter();
    ~XmlWriter();
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    // The document element; asked once.
    XmlWriterElement root(std::string_view name);
    std::string text() const;

private:
    struct Built;
    std::unique_ptr<Built> built_;
};

} // namespace brixa::io
