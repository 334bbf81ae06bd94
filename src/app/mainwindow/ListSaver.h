// "Сохранить список...": the list the grid shows, written as data (every column, phones as
// the grid shows them, rows in the list's current order) to a CSV or TSV file the user
// names. The file is written whole or not at all; a failure is reported with its reason.
#pragma once

#include <QString>

#include "view/ListFile.h"

class QWidget;

namespace dornvale {

struct Directory;
class ResultList;
class TMessageForm;

// The format of a file: the one its name ends in (".csv" or ".tsv", any case), else the
// file type chosen in the dialog.
ListFormat ChosenListFormat(const QString& path, ListFormat chosenType);

// Writes the list to `path`. On failure shows the reason in `form` and returns false.
bool SaveListToFile(const QString& path, ListFormat format, const Directory& dir,
                    const ResultList& list, bool dashes, TMessageForm& form);

// Asks for a file (modal for `parent`) and saves the list there. False when the user
// cancelled or the file could not be written.
bool SaveListAs(QWidget& parent, const Directory& dir, const ResultList& list, bool dashes,
                TMessageForm& form);

}  // namespace dornvale
