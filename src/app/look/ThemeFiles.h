// The files a theme reaches: the theme file itself, looked up in the user's and the
// installed data folders when the current folder has none, and the pictures its style
// sheet names with url(...).
//
// Qt opens a style sheet's url(...) targets itself, inside setStyleSheet and whenever a
// widget is polished, with a blocking open(): a FIFO or a device there would stop the
// program for good. So a sheet never reaches Qt as written: every url(...) is rewritten to
// name either a picture compiled into the program (":/..."), or a private copy of a regular
// file that was opened without blocking and checked with fstat (bounded size); any other
// url(...) becomes url(), which loads nothing, and the rest of the sheet is kept.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace dornvale {

class TemporaryFolder;

// A picture file larger than this is no theme picture.
inline constexpr qint64 kMaxThemePictureBytes = 4 * 1024 * 1024;
// All the copies of one theme together, and their number.
inline constexpr qint64 kMaxThemePicturesBytes = 16 * 1024 * 1024;
inline constexpr int kMaxThemePictures = 256;

// The bytes of a regular file of at most `limit` bytes, read without ever blocking on open:
// the name is checked with stat, then opened with O_NONBLOCK and checked again on the
// descriptor (the same file, still regular, small enough). nullopt for anything else.
std::optional<QByteArray> ReadSmallRegularFile(const QString& path, qint64 limit);

// The theme file that `theme` names: an absolute path as it is; a relative one in the
// current folder when anything is there, otherwise the first that exists of the same path
// under $XDG_DATA_HOME/dornvale/ and under the installed share/dornvale/ beside
// `programFolder` (../share/dornvale); the path as given when none does.
QString FindThemeFile(const QString& theme, const QString& programFolder);

// A style sheet fit for Qt, with the private copies it names. The copies live in a folder
// of their own in the temporary folder, removed when the object goes.
class CheckedStyleSheet {
public:
    // Rewrites every url(...) of `sheet` as described above; copies go into a new folder
    // in `temporaryParent`. nullopt when the rewritten sheet could not be made safe.
    static std::optional<CheckedStyleSheet> Check(const QString& sheet,
                                                  const QString& temporaryParent);

    CheckedStyleSheet(CheckedStyleSheet&&) noexcept;
    CheckedStyleSheet& operator=(CheckedStyleSheet&&) noexcept;
    ~CheckedStyleSheet();

    const QString& text() const { return text_; }
    // The folder of the copies; empty when the sheet needed none.
    QString copiesFolder() const;

private:
    CheckedStyleSheet() = default;

    QString text_;
    std::unique_ptr<TemporaryFolder> copies_;
};

}  // namespace dornvale
