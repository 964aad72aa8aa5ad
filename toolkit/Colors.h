#pragma once

#include <QColor>
#include <QString>

// Colours by their classic names, as the stored layouts write them ("clSilver", "clBtnFace", or
// "#rrggbb").
using TColor = QColor;

extern const TColor clBlack, clWhite, clYellow, clSilver, clGray, clNavy, clBlue, clRed, clGreen, clPurple;

// The classic system colours. They are the toolkit's own, not the desktop's: the application
// palette is made of them (ClassicPalette.h), so a colour a layout names and a colour it leaves
// to the system come from the same table, under a light desktop scheme or a dark one.
extern const TColor clBtnFace, clBtnText, clBtnShadow, clBtnHighlight, cl3DLight, cl3DDkShadow, clWindow,
    clWindowText, clHighlight, clHighlightText, clGrayText, clInfoBk, clInfoText, clAppWorkSpace;

// Parses a layout colour name; an unknown name gives an invalid colour.
TColor ColorFromName(const QString& name);

// RGB() as the classic API composes it: components 0 to 255.
inline TColor RGB(int r, int g, int b) { return QColor(r, g, b); }
