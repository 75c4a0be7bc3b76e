// Drawing an SvgDocument with cairo, opened at its first use (libcairo alone, without
// the SVG library and the text and image libraries that one brings).
#pragma once

#include <cairo.h>

#include <string>

#include "platform/present/svg_document.h"

namespace present {

// The functions of cairo used to draw art and to make and read its frames.
struct CairoApi {
    decltype(&cairo_image_surface_create) image_surface_create = nullptr;
    decltype(&cairo_surface_status) surface_status = nullptr;
    decltype(&cairo_surface_flush) surface_flush = nullptr;
    decltype(&cairo_image_surface_get_data) image_surface_get_data = nullptr;
    decltype(&cairo_image_surface_get_stride) image_surface_get_stride = nullptr;
    decltype(&cairo_surface_destroy) surface_destroy = nullptr;
    decltype(&cairo_create) create = nullptr;
    decltype(&cairo_destroy) destroy = nullptr;
    decltype(&cairo_save) save = nullptr;
    decltype(&cairo_restore) restore = nullptr;
    decltype(&cairo_transform) transform = nullptr;
    decltype(&cairo_get_matrix) get_matrix = nullptr;
    decltype(&cairo_set_matrix) set_matrix = nullptr;
    decltype(&cairo_identity_matrix) identity_matrix = nullptr;
    decltype(&cairo_new_path) new_path = nullptr;
    decltype(&cairo_move_to) move_to = nullptr;
    decltype(&cairo_line_to) line_to = nullptr;
    decltype(&cairo_curve_to) curve_to = nullptr;
    decltype(&cairo_close_path) close_path = nullptr;
    decltype(&cairo_rectangle) rectangle = nullptr;
    decltype(&cairo_set_fill_rule) set_fill_rule = nullptr;
    decltype(&cairo_set_line_width) set_line_width = nullptr;
    decltype(&cairo_set_line_join) set_line_join = nullptr;
    decltype(&cairo_set_line_cap) set_line_cap = nullptr;
    decltype(&cairo_set_miter_limit) set_miter_limit = nullptr;
    decltype(&cairo_set_source_rgba) set_source_rgba = nullptr;
    decltype(&cairo_set_source) set_source = nullptr;
    decltype(&cairo_fill_preserve) fill_preserve = nullptr;
    decltype(&cairo_fill) fill = nullptr;
    decltype(&cairo_stroke) stroke = nullptr;
    decltype(&cairo_clip) clip = nullptr;
    decltype(&cairo_push_group) push_group = nullptr;
    decltype(&cairo_pop_group_to_source) pop_group_to_source = nullptr;
    decltype(&cairo_paint_with_alpha) paint_with_alpha = nullptr;
    decltype(&cairo_pattern_create_linear) pattern_create_linear = nullptr;
    decltype(&cairo_pattern_create_radial) pattern_create_radial = nullptr;
    decltype(&cairo_pattern_add_color_stop_rgba) pattern_add_color_stop_rgba = nullptr;
    decltype(&cairo_pattern_set_matrix) pattern_set_matrix = nullptr;
    decltype(&cairo_pattern_set_extend) pattern_set_extend = nullptr;
    decltype(&cairo_pattern_destroy) pattern_destroy = nullptr;
    decltype(&cairo_matrix_invert) matrix_invert = nullptr;
};

// cairo, opened once; nothing, with the reason, when it or a function is missing.
const CairoApi* LoadCairo(std::string& why);

// Draws `doc` into `cr` (a clear surface of `width` x `height` pixels), its viewBox
// fitted to the whole surface, centred, keeping its proportions.
void DrawSvgDocument(const CairoApi& cairo, cairo_t* cr, const SvgDocument& doc, int width, int height);

}  // namespace present
