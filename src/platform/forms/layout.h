#pragma once

#include "platform/forms/key_filter.h"

#include <QRgb>
#include <Qt>

/// The rows of the tables in which windows describe their controls.
namespace forms {

/// Windows are designed in twips for a screen of 800 x 600 logical pixels, and scaled when they load.
inline constexpr double kTwipsPerPixel = 15;
inline constexpr double kDesignPoints = 9.75;

struct Size {
    double width = 0;
    double height = 0;
};

struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

/// Colours are written 0xRRGGBB.
namespace colour {
inline constexpr QRgb Window = 0xF0F0FF;
inline constexpr QRgb ButtonBar = 0xD0D0FF;
inline constexpr QRgb Button = 0xFFE0C0;
inline constexpr QRgb Grid = 0xFFF0E0;
inline constexpr QRgb FocusYellow = 0xFFFFC0;
inline constexpr QRgb FocusPink = 0xFFC0FF;
inline constexpr QRgb White = 0xFFFFFF;
inline constexpr QRgb Ink = 0x1B1B2F;
inline constexpr QRgb Rule = 0xA9A9C4;
inline constexpr QRgb Accent = 0x33418F;
} // namespace colour

enum class LabelStyle {
    Plain,
    /// A border around the window's own background.
    Boxed,
    /// A border around the colour of the buttons.
    Filled
};

struct LabelLayout {
    const char* caption;
    Rect rect;
    LabelStyle style = LabelStyle::Plain;
    Qt::Alignment alignment = Qt::AlignLeft;
};

enum class BoxUse {
    Entry,
    /// Takes the focus but no typing.
    Locked,
    /// Only shows a value, until setEnabled(true).
    Display
};

struct BoxLayout {
    /// The window's own name for the box.
    int box;
    Rect rect;
    KeyFilter filter = KeyFilter::None;
    /// How many characters can be typed or pasted; 0 for any number. A text that is set is never cut.
    int limit = 0;
    BoxUse use = BoxUse::Entry;
    Qt::Alignment alignment = Qt::AlignLeft;
};

} // namespace forms
