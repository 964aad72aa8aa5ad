#pragma once

class QStyle;

// The application's style: Qt's unthemed classic style, with every text it draws for
// a control (a button's caption, a group's title, a drop-down's item) drawn the classic way
// (ClassicText.h).
QStyle* CreateClassicStyle();
