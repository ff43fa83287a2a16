/*
 * Builds the metrics and the descriptor text of four font families from constant tables. The
 * public functions pick a Family and leave the work to metricsOf, which checks the style code,
 * picks the Style by it and lays the widths into a table indexed by character code. The same code
 * gives the name its suffix, so the rows of a family must stand in the order of FontStyle.
 */
#include "pdf/font_metrics.h"

#include "pdf/font_widths.h"
#include "platform/values/error.h"

#include <algorithm>
#include <span>

namespace pdf {
namespace {

// Each character is 600 thousandths of the font size wide, so 10 characters at 12 points take 72
// points.
constexpr std::array<short, 224> kCourier = [] {
    std::array<short, 224> fixed{};
    fixed.fill(600);
    return fixed;
}();

struct Style {
    /// Ends at code 255.
    std::span<const short> widths;
    int flags;
    // Goes between the square brackets of FontBBox as it stands.
    const char* box;
    int missingWidth;
    int stem;
    int maxWidth;
    int averageWidth;
};

struct Family {
    const char* name;
    int ascent;
    int xHeight;
    int descent;
    int leading;
    /// By style code.
    std::array<Style, 4> styles;
};

// clang-format off
constexpr Family kTimesNewRoman{"TimesNewRoman", 891, 446, -216, 149, {{
    {widths::kTimes,              34, "-250 -216 1200 1000", 333,  73, 1000, 401},
    {widths::kTimesBold,       16418, "-250 -216 1201 1000", 333, 136, 1001, 401},
    {widths::kTimesItalic,        98, "-250 -216 1200 1000", 333,  73, 1000, 402},
    {widths::kTimesBoldItalic, 16482, "-250 -216 1200 1000", 333, 131, 1000, 412}}}};
constexpr Family kCourierNew{"CourierNew", 833, 417, -300, 133, {{
    {kCourier,                    34, "-250 -300 720 1000",  600, 109,  600, 600},
    {kCourier,                 16418, "-250 -300 720 1000",  600, 191,  600, 600},
    {kCourier,                    98, "-250 -300 720 1000",  600, 109,  600, 600},
    {kCourier,                 16482, "-250 -300 720 1000",  600, 191,  600, 600}}}};
constexpr Family kSymbol{"Symbol", 1005, 503, -220, 225, {{
    {widths::kSymbol,              6, "-250 -220 1246 1005", 332, 109, 1038, 601},
    {widths::kSymbol,          16390, "-250 -220 1246 1005", 332, 191, 1038, 600},
    {widths::kSymbol,             70, "-250 -220 1246 1005", 332, 109, 1038, 600},
    {widths::kSymbol,          16454, "-250 -220 1246 1005", 332, 191, 1038, 600}}}};
// The italic styles share the widths of the upright ones. metricsFor in pdf_text.cpp falls back on
// this family for a name that it does not know.
constexpr Family kCalibri{"Calibri", 905, 453, -212, 150, {{
    {widths::kHelvetica,          32, "-250 -221 1190 1000", 272,  80,  992, 441},
    {widths::kHelveticaBold,   16416, "-250 -212 1120 1000", 311, 153,  933, 479},
    {widths::kHelvetica,          96, "-250 -212 1134 1000", 259,  80,  945, 441},
    {widths::kHelveticaBold,   16480, "-250 -212 1120 1000", 311, 153,  933, 479}}}};
// clang-format on

FontMetricRecord metricsOf(const Family& family, int options) {
    // Without this test, at() would throw std::out_of_range instead of the values::Error that
    // callers are promised.
    if (options < Regular || options > BoldItalic)
        throw values::Error(QStringLiteral("%1 is not a font style.").arg(options));
    const Style& style = family.styles.at(options);

    FontMetricRecord record;
    record.BaseFontName = std::string(family.name) + styleSuffix(options);
    // The widths end at LastChar, so their number gives the first code: 224 of them start at 255 +
    // 1 - 224 = 32. The entries below stay 0, and widthOf answers with DefaultWidth there.
    record.FirstChar = record.LastChar + 1 - static_cast<int>(style.widths.size());
    record.DefaultWidth = style.missingWidth;
    std::ranges::copy(style.widths, record.Widths.begin() + record.FirstChar);
    // LoadFont puts the type, the name and the outer brackets around this text. The Italic bit is
    // also set in BoldItalic, so both styles get the angle -11.
    record.DescriptorText =
        QString::asprintf("/Flags %d /FontBBox [%s] /MissingWidth %d /StemV %d /StemH %d /ItalicAngle %d "
                          "/CapHeight %d /XHeight %d /Ascent %d /Descent %d /Leading %d /MaxWidth %d "
                          "/AvgWidth %d",
                          style.flags, style.box, style.missingWidth, style.stem, style.stem,
                          (options & Italic) != 0 ? -11 : 0, family.ascent, family.xHeight, family.ascent,
                          family.descent, family.leading, style.maxWidth, style.averageWidth)
            .toStdString();
    return record;
}

} // namespace

const char* styleSuffix(int style) {
    switch (style) {
    case Bold: return ",Bold";
    case Italic: return ",Italic";
    case BoldItalic: return ",BoldItalic";
    default: return "";
    }
}

FontMetricRecord FontMetricsTimesNewRoman(int options) {
    return metricsOf(kTimesNewRoman, options);
}

FontMetricRecord FontMetricsCourierNew(int options) {
    return metricsOf(kCourierNew, options);
}

FontMetricRecord FontMetricsSymbol(int options) {
    return metricsOf(kSymbol, options);
}

FontMetricRecord FontMetricsCalibri(int options) {
    return metricsOf(kCalibri, options);
}

} // namespace pdf
