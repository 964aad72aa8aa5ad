#pragma once

class QAbstractItemView;

// Classic list rows are as high as their font's line (usWinAscent plus usWinDescent), so a tall
// glyph such as "$" never touches the row above. Gives a list view rows of that height; its items
// are drawn as Qt's plain item delegate draws them.
void UseClassicListRows(QAbstractItemView& view);
