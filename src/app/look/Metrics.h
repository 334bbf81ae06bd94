// Sizes that follow the program's font. The windows are specified in pixels for an
// 11-pixel font; with a larger font (the desktop's, when the user chose a larger one) every
// specified size grows by the same factor, so that text keeps its room.
#pragma once

#include <QRect>
#include <QSize>

class QFont;
class QWidget;

namespace dornvale {

// The font size the windows are specified for.
inline constexpr int kDesignFontPixels = 11;

// The program's font size for a desktop whose font is `desktopFont`: 11 pixels, or the
// desktop's size when that is larger. Qt's own stand-in for a desktop that names no font
// (9-point "Sans Serif") counts as no choice.
int ProgramFontPixels(const QFont& desktopFont);

// The factor by which specified sizes grow with the application's font: 1 at 11 pixels.
double SizeScale();
int Scaled(int pixels);
QSize Scaled(QSize size);
QRect Scaled(const QRect& rect);

// Grows a window laid out at specified places by SizeScale(): its fixed size and every
// child's place and size. A one-line label takes the size of its text; a child whose text
// needs more room than its grown size gets it.
void ScaleFixedLayout(QWidget& window, QSize specifiedSize);

}  // namespace dornvale
