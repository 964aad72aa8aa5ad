#pragma once

#include <QFont>
#include <QString>

// The faces the stored layouts were measured with (Tahoma, MS Sans Serif, Fixedsys), taken from
// the metric-compatible files of Debian's fonts-wine when the machine has them. Registered at start,
// before the first window; where a file is missing the face falls back to its stand-ins.
// Returns how many files were registered.
int RegisterClassicFonts(const QString& folder = QStringLiteral("/usr/share/wine/fonts"));

// The font the classic platform draws for a font given in points: a whole pixel height at
// 96 dots per inch, whatever the screen says; for a face made of bitmaps, the strike its font
// mapper picks (the largest whose ascent fits the height, else the smallest). A font given in
// pixels keeps its size.
QFont ClassicFont(const QFont& font);

// The same font at another pixel height: for a bitmap face, its largest strike not above that
// height, or below its smallest strike its first scalable stand-in, so a text can always be made
// smaller.
QFont ClassicFontAtPixelSize(const QFont& font, int pixelSize);

// A text line as the classic platform measures it: its height is the face's usWinAscent plus
// usWinDescent at the font's size, its baseline usWinAscent below its top. Faces without those
// tables use the font's own ascent and descent.
struct TLineMetrics {
    int height = 0;
    int ascent = 0;
};
TLineMetrics ClassicLineMetrics(const QFont& font);

// Bold as the classic platform strikes it where a face has no bold strokes: each glyph twice, one
// pixel apart. The bitmap faces have no bold glyphs at all, so each of their bold characters is
// also a pixel wider and a text reaches one pixel past its advance. A face whose bold file has bold
// widths but regular strokes keeps its widths. Which faces are so is measured on their outlines,
// once a face, when first asked.
bool IsDoubleStruckBold(const QFont& font);

// A face made only of bitmaps: it has no glyph larger than its strikes.
bool IsBitmapFace(const QFont& font);

// A bold made up from a bitmap face: every character a pixel wider, the text a pixel past its
// advance.
bool IsWidenedBold(const QFont& font);
