#include "toolkit/Colors.h"

#include <QHash>

const TColor clBlack(0x00, 0x00, 0x00);
const TColor clWhite(0xFF, 0xFF, 0xFF);
const TColor clYellow(0xFF, 0xFF, 0x00);
const TColor clSilver(0xC0, 0xC0, 0xC0);
const TColor clGray(0x80, 0x80, 0x80);
const TColor clNavy(0x00, 0x00, 0x80);
const TColor clBlue(0x00, 0x00, 0xFF);
const TColor clRed(0xFF, 0x00, 0x00);
const TColor clGreen(0x00, 0x80, 0x00);
const TColor clPurple(0x80, 0x00, 0x80);

// The button face and the workspace are the ones the layouts were measured against; the rest is
// the classic scheme, whose disabled text is the button shadow under a white highlight.
const TColor clBtnFace(0xF0, 0xF0, 0xF0);
const TColor clBtnText(0x00, 0x00, 0x00);
const TColor clBtnShadow(0x80, 0x80, 0x80);
const TColor clBtnHighlight(0xFF, 0xFF, 0xFF);
const TColor cl3DLight(0xF0, 0xF0, 0xF0);
const TColor cl3DDkShadow(0x40, 0x40, 0x40);
const TColor clWindow(0xFF, 0xFF, 0xFF);
const TColor clWindowText(0x00, 0x00, 0x00);
const TColor clHighlight(0x00, 0x00, 0x80);
const TColor clHighlightText(0xFF, 0xFF, 0xFF);
const TColor clGrayText(0x80, 0x80, 0x80);
const TColor clInfoBk(0xFF, 0xFF, 0xE1);
const TColor clInfoText(0x00, 0x00, 0x00);
const TColor clAppWorkSpace(0xAB, 0xAB, 0xAB);

TColor ColorFromName(const QString& name)
{
    const QString key = name.trimmed();
    if (key.startsWith(QLatin1Char('#'))) {
        // Only the six-digit form: a layout never needs alpha, and a typo should not pass silently.
        if (key.size() != 7)
            return TColor();
        bool ok = false;
        const uint rgb = key.mid(1).toUInt(&ok, 16);
        return ok ? TColor(QRgb(0xFF000000u | rgb)) : TColor();
    }
    // Built on first use: the colour constants live in this file, so they are initialised by then.
    static const QHash<QString, const TColor*> byName = {
        {QStringLiteral("clblack"), &clBlack},       {QStringLiteral("clwhite"), &clWhite},
        {QStringLiteral("clyellow"), &clYellow},     {QStringLiteral("clsilver"), &clSilver},
        {QStringLiteral("clgray"), &clGray},         {QStringLiteral("clgrey"), &clGray},
        {QStringLiteral("clnavy"), &clNavy},         {QStringLiteral("clblue"), &clBlue},
        {QStringLiteral("clred"), &clRed},           {QStringLiteral("clgreen"), &clGreen},
        {QStringLiteral("clpurple"), &clPurple},
        {QStringLiteral("clbtnface"), &clBtnFace},   {QStringLiteral("clbtntext"), &clBtnText},
        {QStringLiteral("clbtnshadow"), &clBtnShadow}, {QStringLiteral("clbtnhighlight"), &clBtnHighlight},
        {QStringLiteral("cl3dlight"), &cl3DLight},   {QStringLiteral("cl3ddkshadow"), &cl3DDkShadow},
        {QStringLiteral("clwindow"), &clWindow},     {QStringLiteral("clwindowtext"), &clWindowText},
        {QStringLiteral("clhighlight"), &clHighlight}, {QStringLiteral("clhighlighttext"), &clHighlightText},
        {QStringLiteral("clgraytext"), &clGrayText}, {QStringLiteral("clinfobk"), &clInfoBk},
        {QStringLiteral("clinfotext"), &clInfoText}, {QStringLiteral("clappworkspace"), &clAppWorkSpace},
    };
    const auto found = byName.constFind(key.toLower());
    return found == byName.constEnd() ? TColor() : **found;
}
