/*
 * Keeps pugixml behind element handles that hold a bare node pointer, so users of the header see
 * no pugixml type. Reading goes from parse() to root() and on through child, sibling and attribute
 * lookups; writing goes from XmlWriter::root() through appended nodes to text(). Handles and the
 * views they return borrow from their document: they dangle once it is destroyed, and a further
 * parse() ends those of the one before.
 */
#include "io/XmlDocument.h"

#include <pugixml.hpp>

namespace brixa::io {

namespace {

// `node` must come from internal_object(). A null one gives pugixml's null node, whose calls yield
// empty results instead of crashing.
pugi::xml_node nodeOf(void* node) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(node));
}

std::string_view viewOf(const pugi::char_t* text) {
    return text ? std::string_view(text) : std::string_view();
}

// Text nodes are siblings of elements in pugixml's tree, so the type is tested before the name.
bool matches(const pugi::xml_node& node, std::string_view name) {
    return node.type() == pugi::node_element && (name.empty() || viewOf(node.name()) == name);
}

} // namespace

std::string_view XmlElement::name() const {
    return node_ ? viewOf(nodeOf(node_).name()) : std::string_view();
}

std::optional<std::string_view> XmlElement::attribute(std::string_view name) const {
    if (!node_)
        return std::nullopt;
    // An attribute that is present but empty gives an empty view, while a missing one gives
    // nullopt.
    for (pugi::xml_attribute at = nodeOf(node_).first_attribute(); at; at = at.next_attribute())
        if (viewOf(at.name()) == name)
            return viewOf(at.value());
    return std::nullopt;
}

std::string_view XmlElement::text() const {
    if (!node_)
        return {};
    // Later pieces are not joined on: for `a<b/>c` the result is "a".
    for (pugi::xml_node at = nodeOf(node_).first_child(); at; at = at.next_sibling())
        if (at.type() == pugi::node_pcdata || at.type() == pugi::node_cdata)
            return viewOf(at.value());
    return {};
}

XmlElement XmlElement::child(std::string_view name) const {
    if (!node_)
        return {};
    for (pugi::xml_node at = nodeOf(node_).first_child(); at; at = at.next_sibling())
        if (matches(at, name))
            return XmlElement(at.internal_object());
    return {};
}

std::vector<XmlElement> XmlElement::children(std::string_view name) const {
    std::vector<XmlElement> found;
    forEachChild(name, [&](const XmlElement& element) { found.push_back(element); });
    return found;
}

XmlElement XmlElement::nextSibling(std::string_view name) const {
    if (!node_)
        return {};
    for (pugi::xml_node at = nodeOf(node_).next_sibling(); at; at = at.next_sibling())
        if (matches(at, name))
            return XmlElement(at.internal_object());
    return {};
}

struct XmlDocument::Parsed {
    pugi::xml_document document;
};

// Defined here because destroying the unique_ptr needs the complete Parsed, which the header only
// declares.
XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;

bool XmlDocument::parse(const uint8_t* data, std::size_t size, std::string& message) {
    parsed_ = std::make_unique<Parsed>();
    // load_buffer copies the bytes, so the caller may free `data` afterwards. Naming UTF-8 turns
    // off pugixml's guessing of the encoding.
    const pugi::xml_parse_result result = parsed_->document.load_buffer(
        data, size, pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        message = std::string("it is not well-formed XML (") + result.description() +
                  " at byte " + std::to_string(result.offset) + ")";
        // With parsed_ null again, root() gives an empty element after a failed parse.
        parsed_.reset();
        return false;
    }
    if (!parsed_->document.document_element()) {
        message = "it holds no XML element";
        parsed_.reset();
        return false;
    }
    return true;
}

XmlWriterElement XmlWriterElement::child(std::string_view name) {
    return XmlWriterElement(
        nodeOf(node_).append_child(std::string(name).c_str()).internal_object());
}

XmlWriterElement& XmlWriterElement::attribute(std::string_view name, std::string_view value) {
    nodeOf(node_).append_attribute(std::string(name).c_str()).set_value(std::string(value).c_str());
    return *this;
}

void XmlWriterElement::text(std::string_view text) {
    // Each call appends one more text node after the children already there; it replaces nothing.
    nodeOf(node_).append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

struct XmlWriter::Built {
    pugi::xml_document document;
};

XmlWriter::XmlWriter() : built_(std::make_unique<Built>()) {
    // Appended before any element, because nodes are saved in the order of the tree and the
    // declaration has to come first.
    pugi::xml_node declaration = built_->document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
}

XmlWriter::~XmlWriter() = default;

XmlWriterElement XmlWriter::root(std::string_view name) {
    return XmlWriterElement(
        built_->document.append_child(std::string(name).c_str()).internal_object());
}

std::string XmlWriter::text() const {
    // pugixml hands its output over in pieces, so write() appends.
    struct Collect final : pugi::xml_writer {
        std::string text;
        void write(const void* data, std::size_t size) override {
            text.append(static_cast<const char*>(data), size);
        }
    } collect;
    built_->document.save(collect, " ", pugi::format_indent, pugi::encoding_utf8);
    return std::move(collect.text);
}

XmlElement XmlDocument::root() const {
    return parsed_ ? XmlElement(parsed_->document.document_element().internal_object())
                   : XmlElement();
}

} // namespace brixa::io
