#pragma once

#include <QFont>
#include <QRect>

#include <functional>

class QPainter;
class QPaintDevice;

// How every control of the toolkit draws its text, as the classic platform does:
// - a bold that the platform fakes (IsDoubleStruckBold) is struck twice, one pixel apart;
// - a face made of bitmaps on a scaled screen is drawn as at 1x and its pixels scaled, whole, with
//   no smoothing: a classic program on such a screen is drawn at 1x and scaled, so each glyph grows
//   with its advance. Scalable faces are drawn at the screen's own resolution.
//
// `draw` draws the text once with the painter it is given (its font is `font`, its pen the
// caller's), in the caller's coordinates; `strike` counts the strikes from 0, so what lies under a
// text (a selection's colour) is drawn by the first only. Nothing it draws may leave `area`.
using TTextStrike = std::function<void(QPainter& painter, int strike)>;
void DrawClassicText(QPainter& painter, const QFont& font, const QRect& area, const TTextStrike& draw);

// For a control that lets Qt draw its text (a field, a memo): whether Qt's own drawing can stand as
// the first strike. Where it cannot (DrawsAsScaledPixels), the control draws all of its text
// through DrawClassicText, as the memo does; where it can, it adds the rest with DrawLaterStrikes.
// A field always lets Qt draw its first strike: no field is in a bitmap face, and one that were
// would keep Qt's own glyphs on a scaled screen.
bool DrawsAsScaledPixels(const QPainter& painter, const QFont& font);
void DrawLaterStrikes(QPainter& painter, const QFont& font, const TTextStrike& draw);
