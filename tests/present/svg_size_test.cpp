// The SVG's natural size read from its root element: the forms it reads, the forms it
// leaves to librsvg, and agreement with librsvg on every piece of the game's art.
#include "platform/present/svg_size.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/present/svg_raster.h"
#include "platform/present/texture_cache.h"

namespace present {
namespace {

struct SizeCase {
    const char* svg;
    std::optional<engine::Vector2> size;
};

TEST(SvgSize, ReadsTheRootElement) {
    const SizeCase cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96"/>)", {{96, 96}}},
        // The viewBox wins over width and height, as librsvg measures it.
        {R"(<svg width="10" height="20" viewBox="-5 -5 600,1000.5">)", {{600, 1000.5f}}},
        {R"(<svg width="12px" height=' 7 '>)", {{12, 7}}},
        {"<?xml version=\"1.0\"?>\n<!-- <svgs> --><svg\n  stroke-width=\"3\"\n  width=\"40\"\n  height=\"30\">", {{40, 30}}},
        {R"(<svg data-note="a > b" width="5" height="6">)", {{5, 6}}},
        {R"(<svg viewBox="0 0 0 10" width="4" height="3">)", {{4, 3}}},  // an empty box is no size
        {R"(<svg width="100%" height="100%">)", std::nullopt},
        {R"(<svg width="10mm" height="10mm">)", std::nullopt},
        {R"(<svg stroke-width="3" height="9">)", std::nullopt},
        {R"(<svgx width="3" height="3">)", std::nullopt},
        {R"(<svg width="3" height="3")", std::nullopt},
        {"not an svg", std::nullopt},
    };
    for (const SizeCase& c : cases) {
        const std::optional<engine::Vector2> got = SvgSizeFromText(c.svg);
        ASSERT_EQ(got.has_value(), c.size.has_value()) << c.svg;
        if (got) {
            EXPECT_EQ(*got, *c.size) << c.svg;
        }
    }
}

TEST(SvgSize, AgreesWithLibrsvgOnEveryAsset) {
    const std::filesystem::path root = TextureCache::AssetPath("");
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        SvgRaster measured;
        std::string reason;
        ASSERT_TRUE(RasteriseSvg(text.str(), 1, Trim::No, false, measured, reason)) << entry.path() << reason;
        const std::optional<engine::Vector2> read = SvgSizeFromText(text.str());
        ASSERT_TRUE(read) << entry.path();
        EXPECT_EQ(*read, measured.size) << entry.path();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace present
