// The program's pictures, all its own (SVG in resources/icons): the 16 x 16 menu images,
// the 24 x 24 tool-bar images, the window icon and the message dialog's two signs.
#pragma once

#include <QIcon>
#include <QPixmap>

#include "app/dialogs/DialogIconKind.h"

namespace dornvale {

// ImageList16x16: 0 bullet (the on-mark), 1 power button, 2 magnifying glass, 3 open book,
// 4 telephone, 5 small table, 6 speech bubble, 7 information bubble, 8 question bubble,
// 9 two windows, 10 house, 11 gear, 12 two pages, 13 the letters A and Я.
inline constexpr int kSmallImageCount = 14;
QIcon SmallImage(int index);
// The same picture with a check mark drawn into its "on" state, for a checkable menu entry
// (a style that shows an entry's icon shows no separate check mark).
QIcon CheckableSmallImage(int index);

// ImageList24x24: 0 magnifying glass, 1 open book, 2 telephone, 3 question bubble, 4 power.
inline constexpr int kToolImageCount = 5;
QIcon ToolImage(int index);

QIcon AppIcon();
// 0: the error sign, 1: the question bubble; 32 x 32.
QPixmap DialogIcon(DialogIconKind kind);

}  // namespace dornvale
