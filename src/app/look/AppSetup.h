// What every window of the program shares, set up once before the first widget exists:
// Qt's own texts in Russian, the edit fields' context menu, the application font.
#pragma once

class QApplication;

namespace dornvale {

// Qt's Russian catalogue, then the program's own wording where it differs.
void InstallTranslations(QApplication& app);
// The windows are laid out for an 11-pixel-high sans font; a desktop whose font is larger
// gets the program's font at that size (the windows grow with it, see Metrics.h).
void ApplyApplicationFont(QApplication& app);

}  // namespace dornvale
