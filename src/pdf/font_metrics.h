#pragma once

#include <array>
#include <string>

namespace pdf {

/// The style codes of a font.
enum FontStyle { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

/// What follows a font's name for its style, as ",Bold"; nothing for a code that is no style.
const char* styleSuffix(int style);

/// What the file says of one TrueType font in one style. No font program is read or embedded.
struct FontMetricRecord {
    std::string BaseFontName;
    int FirstChar = 32;
    int LastChar = 255;
    std::string DescriptorText;
    /// By character code, in thousandths of the font size.
    std::array<int, 256> Widths{};
    /// The width of a code below FirstChar.
    int DefaultWidth = 0;

    int widthOf(unsigned char code) const { return code < FirstChar ? DefaultWidth : Widths[code]; }
};

// Each throws values::Error for a code that is no style.
FontMetricRecord FontMetricsTimesNewRoman(int options);
FontMetricRecord FontMetricsCourierNew(int options);
FontMetricRecord FontMetricsSymbol(int options);
FontMetricRecord FontMetricsCalibri(int options);

} // namespace pdf
