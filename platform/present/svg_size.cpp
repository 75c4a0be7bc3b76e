/*
 * Finds the natural size of an SVG by scanning its root tag as plain text, without building a
 * document. The root element's attribute text is cut out first, then searched once per attribute
 * wanted, and the values found are read as numbers. A usable viewBox wins over width and height,
 * and an empty result means neither gave a positive size. The string views passed between the
 * steps point into the caller's text, so it must outlive the call.
 */
#include "platform/present/svg_size.h"

#include <charconv>

namespace present {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The attributes of the first `<svg` element: the text between its name and its `>`.
std::optional<std::string_view> RootAttributes(std::string_view svg) {
    for (size_t at = svg.find("<svg"); at != std::string_view::npos; at = svg.find("<svg", at + 1)) {
        const size_t start = at + 4;
        // The character after the name must end it, so a longer element name that merely starts
        // with "svg" is passed over and the search goes on.
        if (start < svg.size() && (IsSpace(svg[start]) || svg[start] == '>' || svg[start] == '/')) {
            // Quoted values may hold '>': skip them.
            char quote = 0;
            for (size_t i = start; i < svg.size(); ++i) {
                const char c = svg[i];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    return svg.substr(start, i - start);
                }
            }
            // A tag that never closes ends the search, with no later "<svg" tried.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The value of attribute `name` (exact name, so "width" is not "stroke-width").
std::optional<std::string_view> Attribute(std::string_view attrs, std::string_view name) {
    size_t i = 0;
    while (i < attrs.size()) {
        while (i < attrs.size() && IsSpace(attrs[i])) ++i;
        const size_t nameStart = i;
        while (i < attrs.size() && !IsSpace(attrs[i]) && attrs[i] != '=') ++i;
        const std::string_view attr = attrs.substr(nameStart, i - nameStart);
        while (i < attrs.size() && IsSpace(attrs[i])) ++i;
        // A name with no value is skipped, which also covers the "/" left at the end of a
        // self-closing tag.
        if (i >= attrs.size() || attrs[i] != '=') {
            if (i == nameStart) ++i;  // a stray character
            continue;
        }
        ++i;
        while (i < attrs.size() && IsSpace(attrs[i])) ++i;
        if (i >= attrs.size() || (attrs[i] != '"' && attrs[i] != '\'')) return std::nullopt;
        const char quote = attrs[i++];
        const size_t end = attrs.find(quote, i);
        if (end == std::string_view::npos) return std::nullopt;
        if (attr == name) return attrs.substr(i, end - i);
        // Resuming after the closing quote keeps words inside a value from being taken for
        // attribute names.
        i = end + 1;
    }
    return std::nullopt;
}

// Parses one number at `text`, moving past it; nothing when there is none.
std::optional<float> Number(std::string_view& text) {
    size_t i = 0;
    while (i < text.size() && (IsSpace(text[i]) || text[i] == ',')) ++i;
    text.remove_prefix(i);
    float value = 0;
    const char* first = text.data();
    const auto [end, ec] = std::from_chars(first, first + text.size(), value);
    if (ec != std::errc{} || end == first) return std::nullopt;
    text.remove_prefix(size_t(end - first));
    return value;
}

// A length in pixels: a number, alone or with "px".
std::optional<float> Pixels(std::string_view text) {
    std::optional<float> v = Number(text);
    if (!v) return std::nullopt;
    if (text.substr(0, 2) == "px") text.remove_prefix(2);
    // Only spaces may remain: "24px" gives 24, while "50%" and "24 px" give nothing.
    for (char c : text)
        if (!IsSpace(c)) return std::nullopt;
    return v;
}

}  // namespace

std::optional<engine::Vector2> SvgSizeFromText(std::string_view svg) {
    const std::optional<std::string_view> attrs = RootAttributes(svg);
    if (!attrs) return std::nullopt;
    if (std::optional<std::string_view> box = Attribute(*attrs, "viewBox")) {
        std::string_view rest = *box;
        // The initialisers run left to right, each taking the next number from `rest`. The origin
        // is read only to reach the size.
        const auto x = Number(rest), y = Number(rest), w = Number(rest), h = Number(rest);
        if (x && y && w && h && *w > 0 && *h > 0) return engine::Vector2{*w, *h};
    }
    const std::optional<std::string_view> w = Attribute(*attrs, "width"), h = Attribute(*attrs, "height");
    // One side alone is not enough, as no ratio is known to derive the other.
    if (!w || !h) return std::nullopt;
    const std::optional<float> pw = Pixels(*w), ph = Pixels(*h);
    if (pw && ph && *pw > 0 && *ph > 0) return engine::Vector2{*pw, *ph};
    return std::nullopt;
}

}  // namespace present
