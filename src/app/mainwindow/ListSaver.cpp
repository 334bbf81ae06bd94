/*
 * Saves the shown list to a CSV or TSV file chosen in a modal save dialog. SaveListAs seeds the
 * dialog with the remembered folder and a name for the active table. It then derives the format
 * from the typed suffix or the chosen filter and hands off to SaveListToFile, which calls SaveList
 * and reports its failure reason in the message form.
 */
#include "app/mainwindow/ListSaver.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>

#include "app/Texts.h"
#include "app/dialogs/MessageUnit.h"

namespace dornvale {
namespace {

const QString kCsvFilter = QStringLiteral("Таблица CSV, UTF-8 (*.csv)");
const QString kTsvFilter = QStringLiteral("Текст с табуляцией (*.tsv)");

// The folder the last list went to in this run; the documents folder at first.
QString& lastFolder() {
    // A function-local static keeps the folder for the rest of the run; empty means no list was
    // saved yet.
    static QString folder;
    return folder;
}

}  // namespace

ListFormat ChosenListFormat(const QString& path, ListFormat chosenType) {
    // Example: "list.TSV" gives kTsv whatever filter was chosen, while "list.txt" or a name with
    // no suffix keeps chosenType.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("tsv")) return ListFormat::kTsv;
    if (suffix == QStringLiteral("csv")) return ListFormat::kCsv;
    return chosenType;
}

bool SaveListToFile(const QString& path, ListFormat format, const Directory& dir,
                    const ResultList& list, bool dashes, TMessageForm& form) {
    std::string reason;
    // QFile::encodeName converts the path to the local filesystem encoding before std::filesystem
    // sees it.
    const std::filesystem::path target(QFile::encodeName(path).toStdString());
    if (SaveList(dir, list, dashes, format, target, reason)) return true;
    form.InitDialog(QStringLiteral("Сохранение списка"),
                    QStringLiteral("Не удалось сохранить список в файл \"") +
                        QFileInfo(path).fileName() + QStringLiteral("\": ") +
                        utf8ToQString(reason) + QLatin1Char('.'),
                    QString(), QStringLiteral("OK"), DialogIconKind::Error, false, false);
    return false;
}

bool SaveListAs(QWidget& parent, const Directory& dir, const ResultList& list, bool dashes,
                TMessageForm& form) {
    QString& folder = lastFolder();
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // If the documents location is unknown or missing, the home folder is used instead.
        if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    }
    const QString name = list.ActiveBase() == Table::Residential
                             ? QStringLiteral("Квартирные телефоны.csv")
                             : QStringLiteral("Телефоны организаций.csv");

    QFileDialog dialog(&parent, QStringLiteral("Сохранить список"));
    dialog.setObjectName(QStringLiteral("SaveListDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({kCsvFilter, kTsvFilter});
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setDirectory(folder);
    dialog.selectFile(name);
    // The chosen type sets the name's ending, so the file holds what its name says.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        // Switching filters changes the suffix the dialog appends to a name typed without one.
        const QString suffix = f == kTsvFilter ? QStringLiteral("tsv") : QStringLiteral("csv");
        dialog.setDefaultSuffix(suffix);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;

    const QString path = dialog.selectedFiles().front();
    // The folder is remembered even if the write below fails.
    folder = QFileInfo(path).absolutePath();
    const ListFormat type =
        dialog.selectedNameFilter() == kTsvFilter ? ListFormat::kTsv : ListFormat::kCsv;
    return SaveListToFile(path, ChosenListFormat(path, type), dir, list, dashes, form);
}

}  // namespace dornvale
